// Guild territory outlines: the pieces of a lone territory, and linked territories merged where they overlap or
// touch, read back as the "range" layer would show them after drawing and then clearing.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "world/screens/TerritoryOutline.h"
#include "world/state/WorldRecords.h"

namespace {

constexpr int kMapWidth = 1200;
constexpr int kOwnGuild = TerritoryOutline::kOwnGuildRelation;
constexpr int kEnemy = 3;

// A few guild buildings as the world-map state holds them, and a layer of outline pieces that outlives one
// computation, as the map's "range" layer does.
class Territories {
public:
    // A building at `origin` whose power rectangle is `power` (size = last tile minus first).
    DataStruct::WorldBuild& add(int id, engine::Vec2 origin, engine::Rect power, std::vector<int> nearby = {},
                                int relation = kOwnGuild, bool active = true) {
        auto& building = m_buildings[{origin.x, origin.y}];
        building.m_buildId = static_cast<std::uint32_t>(id);
        building.m_rect = engine::Rect(origin.x, origin.y, 2, 2);
        building.m_powerRect = power;
        building.m_nearbyIds = std::move(nearby);
        building.m_friendType = relation;
        building.m_isActive = active;
        building.m_hasPowerRange = true;
        m_nodes[id] = origin;
        return building;
    }
    // The server no longer knows the building: its id is forgotten, as on a removal.
    void forget(int id) { m_nodes.erase(id); }

    // Computes the outline of the buildings at the origins and writes it on the layer.
    void refresh(const std::vector<engine::Vec2>& origins) {
        TerritoryOutline outline(kMapWidth);
        outline.refresh(
            origins,
            [this](engine::Vec2 tile) -> const DataStruct::WorldBuild* {
                const auto found = m_buildings.find({tile.x, tile.y});
                return found == m_buildings.end() ? nullptr : &found->second;
            },
            [this](int id) -> const engine::Vec2* {
                const auto found = m_nodes.find(id);
                return found == m_nodes.end() ? nullptr : &found->second;
            });
        apply(outline);
    }
    void apply(const TerritoryOutline& outline) {
        for (const auto& [key, piece] : outline.drawSet()) {
            EXPECT_EQ(key, static_cast<int>(piece.tile.y) * kMapWidth + static_cast<int>(piece.tile.x));
            layer[{piece.tile.x, piece.tile.y}] = piece.offset;
        }
        for (const auto& [key, tile] : outline.clearSet()) layer.erase({tile.x, tile.y});
    }

    // The layer's pieces over (0, 0) .. (columns - 1, rows - 1), a row of text per y: the offset in base 32
    // (0-9, then a-v), "." for an empty tile.
    std::vector<std::string> picture(int columns, int rows) const {
        std::vector<std::string> out;
        for (int y = 0; y < rows; ++y) {
            std::string row;
            for (int x = 0; x < columns; ++x) {
                const auto found = layer.find({static_cast<float>(x), static_cast<float>(y)});
                row += found == layer.end() ? '.' : "0123456789abcdefghijklmnopqrstuv"[found->second];
            }
            out.push_back(row);
        }
        return out;
    }

    std::map<std::pair<float, float>, int> layer;

private:
    std::map<std::pair<float, float>, DataStruct::WorldBuild> m_buildings;
    std::map<int, engine::Vec2> m_nodes;
};

using Picture = std::vector<std::string>;

}  // namespace

TEST(TerritoryOutline, PieceOffsets) {
    struct Case {
        int place;
        int relation;
        bool active;
        int offset;
    };
    const Case cases[] = {
        {0, kOwnGuild, true, 6},  {1, kOwnGuild, true, 5},   {2, kOwnGuild, true, 4}, {3, kOwnGuild, true, 7},
        {4, kOwnGuild, true, 3},  {5, kOwnGuild, true, 1},   {6, kOwnGuild, true, 0}, {7, kOwnGuild, true, 2},
        {6, kOwnGuild, false, 8}, {0, kEnemy, true, 22},     {0, 1, false, 30},       {7, 0, false, 26},
        {8, kOwnGuild, true, -1}, {-1, kOwnGuild, true, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TerritoryOutline::getDrawNodeGid(c.place, c.relation, c.active), c.offset)
            << "place " << c.place << ", relation " << c.relation << ", active " << c.active;
    }
}

TEST(TerritoryOutline, VertexHelpers) {
    TerritoryOutline::Vertices v;
    TerritoryOutline::setRangeVertex(v, engine::Rect(10, 20, 4, 2));
    const TerritoryOutline::Vertices corners{{10, 20}, {14, 20}, {10, 22}, {14, 22}};
    EXPECT_EQ(v, corners);

    // The far border counts as inside, unlike an element rectangle's.
    for (const engine::Vec2 inside : {engine::Vec2(10, 20), engine::Vec2(14, 22), engine::Vec2(12, 21)}) {
        EXPECT_TRUE(TerritoryOutline::containsPoint(inside, v)) << inside.x << ", " << inside.y;
    }
    for (const engine::Vec2 outside : {engine::Vec2(15, 21), engine::Vec2(9, 20), engine::Vec2(12, 23)}) {
        EXPECT_FALSE(TerritoryOutline::containsPoint(outside, v)) << outside.x << ", " << outside.y;
    }

    const TerritoryOutline::RangePairs pairs{{{1, 2}, {3, 4}}};
    EXPECT_TRUE(TerritoryOutline::isCalculateRange(pairs, {1, 2}, {3, 4}));
    EXPECT_TRUE(TerritoryOutline::isCalculateRange(pairs, {3, 4}, {1, 2}));
    EXPECT_FALSE(TerritoryOutline::isCalculateRange(pairs, {1, 2}, {1, 2}));
    EXPECT_FALSE(TerritoryOutline::isCalculateRange(pairs, {1, 2}, {3, 5}));
}

