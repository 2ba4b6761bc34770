/*
 * Copies one equipbase record into a row that owns its texts.
 */
#include "config/rows/EquipBaseItem.h"

#include "Protocol/tables/equipbase.pb.h"

// Values are taken as they come: m_Count_Min1 and m_Count_Max1 are neither compared nor swapped.
// The initializers follow the order of the members in the class, which is the order C++ runs them
// in whatever is written here.
EquipBaseItem::EquipBaseItem(const TableProto::equipbase& record)
    : m_Name(record.m_name()),
      m_Level(static_cast<int>(record.m_level())),
      m_UseLevel(static_cast<int>(record.m_uselevel())),
      m_BuildLevel(static_cast<int>(record.m_buildlevel())),
      m_Type(static_cast<int>(record.m_type())),
      m_Part(static_cast<int>(record.m_part())),
      m_Quality(static_cast<int>(record.m_quality())),
      m_Count(static_cast<int>(record.m_count())),
      m_Des(record.m_des()),
      m_PicID(static_cast<int>(record.m_picid())),
      m_Resolve_Item1(static_cast<int>(record.m_resolve_item1())),
      m_Chance1(static_cast<int>(record.m_chance1())),
      m_Count_Min1(static_cast<int>(record.m_count_min1())),
      m_Count_Max1(static_cast<int>(record.m_count_max1())),
      m_AttackPower(static_cast<int>(record.m_attackpower())) {
    m_id = static_cast<int>(record.m_id());
}
