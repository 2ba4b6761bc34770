/*
 * Copies one speed-up record; m_Icon stays a number here and is not resolved to a picture.
 */
#include "config/rows/SpeedUpItem.h"

#include "Protocol/tables/speedup.pb.h"

SpeedUpItem::SpeedUpItem(const TableProto::speedup& record)
    : m_Name(record.m_name()), m_Type(static_cast<int>(record.m_type())), m_Icon(static_cast<int>(record.m_icon())) {
    m_id = static_cast<int>(record.m_id());
}
