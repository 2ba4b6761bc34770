// One level of the relic and the power it asks for.
#pragma once

#include <vector>

#include "config/Item.h"

namespace TableProto {
class relic;
}

class RelicItem : public Item {
public:
    explicit RelicItem(const TableProto::relic& record);

    int m_level = 0;
    int m_powerrequest = 0;
    std::vector<int> m_giftid;
    std::vector<int> m_giftamount;
};
