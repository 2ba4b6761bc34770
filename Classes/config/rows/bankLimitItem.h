// The largest deposit of one kind at one level of the bank building.
#pragma once

#include "config/Item.h"

namespace TableProto {
class banklimit;
}

class bankLimitItem : public Item {
public:
    explicit bankLimitItem(const TableProto::banklimit& record);

    int m_build_lv = 0;
    int m_type = 0;   // deposit kind
    int m_value = 0;  // largest principal (gold, or seconds)
};
