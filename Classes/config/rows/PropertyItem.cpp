#include "config/rows/PropertyItem.h"

#include "Protocol/tables/property.pb.h"

PropertyItem::PropertyItem(const TableProto::property& record)
    : m_Name(record.m_name()),
      m_Des(record.m_des()),
      m_Unity(record.m_unity()),
      m_icon(static_cast<int>(record.m_icon())) {
    m_id = static_cast<int>(record.m_id());
}
