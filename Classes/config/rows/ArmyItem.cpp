/*
 * Copies one army record into a row that owns its data; both lists keep the record's order, so
 * positions still pair.
 */
#include "config/rows/ArmyItem.h"

#include "Protocol/tables/army.pb.h"

ArmyItem::ArmyItem(const TableProto::army& record)
    : m_RoleID(static_cast<int>(record.m_roleid())),
      m_Soldier(record.m_soldier().begin(), record.m_soldier().end()),
      m_SoldierNum(record.m_soldiernum().begin(), record.m_soldiernum().end()) {
    m_id = static_cast<int>(record.m_armyid());
}
