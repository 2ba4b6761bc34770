/*
 * Copies one build record into a row and offers its four function slots by number. The constructor
 * flattens the slots into separate members, and functionSlot() gathers the three members of one
 * slot again, so a reader can loop from 1 to kFunctionSlots.
 */
#include "config/rows/BuildItem.h"

#include "Protocol/tables/build.pb.h"

// The three prices are copied without the cast to int that the other numbers get, which would cut
// large values. m_ShowLevelDes is derived: a m_leveldestype of 0 gives true, any other value
// false.
BuildItem::BuildItem(const TableProto::build& record)
    : m_BuildType(static_cast<int>(record.m_buildtype())),
      m_BuildLevel(static_cast<int>(record.m_buildlevel())),
      m_BuildName(record.m_buildname()),
      m_ConditionId1(static_cast<int>(record.m_conditionid1())),
      m_ConditionId2(static_cast<int>(record.m_conditionid2())),
      m_Item(static_cast<int>(record.m_item())),
      m_Item_Count(static_cast<int>(record.m_item_count())),
      m_Food(record.m_food()),
      m_Iron(record.m_iron()),
      m_Crystal(record.m_crystal()),
      m_BuildTime(static_cast<int>(record.m_buildtime())),
      m_BuildPower(static_cast<int>(record.m_buildpower())),
      m_FunctionType1(static_cast<int>(record.m_functiontype1())),
      m_ValueType1(static_cast<int>(record.m_valuetype1())),
      m_FunctionValue1(static_cast<int>(record.m_functionvalue1())),
      m_FunctionType2(static_cast<int>(record.m_functiontype2())),
      m_ValueType2(static_cast<int>(record.m_valuetype2())),
      m_FunctionValue2(static_cast<int>(record.m_functionvalue2())),
      m_FunctionType3(static_cast<int>(record.m_functiontype3())),
      m_ValueType3(static_cast<int>(record.m_valuetype3())),
      m_FunctionValue3(static_cast<int>(record.m_functionvalue3())),
      m_FunctionType4(static_cast<int>(record.m_functiontype4())),
      m_ValueType4(static_cast<int>(record.m_valuetype4())),
      m_FunctionValue4(static_cast<int>(record.m_functionvalue4())),
      m_BuildDes(record.m_builddes()),
      m_ShowLevelDes(record.m_leveldestype() == 0),
      m_LevelDes(record.m_leveldes()),
      m_PicID(static_cast<int>(record.m_picid())) {
    // m_id is inherited, so it cannot stand in the initializer list and is assigned here.
    m_id = static_cast<int>(record.m_buildid());
}

// Returns a copy, so changing the result leaves the row as it was.
BuildItem::FunctionSlot BuildItem::functionSlot(int slot) const {
    switch (slot) {
        case 1: return {m_FunctionType1, m_ValueType1, m_FunctionValue1};
        case 2: return {m_FunctionType2, m_ValueType2, m_FunctionValue2};
        case 3: return {m_FunctionType3, m_ValueType3, m_FunctionValue3};
        default: return {m_FunctionType4, m_ValueType4, m_FunctionValue4};
    }
}
