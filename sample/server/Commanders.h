// The other commanders of the sample world: the owners of the neighbourhood's cities and the voices of the chat.
// Profiles, renaming and the world map all read this one list.
#pragma once

#include <cstdint>

namespace sample {

struct Commander {
    std::uint32_t roleId;
    const char* name;
    std::uint32_t avatar;
    std::uint32_t level;
    std::uint32_t power;
    std::uint64_t kills;
    std::uint32_t guildId;
    const char* guildName;
    const char* guildShortName;
    // The level of the commander's main base: the city's level on the map and in the base-level ranking.
    std::uint32_t baseLevel;
};

namespace Commanders {

// The player's own guild, which owns the two linked guild buildings and one of the cities.
constexpr std::uint32_t kOwnGuildId = 3001;
constexpr const char* kOwnGuildTag = "NVA";

// Owners of the neighbourhood's cities: an enemy's, a guild member's and a second enemy's without a guild.
constexpr std::uint32_t kEnemyRoleId = 10002;
constexpr std::uint32_t kMemberRoleId = 10003;
constexpr std::uint32_t kLoneRoleId = 10004;
// Two more members of the player's guild, whose cities stand farther out on the map.
constexpr std::uint32_t kOfficerRoleId = 10005;
constexpr std::uint32_t kPilotRoleId = 10006;
// A member of the player's guild without a city on the map round the player's; the hall lists him offline.
constexpr std::uint32_t kVeteranRoleId = 10007;
// The commander who speaks in the chat line of the news.
constexpr std::uint32_t kHeraldRoleId = 200101;

inline constexpr Commander kAll[] = {
    {kEnemyRoleId, "Vega Maren", 2, 14, 64300, 2210, 3002, "Red Axis", "RAX", 15},
    {kMemberRoleId, "Lyra Stone", 3, 11, 38900, 960, kOwnGuildId, "Nova Vanguard", kOwnGuildTag, 12},
    {kLoneRoleId, "Orin Kell", 4, 8, 17400, 150, 0, "", "", 9},
    {kOfficerRoleId, "Tarin Vosk", 4, 13, 27100, 610, kOwnGuildId, "Nova Vanguard", kOwnGuildTag, 14},
    {kPilotRoleId, "Mira Solen", 2, 9, 19800, 240, kOwnGuildId, "Nova Vanguard", kOwnGuildTag, 10},
    {kVeteranRoleId, "Dag Horne", 5, 10, 22600, 410, kOwnGuildId, "Nova Vanguard", kOwnGuildTag, 11},
    {kHeraldRoleId, "Nova Reyes", 3, 18, 96400, 5120, 7001, "Solar Wardens", "SOL", 19},
    {200102, "Kade Orion", 5, 9, 21750, 340, 0, "", "", 10},
    {200103, "Ilsa Varn", 2, 24, 188200, 12874, 7002, "Deep Drift", "", 20},
};

// The commander of that role id, or null.
inline const Commander* find(std::uint32_t roleId) {
    for (const Commander& entry : kAll) {
        if (entry.roleId == roleId) return &entry;
    }
    return nullptr;
}

}  // namespace Commanders

}  // namespace sample
