/*
 * Copies one equipstrength record into a row.
 */
#include "config/rows/EquipStrengthItem.h"

#include "Protocol/tables/equipstrength.pb.h"

// The strengthening level becomes the row's id and has no member of its own, so a reader who needs
// the level takes it from m_id.
EquipStrengthItem::EquipStrengthItem(const TableProto::equipstrength& record)
    : m_Food(static_cast<int>(record.m_food())),
      m_Iron(static_cast<int>(record.m_iron())),
      m_Crystal(static_cast<int>(record.m_crystal())),
      m_Item(static_cast<int>(record.m_item())),
      m_Item_Count(static_cast<int>(record.m_item_count())),
      m_Value(static_cast<int>(record.m_value())),
      m_BuildTime(static_cast<int>(record.m_buildtime())),
      m_AttackPower(static_cast<int>(record.m_attackpower())) {
    m_id = static_cast<int>(record.m_level());
}
