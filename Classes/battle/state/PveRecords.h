// The client's PVE records: a monster of the open dungeon that the player has beaten, and the first holder of a
// dungeon or monster.
#pragma once

#include <cstdint>
#include <string>

#include "base/BaseData.h"

namespace DataStruct {

struct MonsterInfo : BaseData {
    // A row of the monster table.
    std::uint32_t monsterid = 0;
    // The best grade reached: 1 B, 2 A, 3 S (0 and 4 bound the protocol's range).
    int killLevel = 0;
    std::uint32_t killScore = 0;
    std::uint32_t timer = 0;
};

struct PveRoleInfo : BaseData {
    enum FirstType : int { FT_first_kill = 0, FT_first_s = 1 };
    enum RankType : int { RT_monster = 0, RT_dungeon = 1 };

    std::uint32_t id = 0;
    std::uint32_t roleid = 0;
    std::string name;
    // A row of the avatar-picture table.
    std::uint32_t avatar = 0;
    // Server seconds, when the first was achieved.
    std::uint32_t time = 0;
    int firstType = FT_first_kill;
    int rankType = RT_monster;
};

}  // namespace DataStruct
