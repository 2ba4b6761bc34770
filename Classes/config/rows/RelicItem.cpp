#include "config/rows/RelicItem.h"

#include "Protocol/tables/relic.pb.h"

RelicItem::RelicItem(const TableProto::relic& record)
    : m_level(static_cast<int>(record.m_level())),
      m_powerrequest(static_cast<int>(record.m_powerrequest())),
      m_giftid(record.m_giftid().begin(), record.m_giftid().end()),
      m_giftamount(record.m_giftamount().begin(), record.m_giftamount().end()) {
    m_id = static_cast<int>(record.m_id());
}
