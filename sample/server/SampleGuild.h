// The player's guild in the sample world, as one small record that every feature reads: its name, tag and id, the
// player at its head and the members with their ranks and cities. The login tells the client of it, the mini map
// draws the members' cities, and the super mine is held by it.
#pragma once

#include <Protocol/MsgStruct.pb.h>

#include <cstdint>

#include "server/Commanders.h"
#include "server/GuildStorage.h"
#include "server/SamplePlayer.h"

namespace MsgProto {
class MsgS2CAckRoleInfo;
class GuildDB;
}  // namespace MsgProto

namespace sample {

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

}  // namespace sample
