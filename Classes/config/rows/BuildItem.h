// One level of one building type of the home base.
#pragma once

#include <cstdint>
#include <string>

#include "config/Item.h"

namespace TableProto {
class build;
}

class BuildItem : public Item {
public:
    // One of the level's four function slots: what it raises, how its value reads (0 a number, 1 a percentage in
    // ten-thousandths) and by how much.
    struct FunctionSlot {
        int m_FunctionType = 0;
        int m_ValueType = 0;
        int m_FunctionValue = 0;
    };
    static constexpr int kFunctionSlots = 4;

    explicit BuildItem(const TableProto::build& record);

    // Slot 1 to 4; any other number reads slot 4.
    FunctionSlot functionSlot(int slot) const;

    int m_BuildType = 0;
    int m_BuildLevel = 0;
    std::string m_BuildName;
    int m_ConditionId1 = 0;
    int m_ConditionId2 = 0;
    int m_Item = 0;
    int m_Item_Count = 0;
    // Prices keep the record's full unsigned range.
    std::uint64_t m_Food = 0;
    std::uint64_t m_Iron = 0;
    std::uint64_t m_Crystal = 0;
    int m_BuildTime = 0;
    int m_BuildPower = 0;
    int m_FunctionType1 = 0;
    int m_ValueType1 = 0;
    int m_FunctionValue1 = 0;
    int m_FunctionType2 = 0;
    int m_ValueType2 = 0;
    int m_FunctionValue2 = 0;
    int m_FunctionType3 = 0;
    int m_ValueType3 = 0;
    int m_FunctionValue3 = 0;
    int m_FunctionType4 = 0;
    int m_ValueType4 = 0;
    int m_FunctionValue4 = 0;
    std::string m_BuildDes;
    // The information screen shows m_LevelDes in place of the list of functions.
    bool m_ShowLevelDes = true;
    std::string m_LevelDes;
    int m_PicID = 0;
};
