// The price and the gain of one strengthening level of equipment.
#pragma once

#include "config/Item.h"

namespace TableProto {
class equipstrength;
}

class EquipStrengthItem : public Item {
public:
    explicit EquipStrengthItem(const TableProto::equipstrength& record);

    int m_Food = 0;
    int m_Iron = 0;
    int m_Crystal = 0;
    int m_Item = 0;
    int m_Item_Count = 0;
    int m_Value = 0;
    int m_BuildTime = 0;
    int m_AttackPower = 0;
};
