/*
 * Works out which border piece each tile on the edge of the buildings' power ranges gets, so that
 * ranges which overlap or lie side by side share one outer edge. refresh takes each building with
 * its neighbours and sends a pair to the overlap or the side-by-side filter, once in each
 * direction, or draws a building without neighbours alone. The filters share the drawn tiles, the
 * cleared tiles and m_sides, so the result builds up from pair to pair and a later pair may change
 * a tile set by an earlier one.
 */
#include "world/screens/TerritoryOutline.h"

#include <algorithm>
#include <cmath>

#include "world/state/WorldRecords.h"

namespace {

// The sheet offset of each place's piece, by PointAndSideType.
constexpr int kBaseOffset[] = {6, 5, 4, 7, 3, 1, 0, 2};

// A corner's piece that a seam may turn into a straight one (the corner's own base offset).
constexpr int kKeptShape[] = {6, 5, 4, 7};

// The corners of each line, in the walking order y, x, x + w, y + h.
constexpr int kLineCorners[4][2] = {{0, 1}, {0, 2}, {1, 3}, {2, 3}};

}  // namespace

// Adds the shifts for inactive and foreign ranges to the place's own offset.
// filterNearBuildRangeNodes gets the shape back with % kPiecesPerBlock, so both shifts must stay
// multiples of it. A place outside the table gives -1.
int TerritoryOutline::getDrawNodeGid(int place, DataStruct::CampType relation, bool active) {
    if (place < 0 || place >= kPiecesPerBlock) return -1;
    return kBaseOffset[place] + (active ? 0 : kInactiveOffset) + (relation != kOwnGuildRelation ? kForeignOffset : 0);
}

// Appends the corners in the order that the rest of the code indexes by, so out must come in
// empty. The far corners are tiles of the range: origin (10, 20) with size 4 by 4 gives (10, 20),
// (14, 20), (10, 24) and (14, 24), five tiles each way.
void TerritoryOutline::setRangeVertex(Vertices& out, const engine::Rect& rect) {
    const float x = rect.origin.x;
    const float y = rect.origin.y;
    const float w = rect.size.width;
    const float h = rect.size.height;
    out.emplace_back(x, y);
    out.emplace_back(x + w, y);
    out.emplace_back(x, y + h);
    out.emplace_back(x + w, y + h);
}

// Border tiles count as inside. The test reads corners 0, 1 and 2 in the order of setRangeVertex.
bool TerritoryOutline::containsPoint(engine::Vec2 point, const Vertices& vertices) {
    if (vertices.size() < 3) return false;
    return vertices[0].x <= point.x && point.x <= vertices[1].x && vertices[0].y <= point.y && point.y <= vertices[2].y;
}

// Matches the pair in either order, because refresh handles both directions at once and may meet
// the same two buildings again from the other one.
bool TerritoryOutline::isCalculateRange(const RangePairs& pairs, engine::Vec2 a, engine::Vec2 b) {
    return std::any_of(pairs.begin(), pairs.end(), [&](const auto& pair) {
        return (pair.first == a && pair.second == b) || (pair.first == b && pair.second == a);
    });
}

// The order is fixed: kLineCorners, sameLine and the lines[0] to lines[3] of the seam search
// depend on it.
std::vector<TerritoryOutline::Line> TerritoryOutline::linesOf(const Vertices& v) {
    return {
        {v[0], true, v[1].x, PST_edge_min_y},
        {v[0], false, v[2].y, PST_edge_min_x},
        {v[1], false, v[3].y, PST_edge_max_x},
        {v[2], true, v[3].x, PST_edge_max_y},
    };
}

// Visits both ends, so a corner is met by two lines; callers must handle corners apart or bear the
// second visit.
template <typename Visit>
void TerritoryOutline::walk(const Line& line, Visit&& visit) {
    if (line.alongX) {
        for (int i = static_cast<int>(line.from.x); static_cast<float>(i) <= line.last; ++i) {
            visit(engine::Vec2(static_cast<float>(i), line.from.y));
        }
    } else {
        for (int j = static_cast<int>(line.from.y); static_cast<float>(j) <= line.last; ++j) {
            visit(engine::Vec2(line.from.x, static_cast<float>(j)));
        }
    }
}

