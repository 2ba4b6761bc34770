/*
 * Copies one bossreward record into a row. Both item lists are taken whole and in order, so entry
 * 0 of m_item_count counts entry 0 of m_item_id.
 */
#include "config/rows/BossRewardItem.h"

#include "Protocol/tables/bossreward.pb.h"

BossRewardItem::BossRewardItem(const TableProto::bossreward& record)
    : m_reward_type(static_cast<int>(record.m_reward_type())),
      m_rank_min(static_cast<int>(record.m_rank_min())),
      m_rank_max(static_cast<int>(record.m_rank_max())),
      m_boss_group(static_cast<int>(record.m_boss_group())),
      m_item_id(record.m_item_id().begin(), record.m_item_id().end()),
      m_item_count(record.m_item_count().begin(), record.m_item_count().end()) {
    m_id = static_cast<int>(record.m_id());
}
