// One store product of one publishing channel and the offer sold under it.
#pragma once

#include <string>

#include "config/Item.h"

namespace TableProto {
class recharge;
}

class RechargeItem : public Item {
public:
    explicit RechargeItem(const TableProto::recharge& record);

    std::string m_product_id;  // the store's product identifier
    int m_channel_id = 0;
    int m_goods_id_debug = 0;
    int m_goods_id_release = 0;
    int m_rechargeshop_id = 0;  // rechargeshop row of the offer
};
