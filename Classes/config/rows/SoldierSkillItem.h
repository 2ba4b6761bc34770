// One soldier skill; its name and description are shown as stored.
#pragma once

#include <string>
#include <vector>

#include "config/Item.h"

namespace TableProto {
class soldierskill;
}

class SoldierSkillItem : public Item {
public:
    explicit SoldierSkillItem(const TableProto::soldierskill& record);

    std::string m_Name;
    int m_Type = 0;
    int m_ObjectType = 0;
    int m_SoldierOwnType = 0;
    std::vector<int> m_RestrSrcType;
    int m_ProType = 0;
    int m_ValueType = 0;
    int m_Value = 0;
    int m_SoldierNumber = 0;
    int m_Valueadditional = 0;
    std::string m_Dec;
    int m_PicID = 0;
};
