// The guilds of the sample world besides the player's (SampleGuild.h): what the guild list, the search, a guild's
// detail and the recommended list show, and which of them take a player at once, after approval or not at all.
// Their leaders are the commanders of Commanders.h; their other members are listed here.
#pragma once

#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgStruct.pb.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "server/Commanders.h"

namespace sample {

class SampleServer;
class SampleTables;
struct GuildModel;

// What the server keeps of the player's dealings with the other guilds: the guilds the player asked to join (those
// that need approval), whether the player's own guild was disbanded (it is then found no more), and the guilds the
// player has left that stand on without the player, each whole as it was left: its members, stock, storage,
// technology, buildings, reinforcements and team fights come back with it when the player joins it again.
struct GuildDirectoryState {
    std::vector<std::uint32_t> askedToJoin;
    bool disbanded = false;
    std::vector<GuildModel> standing;
};

// One guild other than the player's: its leader first among its members.
struct OtherGuild {
    std::uint32_t id;
    const char* name;
    const char* shortName;
    std::uint32_t level;
    bool approval;
    std::uint32_t maxMembers;
    // A row of the nationality table.
    std::uint32_t language;
    const char* manifesto;
    std::span<const std::uint32_t> members;
};

namespace SampleGuilds {

constexpr std::uint32_t kRedAxisId = 3002;
constexpr std::uint32_t kSolarWardensId = 7001;
constexpr std::uint32_t kDeepDriftId = 7002;
constexpr std::uint32_t kIronHaloId = 7003;
constexpr std::uint32_t kAmberReachId = 7004;

// Members of the other guilds who have no city on the map round the player's.
inline constexpr Commander kFolk[] = {
    {300101, "Rook Danner", 2, 12, 31200, 820, kRedAxisId, "Red Axis", "RAX"},
    {300102, "Sela Quist", 3, 10, 24800, 430, kRedAxisId, "Red Axis", "RAX"},
    {300103, "Bram Ketter", 4, 9, 19900, 260, kRedAxisId, "Red Axis", "RAX"},
    {300201, "Juno Hale", 5, 15, 52300, 1900, kSolarWardensId, "Solar Wardens", "SOL"},
    {300202, "Ezra Flint", 2, 11, 26400, 510, kSolarWardensId, "Solar Wardens", "SOL"},
    {300301, "Noor Castel", 3, 20, 120400, 7100, kDeepDriftId, "Deep Drift", ""},
    {300401, "Garrick Holt", 4, 16, 61800, 2400, kIronHaloId, "Iron Halo", "IHO"},
    {300402, "Tess Marrow", 5, 14, 44100, 1300, kIronHaloId, "Iron Halo", "IHO"},
    {300403, "Vik Arden", 2, 13, 38700, 990, kIronHaloId, "Iron Halo", "IHO"},
    {300404, "Lena Shore", 3, 12, 30100, 700, kIronHaloId, "Iron Halo", "IHO"},
    {300405, "Odo Prest", 4, 11, 27600, 560, kIronHaloId, "Iron Halo", "IHO"},
    {300406, "Cora Vale", 5, 10, 22900, 410, kIronHaloId, "Iron Halo", "IHO"},
    {300501, "Fenn Ardo", 2, 8, 15800, 120, kAmberReachId, "Amber Reach", "AMR"},
    {300502, "Ysra Moll", 3, 7, 12100, 90, kAmberReachId, "Amber Reach", "AMR"},
};

inline constexpr std::uint32_t kRedAxisMembers[] = {Commanders::kEnemyRoleId, 300101, 300102, 300103};
inline constexpr std::uint32_t kSolarWardensMembers[] = {Commanders::kHeraldRoleId, 300201, 300202};
inline constexpr std::uint32_t kDeepDriftMembers[] = {200103, 300301};
inline constexpr std::uint32_t kIronHaloMembers[] = {300401, 300402, 300403, 300404, 300405, 300406};
inline constexpr std::uint32_t kAmberReachMembers[] = {300501, 300502};

// Iron Halo is full: as many members as it has room for.
inline constexpr OtherGuild kOthers[] = {
    {kRedAxisId, "Red Axis", "RAX", 4, true, 30, 1, "Only the bold. Ask and prove it.", kRedAxisMembers},
    {kSolarWardensId, "Solar Wardens", "SOL", 3, false, 30, 1, "Friendly guild, all welcome.", kSolarWardensMembers},
    {kDeepDriftId, "Deep Drift", "", 5, false, 30, 2, "", kDeepDriftMembers},
    {kIronHaloId, "Iron Halo", "IHO", 2, false, static_cast<std::uint32_t>(std::size(kIronHaloMembers)), 1,
     "We are full for now.", kIronHaloMembers},
    {kAmberReachId, "Amber Reach", "AMR", 1, true, 30, 3, "A young guild that grows slowly.", kAmberReachMembers},
};

// The guild a commander is in and what it is called now.
struct GuildBadge {
    std::uint32_t id = 0;
    std::string name;
    std::string shortName;
};

// A commander of the map or a member of another guild, or null.
inline const Commander* person(std::uint32_t roleId) {
    if (const Commander* commander = Commanders::find(roleId)) return commander;
    for (const Commander& one : kFolk) {
        if (one.roleId == roleId) return &one;
    }
    return nullptr;
}

// The other guild of that id, or null.
const OtherGuild* find(std::uint32_t id);
// A guild just made, with no member, stock, storage, technology learned, building placed, reinforcement or team
// fight: what a founded guild starts from, and a sample guild's own record when the player first joins it.
GuildModel newGuild(const SampleTables& tables, std::uint32_t id, const std::string& name, const std::string& shortName,
                    std::uint32_t level);
// The player, outside any guild, enters `next`: the player's guild becomes it, the player's dealings with the
// guilds carry over, and the guild left behind stands on among the others unless it was disbanded.
void enter(GuildModel& model, GuildModel next);
// Whether a guild that can be found (the player's own while it stands, or another) already has that name or that
// short name; names are compared ignoring case, an empty short name is never taken.
bool nameTaken(const GuildModel& model, const std::string& name, const std::string& shortName);
// The two halves of that test, for the refusals that tell them apart.
bool nameTaken(const GuildModel& model, const std::string& name);
bool shortNameTaken(const GuildModel& model, const std::string& shortName);

// Which guild the role (the player or a commander) is in, read where the server keeps it: the player's guild and
// the guilds the player has left from their records, so that a new short name shows wherever a member does; the
// others from the lists above. Id 0 and empty names outside any guild.
GuildBadge badgeOf(const GuildModel& model, std::uint32_t roleId);
// The record of that guild when the server keeps it whole (the player's while it stands, or one the player has
// left), else null.
const GuildModel* keptGuild(const GuildModel& model, std::uint32_t guildId);

// Before the player's login: the player is outside any guild and has never been in one (the guild mark 0). The
// world's own guild stands without the player, led by the member whose city is near the player's.
void startWithoutGuild(SampleServer& server);

// The answers, on what the server holds (all under its lock).
// 1009, or 1010 with the text its names must hold (case ignored): the guilds and the ids the player asked to join.
MsgProto::MsgS2CAckGuildList list(SampleServer& server, const std::string* nameHolds);
// 1012: the guild with its members, or an answer without a guild for an unknown id.
MsgProto::MsgS2CAckGuildInfo detail(SampleServer& server, std::uint32_t guildId);
// 1044: up to three guilds that take the player at once and have room for him.
MsgProto::MsgS2CAckRecommendedGuildList recommended(SampleServer& server);

}  // namespace SampleGuilds

}  // namespace sample
