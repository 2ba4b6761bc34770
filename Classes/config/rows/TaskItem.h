// One task: texts, target, rewards and how its guide and go buttons start.
#pragma once

#include <string>

#include "config/Item.h"

namespace TableProto {
class task;
}

class TaskItem : public Item {
public:
    explicit TaskItem(const TableProto::task& record);

    std::string m_name;        // text key of the title
    int m_type = 0;            // DataStruct::Task::TaskType
    std::string m_des;         // text key
    std::string m_target_des;  // text key
    int m_condition1 = 0;
    int m_condition2 = 0;  // daily tasks: castle level from which the task is open
    int m_followtask = 0;
    int m_target_type = 0;
    int m_target = 0;
    int m_value = 0;  // target count
    int m_need_clear = 0;
    int m_exp = 0;
    int m_food = 0;
    int m_iron = 0;
    int m_crystal = 0;
    int m_gold = 0;
    int m_reward1 = 0;    // not 0: equipment row, 0: goods row
    int m_reward1id = 0;  // 0 for no reward
    int m_reward1_number = 0;
    int m_reward2 = 0;
    int m_reward2id = 0;
    int m_reward2_number = 0;
    int m_target_jump = 0;  // jump code of the go buttons; 0 for none
    int m_guild_exp = 0;
    int m_guild_metal = 0;
    int m_guild_grain = 0;
    int m_guild_crystal = 0;
    int m_score = 0;  // monthly-card mission points
    int m_guild_score = 0;
    int m_active_score = 0;  // daily activity points per unit of progress
    int m_pic = 0;           // picture row of the monthly-card mission icon
    int m_taskType = 0;      // a second copy of m_type
    int m_target_guide = 0;  // second parameter of the jump
    int m_location = 0;      // scene location at which the task's guide starts
};
