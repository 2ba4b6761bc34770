/*
 * Copies the word and id of one blwords record into a row.
 */
#include "config/rows/BlackWordItem.h"

#include "Protocol/tables/blwords.pb.h"

BlackWordItem::BlackWordItem(const TableProto::blwords& record) : m_des(record.m_des()) {
    m_id = static_cast<int>(record.m_id());
}
