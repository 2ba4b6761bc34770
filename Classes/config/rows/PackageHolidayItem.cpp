#include "config/rows/PackageHolidayItem.h"

#include "Protocol/tables/packageholiday.pb.h"

PackageHolidayItem::PackageHolidayItem(const TableProto::packageholiday& record)
    : m_type(static_cast<int>(record.m_type())), m_packageid(static_cast<int>(record.m_packageid())) {
    m_id = static_cast<int>(record.m_id());
}
