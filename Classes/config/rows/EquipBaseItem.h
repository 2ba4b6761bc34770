// One equipment piece.
#pragma once

#include <string>

#include "config/Item.h"

namespace TableProto {
// A forward declaration is enough for the reference parameter below and spares includers the
// generated protobuf header.
class equipbase;
}

class EquipBaseItem : public Item {
public:
    // Explicit, so a record never turns into a row by silent conversion.
    explicit EquipBaseItem(const TableProto::equipbase& record);

    std::string m_Name;
    int m_Level = 0;
    int m_UseLevel = 0;
    int m_BuildLevel = 0;
    int m_Type = 0;
    int m_Part = 0;
    int m_Quality = 0;
    int m_Count = 0;
    std::string m_Des;
    int m_PicID = 0;
    int m_Resolve_Item1 = 0;
    int m_Chance1 = 0;
    int m_Count_Min1 = 0;
    int m_Count_Max1 = 0;
    int m_AttackPower = 0;
};
