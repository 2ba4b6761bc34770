/*
 * Copies one bankguild record into int fields; m_id is assigned in the body because the base class
 * declares it.
 */
#include "config/rows/bankGuildItem.h"

#include "Protocol/tables/bankguild.pb.h"

bankGuildItem::bankGuildItem(const TableProto::bankguild& record)
    : m_type(static_cast<int>(record.m_type())),
      m_value(static_cast<int>(record.m_value())),
      m_rate(static_cast<int>(record.m_rate())) {
    m_id = static_cast<int>(record.m_id());
}
