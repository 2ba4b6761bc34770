// One deposit term of the bank and its interest.
#pragma once

#include "config/Item.h"

namespace TableProto {
class bankcycle;
}

class bankCycleItem : public Item {
public:
    explicit bankCycleItem(const TableProto::bankcycle& record);

    int m_type = 0;  // deposit kind: 1 gold, 2 speed-up time
    int m_unlock = 0;
    int m_day = 0;   // term in days
    int m_rate = 0;  // interest in hundredths of a percent
};
