#include "config/rows/RechargeShopItem.h"

#include "Protocol/tables/rechargeshop.pb.h"

RechargeShopItem::RechargeShopItem(const TableProto::rechargeshop& record)
    : m_type(static_cast<int>(record.m_type())),
      m_name(record.m_name()),
      m_des(record.m_des()),
      m_gold_value(static_cast<int>(record.m_gold_value())),
      m_gold_give(static_cast<int>(record.m_gold_give())),
      m_gift_item_id(record.m_gift_item_id().begin(), record.m_gift_item_id().end()),
      m_gift_item_count(record.m_gift_item_count().begin(), record.m_gift_item_count().end()),
      m_price(static_cast<int>(record.m_price())),
      m_countdown(static_cast<int>(record.m_countdown())),
      m_limit_day_time(static_cast<int>(record.m_limit_day_time())),
      m_limit_all_time(static_cast<int>(record.m_limit_all_time())),
      m_icon(static_cast<int>(record.m_icon())),
      m_sign(static_cast<int>(record.m_sign())),
      m_rate(static_cast<int>(record.m_rate())),
      m_key1(static_cast<int>(record.m_key1())),
      m_key2(static_cast<int>(record.m_key2())) {
    m_id = static_cast<int>(record.m_id());
}
