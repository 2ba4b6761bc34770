// One attribute entry that equipment pieces may carry (m_ProValue in hundredths of a percent).
#pragma once

#include <string>

#include "config/Item.h"

namespace TableProto {
class equipattr;
}

class EquipAttrItem : public Item {
public:
    explicit EquipAttrItem(const TableProto::equipattr& record);

    int m_ProLevel = 0;
    int m_Type = 0;
    std::string m_Name;
    int m_ProType = 0;
    int m_ProValue = 0;
    int m_Weight = 0;
    std::string m_Des;
};
