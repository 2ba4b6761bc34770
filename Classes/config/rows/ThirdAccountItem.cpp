/*
 * Copies one account kind record into plain fields, keeping the channel and the type as separate
 * numbers.
 */
#include "config/rows/ThirdAccountItem.h"

#include "Protocol/tables/thirdaccount.pb.h"

ThirdAccountItem::ThirdAccountItem(const TableProto::thirdaccount& record)
    : m_chanel(static_cast<int>(record.m_chanel())),
      m_type(static_cast<int>(record.m_type())),
      m_name(record.m_name()),
      m_icon(static_cast<int>(record.m_icon())) {
    m_id = static_cast<int>(record.m_id());
}
