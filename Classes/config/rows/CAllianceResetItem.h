// One cooldown reset of guild technology contributions. Held, not read.
#pragma once

#include "config/Item.h"

namespace TableProto {
class alliancreset;
}

class CAllianceResetItem : public Item {
public:
    explicit CAllianceResetItem(const TableProto::alliancreset& record);

    int m_Gold = 0;
};
