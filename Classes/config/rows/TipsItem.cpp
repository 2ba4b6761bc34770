/*
 * Copies one tip's text and its id from the table record.
 */
#include "config/rows/TipsItem.h"

#include "Protocol/tables/tips.pb.h"

TipsItem::TipsItem(const TableProto::tips& record) : m_name(record.m_name()) {
    m_id = static_cast<int>(record.m_id());
}
