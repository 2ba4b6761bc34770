// The experience value of one level.
#pragma once

#include "config/Item.h"

namespace TableProto {
class exp;
}

class ExpItem : public Item {
public:
    explicit ExpItem(const TableProto::exp& record);

    int m_exp = 0;
};
