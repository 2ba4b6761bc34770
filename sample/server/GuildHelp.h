// Reinforcements between the guild's members as the local server keeps them: the armies of other members stationed
// at the player's city, the reinforcements the city received, and the player's own armies standing in other
// members' cities, counted there (GuildHelpFeature.cpp).
#pragma once

#include <Protocol/MsgStruct.pb.h>

#include <cstdint>
#include <string>
#include <vector>

namespace sample {

class SampleServer;
struct GuildModel;

struct GuildHelpState {
    // Armies stationed at the player's city, in the order they came.
    std::vector<MsgProto::GuildHelperInfo> atHome;
    // Reinforcements the player's city received, newest first.
    std::vector<MsgProto::GuildHelperHistoryInfo> history;
    // The player's armies standing in another member's city; m_cid is that city, m_aid the army.
    std::vector<MsgProto::GuildHelperInfo> abroad;
};

namespace GuildHelp {

// How many reinforcements a member's city accepts; a turret accepts none.
constexpr std::uint32_t kCityLimit = 5;
constexpr std::uint32_t kGuildBuildingLimit = 3;
constexpr std::uint32_t kNotAFriend = 85;

// The two armies at the player's city (one of seven soldier kinds) and four past reinforcements, the newest
// `now` less a few minutes.
void seed(GuildHelpState& state, std::uint64_t now);
// Whether the city is a member's of the player's guild other than the player's own.
bool isMemberCity(const GuildModel& guild, std::uint32_t cityId);
// The player's army has arrived in that city and stands there; it is counted there until it leaves.
void arrived(GuildHelpState& state, std::uint32_t cityId, const MsgProto::RoleArmy& army, const std::string& name,
             std::uint32_t avatar);
// The player's army left the city it stood in; false when it stood in none.
bool left(GuildHelpState& state, std::uint32_t armyId);

}  // namespace GuildHelp

}  // namespace sample
