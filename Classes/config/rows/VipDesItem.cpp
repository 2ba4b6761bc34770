/*
 * Copies one privilege's texts, picture number and id from the table record.
 */
#include "config/rows/VipDesItem.h"

#include "Protocol/tables/vipdes.pb.h"

VipDesItem::VipDesItem(const TableProto::vipdes& record)
    : m_name(record.m_name()), m_des(record.m_des()), m_pic(static_cast<int>(record.m_pic())) {
    m_id = static_cast<int>(record.m_id());
}
