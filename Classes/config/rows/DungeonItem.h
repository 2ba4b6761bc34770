// One dungeon of the player-versus-environment mode and its monsters.
#pragma once

#include <string>
#include <vector>

#include "config/Item.h"

namespace TableProto {
class dungeons;
}

class DungeonItem : public Item {
public:
    explicit DungeonItem(const TableProto::dungeons& record);

    std::string m_Name;
    std::vector<int> m_Monster;  // monster rows, in listing order
    std::string m_Des;           // text key
    int m_Group = 0;
};
