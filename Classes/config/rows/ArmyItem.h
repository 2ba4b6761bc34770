// The fixed troops of a non-player opponent; m_Soldier and m_SoldierNum pair by position.
#pragma once

#include <vector>

#include "config/Item.h"

namespace TableProto {
class army;
}

class ArmyItem : public Item {
public:
    explicit ArmyItem(const TableProto::army& record);

    int m_RoleID = 0;
    std::vector<int> m_Soldier;
    std::vector<int> m_SoldierNum;
};
