#include "config/rows/ShopItem.h"

#include "Protocol/tables/shop.pb.h"

ShopItem::ShopItem(const TableProto::shop& record)
    : m_name(record.m_name()),
      m_type(static_cast<int>(record.m_type())),
      m_count(static_cast<int>(record.m_count())),
      m_price(static_cast<int>(record.m_price())),
      m_sign(static_cast<int>(record.m_sign())),
      m_order(static_cast<int>(record.m_order())) {
    m_id = static_cast<int>(record.m_id());
}
