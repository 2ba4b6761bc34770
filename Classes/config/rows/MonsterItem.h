// One monster of a dungeon: level, recommended power, defenders, first-kill reward and loot.
#pragma once

#include <string>
#include <vector>

#include "config/Item.h"

namespace TableProto {
class monster;
}

class MonsterItem : public Item {
public:
    explicit MonsterItem(const TableProto::monster& record);

    std::string m_Name;  // text key
    int m_Level = 0;
    int m_Type = 0;
    int m_Advise_Value = 0;  // recommended power
    int m_Min_Value = 0;
    int m_Front_Id = 0;  // monster to beat first; 0 for none
    int m_AmyId = 0;     // army row of the defenders
    int m_IsSweep = 0;
    int m_Exp = 0;
    int m_FirstKill = 0;  // first-kill drop row
    int m_RandomDrop = 0;
    std::vector<int> m_Equip_Time;
    std::vector<int> m_Probably_Item;  // goods rows of the possible loot
    std::string m_Des;
    int m_Picture = 0;  // picture row of the icon
};
