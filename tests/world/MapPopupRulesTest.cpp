// The world popups' arithmetic: the search level selector, the relic fight's wave clock, the mother-ship strip's
// pages and action button, and the mini map's placement, tap-to-tile and nearest mark.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "world/screens/MapPopupRules.h"
#include "world/screens/PlanetExploreInfoLayer.h"

namespace {

using namespace MapPopupRules;

// The slider counts in thousandths and the division rounds down: level 1 of 3 is 1000 / 3 = 333,
// level 2 is 666. A maximum of 0 has to give 0 instead of dividing by it.
TEST(SearchLevel, SliderAndLevelFollowEachOther) {
    struct Case {
        int level, maximum, percent;
    };
    const Case cases[] = {
        {0, 10, 0}, {10, 10, 1000}, {1, 3, 333}, {2, 3, 666}, {5, 0, 0}, {0, 0, 0}, {3, 6, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + "/" + std::to_string(c.maximum));
        EXPECT_EQ(sliderPercentForLevel(c.level, c.maximum), c.percent);
    }
    // The slider's percent floors onto a level.
    EXPECT_EQ(levelForSliderPercent(999, 10), 9);
    // The top level needs the full 1000, since 999 thousandths of ten levels is 9.99 and counts as
    // 9. In the same way 500 of five levels is 2.5 and counts as 2.
    EXPECT_EQ(levelForSliderPercent(1000, 10), 10);
    EXPECT_EQ(levelForSliderPercent(500, 5), 2);
    EXPECT_EQ(levelForSliderPercent(700, 0), 0);
}

TEST(SearchLevel, TypedTextIsLimitedOrIgnored) {
    struct Case {
        const char* text;
        int maximum, current, level;
    };
    // A text is taken as a whole or not at all: one character that is not a digit, the minus sign
    // included, leaves the current level alone, so "3a" is not read as 3. Digits that overflow an
    // int must end at the maximum too; 2147483648 is one more than an int holds and may not wrap
    // to a negative level.
    const Case cases[] = {
        {"7", 5, 2, 5},  // above the maximum: the maximum
        {"3", 5, 2, 3},
        {"0", 5, 2, 0},
        {"", 5, 2, 0},     // an empty text is 0
        {"abc", 5, 2, 2},  // letters keep the level
        {"3a", 5, 2, 2},
        {"-1", 5, 2, 2},
        {"99999999999999999999", 5, 1, 5},  // too long for an int: above the maximum
        {"2147483648", 2147483647, 0, 2147483647},
        {"4", 0, 0, 0},
    };
    for (const Case& c : cases) {
        // The quotes make the row with the empty text recognisable in a failure.
        SCOPED_TRACE(std::string("\"") + c.text + "\" max " + std::to_string(c.maximum));
        EXPECT_EQ(typedLevel(c.text, c.maximum, c.current), c.level);
    }
}

TEST(RelicClock, WaveSecondsAndInspirationAtOpening) {
    struct Case {
        const char* what;
        std::int64_t now, start;
        int waves;
        std::int64_t lastInspire;
        // The rows fill this in the order wave, seconds left, inspiration allowed, running.
        RelicClock expected;
    };
    constexpr std::int64_t start = 1000;
    // With waves of 20 seconds, 45 seconds in is wave 45 / 20 + 1 = 3, with 20 - 5 = 15 seconds
    // left. An inspiration blocks another just within its own wave: at 41 seconds it falls in wave
    // 3 and blocks, at 39 it belongs to wave 2 and does not. A fight that is over, not begun or
    // without waves gives the wave count, 0 seconds and both flags off.
    const Case cases[] = {
        {"45 s into five waves, never inspired", start + 45, start, 5, 0, {3, 15, true, true}},
        {"inspired in wave 1", start + 45, start, 5, start + 5, {3, 15, true, true}},
        {"inspired in wave 2", start + 45, start, 5, start + 39, {3, 15, true, true}},
        {"inspired in this wave", start + 45, start, 5, start + 41, {3, 15, false, true}},
        {"inspired before this fight began", start + 45, start, 5, start - 100, {3, 15, true, true}},
        {"the first second", start, start, 5, 0, {1, 20, true, true}},
        {"45 s into two waves: over", start + 45, start, 2, 0, {2, 0, false, false}},
        // At exactly 20 x waves the count lands on a wave that does not exist.
        {"the very end", start + 40, start, 2, 0, {2, 0, false, false}},
        {"the last second of the last wave", start + 39, start, 2, 0, {2, 1, true, true}},
        {"before the start", start - 1, start, 5, 0, {5, 0, false, false}},
        {"no fight yet", start, -1, 5, 0, {5, 0, false, false}},
        {"a fight of no waves", start, start, 0, 0, {0, 0, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RelicClock clock = relicClockAt(c.now, c.start, c.waves, c.lastInspire);
        EXPECT_EQ(clock.wave, c.expected.wave);
        EXPECT_EQ(clock.secondsLeft, c.expected.secondsLeft);
        EXPECT_EQ(clock.inspireEnabled, c.expected.inspireEnabled);
        EXPECT_EQ(clock.running, c.expected.running);
    }
}

// The second argument is the number of waves. After the last one the wave stays at 3 instead of
// going to 4, and the result has the same form as the finished clock from relicClockAt.
TEST(RelicClock, AWaveRunningOutStartsTheNextOrEndsTheFight) {
    const RelicClock second = nextRelicWave({1, 0, false, true}, 3);
    EXPECT_EQ(second.wave, 2);
    EXPECT_EQ(second.secondsLeft, kRelicWaveSeconds);
    EXPECT_TRUE(second.inspireEnabled) << "a new wave allows a new inspiration";
    EXPECT_TRUE(second.running);
    const RelicClock over = nextRelicWave({3, 0, true, true}, 3);
    EXPECT_EQ(over.wave, 3);
    EXPECT_EQ(over.secondsLeft, 0);
    EXPECT_FALSE(over.inspireEnabled);
    EXPECT_FALSE(over.running);
}

TEST(MotherShipStrip, PagesOfTenAndAtLeastOne) {
    const std::pair<int, int> cases[] = {{0, 1}, {1, 1}, {10, 1}, {11, 2}, {20, 2}, {25, 3}};
    for (const auto& [ships, pages] : cases) EXPECT_EQ(shipPageCount(ships), pages) << ships << " ships";
}

TEST(MotherShipStrip, ActionButtonByModePiecesAndOwnership) {
    struct Case {
        bool compose, pieces, owned, enabled;
    };
    // The eight rows are the full truth table. In compose mode the button needs the pieces and a
    // ship not yet owned; outside it the answer is the reverse, so pieces without the ship is the
    // one case that turns it off.
    const Case cases[] = {
        {true, true, false, true},   {true, true, true, false}, {true, false, false, false}, {true, false, true, false},
        {false, true, false, false}, {false, true, true, true}, {false, false, false, true}, {false, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "compose " << c.compose << " pieces " << c.pieces << " owned " << c.owned);
        EXPECT_EQ(shipActionEnabled(c.compose, c.pieces, c.owned), c.enabled);
    }
}

// The index is held between 0 and the last ship, so 24 + 1 stays 24 among 25 ships. With no ships
// the last index would be -1, and the result still has to be 0.
TEST(MotherShipStrip, PageButtonsMoveOneShipWithinTheShips) {
    EXPECT_EQ(stepShipSelection(24, 1, 25), 24) << "the last ship stays selected";
    EXPECT_EQ(stepShipSelection(0, -1, 25), 0) << "the first ship stays selected";
    EXPECT_EQ(stepShipSelection(9, 1, 25), 10) << "one ship on, across the page";
    EXPECT_EQ(stepShipSelection(0, 1, 0), 0) << "no ships, nothing to move to";
}

TEST(MiniMap, MarksStandOnTheIsometricPicture) {
    const MiniMapGrid grid = miniMapGrid(1616, 842, 1, 1200, 1200);
    EXPECT_NEAR(grid.tileWidth, 1616.0f / 1200, 1e-6);
    EXPECT_NEAR(grid.tileHeight, 842.0f / 1200, 1e-6);
    const float tw = grid.tileWidth;
    const float th = grid.tileHeight;
    struct Case {
        engine::Vec2 tile;
        engine::Vec2 at;
    };
    // The rows follow x = tw / 2 * (1199 + column - row) + 10 and y = th / 2 * (2400 - column -
    // row) - 2 + 10, the 10 being the shift at scale 1. Tile (0, 0) comes out at about (817.3,
    // 850).
    const Case cases[] = {
        {{0, 0}, {tw / 2 * 1199 + 10, th / 2 * 2400 - 2 + 10}},
        {{1199, 0}, {tw / 2 * 2398 + 10, th / 2 * 1201 - 2 + 10}},
        {{0, 1199}, {10, th / 2 * 1201 - 2 + 10}},
        {{600, 600}, {tw / 2 * 1199 + 10, th / 2 * 1200 - 2 + 10}},
    };
    for (const Case& c : cases) {
        const engine::Vec2 at = getPositionForIsoAt(grid, c.tile, miniMapShift(1));
        EXPECT_NEAR(at.x, c.at.x, 1e-3) << c.tile.x << "," << c.tile.y;
        EXPECT_NEAR(at.y, c.at.y, 1e-3) << c.tile.x << "," << c.tile.y;
    }
    EXPECT_NEAR(miniMapRingRise(grid, kFortressKind), th * 12, 1e-5);
    EXPECT_NEAR(miniMapRingRise(grid, 201), th * 6, 1e-5);
}

TEST(MiniMap, ShiftAndGridFollowThePictureScale) {
    const std::pair<int, float> shifts[] = {{1, 10}, {2, 5}, {3, 3}, {0, 10}, {-2, 10}};
    // The shift is 10 divided by the scale in whole numbers, so scale 3 gives 3 and not 3.33.
    for (const auto& [scale, shift] : shifts) EXPECT_EQ(miniMapShift(scale), shift) << "scale " << scale;
    // A scale below 1 counts as 1; scale 2 halves the tiles.
    EXPECT_EQ(miniMapGrid(1616, 842, 0, 1200, 1200).tileWidth, miniMapGrid(1616, 842, 1, 1200, 1200).tileWidth);
    EXPECT_NEAR(miniMapGrid(1616, 842, 2, 1200, 1200).tileWidth, 1616.0f / 2 / 1200, 1e-6);
}

TEST(MiniMap, ATapFindsTheTileUnderIt) {
    const MiniMapGrid grid = miniMapGrid(1616, 842, 1, 1200, 1200);
    // Without the placement's one-tile and two-point offsets, a mark's own point lies half a tile further on.
    const engine::Vec2 tiles[] = {{0, 0}, {600, 600}, {17, 1030}, {1199, 4}, {350, 800}};
    for (const engine::Vec2 tile : tiles) {
        // This is the middle of the tile's diamond, half a tile height under its top corner and
        // without the shift. For tile (600, 600) it is about (808, 420.65).
        const engine::Vec2 centre{grid.tileWidth / 2 * (1200 + tile.x - tile.y),
                                  grid.tileHeight / 2 * (2400 - tile.x - tile.y) - grid.tileHeight / 2};
        EXPECT_EQ(getTilePositionAt(grid, centre), tile) << tile.x << "," << tile.y;
    }
    // A point left of or below the picture counts as 0.
    EXPECT_EQ(getTilePositionAt(grid, {-50, -50}), getTilePositionAt(grid, {0, 0}));
    // The result is not held to the map: the corner solves to column - row = -1200 and column +
    // row = 2400, which is about (600, 1800). Whoever uses the tile has to check its range.
    EXPECT_GE(getTilePositionAt(grid, {0, 0}).y, 1200) << "the picture's corner lies off the map";
}

TEST(MiniMap, TheNearestMarkWithinTwentyPointsWinsAndTiesGoFirst) {
    const std::vector<engine::Vec2> marks{{100, 100}, {120, 100}, {100, 100}, {300, 300}};
    struct Case {
        engine::Vec2 point;
        int chosen;
    };
    // A later mark has to be strictly nearer to replace an earlier one: at x = 111 the distances
    // are 11 and 9, at x = 110 they are both 10. No mark in reach gives -1, as does an empty list.
    const Case cases[] = {
        {{100, 120}, 0},       // exactly 20 away hits
        {{100, 120.01f}, -1},  // just beyond misses
        {{100, 100}, 0},       // the same point as a later mark: the earlier wins
        {{111, 100}, 1},       // strictly nearer to the second
        {{110, 100}, 0},       // halfway: the earlier
        {{305, 300}, 3},      {{500, 500}, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(nearestMark(c.point, marks), c.chosen) << c.point.x << "," << c.point.y;
    EXPECT_EQ(nearestMark({0, 0}, {}), -1);
}

TEST(PlanetPopup, DistanceInWholeTiles) {
    EXPECT_EQ(PlanetExploreInfoLayer::tileDistance(10, 10, 13, 14), 5);
    EXPECT_EQ(PlanetExploreInfoLayer::tileDistance(10, 10, 11, 12), 2);
    // The length is cut off, not rounded: the root of 100 + 16 is 10.77 and gives 10.
    EXPECT_EQ(PlanetExploreInfoLayer::tileDistance(600, 600, 590, 596), 10);
    EXPECT_EQ(PlanetExploreInfoLayer::tileDistance(5, 5, 5, 5), 0);
}

}  // namespace
