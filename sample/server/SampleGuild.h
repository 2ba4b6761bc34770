// The player's guild in the sample world, as one small record that every feature reads: its name, tag and id, the
// player at its head and the members with their ranks and cities. The login tells the client of it, the mini map
// draws the members' cities, and the super mine is held by it.
#pragma once

#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgStruct.pb.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "server/Commanders.h"
#include "server/GuildHelp.h"
#include "server/GuildRallies.h"
#include "server/GuildStorage.h"
#include "server/SampleGuilds.h"
#include "server/SamplePlayer.h"

namespace sample {

class SampleTables;

// The guild's technologies: one node per technology line, keyed by the line (the row's m_Type), the line the
// leaders recommend, and how many contributions the guild has had (every third is a crit).
struct GuildTechModel {
    std::map<std::uint32_t, MsgProto::GuildTechNode> nodes;
    std::uint32_t recommendedType = 0;
    std::uint32_t contributions = 0;
};

// The guild's buildings: one entry per building type with its placed instances (the world map's guild buildings
// are the same instances), the super mines it holds, and the last instance id handed out. They are paid from the
// guild's own stock (GuildModel's food, iron, crystal and score).
struct GuildBuildingsState {
    std::vector<MsgProto::GuildBuild> builds;
    std::vector<MsgProto::GuildSuperMineInfo> mines;
    std::uint32_t lastPlacedId = 0;
};

struct GuildMemberRecord {
    std::uint32_t roleId;
    std::uint32_t cityId;
    MsgProto::EPower rank;
    // Where the member's 2 x 2 city stands.
    std::uint32_t x;
    std::uint32_t y;
    // How long the member has been offline, in seconds; 0 is online. The player is always online.
    std::uint32_t offlineFor = 0;
};

namespace SampleGuild {

constexpr std::uint32_t kId = Commanders::kOwnGuildId;
constexpr const char* kName = "Nova Vanguard";
constexpr const char* kShortName = Commanders::kOwnGuildTag;
constexpr std::uint32_t kLevel = 2;
constexpr std::uint32_t kExperience = 1800;
constexpr std::uint32_t kScore = 4200;
// The guild's stock at the start; the crystal falls short of the fortress's next level.
constexpr std::uint64_t kFood = 250000;
constexpr std::uint64_t kIron = 120000;
constexpr std::uint64_t kCrystal = 8000;
// The base member cap ("Guild_Count") and the sample guild's buffs: five more members and one more banner.
constexpr std::uint32_t kMaxMembers = 30;
constexpr std::uint32_t kMemberCapBuff = 5;
constexpr std::uint32_t kBannerLimitBuff = 1;
constexpr std::uint32_t kSecondsADay = 24 * 60 * 60;
constexpr std::uint32_t kLeaderRoleId = SamplePlayer::kRoleId;
// The cities of the members other than the player (the player's own stands where the login puts it).
constexpr std::uint32_t kOfficerCityId = 20005;
constexpr std::uint32_t kPilotCityId = 20006;

// The members, the player first; names, avatars and strength of the others are in Commanders.h.
inline constexpr GuildMemberRecord kMembers[] = {
    {SamplePlayer::kRoleId, SamplePlayer::kCityId, MsgProto::p_ldr, 600, 600},
    {Commanders::kMemberRoleId, 20003, MsgProto::p_mgr, 594, 603},
    {Commanders::kOfficerRoleId, kOfficerCityId, MsgProto::p_usr, 452, 731},
    {Commanders::kPilotRoleId, kPilotCityId, MsgProto::p_usr, 748, 512},
    {Commanders::kVeteranRoleId, 20007, MsgProto::p_usr, 905, 318, kSecondsADay + 2 * 60 * 60},
};

// The team fight that the member (Commanders::kMemberRoleId) leads: listed among the guild's battles and joined by
// the player's armies.
constexpr std::uint32_t kMemberRallyId = 7001;

// The two commanders without a guild ask to join it.
inline constexpr std::uint32_t kApplicants[] = {Commanders::kLoneRoleId, 200102};

}  // namespace SampleGuild

// What the server keeps of the guild while it runs: who is in it at which rank, who asks to join, its stock, its
// storage, its technologies and its buildings.
struct GuildModel {
    GuildModel();

