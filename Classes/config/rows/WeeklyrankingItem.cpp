/*
 * Copies one rank range and its prizes. Goods row and count pair up by index, so m_rewardcnt[0]
 * goes with m_rewardid[0].
 */
#include "config/rows/WeeklyrankingItem.h"

#include "Protocol/tables/weeklyranking.pb.h"

WeeklyrankingItem::WeeklyrankingItem(const TableProto::weeklyranking& record)
    : m_type(static_cast<int>(record.m_type())),
      m_min(static_cast<int>(record.m_min())),
      m_max(static_cast<int>(record.m_max())),
      m_rewardid(record.m_rewardid().begin(), record.m_rewardid().end()),
      m_rewardcnt(record.m_rewardcnt().begin(), record.m_rewardcnt().end()) {
    m_id = static_cast<int>(record.m_id());
}
