// One level of one talent.
#pragma once

#include <string>

#include "config/Item.h"

namespace TableProto {
// A forward declaration is enough because the constructor takes the record by reference, so
// includers of this header do not pull in the generated protobuf code.
class talent;
}

class TalentItem : public Item {
public:
    explicit TalentItem(const TableProto::talent& record);

    std::string m_TalentName;
    int m_TalentType = 0;
    int m_TalentPoint = 0;
    int m_TalentLevel = 0;
    int m_TalentOwner = 0;
    int m_ConditionId1 = 0;
    int m_ConditionId2 = 0;
    int m_PropertyType = 0;
    int m_ValueType = 0;
    int m_PropertyValue = 0;
    std::string m_MagicInfo;
    int m_IconID = 0;
};
