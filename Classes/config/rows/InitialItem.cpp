#include "config/rows/InitialItem.h"

#include "Protocol/tables/initial.pb.h"

InitialItem::InitialItem(const TableProto::initial& record) : m_Value(static_cast<int>(record.m_value())) {
    m_id = static_cast<int>(record.m_id());
    m_key = record.m_key();
}
