// One boss of the world map: its texts, hit points, footprint, reward group and rank lists.
#pragma once

#include <string>
#include <vector>

#include "config/Item.h"
#include "engine/base/Geometry.h"

namespace TableProto {
class boss;
}

class BossItem : public Item {
public:
    explicit BossItem(const TableProto::boss& record);

    std::string m_Name;       // text key
    engine::Rect m_GridRect;  // footprint in tiles: origin (0, 0), both sides m_GridCount
    int m_HP = 0;             // full hit points
    std::string m_Des;        // text key of the information text
    std::string m_Info;
    int m_BossLv = 0;   // the world-boss screen opens on tab m_BossLv - 1
    int m_GroupID = 0;  // reward group: the bossreward rows with this m_boss_group
    int m_Picture = 0;  // picture row of the icon and the skeletal animation
    int m_GridCount = 0;
    std::vector<int> m_RankType;  // rank-list types; the rank screen opens on the first
};
