// The arithmetic of the world popups: what a gathering march has taken, what a super mine still holds and what the
// player's army there has gathered, which bookmarks a tab shows, which recall goods a march is offered, and how the
// warnings write an attacker, a bonus and a countdown.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "player/state/PlayerRecords.h"
#include "world/screens/BattleWarningLayer.h"
#include "world/screens/BattleWarningPopup.h"
#include "world/screens/ReBackMarchLayer.h"
#include "world/screens/WorldPopupRules.h"
#include "world/state/CampaignArmy.h"

namespace {

using namespace WorldPopupRules;
using Mark = DataStruct::BookMark;
using March = DataStruct::CampaignArmy;

// Elapsed seconds times the hourly speed over 3600, rounded to the nearest whole and capped at the
// load: 90 s at 2000/h is 180000 / 3600 = 50.
TEST(GatheredAmount, GrowsWithTheSpeedAndStopsAtWhatTheMarchCarries) {
    struct Case {
        int elapsed;
        float speed;
        std::uint32_t max;
        int expected;
    };
    for (const Case& c : {Case{0, 3600, 100, 0}, Case{10, 3600, 100, 10}, Case{90, 2000, 1000, 50},
                          // Beyond the load: the load.
                          Case{200, 3600, 100, 100}, Case{100000, 3600, 0, 0},
                          // No speed gathers nothing while the timer runs.
                          Case{500, 0, 80, 0},
                          // Halves round up.
                          Case{1, 1800, 10, 1}, Case{1, 1799, 10, 0}}) {
        EXPECT_EQ(gatheredAmount(c.elapsed, c.speed, c.max), c.expected)
            << c.elapsed << " s at " << c.speed << "/h, carrying " << c.max;
    }
    // Elapsed time is the total less what is left: 600 in all with 590 left is 10, and with
    // nothing left it is the full 600.
    EXPECT_EQ(elapsedOf(600, 590), 10);
    EXPECT_EQ(elapsedOf(600, 0), 600);
}

// The stock is the start less speed * elapsed / 3600, kept as a float. It is not held at zero: 1
// less 3600 * 2 / 3600 is -1. Rounding and limiting to an int belong to shownStock.
TEST(SuperMineStock, FallsWithTheTotalSpeedAndShowsRoundedHalvesUp) {
    EXPECT_FLOAT_EQ(superMineStock(1000, 3600, 10), 990);
    EXPECT_FLOAT_EQ(superMineStock(1000, 0, 10), 1000);
    EXPECT_FLOAT_EQ(superMineStock(1, 3600, 2), -1);
    // Converting a NaN or a float beyond an int's range to int is undefined in C++, so both need
    // an answer of their own: 0 for the NaN, the nearer limit for the others.
    struct Case {
        float stock;
        int shown;
    };
    // A stock that a speed from the server took past an int's range shows as its limit.
    for (const Case& c : {Case{2.5f, 3}, Case{1.49f, 1}, Case{0.5f, 1}, Case{0, 0}, Case{999.99f, 1000},
                          Case{-3.4e38f, std::numeric_limits<int>::min()}, Case{3e10f, std::numeric_limits<int>::max()},
                          Case{std::numeric_limits<float>::quiet_NaN(), 0}})
        EXPECT_EQ(shownStock(c.stock), c.shown) << c.stock;
}

// Unlike gatheredAmount, the sum is cut and not rounded: 36 s at 100/h adds exactly 1 to 100,
// while 35 s adds 0.97 and still gives 100. Sums too large in either direction end at the limits
// of int.
TEST(SuperMineGathered, AddsTheTimedShareToTheStartCountCutToAWhole) {
    struct Case {
        std::uint32_t start;
        int elapsed;
        float speed;
        int expected;
    };
    for (const Case& c : {Case{100, 36, 100, 101}, Case{100, 35, 100, 100}, Case{0, 0, 5000, 0}, Case{7, 3600, 1.5f, 8},
                          Case{0, 3600, 3.4e38f, std::numeric_limits<int>::max()},
                          Case{0, 3600, -3.4e38f, std::numeric_limits<int>::min()}}) {
        EXPECT_EQ(superMineGathered(c.start, c.elapsed, c.speed), c.expected)
            << c.start << " + " << c.elapsed << " s at " << c.speed;
    }
}

TEST(SuperMineRows, AreTheFewerOfTheCountAndTheList) {
    EXPECT_EQ(superMineRows(3, 2), 2u);
    EXPECT_EQ(superMineRows(2, 5), 2u);
    EXPECT_EQ(superMineRows(0, 5), 0u);
    EXPECT_EQ(superMineRows(4, 4), 4u);
}

Mark mark(const std::string& comment, int kind) {
    Mark made;
    made.m_comment = comment;
    made.m_type = kind;
    return made;
}

TEST(BookmarkTabs, TheFirstTabShowsMarksThenFriendsThenEnemiesAndNoOtherKind) {
    std::map<int, std::vector<Mark>> store{
        {Mark::BMT_mark, {mark("m1", 1), mark("m2", 1)}},
        {Mark::BMT_friend, {mark("f1", 2)}},
        {Mark::BMT_enemy, {mark("e1", 3), mark("e2", 3)}},
        {4, {mark("odd", 4)}},
    };
    // Hands out pointers into the store, which last only as long as its records do. operator[]
    // adds an empty list for a kind the map lacks.
    const auto ofKind = [&store](int kind) {
        std::vector<Mark*> list;
        for (Mark& one : store[kind]) list.push_back(&one);
        return list;
    };
    const auto comments = [&](int tab) {
        std::vector<std::string> shown;
        for (const Mark& one : bookmarksOfTab(tab, ofKind)) shown.push_back(one.m_comment);
        return shown;
    };
    using Names = std::vector<std::string>;
    EXPECT_EQ(comments(BT_all), (Names{"m1", "m2", "f1", "e1", "e2"}));
    EXPECT_EQ(comments(BT_mark), (Names{"m1", "m2"}));
    EXPECT_EQ(comments(BT_friend), (Names{"f1"}));
    EXPECT_EQ(comments(BT_enemy), (Names{"e1", "e2"}));
    // The store has a record of kind 4, so the empty result shows that a tab number is not simply
    // passed on as a kind.
    EXPECT_EQ(comments(4), Names{});
    EXPECT_EQ(comments(-1), Names{});

    // The tab holds copies: the store may drop its records (a new list after a reconnection) at any time.
    std::vector<Mark> shown = bookmarksOfTab(BT_friend, ofKind);
    // Destroys the records ofKind pointed at; a result holding pointers would dangle in the checks
    // below.
    store.clear();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].m_comment, "f1");
}

