// The prices of one contribution to guild technology.
#pragma once

#include "config/Item.h"

namespace TableProto {
class allianccontribution;
}

class CAllianceContributionItem : public Item {
public:
    explicit CAllianceContributionItem(const TableProto::allianccontribution& record);

    int m_Food = 0;
    int m_Iron = 0;
    int m_Crystal = 0;
    int m_Diamond = 0;  // gold
    int m_Contribution = 0;
    int m_Score = 0;
    int m_Exp = 0;
    int m_Addtimes = 0;
};
