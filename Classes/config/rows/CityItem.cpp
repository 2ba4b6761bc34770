/*
 * Copies one city record into a row whose id is m_cityid.
 */
#include "config/rows/CityItem.h"

#include "Protocol/tables/city.pb.h"

CityItem::CityItem(const TableProto::city& record) : m_GID(static_cast<int>(record.m_gid())), m_Name(record.m_name()) {
    m_id = static_cast<int>(record.m_cityid());
}
