// The reward of one band of ranks in one ranking of one boss group.
#pragma once

#include <vector>

#include "config/Item.h"

namespace TableProto {
class bossreward;
}

class BossRewardItem : public Item {
public:
    explicit BossRewardItem(const TableProto::bossreward& record);

    int m_reward_type = 0;  // 1 personal, 2 members of a guild, 3 guilds
    int m_rank_min = 0;     // best rank of the band
    int m_rank_max = 0;     // worst rank of the band
    int m_boss_group = 0;
    std::vector<int> m_item_id;     // goods rows
    std::vector<int> m_item_count;  // count of each goods row, same positions
};
