// The prize of one range of ranks of a weekly activity.
#pragma once

#include <vector>

#include "config/Item.h"

namespace TableProto {
class weeklyranking;
}

class WeeklyrankingItem : public Item {
public:
    explicit WeeklyrankingItem(const TableProto::weeklyranking& record);

    int m_type = 0;               // 1 the stage's ranking, 2 the total ranking
    int m_min = 0;                // best rank
    int m_max = 0;                // worst rank
    std::vector<int> m_rewardid;  // goods rows
    std::vector<int> m_rewardcnt;
};
