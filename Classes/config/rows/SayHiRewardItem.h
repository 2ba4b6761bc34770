// The greeting-streak rewards for a band of main-base levels.
#pragma once

#include <vector>

#include "config/Item.h"

namespace TableProto {
class sayhi_reward;
}

class SayHiRewardItem : public Item {
public:
    explicit SayHiRewardItem(const TableProto::sayhi_reward& record);

    int m_lv_min = 0;
    int m_lv_max = 0;                 // both ends included
    std::vector<int> m_reward;        // goods rows, one per streak day
    std::vector<int> m_reward_count;  // same positions as m_reward
};
