/*
 * Computes each result from the arguments alone, so there is no shared state to keep in step. A
 * grid made by miniMapGrid feeds the placement, ring and tap functions, and a clock from
 * relicClockAt is carried on by nextRelicWave.
 */
#include "world/screens/MapPopupRules.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace MapPopupRules {

namespace {

constexpr float kNoMarkDistance = 9e7f;
constexpr int kShiftPoints = 10;
constexpr float kPlacementLift = 2.0f;
constexpr float kFortressRingTiles = 12.0f;
constexpr float kBuildingRingTiles = 6.0f;

}  // namespace

// Level 1 of 4 gives 0.25 * 1000 = 250. A maximum of 0 returns early because the quotient would
// not be a number an int can hold.
int sliderPercentForLevel(int level, int maximum) {
    if (maximum == 0) return 0;
    return static_cast<int>(std::floor(static_cast<float>(level) / static_cast<float>(maximum) * kSliderMaximum));
}

int levelForSliderPercent(int percent, int maximum) {
    return static_cast<int>(std::floor(static_cast<float>(percent) / kSliderMaximum * static_cast<float>(maximum)));
}

// With a maximum of 25, "0300" gives 25 and "3a" keeps the current level. The loop reads to the
// end even when the value has stopped growing, so a letter behind a very long number is still
// noticed.
int typedLevel(std::string_view text, int maximum, int current) {
    long long value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return current;
        // Past an int's range the number only has to stay above the maximum.
        if (value <= std::numeric_limits<int>::max()) value = value * 10 + (c - '0');
    }
    if (value > maximum) return std::max(maximum, 0);
    return static_cast<int>(value);
}

// For a start at 100 and 3 waves, now = 145 gives elapsed 45, wave 45 / 20 + 1 = 3 and 20 - 5 = 15
// seconds left. At the start of a wave the full 20 seconds are left, never 0.
RelicClock relicClockAt(std::int64_t now, std::int64_t start, int waves, std::int64_t lastInspire) {
    RelicClock over;
    over.wave = waves;
    const std::int64_t elapsed = now - start;
    if (start < 0 || elapsed < 0 || elapsed > static_cast<std::int64_t>(kRelicWaveSeconds) * waves) return over;
    const std::int64_t wave = elapsed / kRelicWaveSeconds + 1;
    // At exactly the last second of the last wave the count lands on a wave that does not exist: the fight is over.
    if (wave > waves) return over;
    RelicClock clock;
    clock.running = true;
    clock.wave = static_cast<int>(wave);
    clock.secondsLeft = static_cast<int>(kRelicWaveSeconds - elapsed % kRelicWaveSeconds);
    // An inspiration from before this fight's start belongs to no wave of it.
    const bool inspiredThisFight = lastInspire != 0 && lastInspire >= start;
    // In that fight an inspiration at 125 fell in wave 2, so wave 3 is free again; one at 141 fell
    // in wave 3 and blocks it.
    clock.inspireEnabled = !inspiredThisFight || (lastInspire - start) / kRelicWaveSeconds + 1 < wave;
    return clock;
}

RelicClock nextRelicWave(const RelicClock& clock, int waves) {
    RelicClock next;
    if (clock.wave + 1 > waves) {
        next.wave = waves;
        return next;
    }
    next.wave = clock.wave + 1;
    next.secondsLeft = kRelicWaveSeconds;
    next.inspireEnabled = true;
    next.running = true;
    return next;
}

// Rounds up: 11 ships give 20 / 10 = 2 pages.
int shipPageCount(int ships) {
    return std::max(1, (ships + kShipsPerPage - 1) / kShipsPerPage);
}

bool shipActionEnabled(bool composeMode, bool madeOfPieces, bool owned) {
    return composeMode ? madeOfPieces && !owned : !madeOfPieces || owned;
}

// The early return also keeps std::clamp defined, as its upper bound must not lie below its lower
// one.
int stepShipSelection(int selected, int step, int ships) {
    if (ships <= 0) return 0;
    return std::clamp(selected + step, 0, ships - 1);
}

MiniMapGrid miniMapGrid(float pictureWidth, float pictureHeight, int pictureScale, int mapWidth, int mapHeight) {
    const float scale = static_cast<float>(std::max(pictureScale, 1));
    MiniMapGrid grid;
    grid.mapWidth = mapWidth;
    grid.mapHeight = mapHeight;
    grid.tileWidth = pictureWidth / scale / static_cast<float>(mapWidth);
    grid.tileHeight = pictureHeight / scale / static_cast<float>(mapHeight);
    return grid;
}

// The division is in integers: scale 3 gives 3, and a scale above 10 gives 0.
float miniMapShift(int pictureScale) {
    return static_cast<float>(kShiftPoints / std::max(pictureScale, 1));
}

// The difference of the tile's coordinates moves the mark sideways and their sum moves it down, so
// tile (0, 0) stands at the top middle.
engine::Vec2 getPositionForIsoAt(const MiniMapGrid& grid, engine::Vec2 tile, float shift) {
    const auto w = static_cast<float>(grid.mapWidth);
    const auto h = static_cast<float>(grid.mapHeight);
    const float x = grid.tileWidth / 2 * (w + tile.x - tile.y - 1);
    const float y = grid.tileHeight / 2 * (2 * h - tile.x - tile.y) - kPlacementLift;
    return {x + shift, y + shift};
}

float miniMapRingRise(const MiniMapGrid& grid, int buildingKind) {
    return grid.tileHeight * (buildingKind == kFortressKind ? kFortressRingTiles : kBuildingRingTiles);
}

// Only the point is limited, not the tile: on a 1200 x 1200 map the point (0, 0) gives tile (600,
// 1800), which is off the map.
engine::Vec2 getTilePositionAt(const MiniMapGrid& grid, engine::Vec2 point) {
    const float x = std::max(point.x, 0.0f);
    const float y = std::max(point.y, 0.0f);
    const auto w = static_cast<float>(grid.mapWidth);
    const auto h = static_cast<float>(grid.mapHeight);
    const float tx = x / grid.tileWidth - y / grid.tileHeight + h - w / 2;
    const float ty = h + w / 2 - x / grid.tileWidth - y / grid.tileHeight;
    return {std::floor(tx), std::floor(ty)};
}

// The strict comparison with the best distance is what keeps the earlier mark on a tie.
int nearestMark(engine::Vec2 point, std::span<const engine::Vec2> marks) {
    float best = kNoMarkDistance;
    int chosen = -1;
    for (std::size_t i = 0; i < marks.size(); ++i) {
        const float d = point.distance(marks[i]);
        if (d < best && d <= kMarkTapRadius) {
            best = d;
            chosen = static_cast<int>(i);
        }
    }
    return chosen;
}

}  // namespace MapPopupRules
