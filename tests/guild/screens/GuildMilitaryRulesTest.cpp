// The guild military screen's plain rules: the tab masks, the pull that asks for the next history page, the
// sides' names and coordinates, the countdown's last second, what a touch and a reinforcement lead to, and where
// a team fight's participants stand.
#include <gtest/gtest.h>

#include "guild/screens/GuildMilitaryRules.h"
#include "guild/state/GuildMilitaryRecords.h"

namespace {

using namespace GuildMilitaryRules;
using Battle = DataStruct::GuildMilitaryNewInfo;

// Calls the functions of GuildMilitaryRules with plain numbers and compares what they decide,
// without building the screen. Most tests walk a table whose rows sit on both sides of a limit or
// set one condition against another, to fix which one wins. Times, city ids and sizes are made up
// per test, and nothing is kept between tests.
TEST(GuildMilitaryRules, EveryTabButTheChosenOneIsMasked) {
    for (int label = 0; label < kTabCount; ++label) {
        // Both loops cover the full square of tabs and labels, so exactly one tab stays unmasked
        // for each label.
        for (int tab = 0; tab < kTabCount; ++tab) EXPECT_EQ(maskShown(tab, label), tab != label);
    }
}

// The limit is 1.2 row heights past the largest offset and is inclusive: with rows of 100, 119
// does not ask and 120 does. A request still pending blocks another however far the list is
// pulled, and an empty list has no page to follow.
TEST(GuildMilitaryRules, AListPulledOneAndAFifthRowsPastItsEndAsksForTheNextPage) {
    // Twenty rows of 100 points: the largest offset is 0 once the list is at its end.
    const struct {
        int rows;
        bool pending;
        float offset;
        bool asks;
    } cases[] = {
        {20, false, 119, false}, {20, false, 120, true}, {20, false, 300, true},
        {20, true, 300, false},  {0, false, 300, false}, {20, false, -50, false},
    };
    for (const auto& one : cases) {
        SCOPED_TRACE(one.offset);
        EXPECT_EQ(pullsNextPage(one.rows, one.pending, one.offset, 0, 100), one.asks);
    }
    // The held offset is the same 1.2 row heights past the largest one: 0 + 120 = 120, and -40 +
    // 60 = 20. Changing the factor here means changing it in the pull as well.
    EXPECT_FLOAT_EQ(heldOffsetY(0, 100), 120);
    EXPECT_FLOAT_EQ(heldOffsetY(-40, 50), 20);
}

TEST(GuildMilitaryRules, NamesCarryTheShortNameAndCoordinatesAreTruncated) {
    EXPECT_EQ(participantName("NVA", "Lyra Stone"), "(NVA)Lyra Stone");
    EXPECT_EQ(participantName("", "Orin Kell"), "Orin Kell");
    EXPECT_EQ(coordinateText(594, 603), "X:594 Y:603");
    // The fraction is dropped, not rounded, so 606.5 gives 606. Converting a float outside the
    // range of int is undefined in C++, so the value has to be limited before the conversion.
    EXPECT_EQ(coordinateText(588.9f, 606.5f), "X:588 Y:606");
    // A position past any int, as a server may send one, shows at the int's ends.
    EXPECT_EQ(coordinateText(4294967295.0f, -1e10f), "X:2147483647 Y:-2147483648");
}

// The end is 100 in each case. A single battle counts the end itself as shown, a team fight stops
// one second earlier; only the cases at 100 tell the two apart.
TEST(GuildMilitaryRules, ASingleBattleShowsItsLastSecondAndATeamFightDoesNot) {
    const struct {
        bool group;
        std::int64_t now;
        bool shown;
    } cases[] = {
        {false, 99, true}, {false, 100, true}, {false, 101, false},
        {true, 99, true},  {true, 100, false}, {true, 101, false},
    };
    for (const auto& one : cases) {
        SCOPED_TRACE(one.now);
        EXPECT_EQ(countdownShown(one.group, one.now, 100), one.shown);
    }
    EXPECT_FALSE(isGroupKind(Battle::K_attack));
    EXPECT_FALSE(isGroupKind(Battle::K_defence));
    EXPECT_TRUE(isGroupKind(Battle::K_group_attack));
    EXPECT_TRUE(isGroupKind(Battle::K_group_defence));
}

// Only the two group kinds react. A team attack opens the room whichever city is involved, while
// for a team defence the city decides: the own one lists the stationed armies, another one is
// offered help. An unknown kind, such as 7, does nothing.
TEST(GuildMilitaryRules, ATouchOpensTheRoomReinforcesOrListsTheArmiesAtTheOwnCity) {
    constexpr std::uint32_t kOwn = 20001;
    const struct {
        int kind;
        std::uint32_t friendCity;
        TouchAction action;
    } cases[] = {
        {Battle::K_attack, 20003, TA_none},
        {Battle::K_defence, 20003, TA_none},
        {Battle::K_group_attack, kOwn, TA_room},
        {Battle::K_group_attack, 20003, TA_room},
        {Battle::K_group_defence, 20003, TA_assist},
        {Battle::K_group_defence, kOwn, TA_stationed},
        {7, 20003, TA_none},
    };
    for (const auto& one : cases) {
        SCOPED_TRACE(one.kind);
        EXPECT_EQ(touchAction(one.kind, one.friendCity, kOwn), one.action);
    }
}

// The conditions are tried in order: defenders, then the tower, then the building. With all three
// set the city is helped; without defenders the tower wins over building 20001. A 0 means there is
// no tower or no building, and with nothing set there is no action.
TEST(GuildMilitaryRules, ReinforcingHelpsADefendersCityATowerOrJumpsToAnUndefendedBuilding) {
    const struct {
        bool defenders;
        std::uint32_t tower;
        std::uint32_t building;
        AssistAction action;
    } cases[] = {
        {true, 0, 0, AA_help_city},       {true, 1, 20001, AA_help_city}, {false, 1, 0, AA_help_tower},
        {false, 1, 20001, AA_help_tower}, {false, 0, 20001, AA_jump},     {false, 0, 0, AA_none},
    };
    for (const auto& one : cases) {
        SCOPED_TRACE(one.building);
        EXPECT_EQ(assistAction(one.defenders, one.tower, one.building), one.action);
    }
}

// The x is the index plus the anchor, times the width: (1 + 0.5) * 64 = 96. With the cap of five,
// the last index is 4, which lies at 256 for a left anchor.
TEST(GuildMilitaryRules, ASideShowsAtMostFiveParticipantsSideBySide) {
    EXPECT_EQ(sideIconCount(0), 0);
    EXPECT_EQ(sideIconCount(3), 3);
    EXPECT_EQ(sideIconCount(5), 5);
    EXPECT_EQ(sideIconCount(7), 5);
    EXPECT_FLOAT_EQ(sideIconX(0, 0, 64), 0);
    EXPECT_FLOAT_EQ(sideIconX(4, 0, 64), 256);
    EXPECT_FLOAT_EQ(sideIconX(1, 0.5f, 64), 96);
}

}  // namespace