    // The member of that role id, or null.
    GuildMemberRecord* member(std::uint32_t roleId);
    const GuildMemberRecord* member(std::uint32_t roleId) const;
    // The rank of that role id while the guild stands with him in it; none outside it, and none for anybody once
    // the player has left it or disbanded it.
    std::optional<MsgProto::EPower> rankOf(std::uint32_t roleId) const;
    // Whether that role id is in the guild as it stands: only a member is shown its storage, its logs and its
    // rallies.
    bool hasMember(std::uint32_t roleId) const { return rankOf(roleId).has_value(); }
    // Whether that role id leads the guild or manages it: what its buildings, its technology's recommendation and
    // level-up, its join requests and its settings ask for.
    bool runBy(std::uint32_t roleId) const;
    // The most members the guild takes: the base cap and the guild's member buff. The hall, the search, the detail
    // and the join all read it from here.
    std::uint32_t memberCap() const { return SampleGuild::kMaxMembers + memberCapBuff; }

    // False once the player has left the guild or disbanded it: its requests then change nothing.
    bool exists = true;
    // Who the guild is: the sample guild at the start; founding a guild or changing its settings changes these.
    std::uint32_t id = SampleGuild::kId;
    std::string name = SampleGuild::kName;
    std::string shortName = SampleGuild::kShortName;
    std::uint32_t leaderRoleId = SampleGuild::kLeaderRoleId;
    // Joining needs the leaders' approval.
    bool approval = false;
    std::uint32_t level = SampleGuild::kLevel;
    std::uint32_t experience = SampleGuild::kExperience;
    std::uint32_t score = SampleGuild::kScore;
    // The buff that raises the member cap (a guild just made has none).
    std::uint32_t memberCapBuff = SampleGuild::kMemberCapBuff;
    std::uint64_t food = SampleGuild::kFood;
    std::uint64_t iron = SampleGuild::kIron;
    std::uint64_t crystal = SampleGuild::kCrystal;
    // In rank order as the guild began; the player first.
    std::vector<GuildMemberRecord> members;
    // Role ids of the commanders who asked to join.
    std::vector<std::uint32_t> applicants;
    // The guild's storage, its technologies and its buildings.
    GuildStorage storage;
    GuildTechModel tech;
    GuildBuildingsState buildings;
    // When the battle list was first asked for (Unix seconds; 0 before): the battles in progress count from there.
    std::uint64_t battlesSince = 0;
    // Reinforcements and team fights (GuildHelpFeature.cpp, GuildRallyFeature.cpp).
    GuildHelpState help;
    GuildRallyState rallies;
    // The other guilds as the player deals with them (GuildSearchFeature.cpp).
    GuildDirectoryState directory;
};

namespace SampleGuild {

// The guild as the guild update's whole record carries it, the player's entry taken from the player's snapshot;
// `now` (Unix seconds) dates the offline members' last logout.
MsgProto::GuildDB record(const GuildModel& model, const MsgProto::MsgS2CAckRoleInfo& player, std::uint64_t now);
// One member as the guild update carries it.
MsgProto::GuildMember member(const GuildMemberRecord& record, const MsgProto::MsgS2CAckRoleInfo& player,
                             std::uint64_t now);

// One pair of the guild update: a structure, or a raw little-endian number as the kind's note says (the hosts we
// build for are little-endian).
inline void addKind(MsgProto::MsgS2CUpdateGuild& update, MsgProto::MsgS2CUpdateGuild::EType kind,
                    const google::protobuf::Message& value) {
    update.add_m_types(kind);
    update.add_m_values(value.SerializeAsString());
}
inline void addNumber(MsgProto::MsgS2CUpdateGuild& update, MsgProto::MsgS2CUpdateGuild::EType kind,
                      std::uint32_t value) {
    std::string bytes(sizeof value, '\0');
    std::memcpy(bytes.data(), &value, sizeof value);
    update.add_m_types(kind);
    update.add_m_values(bytes);
}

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
// A new guild's technology: every line not learned yet, none recommended, no contribution had.
void startAnew(const SampleTables& tables, GuildTechModel& tech);
// The player's own contribution record emptied, as in a guild the player has just entered: nothing given, no
// cooldown.
void clearRecord(MsgProto::RoleCity& city);
// The login's guild update carries the technology (kind 29).
void addLoginKinds(const GuildTechModel& tech, MsgProto::MsgS2CUpdateGuild& update);
// The gold that clears `remaining` seconds of cooldown at `pricePerThousand` gold per thousand seconds, at least 1.
std::uint32_t cooldownPrice(std::int64_t remaining, std::uint32_t pricePerThousand);
}  // namespace GuildTech

}  // namespace sample
