// One guild level and the experience that fills its level bar.
#pragma once

#include "config/Item.h"

namespace TableProto {
class allianceexp;
}

class GuildExpItem : public Item {
public:
    explicit GuildExpItem(const TableProto::allianceexp& record);

    int m_Level = 0;
    int m_Exp = 0;
    int m_Isfull = 0;  // 1 at the top level
};
