// One offer sold through the store: gold pack, gift pack, holiday pack or card.
#pragma once

#include <string>
#include <vector>

#include "config/Item.h"

namespace TableProto {
class rechargeshop;
}

class RechargeShopItem : public Item {
public:
    explicit RechargeShopItem(const TableProto::rechargeshop& record);

    int m_type = 0;      // 0 gold pack, 2 monthly card
    std::string m_name;  // text key
    std::string m_des;   // text key
    int m_gold_value = 0;
    int m_gold_give = 0;                 // bonus gold
    std::vector<int> m_gift_item_id;     // goods rows
    std::vector<int> m_gift_item_count;  // same positions as m_gift_item_id
    int m_price = 0;                     // thousandths of a US dollar
    int m_countdown = 0;
    int m_limit_day_time = 0;  // purchases per day; 0 for no limit
    int m_limit_all_time = 0;  // purchases in all; 0 for no limit
    int m_icon = 0;            // picture row
    int m_sign = 0;
    int m_rate = 0;  // shown as a percentage
    int m_key1 = 0;  // second key of the suggested gift pack
    int m_key2 = 0;  // first key of the suggested gift pack
};
