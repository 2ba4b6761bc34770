// The player's guild in the sample world, as one small record that every feature reads: its name, tag and id, the
// player at its head and the members with their ranks and cities. The login tells the client of it, the mini map
// draws the members' cities, and the super mine is held by it.
#pragma once

#include <Protocol/MsgStruct.pb.h>

#include <cstdint>
#include <map>

#include "server/Commanders.h"
#include "server/GuildStorage.h"
#include "server/SamplePlayer.h"

namespace MsgProto {
class MsgS2CAckRoleInfo;
class GuildDB;
class MsgS2CUpdateGuild;
}  // namespace MsgProto

namespace sample {

class SampleTables;

// The guild's technologies: one node per technology line, keyed by the line (the row's m_Type), the line the
// leaders recommend, and how many contributions the guild has had (every third is a crit).
struct GuildTechModel {
    std::map<std::uint32_t, MsgProto::GuildTechNode> nodes;
    std::uint32_t recommendedType = 0;
    std::uint32_t contributions = 0;
};

struct GuildMemberRecord {
    std::uint32_t roleId;
    std::uint32_t cityId;
    MsgProto::EPower rank;
    // Where the member's 2 x 2 city stands.
    std::uint32_t x;
    std::uint32_t y;
};

// What changes of the guild while the server runs, one member for each part of it.
struct GuildModel {
    GuildStorage storage;
    GuildTechModel tech;
};

namespace SampleGuild {

constexpr std::uint32_t kId = Commanders::kOwnGuildId;
constexpr const char* kName = "Nova Vanguard";
constexpr const char* kShortName = Commanders::kOwnGuildTag;
constexpr std::uint32_t kLevel = 3;
constexpr std::uint32_t kMaxMembers = 30;
constexpr std::uint32_t kLeaderRoleId = SamplePlayer::kRoleId;
// The cities of the members other than the player (the player's own stands where the login puts it).
constexpr std::uint32_t kOfficerCityId = 20005;
constexpr std::uint32_t kPilotCityId = 20006;

// The members, the player first; names, avatars and strength of the others are in Commanders.h.
inline constexpr GuildMemberRecord kMembers[] = {
    {SamplePlayer::kRoleId, SamplePlayer::kCityId, MsgProto::p_ldr, 600, 600},
    {Commanders::kMemberRoleId, 20003, MsgProto::p_usr, 594, 603},
    {Commanders::kOfficerRoleId, kOfficerCityId, MsgProto::p_mgr, 452, 731},
    {Commanders::kPilotRoleId, kPilotCityId, MsgProto::p_usr, 748, 512},
};

// The guild as the guild update's whole record carries it, the player's entry taken from the player's snapshot.
MsgProto::GuildDB record(const MsgProto::MsgS2CAckRoleInfo& player);

}  // namespace SampleGuild

// The guild technology of the sample guild (GuildTechFeature.cpp).
namespace GuildTech {
// The line the guild recommends, and where the player's own contribution record starts.
constexpr std::uint32_t kRecommendedType = 1;
constexpr std::uint32_t kRecommendedLevel = 2;
constexpr std::uint32_t kRecommendedProgress = 250;
constexpr std::uint32_t kPlayerContribution = 120;
// Each resource contribution adds this much cooldown; past the lock's length resources are refused.
constexpr std::uint32_t kCooldownPerContribution = 1800;
constexpr std::uint32_t kCooldownLock = 3600;
constexpr std::uint32_t kCritEvery = 3;
constexpr std::uint32_t kCritRate = 3;

// Every line of the table, the recommended one at its level and progress, the others not learned yet (level 0,
// locked, at their first row); and the player's contribution record.
void build(const SampleTables& tables, MsgProto::MsgS2CAckRoleInfo& player, GuildTechModel& tech);
// The login's guild update carries the technology (kind 29).
void addLoginKinds(const GuildTechModel& tech, MsgProto::MsgS2CUpdateGuild& update);
// The gold that clears `remaining` seconds of cooldown at `pricePerThousand` gold per thousand seconds, at least 1.
std::uint32_t cooldownPrice(std::int64_t remaining, std::uint32_t pricePerThousand);
}  // namespace GuildTech

}  // namespace sample
