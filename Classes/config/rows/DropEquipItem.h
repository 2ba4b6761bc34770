// An equipment drop list: items and their chances. Held, not read.
#pragma once

#include <vector>

#include "config/Item.h"

namespace TableProto {
class dropequip;
}

class DropEquipItem : public Item {
public:
    explicit DropEquipItem(const TableProto::dropequip& record);

    std::vector<int> m_Item;
    std::vector<int> m_Chance;
};
