#include "config/rows/PlanetRewardItem.h"

#include "Protocol/tables/planetreward.pb.h"

PlanetRewardItem::PlanetRewardItem(const TableProto::planetreward& record)
    : m_type(static_cast<int>(record.m_type())),
      m_level(static_cast<int>(record.m_level())),
      m_pointmin(static_cast<int>(record.m_pointmin())),
      m_pointmax(static_cast<int>(record.m_pointmax())),
      m_name(record.m_name()),
      m_exploremin(static_cast<int>(record.m_exploremin())),
      m_exploremax(static_cast<int>(record.m_exploremax())) {
    m_id = static_cast<int>(record.m_id());
}
