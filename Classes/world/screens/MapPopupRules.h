// The arithmetic of the world popups, kept apart from their widgets so that it can be checked case by case: the
// search popup's level selector, the relic fight's wave clock, the mother-ship strip's pages and action button,
// and the mini map's placement of marks, its tap-to-tile and its nearest mark.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "engine/base/Geometry.h"

namespace MapPopupRules {

// ---- The search popup's level selector; the slider runs from 0 to kSliderMaximum ----
inline constexpr int kSliderMaximum = 1000;
// The slider's percent for a level: 0 with a maximum of 0.
int sliderPercentForLevel(int level, int maximum);
// The level for a slider percent.
int levelForSliderPercent(int percent, int maximum);
// The level a typed text gives: digits only (an empty text is 0), limited to 0..maximum, a number too long for an
// int counting as above the maximum; any other text keeps the current level.
int typedLevel(std::string_view text, int maximum, int current);

// ---- The relic fight: waves of kRelicWaveSeconds ----
inline constexpr int kRelicWaveSeconds = 20;
struct RelicClock {
    int wave = 1;
    int secondsLeft = 0;
    bool inspireEnabled = false;
    // Whether a wave is still running; once over, the popup stands at the last wave.
    bool running = false;
};
// The clock at `now` of a fight that started at `start` with `waves` waves, and whether the inspiration made at
// `lastInspire` (0: none yet) leaves the current wave free to inspire. A fight that has not started, or whose
// computed wave lies beyond its waves, is over.
RelicClock relicClockAt(std::int64_t now, std::int64_t start, int waves, std::int64_t lastInspire);
// The clock when the running wave's countdown has run out: the next wave with a fresh inspiration, or the end.
RelicClock nextRelicWave(const RelicClock& clock, int waves);

// ---- The mother-ship strip ----
inline constexpr int kShipsPerPage = 10;
// Pages of the strip: at least one.
int shipPageCount(int ships);
// Whether the action button may be pressed for the selected ship: composing needs a ship built from pieces that
// the player does not own yet; a march needs a ship the player has (one without pieces, or one owned).
bool shipActionEnabled(bool composeMode, bool madeOfPieces, bool owned);
// The selection after a page button: one ship on, kept within the ships (0 without ships).
int stepShipSelection(int selected, int step, int ships);

// ---- The mini map: a 1200 x 1200 isometric map drawn on a picture ----
struct MiniMapGrid {
    float tileWidth = 0;
    float tileHeight = 0;
    int mapWidth = 1200;
    int mapHeight = 1200;
};
// The grid of a picture of that size, drawn at that scale (a scale below 1 counts as 1).
MiniMapGrid miniMapGrid(float pictureWidth, float pictureHeight, int pictureScale, int mapWidth, int mapHeight);
// The shift added to marks and taken off taps: 10 / the scale, in whole points.
float miniMapShift(int pictureScale);
// Where a tile's mark stands on the picture, shift included.
engine::Vec2 getPositionForIsoAt(const MiniMapGrid& grid, engine::Vec2 tile, float shift);
// How far a guild building's ring stands above its mark: 12 tile heights for a fortress (kind 200), else 6.
inline constexpr int kFortressKind = 200;
float miniMapRingRise(const MiniMapGrid& grid, int buildingKind);
// The tile under a point of the picture (shift already taken off). The point is in the picture's own units at
// any content scale: the marks are placed in the same units.
engine::Vec2 getTilePositionAt(const MiniMapGrid& grid, engine::Vec2 point);
// The nearest of the marks within kMarkTapRadius of the point, the earlier one on a tie; -1 for none.
inline constexpr float kMarkTapRadius = 20.0f;
int nearestMark(engine::Vec2 point, std::span<const engine::Vec2> marks);

}  // namespace MapPopupRules