int TerritoryOutline::cornerOf(engine::Vec2 tile, const Vertices& v) {
    for (int i = 0; i < 4; ++i) {
        if (tile == v[i]) return i;
    }
    return -1;
}

// Unique only while x lies between 0 and the map width: at a width of 1200, tile (5, 2) gives
// 2405.
int TerritoryOutline::key(engine::Vec2 tile) const {
    return static_cast<int>(tile.y * static_cast<float>(m_mapWidth) + tile.x);
}

// Replaces a piece already there; callers that want the earlier piece to win test inDraw first.
void TerritoryOutline::draw(engine::Vec2 tile, int place, DataStruct::CampType relation, bool active) {
    m_draw.insert_or_assign(key(tile), SIntersectData{tile, getDrawNodeGid(place, relation, active)});
}

// Sets A's outline only, with the parts that lie inside B left out; refresh calls it again with
// the two swapped. For A from (0, 0) to (4, 4) and B from (2, 2) to (6, 6), A's tiles (4, 2) and
// (4, 3) are cleared as edge tiles and (4, 4) as a corner. With fewer than four corners in B, A is
// outlined whole.
void TerritoryOutline::filterIntesectBuildRangeNodes(const Vertices& a, const Vertices& b,
                                                     DataStruct::CampType relation, bool active) {
    if (a.size() < 4) return;
    const auto lines = linesOf(a);

    if (b.size() < 4) {
        for (int k = 0; k < 4; ++k) {
            walk(lines[k], [&](engine::Vec2 t) {
                int place = lines[k].edge;
                for (const int corner : kLineCorners[k]) {
                    if (t == a[corner]) {
                        place = corner;
                        break;
                    }
                }
                if (inClear(t)) {
                    undraw(t);
                } else if (!inDraw(t)) {
                    draw(t, place, relation, active);
                }
            });
        }
        return;
    }

    // A line of A that runs on the same line of B keeps its pieces inside B: they are the joint outer edge.
    const bool sameLine[4] = {a[0].y == b[0].y, a[0].x == b[0].x, a[1].x == b[1].x, a[2].y == b[2].y};
    std::vector<engine::Vec2> corners;
    for (int k = 0; k < 4; ++k) {
        walk(lines[k], [&](engine::Vec2 t) {
            const bool inside = containsPoint(t, b);
            // Corners are only noted here if they lie on a shared line inside B; their piece is
            // chosen after the walks.
            if (cornerOf(t, a) >= 0) {
                if (inside && sameLine[k] && std::find(corners.begin(), corners.end(), t) == corners.end()) {
                    corners.push_back(t);
                }
                return;
            }
            if (inClear(t)) {
                undraw(t);
            } else if (inside && !sameLine[k]) {
                // Marked clear as well as undrawn, so that the walk along B's own lines, or along
                // a later neighbour's, does not draw the tile again.
                clear(t);
                undraw(t);
            } else if (!inDraw(t)) {
                draw(t, lines[k].edge, relation, active);
            }
        });
    }

    // A corner that lies on a shared line becomes a straight piece of that line.
    constexpr int kOnSharedX[] = {PST_edge_min_x, PST_edge_max_x, PST_edge_min_x, PST_edge_max_x};
    constexpr int kOnSharedY[] = {PST_edge_min_y, PST_edge_min_y, PST_edge_max_y, PST_edge_max_y};
    // A corner outside B keeps its corner piece, and one inside B but on no shared line is
    // cleared. With A from (0, 0) to (4, 4) and B from (2, 0) to (6, 4), A's corner (4, 0) lies on
    // the shared line y = 0 and gets the straight min-y piece.
    for (int c = 0; c < 4; ++c) {
        const engine::Vec2 t = a[c];
        const bool listed = std::find(corners.begin(), corners.end(), t) != corners.end();
        const bool inside = containsPoint(t, b);
        if (!listed && !inside) {
            if (!inDraw(t)) draw(t, c, relation, active);
        } else if (!listed) {
            clear(t);
        } else if (!inClear(t)) {
            int place = -1;
            if (a[c].x == b[c].x) place = kOnSharedX[c];
            if (a[c].y == b[c].y) place = kOnSharedY[c];
            if (place >= 0) draw(t, place, relation, active);
        }
    }

    // Corners the two rectangles share stay corners.
    for (int c = 0; c < 4; ++c) {
        if (a[c] == b[c] && !inDraw(a[c])) draw(a[c], c, relation, active);
    }
}

