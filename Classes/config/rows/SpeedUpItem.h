// One kind of free speed-up time that the player can hold (m_Type 0: not listed).
#pragma once

#include <string>

#include "config/Item.h"

namespace TableProto {
class speedup;
}

class SpeedUpItem : public Item {
public:
    explicit SpeedUpItem(const TableProto::speedup& record);

    std::string m_Name;
    int m_Type = 0;
    int m_Icon = 0;
};
