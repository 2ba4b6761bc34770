/*
 * Copies one banklimit record into int fields; m_id is assigned in the body because the base class
 * declares it.
 */
#include "config/rows/bankLimitItem.h"

#include "Protocol/tables/banklimit.pb.h"

bankLimitItem::bankLimitItem(const TableProto::banklimit& record)
    : m_build_lv(static_cast<int>(record.m_build_lv())),
      m_type(static_cast<int>(record.m_type())),
      m_value(static_cast<int>(record.m_value())) {
    m_id = static_cast<int>(record.m_id());
}
