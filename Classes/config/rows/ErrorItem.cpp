/*
 * Copies one error record, its code as the id, into a row.
 */
#include "config/rows/ErrorItem.h"

#include "Protocol/tables/error.pb.h"

ErrorItem::ErrorItem(const TableProto::error& record) : m_content(record.m_content()) {
    m_id = static_cast<int>(record.m_id());
}
