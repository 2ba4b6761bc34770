// One reward box of the daily activity points.
#pragma once

#include <vector>

#include "config/Item.h"

namespace TableProto {
class activescorereward;
}

class EveryDayTaskRewardItem : public Item {
public:
    explicit EveryDayTaskRewardItem(const TableProto::activescorereward& record);

    int m_score = 0;                   // points that open the box
    std::vector<int> m_rewardid;       // goods rows
    std::vector<int> m_reward_number;  // same positions as m_rewardid
};
