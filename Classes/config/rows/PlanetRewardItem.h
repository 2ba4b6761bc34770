// One grade band of one planet property: values from m_pointmin to m_pointmax, both included.
#pragma once

#include <string>

#include "config/Item.h"

namespace TableProto {
class planetreward;
}

class PlanetRewardItem : public Item {
public:
    explicit PlanetRewardItem(const TableProto::planetreward& record);

    int m_type = 0;  // property graded: 1 size, 2 civil, 3 res, 4 army, 5 warwill, 6 trade
    int m_level = 0;
    int m_pointmin = 0;
    int m_pointmax = 0;
    std::string m_name;  // text key of the grade
    int m_exploremin = 0;
    int m_exploremax = 0;
};
