// One tunable constant of the game, looked up by its name.
#pragma once

#include "config/Item.h"

namespace TableProto {
class initial;
}

class InitialItem : public Item {
public:
    explicit InitialItem(const TableProto::initial& record);

    int m_Value = 0;
};
