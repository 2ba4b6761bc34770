// A random drop list of five items, each with a number. Held, not read.
#pragma once

#include "config/Item.h"

namespace TableProto {
class droprandom;
}

class DropRandomItem : public Item {
public:
    explicit DropRandomItem(const TableProto::droprandom& record);

    int m_Item1 = 0;
    int m_Item1CD = 0;
    int m_Item2 = 0;
    int m_Item2CD = 0;
    int m_Item3 = 0;
    int m_Item3CD = 0;
    int m_Item4 = 0;
    int m_Item4CD = 0;
    int m_Item5 = 0;
    int m_Item5CD = 0;
};
