// The plain rules of the dungeon and world boss screens: grade badges, where the monster list rests, whose entry
// ends a score list, the carousel's depth, a boss's life, the rows of the selected group and the list popups'
// row counts and tabs.
#include <gtest/gtest.h>

#include <vector>

#include "battle/screens/BossRewardListLayer.h"
#include "battle/screens/PveRules.h"
#include "battle/screens/WorldBossLayer.h"
#include "battle/screens/WorldBossRankLayer.h"
#include "battle/screens/WorldBossRules.h"
#include "social/state/RankRecords.h"

namespace {

TEST(PveRules, GradeLettersFollowTheKillLevel) {
    const std::pair<int, char> cases[] = {{0, 0}, {1, 'b'}, {2, 'a'}, {3, 's'}, {4, 0}, {-1, 0}};
    for (const auto& [level, letter] : cases) EXPECT_EQ(PveRules::gradeLetter(level), letter) << level;
}

TEST(PveRules, TheListRestsWithTheRowBeforeTheLastOpenOneAtTheTop) {
    using Rest = PveRules::ListRest;
    struct Case {
        const char* what;
        int rows;
        int unlocked;
        Rest::Kind kind;
        float y;
    };
    // Rows of 100 in a view of 300.
    const Case cases[] = {
        {"nothing beaten, ten rows: the content overflows, the top row at the top", 10, 0, Rest::offset, -700},
        {"the fifth open: the fourth at the top", 10, 4, Rest::offset, -400},
        {"the last open: the content left is too short, to the bottom", 10, 9, Rest::bottom, 0},
        {"the second to last open: the rows left just fill the view", 10, 8, Rest::offset, 0},
        {"two rows, the first open: the first of the last two", 2, 0, Rest::bottom, 0},
        {"five rows, the third open: three rows left fill the view", 5, 2, Rest::offset, -100},
        {"five rows, the last open: too short, to the bottom", 5, 4, Rest::bottom, 0},
        {"no rows", 0, 0, Rest::keep, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Rest rest = PveRules::listRest(c.rows, c.unlocked, 100, 300);
        EXPECT_EQ(rest.kind, c.kind);
        if (c.kind == Rest::offset) EXPECT_FLOAT_EQ(rest.y, c.y);
    }
    EXPECT_EQ(PveRules::listRest(3, 0, 100, 500).kind, Rest::keep) << "short content, the first row open";
}

TEST(PveRules, OnlyAnEntryWithThePlayersRoleIdIsTheOwn) {
    const auto entry = [](int id) {
        DataStruct::RankInfoPlayer one;
        one.id = id;
        return one;
    };
    EXPECT_FALSE(PveRules::lastIsOwn({}, 7));
    EXPECT_TRUE(PveRules::lastIsOwn({entry(3), entry(7)}, 7));
    EXPECT_FALSE(PveRules::lastIsOwn({entry(7), entry(3)}, 7)) << "another commander ends the list";
    EXPECT_FALSE(PveRules::lastIsOwn({entry(3)}, 7));
}

TEST(WorldBossRules, TheCarouselShrinksAndDarkensAwayFromTheCentre) {
    struct Case {
        float x;
        float scale;
        int opacity;
    };
    const Case cases[] = {{0, 1.1f, 0},       {100, 0.975f, 71}, {-100, 0.975f, 71}, {300, 0.725f, 215},
                          {356, 0.655f, 255}, {400, 0.6f, 255},  {640, 0.3f, 255}};
    for (const auto& c : cases) {
        EXPECT_NEAR(WorldBossRules::iconScale(c.x), c.scale, 1e-4) << c.x;
        EXPECT_EQ(WorldBossRules::maskOpacity(c.x), c.opacity) << c.x;
    }
    EXPECT_FLOAT_EQ(WorldBossLayer::mathZ(640, 0, 1.1f, 0.3f), 1.1f);
}

TEST(WorldBossRules, LifeRoundsUpAndRowsStayInTheirGroup) {
    EXPECT_EQ(WorldBossRules::lifePercent(1, 1000), 1);
    EXPECT_EQ(WorldBossRules::lifePercent(800000, 1000000), 80);
    EXPECT_EQ(WorldBossRules::lifePercent(1000, 1000), 100);
    EXPECT_EQ(WorldBossRules::lifePercent(0, 1000), 0);
    EXPECT_EQ(WorldBossRules::lifePercent(5, 0), 0) << "a row without a full life";
    EXPECT_TRUE(WorldBossRules::inGroup(0, 2));
    EXPECT_TRUE(WorldBossRules::inGroup(1, 2));
    EXPECT_FALSE(WorldBossRules::inGroup(2, 2));
    EXPECT_FALSE(WorldBossRules::inGroup(-1, 2));
    EXPECT_FALSE(WorldBossRules::inGroup(0, 0));
}

TEST(BossListPopups, RowCountsAndTabs) {
    EXPECT_EQ(WorldBossRankLayer::shownRows(51, true), 50);
    EXPECT_EQ(WorldBossRankLayer::shownRows(50, false), 50);
    EXPECT_EQ(WorldBossRankLayer::shownRows(0, true), 0);
    EXPECT_EQ(BossRewardListLayer::rewardTypeOfTab(0), 1);
    EXPECT_EQ(BossRewardListLayer::rewardTypeOfTab(1), 3);
    EXPECT_EQ(BossRewardListLayer::rewardTypeOfTab(2), 2);
    EXPECT_EQ(BossRewardListLayer::rewardTypeOfTab(3), 0);
}

}  // namespace
