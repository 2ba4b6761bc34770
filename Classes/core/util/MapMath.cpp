/*
 * Computes tile positions, rectangles and areas, mostly from the arguments alone. The
 * blocked-region tests look their special-map row up on each call, then compare a single tile
 * through is_in_rect or a rectangle through IsTwoAreaIntersect. The guild area is cut to the size
 * that the plugged-in reader gives, and that reader is the one piece of state kept here.
 */
#include "core/util/MapMath.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "config/ItemManager.h"
#include "config/rows/GuildBuildItem.h"
#include "config/rows/SpecialMapItem.h"
#include "core/util/SafeCast.h"

namespace Utils {
namespace {

// Built on first use, so a reader can be set even while other static objects are still being
// constructed.
MapSizeReader& mapSizeReader() {
    static MapSizeReader reader;
    return reader;
}

engine::Size mapSize() {
    const auto& reader = mapSizeReader();
    return reader ? reader() : engine::Size(kMapTiles, kMapTiles);
}

// The blocked square of a special-map row, or null when the row is missing.
const SpecialMapItem* specialRegion(int row) {
    return ItemManager::getInstance()->getItem<SpecialMapItem>(Item::IT_specialmap, row);
}

// The one number serves as both x and y of the region's lower corner; an empty list puts it at 0.
int regionOrigin(const SpecialMapItem& region) {
    return region.m_origin.empty() ? 0 : region.m_origin.front();
}

bool outsideRegion(int row, int x, int y) {
    const SpecialMapItem* region = specialRegion(row);
    if (!region) return true;
    const int origin = regionOrigin(*region);
    // is_in_rect includes both ends, hence the minus one: origin 500 with length 200 covers tiles
    // 500 to 699.
    return !is_in_rect(x, y, origin, origin, origin + region->m_longness - 1, origin + region->m_width - 1);
}

}  // namespace

engine::Rect getRect(const engine::Vec2& from, const engine::Vec2& to) {
    // Saturated: the corners may come from the server, as far apart as a float allows.
    const auto span = [](float a, float b) {
        // The one is added in 64 bits, so the largest int cannot overflow before the clamp.
        // Corners at 3 and 5 give 2 + 1 = 3 tiles.
        return clampToInt(static_cast<std::int64_t>(toIntSaturated(std::fabs(static_cast<double>(a) - b))) + 1);
    };
    const int width = span(from.x, to.x);
    const int height = span(from.y, to.y);
    return {from, engine::Size(width, height)};
}

bool isContainRect(const engine::Rect& outer, const engine::Rect& inner) {
    return outer.minX() <= inner.minX() && outer.minY() <= inner.minY() && outer.maxX() >= inner.maxX() &&
           outer.maxY() >= inner.maxY();
}

bool IsTwoAreaIntersect(const engine::Rect& a, const engine::Rect& b, engine::Vec2& low, engine::Vec2& high) {
    if (!a.intersectsRect(b)) return false;
    // The overlap runs from the larger of the lower edges to the smaller of the upper ones;
    // rectangles that merely touch give equal values on that axis.
    low = {std::max(a.minX(), b.minX()), std::max(a.minY(), b.minY())};
    high = {std::min(a.maxX(), b.maxX()), std::min(a.maxY(), b.maxY())};
    return true;
}

bool is_in_rect(int x, int y, int minX, int minY, int maxX, int maxY) {
    return minX <= x && x <= maxX && minY <= y && y <= maxY;
}

int pointToId(int x, int y) {
    // In 64 bits: a point far off the map (from the server) has a meaningless id, but no overflow.
    return static_cast<int>(static_cast<std::int64_t>(x) + static_cast<std::int64_t>(y) * kMapTiles);
}

engine::Vec2 pointIdToPointXY(int id) {
    // Tile x 5, y 2 has the id 5 + 2 * 1200 = 2405, which comes back as (2, 5), so callers must
    // swap the parts to get x and y.
    return {id / kMapTiles, id % kMapTiles};
}

engine::Vec2 getMapPosFromRect(engine::Rect tiles) {
    return {static_cast<int>(tiles.origin.x + std::ceil(tiles.size.width * 0.5f)),
            static_cast<int>(tiles.origin.y + std::ceil(tiles.size.height * 0.5f))};
}

void GetPointsInRect(const engine::Vec2& a, const engine::Vec2& b, std::vector<engine::Vec2>& out) {
    const int ax = static_cast<int>(a.x);
    const int ay = static_cast<int>(a.y);
    const int bx = static_cast<int>(b.x);
    const int by = static_cast<int>(b.y);
    // A single column or row must return early: the four border loops below would add some of its
    // tiles twice. Two equal corners end here too and give one tile.
    if (ax == bx) {
        for (int y = std::min(ay, by); y <= std::max(ay, by); ++y) out.emplace_back(ax, y);
        return;
    }
    if (ay == by) {
        for (int x = std::min(ax, bx); x <= std::max(ax, bx); ++x) out.emplace_back(x, ay);
        return;
    }
    // From the smaller corner, so that corners given either way round outline the tiles between them.
    const engine::Rect r =
        getRect(engine::Vec2(std::min(ax, bx), std::min(ay, by)), engine::Vec2(std::max(ax, bx), std::max(ay, by)));
    const int x0 = static_cast<int>(r.minX());
    const int y0 = static_cast<int>(r.minY());
    // getRect counts tiles, so its far edge lies one past the last tile: corners 2 and 4 give size
    // 3, far edge 5 and last tile 4.
    const int x1 = static_cast<int>(r.maxX()) - 1;
    const int y1 = static_cast<int>(r.maxY()) - 1;
    for (int x = x0; x <= x1; ++x) out.emplace_back(x, y0);
    // Each further side leaves out the corners already added. From (2, 3) to (4, 5) the four loops
    // add 3, 2, 2 and 1 tiles, 8 in all.
    for (int y = y0 + 1; y <= y1; ++y) out.emplace_back(x1, y);
    for (int x = x0; x <= x1 - 1; ++x) out.emplace_back(x, y1);
    for (int y = y0 + 1; y <= y1 - 1; ++y) out.emplace_back(x0, y);
}

int getMapPixelResourceLv(int x, int y) {
    int level = -1;
    for (int ring = 1; ring <= kResourceLevels; ++ring) {
        const int low = kResourceRingStep * (ring - 1);
        // Ring 1 spans 0 to 1199, ring 2 spans 100 to 1099 and ring 6 spans 500 to 699. As each
        // lies within the one before, the first miss ends the search: tile (250, 600) passes rings
        // 1 to 3 and fails ring 4, which starts at 300, so its level is 3.
        const int high = kMapTiles + kResourceRingStep - 1 - kResourceRingStep * ring;
        if (!is_in_rect(x, y, low, low, high, high)) break;
        level = ring;
    }
    return level;
}

bool isTrasferEnble(int x, int y) {
    return outsideRegion(kSpecialMapNoTransfer, x, y);
}

bool isCreateResEnble(int x, int y) {
    return outsideRegion(kSpecialMapNoResources, x, y);
}

bool IsIntersectWithBlackLand(const engine::Rect& rect) {
    const SpecialMapItem* region = specialRegion(kSpecialMapNoTransfer);
    if (!region) return false;
    const int origin = regionOrigin(*region);
    const engine::Rect blocked(origin, origin, region->m_longness, region->m_width);
    engine::Vec2 low;
    engine::Vec2 high;
    return IsTwoAreaIntersect(blocked, rect, low, high);
}

void GetBuildPowerRect(const GuildBuildItem* row, engine::Rect& out, const engine::Rect& building) {
    if (!row) return;
    const int range = row->m_Range;
    const auto half = static_cast<float>(range / 2);
    // With range 11 and a 1 x 1 building at 100, half is 5 and 100 - (5 - 0.5) = 95.5 is cut to
    // 95.
    const int ox = static_cast<int>(building.origin.x - (half - building.size.width * 0.5f));
    const int oy = static_cast<int>(building.origin.y - (half - building.size.height * 0.5f));
    const engine::Size map = mapSize();
    out.origin = {std::max(ox, 0), std::max(oy, 0)};
    // The far side is measured from the uncut corner, so clipping at the map's low edge shortens
    // the area instead of shifting it. In the example above the size is 106 - 95 - 1 = 10, and the
    // last tile is 105.
    out.size = {std::min(static_cast<float>(ox + range), map.width) - out.origin.x - 1,
                std::min(static_cast<float>(oy + range), map.height) - out.origin.y - 1};
}

void setMapSizeReader(MapSizeReader reader) {
    mapSizeReader() = std::move(reader);
}

}  // namespace Utils