TEST(BookmarkTabs, WriteATileWithoutDecimals) {
    EXPECT_EQ(positionText(12, 34), "X:12,Y:34");
    // Coordinates are rounded to the nearest tile, not cut: 34.6 becomes 35.
    EXPECT_EQ(positionText(12.4f, 34.6f), "X:12,Y:35");
    EXPECT_EQ(positionText(0, 1199), "X:0,Y:1199");
}

TEST(RecallGoods, OnlyAMarchOnItsWayOutIsOfferedThemATeamFightsItsOwn) {
    struct Case {
        int state;
        bool teamFight;
        std::vector<int> offered;
    };
    // The state decides first. The team fight flag only picks between the two goods while the
    // march is in E_MoveTo; in E_GetMine it changes nothing.
    for (const Case& c : {Case{March::E_MoveTo, false, {ReBackMarchLayer::kRecallGoods}},
                          Case{March::E_MoveTo, true, {ReBackMarchLayer::kTeamFightRecallGoods}},
                          Case{March::E_BackCity, false, {}}, Case{March::E_GetMine, true, {}},
                          Case{March::E_Fight, false, {}}, Case{ReBackMarchLayer::kStateUnseen, false, {}}}) {
        EXPECT_EQ(ReBackMarchLayer::recallGoodsFor(c.state, c.teamFight), c.offered)
            << "state " << c.state << (c.teamFight ? ", team fight" : "");
    }
}

TEST(WarningTexts, NameTheAttackerWriteTheBonusAndNeverCountBelowZero) {
    DataStruct::BattleWarningBrief brief;
    brief.m_commander.m_name = "Vega Maren";
    EXPECT_EQ(BattleWarningPopup::attackerName(brief), "Vega Maren");
    brief.m_commander.m_guildShortName = "RAX";
    EXPECT_EQ(BattleWarningPopup::attackerName(brief), "(RAX)Vega Maren");

    // The bonus comes in hundredths of a percent: 1234 is 12.34, and 5 keeps its leading zeros as
    // 0.05.
    EXPECT_EQ(BattleWarningLayer::attributeText(1234), "+12.34%");
    EXPECT_EQ(BattleWarningLayer::attributeText(5), "+0.05%");
    EXPECT_EQ(BattleWarningLayer::attributeText(-250), "+-2.50%");

    EXPECT_EQ(BattleWarningPopup::secondsLeft(1000, 900), 100);
    EXPECT_EQ(BattleWarningPopup::secondsLeft(1000, 1000), 0);
    // The end lies before now, where a plain unsigned difference would wrap to a huge wait.
    EXPECT_EQ(BattleWarningPopup::secondsLeft(1000, 5000), 0);
    // 4294967295 s are left, more than an int holds, so the result stops at 2147483647 instead of
    // turning negative.
    EXPECT_EQ(BattleWarningPopup::secondsLeft(0xFFFFFFFFu, 0), 0x7FFFFFFF);
}

}  // namespace
