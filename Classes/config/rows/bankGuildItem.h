// One bonus tier that the guild's total deposits of a kind reach.
#pragma once

#include "config/Item.h"

namespace TableProto {
class bankguild;
}

class bankGuildItem : public Item {
public:
    explicit bankGuildItem(const TableProto::bankguild& record);

    int m_type = 0;   // deposit kind
    int m_value = 0;  // total from which the tier applies (gold, or seconds)
    int m_rate = 0;   // bonus in hundredths of a percent, in effect in whole percent
};
