// World-map arithmetic that several features share: tile ids (x + y * 1200), tile rectangles, the resource-level
// rings, the blocked regions of the special-map table and the area that a guild building covers.
//
// Tile rectangles come in two conventions that must not be mixed: getRect's size counts tiles (one tile is 1 x 1),
// GetBuildPowerRect's is last tile minus first tile (origin + size is the last tile inside).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/base/Geometry.h"

class GuildBuildItem;

namespace Utils {

// The world map is this many tiles on each side.
inline constexpr int kMapTiles = 1200;
// Resource levels: six nested square rings, each 100 tiles in from the one outside it.
inline constexpr int kResourceRingStep = 100;
inline constexpr int kResourceLevels = 6;
// The special-map rows of the two blocked regions.
inline constexpr int kSpecialMapNoResources = 1;
inline constexpr int kSpecialMapNoTransfer = 2;

// A tile coordinate as the server sends it, taken to the map's last tile when it lies past it: a point off the map
// means nothing, and would overflow the int arithmetic of tiles.
inline float tileOnMap(std::uint32_t coordinate) {
    return static_cast<float>(coordinate < static_cast<std::uint32_t>(kMapTiles) ? coordinate : kMapTiles - 1);
}

// The rectangle at `from` (not the smaller corner) that counts the tiles from `from` to `to` on each axis.
engine::Rect getRect(const engine::Vec2& from, const engine::Vec2& to);
// Whether `inner` lies inside `outer`; edges may touch.
bool isContainRect(const engine::Rect& outer, const engine::Rect& inner);
// Whether the rectangles meet (touching edges count), with the overlap's corners in `low` and `high`; these are
// left as they are when the rectangles do not meet.
bool IsTwoAreaIntersect(const engine::Rect& a, const engine::Rect& b, engine::Vec2& low, engine::Vec2& high);
// minX <= x <= maxX and minY <= y <= maxY.
bool is_in_rect(int x, int y, int minX, int minY, int maxX, int maxY);
// The server's id of a tile.
int pointToId(int x, int y);
// (id / 1200, id mod 1200): the row first, the reverse of pointToId's order.
engine::Vec2 pointIdToPointXY(int id);
// The tile at the centre of a tile rectangle (half sizes rounded up).
engine::Vec2 getMapPosFromRect(engine::Rect tiles);
// Appends the tiles from `a` to `b` when they share a column or a row (ascending), else the border of the
// rectangle they span: the lower edge from the left, the right edge upwards, the upper edge from the left and the
// left edge upwards, each tile once.
void GetPointsInRect(const engine::Vec2& a, const engine::Vec2& b, std::vector<engine::Vec2>& out);
// The resource level 1 (outermost ring) to 6 of the tile, or -1 off the map.
int getMapPixelResourceLv(int x, int y);
// Whether a city may move to the tile (outside the no-transfer region; true without that row).
bool isTrasferEnble(int x, int y);
// Whether a resource point may stand on the tile (outside the no-resources region; true without that row).
bool isCreateResEnble(int x, int y);
// Whether the rectangle meets the no-transfer region; false without that row.
bool IsIntersectWithBlackLand(const engine::Rect& rect);
// The tiles that a guild building of that row covers round the building's tile rectangle, cut to the map: square
// of the row's range, centred on the building, with size last minus first. Nothing happens for a null row.
void GetBuildPowerRect(const GuildBuildItem* row, engine::Rect& out, const engine::Rect& building);

// The world map's size in tiles as the world-map state holds it; the world map plugs its reader in. Without a
// reader (or before it is replaced by null) the map's fixed size is used.
using MapSizeReader = std::function<engine::Size()>;
void setMapSizeReader(MapSizeReader reader);

}  // namespace Utils
