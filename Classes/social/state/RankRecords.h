// One entry of a player (or city) ranking and one of a guild ranking, as the server computed them.
#pragma once

#include <cstdint>
#include <string>

#include "base/BaseData.h"

namespace DataStruct {

struct RankInfoPlayer : BaseData {
    // The role id; the city id in the city ranking.
    int id = 0;
    std::string name;
    // No answer fills it.
    std::string guildName;
    std::string guildShortName;
    std::uint64_t score = 0;
    // 0: not ranked.
    int rank = 0;
    int avatar = 0;
};

struct RankInfoGuild : BaseData {
    int id = 0;
    std::string name;
    std::string guildShortName;
    std::string leaderName;
    std::uint64_t score = 0;
    int rank = 0;
    int icon = 0;
};

}  // namespace DataStruct
