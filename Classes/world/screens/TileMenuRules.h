// The player states and element facts that the tile menu's buttons and actions both ask about: the relation
// numbers of the protocol, the mine kinds, whether the player may open a rally, leads a guild or owns the gank skill.
#pragma once

#include <string>

namespace DataStruct {
struct NPCInfo;
struct PlanetInfo;
}  // namespace DataStruct

namespace tile_menu {

// The protocol's relation of an element (or its holder) to the player.
enum Relation : int { R_none = 0, R_self = 1, R_friend = 2, R_enemy = 3, R_guild_member = 4 };

// Resource kinds of a mine: gold, the three super mines.
inline constexpr int kGoldMineType = 4;
inline constexpr int kFirstSuperMineType = 8;
inline constexpr int kLastSuperMineType = 10;
// The resources row kind of an NPC that is a relic.
inline constexpr int kRelicResType = 7;
// The home-base building whose working state allows rallies.
inline constexpr int kRallyBuildType = 108;
// The talent skill that ganks a city, and the guild building type that is a banner.
inline constexpr int kGankSkill = 4011;
inline constexpr int kBannerBuildingType = 206;

inline bool isSuperMine(int resType) {
    return resType >= kFirstSuperMineType && resType <= kLastSuperMineType;
}
inline bool isOurs(int relation) {
    return relation == R_self || relation == R_guild_member;
}

// The player is in a guild and the rally building stands (upgrading or working).
bool groupFightAllowed();
// The player leads or manages a guild.
bool leadsGuild();
bool ownsGankSkill();
// The NPC's resources row says relic; false without the row.
bool isRelic(const DataStruct::NPCInfo& npc);
// The countdown of a planet's rest, named by the server's id of its origin.
std::string planetTimerKey(const DataStruct::PlanetInfo& planet);

}  // namespace tile_menu