// Opens A's edge where B lies right beside it. Ranges include their far tiles, so neighbours are
// size + 1 apart: with A from 0 to 4 and B starting at 5, dx is 4 + 1. B comes by value because it
// is grown by one tile to reach A's line.
void TerritoryOutline::filterNearBuildRangeNodes(const engine::Rect& rectA, const engine::Rect& rectB,
                                                 const Vertices& a, Vertices b, DataStruct::CampType relation,
                                                 bool active) {
    if (a.size() < 4 || b.size() < 4) return;
    const auto lines = linesOf(a);
    const float dx = rectB.origin.x - rectA.origin.x;
    const float dy = rectB.origin.y - rectA.origin.y;
    const float aw = rectA.size.width;
    const float ah = rectA.size.height;
    const float bw = rectB.size.width;
    const float bh = rectB.size.height;
    const float adx = std::fabs(dx);
    const float ady = std::fabs(dy);

    bool lowX = false;
    bool lowY = false;
    bool highX = false;
    bool highY = false;
    // Stays empty if B matches the distance on one axis but lies elsewhere on the other; A then
    // gets its plain outline.
    std::vector<engine::Vec2> seam;
    // The tiles of A's line that face B, B grown by one tile towards A.
    const auto collect = [&](const Line& line) {
        walk(line, [&](engine::Vec2 t) {
            if (containsPoint(t, b) && std::find(seam.begin(), seam.end(), t) == seam.end()) seam.push_back(t);
        });
    };

    const bool cornerOnly =
        (dx < 0 && dy < 0 && adx == bw + 1 && ady == bh + 1) || (dx > 0 && dy < 0 && adx == aw + 1 && ady == bh + 1) ||
        (dx < 0 && dy > 0 && adx == bw + 1 && ady == ah + 1) || (dx > 0 && dy > 0 && adx == aw + 1 && ady == ah + 1);
    if (cornerOnly) {
        // The rectangles meet at a corner only: no seam.
    } else if (adx == bw + 1 && rectB.origin.x < rectA.origin.x) {
        b[1].x += 1;
        b[3].x += 1;
        collect(lines[1]);
        lowX = true;
    } else if (ady == bh + 1 && rectB.origin.y < rectA.origin.y) {
        b[2].y += 1;
        b[3].y += 1;
        collect(lines[0]);
        lowY = true;
    } else if (adx == aw + 1 && rectB.origin.x > rectA.origin.x) {
        b[0].x -= 1;
        b[2].x -= 1;
        collect(lines[2]);
        highX = true;
    } else if (ady == ah + 1 && rectB.origin.y > rectA.origin.y) {
        b[0].y -= 1;
        b[1].y -= 1;
        collect(lines[3]);
        highY = true;
    }
    const auto onSeam = [&](engine::Vec2 t) { return std::find(seam.begin(), seam.end(), t) != seam.end(); };

    for (const auto& line : lines) {
        walk(line, [&](engine::Vec2 t) {
            if (cornerOf(t, a) >= 0) return;
            if (inClear(t)) {
                undraw(t);
            } else if (onSeam(t)) {
                clear(t);
                undraw(t);
            } else if (!inDraw(t)) {
                draw(t, line.edge, relation, active);
            }
        });
    }

    // The place a corner at the end of the seam takes, so that the outer edge runs across the seam.
    const int seamPlace[4] = {
        lowX ? PST_edge_min_y : (lowY ? PST_edge_min_x : -1),
        highX ? PST_edge_min_y : (lowY ? PST_edge_max_x : -1),
        lowX ? PST_edge_max_y : (highY ? PST_edge_min_x : -1),
        highX ? PST_edge_max_y : (highY ? PST_edge_max_x : -1),
    };
    for (int c = 0; c < 4; ++c) {
        const engine::Vec2 t = a[c];
        if (!onSeam(t)) {
            if (!inDraw(t)) draw(t, c, relation, active);
            continue;
        }
        if (inClear(t) || seamPlace[c] < 0) continue;
        // Remembers across pairs which straight pieces the seams have asked for at this tile, each
        // place once.
        auto& sides = m_sides[key(t)];
        const auto place = static_cast<PointAndSideType>(seamPlace[c]);
        const auto record = [&] {
            if (std::find(sides.begin(), sides.end(), place) == sides.end()) sides.push_back(place);
        };
        const auto drawn = m_draw.find(key(t));
        if (drawn == m_draw.end()) {
            draw(t, place, relation, active);
            record();
        } else if (drawn->second.offset % kPiecesPerBlock == kKeptShape[c]) {
            draw(t, place, relation, active);
            record();
        } else {
            // The end of two seams: no straight piece fits it.
            record();
            // With one neighbour at max x and another at max y, corner 3 is first given the max-y
            // edge and then asked for the max-x edge; two different places mean that it is
            // cleared. The same place asked for twice counts once and the piece stays.
            if (sides.size() >= 2) clear(t);
        }
    }
}

