// One planet of the world map, with its six properties.
#pragma once

#include <string>
#include <vector>

#include "config/Item.h"

namespace TableProto {
class planet;
}

class PlanetItem : public Item {
public:
    explicit PlanetItem(const TableProto::planet& record);

    std::string m_name;  // text key
    int m_picid = 0;     // picture row of the planet's skeletal animation
    int m_type = 0;
    int m_size = 0;     // property 1; the map draws the planet at m_size / 50
    int m_civil = 0;    // property 2
    int m_res = 0;      // property 3
    int m_army = 0;     // property 4
    int m_warwill = 0;  // property 5
    int m_trade = 0;    // property 6
    int m_explortimes = 0;
    std::vector<int> m_rewardid;
    std::vector<int> m_rewardcnt;
};