TEST(TerritoryOutline, LoneTerritoryInEachLook) {
    struct Case {
        int relation;
        bool active;
        int added;
    };
    for (const auto& c :
         {Case{kOwnGuild, true, 0}, Case{kOwnGuild, false, 8}, Case{kEnemy, true, 16}, Case{kEnemy, false, 24}}) {
        Territories map;
        map.add(1, {11, 21}, engine::Rect(10, 20, 2, 2), {}, c.relation, c.active);
        map.refresh({{11, 21}});
        const std::map<std::pair<float, float>, int> expected{
            {{10, 20}, 6}, {{12, 20}, 5}, {{10, 22}, 4}, {{12, 22}, 7},
            {{11, 20}, 3}, {{10, 21}, 2}, {{12, 21}, 1}, {{11, 22}, 0},
        };
        std::map<std::pair<float, float>, int> shifted;
        for (const auto& [tile, offset] : expected) shifted[tile] = offset + c.added;
        EXPECT_EQ(map.layer, shifted) << "relation " << c.relation << ", active " << c.active;
    }
}

TEST(TerritoryOutline, LinkedTerritoriesMerge) {
    struct Case {
        const char* name;
        engine::Rect a;
        engine::Rect b;
        Picture expected;
    };
    const Case cases[] = {
        {"overlapping along a shared line",
         engine::Rect(0, 0, 4, 4),
         engine::Rect(2, 0, 4, 4),
         {"6333335", "2.....1", "2.....1", "2.....1", "4000007"}},
        {"touching across the x seam",
         engine::Rect(0, 0, 2, 2),
         engine::Rect(3, 0, 2, 2),
         {"633335", "2....1", "400007"}},
        {"touching across the y seam",
         engine::Rect(0, 0, 2, 2),
         engine::Rect(0, 3, 2, 2),
         {"635", "2.1", "2.1", "2.1", "2.1", "407"}},
        // The crossing pieces go, so that the inner corner of the joint territory stays empty.
        {"overlapping at a corner",
         engine::Rect(0, 0, 4, 2),
         engine::Rect(2, 1, 4, 3),
         {"63335..", "2....35", "40....1", "..2...1", "..40007"}},
        {"touching at a corner only",
         engine::Rect(0, 0, 2, 2),
         engine::Rect(3, 3, 2, 2),
         {"635...", "2.1...", "407...", "...635", "...2.1", "...407"}},
        // Linked but apart: neither gets a border.
        {"linked far apart", engine::Rect(0, 0, 2, 2), engine::Rect(10, 10, 2, 2), {"...", "...", "..."}},
    };
    for (const auto& c : cases) {
        Territories map;
        const engine::Vec2 a = c.a.origin + engine::Vec2(1, 1);
        const engine::Vec2 b = c.b.origin + engine::Vec2(1, 1);
        map.add(1, a, c.a, {2});
        map.add(2, b, c.b, {1});
        map.refresh({a, b});
        const int columns = static_cast<int>(c.expected.front().size());
        EXPECT_EQ(map.picture(columns, static_cast<int>(c.expected.size())), c.expected) << c.name;
    }
}

TEST(TerritoryOutline, RemovingOneLinkedBuildingLeavesTheOthersOutline) {
    Territories map;
    map.add(1, {1, 1}, engine::Rect(0, 0, 4, 4), {2});
    map.add(2, {3, 1}, engine::Rect(2, 0, 4, 4), {1});
    map.refresh({{1, 1}, {3, 1}});
    ASSERT_EQ(map.picture(7, 5), (Picture{"6333335", "2.....1", "2.....1", "2.....1", "4000007"}));

    // As the world map removes a territory: the building's id is forgotten, its border cleared, and the rest of
    // the guild outlined again (building 1 still names 2 among its links).
    map.forget(2);
    TerritoryOutline removal(kMapWidth);
    removal.clearBorder(engine::Rect(2, 0, 4, 4));
    map.apply(removal);
    map.refresh({{1, 1}});
    EXPECT_EQ(map.picture(7, 5), (Picture{"63335..", "2...1..", "2...1..", "2...1..", "40007.."}));
}

TEST(TerritoryOutline, SkippedSources) {
    Territories map;
    // No range: no border, and its link draws nothing for it either.
    map.add(1, {1, 1}, engine::Rect(0, 0, 2, 2), {2}).m_hasPowerRange = false;
    // Linked only to an id the map does not know: a lone border.
    map.add(2, {11, 1}, engine::Rect(10, 0, 2, 2), {99});
    map.refresh({{1, 1}, {11, 1}, {50, 50}});
    EXPECT_EQ(map.picture(13, 3), (Picture{"..........635", "..........2.1", "..........407"}));
}