// The empty second list selects the branch that outlines the whole rectangle.
void TerritoryOutline::lone(const DataStruct::WorldBuild& building, const Vertices& vertices) {
    filterIntesectBuildRangeNodes(vertices, {}, building.m_friendType, building.m_isActive);
}

void TerritoryOutline::refresh(const std::vector<engine::Vec2>& positions, const BuildingAt& buildingAt,
                               const PositionOf& positionOf) {
    for (const engine::Vec2& position : positions) {
        const DataStruct::WorldBuild* a = buildingAt(position);
        if (!a || !a->m_hasPowerRange) continue;
        Vertices va;
        setRangeVertex(va, a->m_powerRect);
        if (a->m_nearbyIds.empty()) {
            lone(*a, va);
            continue;
        }

        int counted = 0;
        for (const int id : a->m_nearbyIds) {
            const engine::Vec2* where = positionOf(id);
            if (!where) continue;
            const engine::Vec2 other = *where;
            const DataStruct::WorldBuild* b = buildingAt(other);
            if (!b) continue;
            // Counted before the pair check: a building whose pairs were all handled from the
            // other side must not be drawn alone afterwards, over the joint outline. Neighbours
            // that cannot be found do not count.
            ++counted;
            if (isCalculateRange(m_pairs, position, other)) continue;
            Vertices vb;
            setRangeVertex(vb, b->m_powerRect);

            const engine::Rect& ra = a->m_powerRect;
            const engine::Rect& rb = b->m_powerRect;
            // The limits include equality because the far tiles belong to the range: at width 4 a
            // dx of 4 still shares a column, while 5 is side by side.
            const float dx = rb.origin.x - ra.origin.x;
            const float dy = rb.origin.y - ra.origin.y;
            const bool overlaps =
                dx <= ra.size.width && dx >= -rb.size.width && dy <= ra.size.height && dy >= -rb.size.height;
            const bool touches = std::fabs(dx) == ra.size.width + 1 || std::fabs(dx) == rb.size.width + 1 ||
                                 std::fabs(dy) == ra.size.height + 1 || std::fabs(dy) == rb.size.height + 1;
            if (overlaps) {
                m_pairs.emplace_back(position, other);
                // The second call sees the tiles that the first one cleared and leaves them
                // undrawn along B's lines.
                filterIntesectBuildRangeNodes(va, vb, a->m_friendType, a->m_isActive);
                filterIntesectBuildRangeNodes(vb, va, b->m_friendType, b->m_isActive);
            } else if (touches) {
                m_pairs.emplace_back(position, other);
                filterNearBuildRangeNodes(ra, rb, va, vb, a->m_friendType, a->m_isActive);
                filterNearBuildRangeNodes(rb, ra, vb, va, b->m_friendType, b->m_isActive);
            }
        }
        if (counted == 0) lone(*a, va);
    }
}

// Clears the rim only, not the tiles within: a 4 by 4 rectangle covers 25 tiles, of which 16 are
// cleared.
void TerritoryOutline::clearBorder(const engine::Rect& power) {
    Vertices v;
    setRangeVertex(v, power);
    for (const auto& line : linesOf(v)) {
        walk(line, [&](engine::Vec2 t) { clear(t); });
    }
}
