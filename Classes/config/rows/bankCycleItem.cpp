/*
 * Copies one record of the bankcycle table into int fields, with m_rate kept as stored and the
 * inherited id set last.
 */
#include "config/rows/bankCycleItem.h"

#include "Protocol/tables/bankcycle.pb.h"

bankCycleItem::bankCycleItem(const TableProto::bankcycle& record)
    : m_type(static_cast<int>(record.m_type())),
      m_unlock(static_cast<int>(record.m_unlock())),
      m_day(static_cast<int>(record.m_day())),
      m_rate(static_cast<int>(record.m_rate())) {
    m_id = static_cast<int>(record.m_id());
}
