/*
 * Copies one exp record into a row whose id is the level.
 */
#include "config/rows/ExpItem.h"

#include "Protocol/tables/exp.pb.h"

ExpItem::ExpItem(const TableProto::exp& record) : m_exp(static_cast<int>(record.m_exp())) {
    m_id = static_cast<int>(record.m_level());
}
