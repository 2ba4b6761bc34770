#include "config/rows/ResourceItem.h"

#include "Protocol/tables/resources.pb.h"

ResourceItem::ResourceItem(const TableProto::resources& record)
    : m_Name(record.m_name()),
      m_GID(static_cast<int>(record.m_gid())),
      m_ResType(static_cast<int>(record.m_restype())),
      m_Level(static_cast<int>(record.m_level())),
      m_DefHP(static_cast<int>(record.m_defhp())) {
    m_id = static_cast<int>(record.m_resid());
}
