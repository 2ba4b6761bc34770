// The guild hall's plain rules: the title, the level bar, the member-list throttle, the office icons, who may
// answer join requests, the member cap, and the entries and buttons the menus show by rank.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <vector>

#include "Protocol/tables/allianceexp.pb.h"
#include "config/rows/GuildExpItem.h"
#include "guild/screens/GuildHallRules.h"
#include "guild/state/GuildRecords.h"

namespace {

using namespace GuildHallRules;

// Feeds plain values to the functions of GuildHallRules and compares the results, with no scene,
// network or stored state involved. The rank constants turn the enumerators of DataStruct into
// ints, the form in which the case tables hold a rank. Rules with many inputs are checked by
// walking a table, and a trace names the failing case. The tests share nothing but these constants
// and the row builder, so they can run in any order.
constexpr int kLeader = DataStruct::GR_leader;
constexpr int kManager = DataStruct::GR_manager;
constexpr int kMember = DataStruct::GR_member;
constexpr int kOutside = DataStruct::GR_outside;

// Fills a protobuf record and builds the config row from it. The level is fixed at 2, so the cases
// differ only in the experience to reach and in the flag that marks the top level.
GuildExpItem expRow(int exp, int full) {
    TableProto::allianceexp record;
    record.set_m_level(2);
    record.set_m_exp(exp);
    record.set_m_isfull(full);
    return GuildExpItem(record);
}

TEST(GuildHallRules, TheTitleCarriesTheShortNameInBracketsOnlyWhenThereIsOne) {
    EXPECT_EQ(guildTitle("Rangers", "ABC"), "(ABC)Rangers");
    EXPECT_EQ(guildTitle("Rangers", ""), "Rangers");
}

// The percentage is the experience over the row's: 1500 of 3000 gives 50. The full flag goes
// before the division, so the top row shows 100 even with 0 experience. A row that asks for 0
// gives an empty bar instead of a division by zero, as does a null row.
TEST(GuildHallRules, TheLevelBarIsFullAtTheTopAndEmptyWithoutARowOrAnExperienceToReach) {
    const GuildExpItem half = expRow(3000, 0);
    const GuildExpItem top = expRow(6000, 1);
    const GuildExpItem none = expRow(0, 0);
    const struct {
        std::uint32_t experience;
        const GuildExpItem* row;
        float percent;
    } cases[] = {
        {1500, &half, 50}, {0, &half, 0},   {3000, &half, 100}, {999999, &top, 100},
        {0, &top, 100},    {500, &none, 0}, {500, nullptr, 0},
    };
    for (const auto& one : cases) {
        SCOPED_TRACE(one.experience);
        EXPECT_FLOAT_EQ(levelPercent(one.experience, one.row), one.percent);
    }
}

// The limit itself still refuses: 100 after 90 is ten seconds and does not ask, 100 after 89 does.
// A last time of 0 means never asked, which is why 5 after 0 asks although only five seconds have
// passed. A last time ahead of now, as in 3 after 10, asks too, so a clock set back cannot block
// the list.
TEST(GuildHallRules, TheMemberListIsAskedForAtMostOnceInTenSecondsAndAlwaysWhenNeverAsked) {
    const struct {
        std::uint64_t now;
        std::uint64_t last;
        bool asks;
    } cases[] = {
        {5, 0, true},      {100, 95, false}, {100, 90, false},   {100, 89, true},
        {100, 100, false}, {3, 10, true},    {1000000, 1, true},
    };
    for (const auto& one : cases) {
        SCOPED_TRACE(testing::Message() << one.now << " after " << one.last);
        EXPECT_EQ(needsMemberList(one.now, one.last), one.asks);
    }
}

TEST(GuildHallRules, OfficesAndTheRightToAnswerJoinRequestsFollowTheRank) {
    EXPECT_EQ(officeIcon(kLeader), "normal/icon_guild_job_leader.png");
    EXPECT_EQ(officeIcon(kManager), "normal/icon_guild_job_mgr.png");
    EXPECT_EQ(officeIcon(kMember), "");
    EXPECT_EQ(officeIcon(kOutside), "");
    EXPECT_TRUE(isOfficer(kLeader));
    EXPECT_TRUE(isOfficer(kManager));
    EXPECT_FALSE(isOfficer(kMember));
    EXPECT_FALSE(isOfficer(kOutside));
}

// The comparison is strict, and a guild already over its cap, 51 of 50, is refused like a full
// one. A cap of 0 admits nobody.
TEST(GuildHallRules, OneMoreMemberFitsOnlyBelowTheCap) {
    EXPECT_TRUE(hasRoomFor(49, 50));
    EXPECT_FALSE(hasRoomFor(50, 50));
    EXPECT_FALSE(hasRoomFor(51, 50));
    EXPECT_TRUE(hasRoomFor(0, 1));
    EXPECT_FALSE(hasRoomFor(0, 0));
}

// Whole arrays are compared, so an entry shown by mistake fails as surely as a missing one.
// Disband and quit exclude each other: the leader can only disband, the manager and the member can
// only quit, and an outsider gets neither.
TEST(GuildHallRules, TheAdministrationMenuShowsItsEntriesByTheOwnRank) {
    using Entries = std::array<bool, ME_count>;  // disband, quit, settings, other
    EXPECT_EQ(managerEntries(kLeader), (Entries{true, false, true, true}));
    EXPECT_EQ(managerEntries(kManager), (Entries{false, true, true, true}));
    EXPECT_EQ(managerEntries(kMember), (Entries{false, true, false, true}));
    EXPECT_EQ(managerEntries(kOutside), (Entries{false, false, false, true}));
}

// Managing needs an officer whose rank is above the target's, so a manager gets no such button
// over another manager. Promote and demote then depend on the target: a manager can only be
// demoted, a member only promoted. The own entry keeps nothing but the information button.
TEST(GuildHallRules, AMembersMenuManagesOnlyAMemberOfALowerRankThanAnOfficersOwn) {
    using Buttons = std::array<bool, MB_count>;  // promote, demote, kick, info, troops, resources
    const struct {
        int viewer;
        int target;
        bool self;
        Buttons shown;
    } cases[] = {
        {kLeader, kManager, false, {false, true, true, true, true, true}},
        {kLeader, kMember, false, {true, false, true, true, true, true}},
        {kManager, kMember, false, {true, false, true, true, true, true}},
        {kManager, kManager, false, {false, false, false, true, true, true}},
        {kManager, kLeader, false, {false, false, false, true, true, true}},
        {kMember, kMember, false, {false, false, false, true, true, true}},
        {kMember, kOutside, false, {false, false, false, true, true, true}},
        {kLeader, kLeader, true, {false, false, false, true, false, false}},
        {kMember, kMember, true, {false, false, false, true, false, false}},
    };
    for (const auto& one : cases) {
        SCOPED_TRACE(testing::Message() << "viewer " << one.viewer << ", target " << one.target);
        EXPECT_EQ(memberButtons(one.viewer, one.target, one.self), one.shown);
    }
}

// The result is indexed like the slots, with hidden entries keeping their own x. With four slots
// the spacing is 130 and the centre 260; three shown entries span 260, so they start at 130 and go
// on at 260 and 390, while the hidden second one stays at 195. A single shown entry lands on the
// centre, 260. A row of one slot has no spacing to measure and keeps its place.
TEST(GuildHallRules, TheShownEntriesOfARowCloseUpCentredAtTheSlotsSpacingAndTheHiddenStayPut) {
    const std::vector<float> four{65, 195, 325, 455};
    const std::vector<float> three{90, 270, 450};
    const struct {
        std::vector<float> slots;
        std::vector<bool> shown;
        std::vector<float> xs;
    } cases[] = {
        {four, {true, true, true, true}, {65, 195, 325, 455}},
        {four, {true, false, true, true}, {130, 195, 260, 390}},
        {four, {false, true, false, true}, {65, 195, 325, 325}},
        {four, {false, false, false, true}, {65, 195, 325, 260}},
        {three, {false, true, true}, {90, 180, 360}},
        {three, {false, false, false}, {90, 270, 450}},
        {{100}, {true}, {100}},
    };
    for (const auto& one : cases) {
        SCOPED_TRACE(testing::Message() << one.shown.size() << " slots, first shown " << one.shown[0]);
        EXPECT_EQ(closedUpRow(one.slots, one.shown), one.xs);
    }
}

}  // namespace
