// One chest of the monthly card's points, with the rewards of both cards.
#pragma once

#include <vector>

#include "config/Item.h"

namespace TableProto {
class scorepackage;
}

class ScorePackageItem : public Item {
public:
    explicit ScorePackageItem(const TableProto::scorepackage& record);

    int m_score = 0;              // points that open the chest
    std::vector<int> m_rewardid;  // goods rows for the upgraded card
    std::vector<int> m_reward_number;
    std::vector<int> m_rewardid_low;  // goods rows for the normal card
    std::vector<int> m_reward_number_low;
    int m_pic = 0;  // picture row of the chest
};
