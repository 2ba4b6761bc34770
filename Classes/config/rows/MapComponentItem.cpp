#include "config/rows/MapComponentItem.h"

#include "Protocol/tables/mapitem.pb.h"

MapComponentItem::MapComponentItem(const TableProto::mapitem& record)
    : m_Name(record.m_name()),
      m_mincount(static_cast<int>(record.m_mincount())),
      m_maxcount(static_cast<int>(record.m_maxcount())),
      m_minalpha(static_cast<int>(record.m_minalpha())),
      m_maxalpha(static_cast<int>(record.m_maxalpha())),
      m_minscale(static_cast<int>(record.m_minscale())),
      m_maxscale(static_cast<int>(record.m_maxscale())),
      m_speed(static_cast<int>(record.m_speed())),
      m_animationtype(static_cast<int>(record.m_animationtype())),
      m_resource(record.m_resource()) {
    m_id = static_cast<int>(record.m_id());
}
