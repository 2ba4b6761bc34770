// One level of one guild technology line. The rows of a line are numbered consecutively by level.
#pragma once

#include <string>

#include "config/Item.h"

namespace TableProto {
class alliancmagic;
}

class CAllianceTechItem : public Item {
public:
    explicit CAllianceTechItem(const TableProto::alliancmagic& record);

    std::string m_Name;  // text key
    int m_Type = 0;      // technology line
    int m_Class = 0;     // 1, 2 first page; 3, 4 second page
    int m_Level = 0;
    int m_Power = 0;
    int m_AllianceLevel = 0;
    int m_BuildLevel = 0;
    int m_ConditionId = 0;
    int m_Exp = 0;  // experience needed to reach this level
    int m_PropertyType = 0;
    int m_ValueType = 0;  // 0 plain amount, else hundredths of a percent
    int m_PropertyValue = 0;
    std::string m_MagicInfo;  // text key
    int m_IconID = 0;         // picture row
};
