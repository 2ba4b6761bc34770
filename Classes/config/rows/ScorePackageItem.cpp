#include "config/rows/ScorePackageItem.h"

#include "Protocol/tables/scorepackage.pb.h"

ScorePackageItem::ScorePackageItem(const TableProto::scorepackage& record)
    : m_score(static_cast<int>(record.m_score())),
      m_rewardid(record.m_rewardid().begin(), record.m_rewardid().end()),
      m_reward_number(record.m_reward_number().begin(), record.m_reward_number().end()),
      m_rewardid_low(record.m_rewardid_low().begin(), record.m_rewardid_low().end()),
      m_reward_number_low(record.m_reward_number_low().begin(), record.m_reward_number_low().end()),
      m_pic(static_cast<int>(record.m_pic())) {
    m_id = static_cast<int>(record.m_id());
}
