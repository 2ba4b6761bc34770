// One level of one guild building type: prices, footprint, range and bonuses.
#pragma once

#include <string>
#include <vector>

#include "config/Item.h"

namespace TableProto {
class alliancebuild;
}

class GuildBuildItem : public Item {
public:
    explicit GuildBuildItem(const TableProto::alliancebuild& record);

    std::string m_Name;     // text key
    int m_Type = 0;         // guild building type; the rows of one type are its levels
    int m_Show_Type = 0;    // 1 base building, 2 the beacon
    int m_Display = 0;      // 1: listed among the base buildings
    int m_Count_limit = 0;  // beacons a guild may hold, before its bonus
    int m_Size = 0;         // footprint side in tiles
    int m_Level = 0;
    int m_Range = 0;        // side of the power range in tiles; 0 for none
    int m_ConditionLv = 0;  // guild level needed
    int m_ConditionId = 0;  // row whose building must stand first; 0 for none
    int m_Power = 0;
    int m_ItemID = 0;
    int m_ItemCount = 0;
    int m_Alliancescore = 0;  // price in guild score
    int m_Food = 0;
    int m_Iron = 0;
    int m_Crystal = 0;
    int m_Time = 0;
    int m_BuildValue = 0;  // full build value (durability)
    int m_BulidWay = 0;
    int m_Attacked = 0;
    int m_Function1Type = 0;
    int m_Value1Type = 0;
    int m_Function1Value1 = 0;
    int m_Function1Value2 = 0;
    int m_Function2Type = 0;
    int m_Value2Type = 0;
    int m_Function2Value1 = 0;
    int m_Function2Value2 = 0;
    std::vector<int> m_bufftype;   // property rows of the bonuses; the three bonus lists run in parallel
    std::vector<int> m_valuetype;  // per bonus: 1 hundredths of a percent, else a plain amount
    std::vector<int> m_value;
    std::string m_Des;  // text key
    int m_Pic_id = 0;   // picture row of the icon
};
