// One special area of the world map (row 1: no resource points, row 2: no cities may move in).
#pragma once

#include <vector>

#include "config/Item.h"

namespace TableProto {
class specialmap;
}

class SpecialMapItem : public Item {
public:
    explicit SpecialMapItem(const TableProto::specialmap& record);

    int m_type = 0;
    std::vector<int> m_origin;  // the first entry is both the first column and the first row of the area
    int m_longness = 0;         // extent in columns
    int m_width = 0;            // extent in rows
    std::vector<int> m_prohibit;
};
