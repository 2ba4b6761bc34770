#include "config/rows/RechargeItem.h"

#include "Protocol/tables/recharge.pb.h"

RechargeItem::RechargeItem(const TableProto::recharge& record)
    : m_product_id(record.m_product_id()),
      m_channel_id(static_cast<int>(record.m_channel_id())),
      m_goods_id_debug(static_cast<int>(record.m_goods_id_debug())),
      m_goods_id_release(static_cast<int>(record.m_goods_id_release())),
      m_rechargeshop_id(static_cast<int>(record.m_rechargeshop_id())) {
    m_id = static_cast<int>(record.m_id());
}
