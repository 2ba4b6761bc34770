#include "config/rows/SayHiRewardItem.h"

#include "Protocol/tables/sayhi_reward.pb.h"

SayHiRewardItem::SayHiRewardItem(const TableProto::sayhi_reward& record)
    : m_lv_min(static_cast<int>(record.m_lv_min())),
      m_lv_max(static_cast<int>(record.m_lv_max())),
      m_reward(record.m_reward().begin(), record.m_reward().end()),
      m_reward_count(record.m_reward_count().begin(), record.m_reward_count().end()) {
    m_id = static_cast<int>(record.m_id());
}
