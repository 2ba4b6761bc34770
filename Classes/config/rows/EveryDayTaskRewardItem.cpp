/*
 * Copies one activescorereward record into a row; both reward lists keep the record's order, so
 * their positions go on matching.
 */
#include "config/rows/EveryDayTaskRewardItem.h"

#include "Protocol/tables/activescorereward.pb.h"

EveryDayTaskRewardItem::EveryDayTaskRewardItem(const TableProto::activescorereward& record)
    : m_score(static_cast<int>(record.m_score())),
      m_rewardid(record.m_rewardid().begin(), record.m_rewardid().end()),
      m_reward_number(record.m_reward_number().begin(), record.m_reward_number().end()) {
    m_id = static_cast<int>(record.m_id());
}
