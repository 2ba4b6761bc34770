// The border tiles of guild territories, as the world map writes them on its "range" layer. Each territory is a
// building's power rectangle; a building alone gets its full border, and linked buildings whose rectangles overlap
// or touch are outlined as one territory: the pieces that would lie inside the other rectangle or face it across
// the seam are cleared, and the pieces at the ends of a seam are turned so that the outer line runs on.
//
// One computation collects two sets keyed by tile key (y * map width + x): the tiles to draw, each with its piece
// offset in the layer's sheet, and the tiles to clear. It draws nothing; the world map writes the sets (drawing
// first, then clearing, so that a tile in both ends empty).
#pragma once

#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/Geometry.h"
#include "world/state/WorldRecords.h"

// The place of a border tile of a territory rectangle: its four corners and four edges.
enum PointAndSideType : int {
    PST_corner_min_min = 0,
    PST_corner_max_min = 1,
    PST_corner_min_max = 2,
    PST_corner_max_max = 3,
    PST_edge_min_y = 4,
    PST_edge_max_x = 5,
    PST_edge_max_y = 6,
    PST_edge_min_x = 7,
};

// One outline tile to write on the "range" layer: where, and its offset from the sheet's first tile number.
struct SIntersectData {
    engine::Vec2 tile;
    int offset = 0;
};

class TerritoryOutline {
public:
    using Vertices = std::vector<engine::Vec2>;
    using DrawSet = std::unordered_map<int, SIntersectData>;
    using ClearSet = std::unordered_map<int, engine::Vec2>;
    // The places each seam end has been given.
    using SeamSides = std::unordered_map<int, std::vector<PointAndSideType>>;
    // Building positions whose pair has been computed.
    using RangePairs = std::vector<std::pair<engine::Vec2, engine::Vec2>>;
    // The guild building whose element rectangle starts at the tile, or null.
    using BuildingAt = std::function<const DataStruct::WorldBuild*(engine::Vec2 tile)>;
    // The tile of a building's node id, or null when it is not known.
    using PositionOf = std::function<const engine::Vec2*(int nodeId)>;

    // The sheet's pieces come in four blocks of eight: own guild active, own guild inactive, other active, other
    // inactive.
    static constexpr int kInactiveOffset = 8;
    static constexpr int kForeignOffset = 16;
    static constexpr int kPiecesPerBlock = 8;
    // The relation whose buildings take the own guild's colours (E_guild_mem).
    static constexpr DataStruct::CampType kOwnGuildRelation = 4;

    explicit TerritoryOutline(int mapWidth) : m_mapWidth(mapWidth) {}

    // Outlines the buildings at the positions, with the linked buildings each one overlaps or touches. Positions
    // without a building, buildings without range and links to unknown buildings are passed over.
    void refresh(const std::vector<engine::Vec2>& positions, const BuildingAt& buildingAt,
                 const PositionOf& positionOf);
    // Marks every border tile of the rectangle for clearing.
    void clearBorder(const engine::Rect& power);

    // The border of A alone (B empty), or of A where it overlaps B.
    void filterIntesectBuildRangeNodes(const Vertices& a, const Vertices& b, DataStruct::CampType relation,
                                       bool active);
    // The border of A where it touches B across a seam; the seam-side map is shared by both directions of a pair.
    void filterNearBuildRangeNodes(const engine::Rect& rectA, const engine::Rect& rectB, const Vertices& a, Vertices b,
                                   DataStruct::CampType relation, bool active);

    const DrawSet& drawSet() const { return m_draw; }
    const ClearSet& clearSet() const { return m_clear; }

    // The piece's offset in the sheet; -1 for a place outside the eight.
    static int getDrawNodeGid(int place, DataStruct::CampType relation, bool active);
    // Appends (x, y), (x + w, y), (x, y + h), (x + w, y + h).
    static void setRangeVertex(Vertices& out, const engine::Rect& rect);
    // Inside the rectangle of the vertices, its border included.
    static bool containsPoint(engine::Vec2 point, const Vertices& vertices);
    // Whether the pair (a, b) is listed, in either order.
    static bool isCalculateRange(const RangePairs& pairs, engine::Vec2 a, engine::Vec2 b);

private:
    // One line of a rectangle's border: its tiles run from `from` along one axis up to `last`, inclusive.
    struct Line {
        engine::Vec2 from;
        bool alongX = true;
        float last = 0;
        PointAndSideType edge = PST_edge_min_y;
    };
    // The four lines in walking order: y, x, x + w, y + h.
    static std::vector<Line> linesOf(const Vertices& v);
    template <typename Visit>
    static void walk(const Line& line, Visit&& visit);
    // The corner index (0..3) the tile is, or -1.
    static int cornerOf(engine::Vec2 tile, const Vertices& v);

    int key(engine::Vec2 tile) const;
    bool inDraw(engine::Vec2 tile) const { return m_draw.contains(key(tile)); }
    bool inClear(engine::Vec2 tile) const { return m_clear.contains(key(tile)); }
    void draw(engine::Vec2 tile, int place, DataStruct::CampType relation, bool active);
    void undraw(engine::Vec2 tile) { m_draw.erase(key(tile)); }
    void clear(engine::Vec2 tile) { m_clear.try_emplace(key(tile), tile); }
    void lone(const DataStruct::WorldBuild& building, const Vertices& vertices);

    int m_mapWidth;
    DrawSet m_draw;
    ClearSet m_clear;
    SeamSides m_sides;
    RangePairs m_pairs;
};
