/*
 * Copies one dungeons record into a row; the monster list keeps the record's order, which readers
 * see unchanged.
 */
#include "config/rows/DungeonItem.h"

#include "Protocol/tables/dungeons.pb.h"

DungeonItem::DungeonItem(const TableProto::dungeons& record)
    : m_Name(record.m_name()),
      m_Monster(record.m_monster().begin(), record.m_monster().end()),
      m_Des(record.m_des()),
      m_Group(static_cast<int>(record.m_group())) {
    m_id = static_cast<int>(record.m_id());
}
