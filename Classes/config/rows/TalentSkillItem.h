// One talent skill, an active ability with a cooldown.
#pragma once

#include <string>
#include <vector>

#include "config/Item.h"

namespace TableProto {
// Declared only by name, since a reference parameter does not need the full protobuf type.
class talentskill;
}

class TalentSkillItem : public Item {
public:
    explicit TalentSkillItem(const TableProto::talentskill& record);

    std::string m_Talent_Name;
    int m_Talent_Type = 0;
    int m_DoFunType = 0;
    int m_Object_Type = 0;
    int m_CD = 0;
    int m_CancelEvent = 0;
    int m_Last_Time = 0;
    int m_Last_Count = 0;
    int m_Value_Type = 0;
    int m_Value = 0;
    int m_Icon = 0;
    std::string m_Dec;
    // May hold no entries, so test for that before taking the first one.
    std::vector<int> m_Pro_Type;
};
