// The guild's team fights (rallies) as the local server keeps them: the one the member leads from the start and
// the one the player leads while it gathers, with the armies in each, which fight the client follows, and when
// the member's army joins the player's rally (GuildRallyFeature.cpp). Rally times count in seconds, not minutes.
#pragma once

#include <Protocol/MsgStruct.pb.h>

#include <cstdint>
#include <map>

namespace sample {

struct World;

struct GuildRallyState {
    // The fights by id; the member's is there from the start, the player's while it gathers.
    std::map<std::uint32_t, MsgProto::TeamFight> fights;
    std::uint32_t playerRallyId = 0;
    // When the member's army joins the player's rally (Unix seconds); 0 when none is due.
    double memberJoinsAt = 0;
    // The fight whose updates the client follows; 0 for none.
    std::uint32_t watched = 0;
    std::uint32_t lastFightId = 7100;
    // Army ids of the other commanders' armies in rallies.
    std::uint32_t lastOtherArmyId = 95000;
};

namespace GuildRally {

// The member's army joins the player's rally this long after it began.
constexpr double kMemberJoinSeconds = 3;
// The member's own rally gathers this long from the server's start.
constexpr std::uint32_t kMemberRallySeconds = 2 * 60 * 60;
constexpr std::uint32_t kMaxSoldiers = 60000;
// Error kinds of the refusals.
constexpr std::uint32_t kRallyRunning = 55;
constexpr std::uint32_t kNoGuild = 56;
constexpr std::uint32_t kNoSoldiers = 57;
constexpr std::uint32_t kNoTarget = 61;
constexpr std::uint32_t kJoinState = 63;
constexpr std::uint32_t kCancelState = 65;
constexpr std::uint32_t kAlreadyJoined = 66;

// The rally time of a choice (1 to 4: 5, 10, 30 or 60), in seconds; 0 for another choice.
std::uint32_t rallySeconds(int choice);
// The member's rally against the enemy city, gathering, with seven armies.
void seed(GuildRallyState& state, const World& world, std::uint64_t now);

}  // namespace GuildRally

}  // namespace sample
