/*
 * Copies one dropequip record into a row, keeping items and chances in the record's order.
 */
#include "config/rows/DropEquipItem.h"

#include "Protocol/tables/dropequip.pb.h"

DropEquipItem::DropEquipItem(const TableProto::dropequip& record)
    : m_Item(record.m_item().begin(), record.m_item().end()),
      m_Chance(record.m_chance().begin(), record.m_chance().end()) {
    m_id = static_cast<int>(record.m_id());
}
