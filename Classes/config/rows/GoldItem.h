// The gold price of time for one range of durations (m_Gold of -1: no rate of its own).
#pragma once

#include "config/Item.h"

namespace TableProto {
class gold;
}

class GoldItem : public Item {
public:
    explicit GoldItem(const TableProto::gold& record);

    int m_Min = 0;
    int m_Max = 0;
    int m_Gold = 0;
};
