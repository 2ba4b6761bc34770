// One kind of goods sold for gold; the row id is the goods row sold.
#pragma once

#include <string>

#include "config/Item.h"

namespace TableProto {
class shop;
}

class ShopItem : public Item {
public:
    explicit ShopItem(const TableProto::shop& record);

    std::string m_name;  // text key
    int m_type = 0;      // shop tab
    int m_count = 0;
    int m_price = 0;  // gold per unit
    int m_sign = 0;   // 1 new, 2 hot, other values no mark
    int m_order = 0;  // order within a tab and mark
};
