/*
 * Copies one citybuff record into a row that owns its three texts.
 */
#include "config/rows/CityBuffItem.h"

#include "Protocol/tables/citybuff.pb.h"

CityBuffItem::CityBuffItem(const TableProto::citybuff& record)
    : m_name(record.m_name()),
      m_des(record.m_des()),
      m_tips(record.m_tips()),
      m_funtype(static_cast<int>(record.m_funtype())) {
    m_id = static_cast<int>(record.m_id());
}
