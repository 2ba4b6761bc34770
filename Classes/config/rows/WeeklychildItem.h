// One stage of a weekly activity and its point prizes.
#pragma once

#include <string>
#include <vector>

#include "config/Item.h"

namespace TableProto {
class weeklychild;
}

class WeeklychildItem : public Item {
public:
    explicit WeeklychildItem(const TableProto::weeklychild& record);

    std::string m_Name;  // text key
    int m_child_type = 0;
    std::string m_child_des;
    int m_fun_type = 0;
    int m_time = 0;
    std::vector<int> m_score_lv;        // points of each prize
    std::vector<int> m_score_rewardid;  // goods row of each prize
    std::vector<int> m_score_rewardcnt;
};
