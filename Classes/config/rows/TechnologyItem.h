// One level of one technology.
#pragma once

#include <string>

#include "config/Item.h"

namespace TableProto {
// The protobuf type is named after the magic table, not after this class; the name alone suffices
// for a reference parameter.
class magic;
}

class TechnologyItem : public Item {
public:
    // Being explicit, it keeps a record from turning into an item unasked.
    explicit TechnologyItem(const TableProto::magic& record);

    int m_MagicLevel = 0;
    int m_MagicOwner = 0;
    std::string m_MagicName;
    int m_MagicType = 0;
    int m_LibraryLevel = 0;
    int m_ConditionId1 = 0;
    int m_ConditionId2 = 0;
    int m_MagicPower = 0;
    int m_PropertyType = 0;
    int m_ValueType = 0;
    int m_PropertyValue = 0;
    int m_StudyTime = 0;
    int m_Food = 0;
    int m_Iron = 0;
    int m_Crystal = 0;
    std::string m_MagicInfo;
    int m_IconID = 0;
};
