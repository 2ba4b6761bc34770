#include "config/rows/GoldItem.h"

#include "Protocol/tables/gold.pb.h"

GoldItem::GoldItem(const TableProto::gold& record)
    : m_Min(static_cast<int>(record.m_min())),
      m_Max(static_cast<int>(record.m_max())),
      m_Gold(static_cast<int>(record.m_gold())) {
    m_id = static_cast<int>(record.m_id());
}
