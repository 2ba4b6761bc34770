/*
 * Copies one alliancreset record into a row whose id is the record's m_count.
 */
#include "config/rows/CAllianceResetItem.h"

#include "Protocol/tables/alliancreset.pb.h"

CAllianceResetItem::CAllianceResetItem(const TableProto::alliancreset& record)
    : m_Gold(static_cast<int>(record.m_gold())) {
    m_id = static_cast<int>(record.m_count());
}
