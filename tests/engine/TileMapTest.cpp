#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/allocator_interface.h>
#define VAXEL_COUNTS_HEAP 1
#endif
#endif
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <span>

#include "engine/OffscreenGl.h"
#include "engine/PlatformTestSupport.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/tilemap/TileData.h"
#include "engine/tilemap/TileMap.h"

using namespace engine;

namespace {

constexpr int kTile = 32;

// A sheet of four tiles of 64 x 32 in a row, two pixels apart and one from the edge.
void writeSheet(const std::string& path) {
    Image sheet{4 * 64 + 3 * 2 + 2, kTile + 2, {}};
    sheet.pixels.assign(static_cast<std::size_t>(sheet.width * sheet.height * 4), 255);
    ASSERT_TRUE(sheet.savePng(path));
}

std::string csvOf(const std::vector<std::uint32_t>& gids) {
    std::string text;
    for (std::size_t i = 0; i < gids.size(); ++i) text += (i ? "," : "") + std::to_string(gids[i]);
    return text;
}

std::vector<std::uint8_t> littleEndian(const std::vector<std::uint32_t>& gids) {
    std::vector<std::uint8_t> bytes;
    for (const std::uint32_t gid : gids) {
        for (int b = 0; b < 4; ++b) bytes.push_back(static_cast<std::uint8_t>(gid >> (8 * b)));
    }
    return bytes;
}

std::vector<std::uint8_t> gzipOf(const std::vector<std::uint32_t>& gids) {
    std::vector<std::uint8_t> plain = littleEndian(gids);
    std::vector<std::uint8_t> packed(plain.size() + 128);
    z_stream stream{};
    deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    stream.next_in = plain.data();
    stream.avail_in = static_cast<uInt>(plain.size());
    stream.next_out = packed.data();
    stream.avail_out = static_cast<uInt>(packed.size());
    deflate(&stream, Z_FINISH);
    packed.resize(stream.total_out);
    deflateEnd(&stream);
    return packed;
}

// A map of one sheet ("terrain", numbers 1..4) and the given layers, each a name and its <data> element.
std::string mapXml(std::string_view orientation, int width, int height,
                   const std::vector<std::pair<std::string, std::string>>& layers) {
    std::string xml = "<?xml version=\"1.0\"?>\n<map orientation=\"" + std::string(orientation) + "\" width=\"" +
                      std::to_string(width) + "\" height=\"" + std::to_string(height) +
                      "\" tilewidth=\"64\" tileheight=\"32\">\n"
                      " <tileset firstgid=\"1\" name=\"terrain\" tilewidth=\"64\" tileheight=\"32\" spacing=\"2\" "
                      "margin=\"1\" tilecount=\"4\" columns=\"4\"><image source=\"sheet.png\" width=\"264\" "
                      "height=\"34\"/></tileset>\n";
    for (const auto& [name, data] : layers) {
        xml += " <layer name=\"" + name + "\" width=\"" + std::to_string(width) + "\" height=\"" +
               std::to_string(height) + "\">" + data + "</layer>\n";
    }
    return xml + "</map>\n";
}

std::string csvData(const std::vector<std::uint32_t>& gids) {
    return "<data encoding=\"csv\">\n" + csvOf(gids) + "\n</data>";
}

// Every tile's number, row by row.
std::vector<std::uint32_t> numbersOf(const TileLayer& layer) {
    std::vector<std::uint32_t> gids;
    for (int y = 0; y < layer.getLayerSize().height; ++y) {
        for (int x = 0; x < layer.getLayerSize().width; ++x) gids.push_back(layer.getTileGIDAt({x, y}));
    }
    return gids;
}

// The tiles that have a sprite, as (x, y).
std::set<std::pair<int, int>> spritesOf(const TileLayer& layer) {
    std::set<std::pair<int, int>> tiles;
    for (int y = 0; y < layer.getLayerSize().height; ++y) {
        for (int x = 0; x < layer.getLayerSize().width; ++x) {
            if (layer.getTileAt({x, y})) tiles.emplace(x, y);
        }
    }
    return tiles;
}

class TileMaps : public engine::test::OffscreenGl {
protected:
    void SetUp() override {
        OffscreenGl::SetUp();
        writeSheet(folder / "sheet.png");
    }

    Ref<TileMap> read(const std::string& xml) { return TileMap::createWithXml(xml, folder.path()); }

    ::test::TemporaryFolder folder;
};

TEST_F(TileMaps, ReadsEveryEncodingOfTheNumbersAlike) {
    // 3 x 2 tiles with flip bits on one, and a number beyond 255 to catch byte order.
    const std::vector<std::uint32_t> gids = {1, 0, 4, tiledata::kFlippedHorizontally | 2, 3, 0x00010203};
    const std::vector<std::pair<std::string, std::string>> forms = {
        {"csv", csvData(gids)},
        {"base64", "<data encoding=\"base64\">\n   " + tiledata::encodeBase64(littleEndian(gids)) + "\n  </data>"},
        {"zlib", "<data encoding=\"base64\" compression=\"zlib\">" +
                     tiledata::encodeBase64(tiledata::compressZlib(gids)) + "</data>"},
        {"gzip", "<data encoding=\"base64\" compression=\"gzip\">" + tiledata::encodeBase64(gzipOf(gids)) + "</data>"},
    };
    for (const auto& [form, data] : forms) {
        SCOPED_TRACE(form);
        const Ref<TileMap> map = read(mapXml("orthogonal", 3, 2, {{"ground", data}}));
        ASSERT_NE(map, nullptr);
        const TileLayer* layer = map->getLayer("ground");
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->getLayerSize(), Size(3, 2));
        EXPECT_THAT(numbersOf(*layer), testing::ElementsAre(1, 0, 4, 2, 3, 0x00010203));
        // The small map lies in the first fill: the flipped tile is drawn mirrored, the unknown number not at all.
        ASSERT_NE(layer->getTileAt({0, 1}), nullptr);
        EXPECT_TRUE(layer->getTileAt({0, 1})->isFlippedX());
        EXPECT_EQ(layer->getTileAt({2, 1}), nullptr);
    }
}

TEST_F(TileMaps, ReadsTheMapAndItsSheet) {
    std::string xml = mapXml("isometric", 4, 4,
                             {{"ground", csvData(std::vector<std::uint32_t>(16, 2))},
                              {"range", csvData(std::vector<std::uint32_t>(16, 0))}});
    xml.replace(xml.find("<layer name=\"range\""), 6, "<layer visible=\"0\" opacity=\"0.5\"");
    const Ref<TileMap> map = read(xml);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->getOrientation(), TileOrientation::isometric);
    EXPECT_EQ(map->getMapSize(), Size(4, 4));
    EXPECT_EQ(map->getTileSize(), Size(64, 32));
    EXPECT_EQ(map->getContentSize(), Size(4 * 64, 4 * 32));
    ASSERT_EQ(map->getTileSets().size(), 1u);
    const TileSet& set = map->getTileSets()[0];
    EXPECT_EQ(set.rectOf(1), Rect(1, 1, 64, 32));
    EXPECT_EQ(set.rectOf(3), Rect(1 + 2 * 66, 1, 64, 32));
    ASSERT_NE(set.texture, nullptr);
    EXPECT_EQ(map->getLayer("range")->getFirstGid(), 1u);
    EXPECT_EQ(map->getLayer("nothing"), nullptr);
    EXPECT_TRUE(map->getLayer("ground")->isVisible());
    EXPECT_EQ(map->getLayer("ground")->getOpacity(), 255);
    EXPECT_FALSE(map->getLayer("range")->isVisible());
    EXPECT_EQ(map->getLayer("range")->getOpacity(), 127);
    // The layers in the file's order, under anything the game adds to the map.
    ASSERT_EQ(map->getChildrenCount(), 2u);
    EXPECT_EQ(map->getChildren()[0], map->getLayer("ground"));
    EXPECT_LT(map->getLayer("range")->getLocalZOrder(), -10000);
    // Drawn from the sheet's part of the tile's number.
    TileLayer* ground = map->getLayer("ground");
    ground->addTile({}, {256, 128}, 3, 3);
    const Sprite* sprite = ground->getTileAt({1, 1});
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getSpriteFrame()->getRect(), Rect(67, 1, 64, 32));
    EXPECT_EQ(sprite->getPosition(), ground->getPositionAt({1, 1}));
}

TEST_F(TileMaps, RefusesABrokenMapWithOneWarningThatSaysWhy) {
    const std::string good = csvData({1, 2, 3, 4});
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"not XML", "<map"},
        {"no <map>", "<other/>"},
        {"staggered", mapXml("staggered", 2, 2, {{"ground", good}})},
        {"fewer tiles", mapXml("orthogonal", 2, 2, {{"ground", csvData({1, 2, 3})}})},
        {"more tiles", mapXml("orthogonal", 2, 2, {{"ground", csvData({1, 2, 3, 4, 5})}})},
        {"other number", mapXml("orthogonal", 2, 2, {{"ground", csvData({1, 2}) + ",x,y"}})},
        {"damaged",
         mapXml("orthogonal", 2, 2, {{"ground", "<data encoding=\"base64\" compression=\"zlib\">AAAA</data>"}})},
        {"cut short", mapXml("orthogonal", 2, 2, {{"ground", "<data encoding=\"base64\">AAAA</data>"}})},
        {"too large", mapXml("orthogonal", 5000, 5000, {{"ground", good}})},
        {"not supported", mapXml("orthogonal", 2, 2, {{"ground", "<data><tile gid=\"1\"/></data>"}})},
        {"lies in a file",
         "<map orientation=\"orthogonal\" width=\"2\" height=\"2\" tilewidth=\"8\" "
         "tileheight=\"8\"><tileset firstgid=\"1\" source=\"a.tsx\"/></map>"},
    };
    for (const auto& [reason, xml] : cases) {
        SCOPED_TRACE(reason);
        const engine::test::WarningLog warnings;
        EXPECT_EQ(read(xml), nullptr);
        ASSERT_EQ(warnings.lines.size(), 1u);
        EXPECT_THAT(warnings.lines[0], testing::HasSubstr("cannot read the tile map"));
    }
    const engine::test::WarningLog warnings;
    EXPECT_EQ(TileMap::create(folder / "missing.tmx"), nullptr);
    EXPECT_THAT(warnings.lines, testing::ElementsAre(testing::HasSubstr("missing.tmx: not found")));
}

TEST_F(TileMaps, FindsTheTileUnderAPoint) {
    const Ref<TileMap> iso = read(mapXml("isometric", 4, 4, {{"ground", csvData(std::vector<std::uint32_t>(16, 1))}}));
    const Ref<TileMap> flat =
        read(mapXml("orthogonal", 4, 3, {{"ground", csvData(std::vector<std::uint32_t>(12, 1))}}));
    ASSERT_TRUE(iso && flat);
    struct Case {
        const TileMap* map;
        Vec2 point;
        Vec2 tile;
        Vec2 unclamped;
    };
    const Case cases[] = {
        // Isometric, 4 x 4 tiles of 64 x 32: tile (0, 0) is the top diamond, its centre at (128, 112).
        {iso, {128, 112}, {0, 0}, {0, 0}},
        {iso, {255, 64}, {3, 0}, {3, 0}},   // the right corner
        {iso, {1, 64}, {0, 3}, {0, 3}},     // the left corner
        {iso, {128, 1}, {3, 3}, {3, 3}},    // the bottom corner
        {iso, {-10, 64}, {0, 3}, {-1, 4}},  // left of the map
        {iso, {1000, 1000}, {0, 0}, {-14, -41}},
        // Orthogonal, 4 x 3 tiles of 64 x 32: row 0 at the top.
        {flat, {10, 5}, {0, 2}, {0, 2}},
        {flat, {70, 90}, {1, 0}, {1, 0}},
        {flat, {127, 64}, {1, 0}, {1, 0}},  // a box's lower edge belongs to it
        {flat, {-5, -5}, {0, 2}, {-1, 3}},
        {flat, {1000, 1000}, {3, 0}, {15, -29}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(testing::Message() << each.point.x << ", " << each.point.y);
        const TileLayer* layer = each.map->getLayer("ground");
        EXPECT_EQ(layer->getTilePositionAt(each.point), each.tile);
        EXPECT_EQ(layer->getUnclampedTilePositionAt(each.point), each.unclamped);
    }
}

// On the world's size every tile's box maps back to the tile, though its points reach 307,200.
TEST_F(TileMaps, KnowsEveryTileOfAWorldSizedMapFromItsBox) {
    constexpr int kSide = 1200;
    const std::string data = "<data encoding=\"base64\" compression=\"zlib\">" +
                             tiledata::encodeBase64(tiledata::compressZlib(std::vector<std::uint32_t>(kSide * kSide))) +
                             "</data>";
    std::string xml = mapXml("isometric", kSide, kSide, {{"ground", data}});
    const std::string small = "tilewidth=\"64\" tileheight=\"32\">";
    xml.replace(xml.find(small), small.size(), "tilewidth=\"256\" tileheight=\"128\">");
    const Ref<TileMap> map = read(xml);
    ASSERT_NE(map, nullptr);
    const TileLayer* layer = map->getLayer("ground");
    EXPECT_EQ(layer->getPositionAt({0, 0}), Vec2(256 / 2 * (kSide - 1), kSide * 128 - 128));
    EXPECT_EQ(layer->getPositionAt({kSide - 1, 0}), Vec2(256 * (kSide - 1), kSide * 64 - 128 / 2));
    int wrong = 0;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const Vec2 corner = layer->getPositionAt({x, y});
            // Just inside the diamond's left, right, top and bottom corners.
            for (const Vec2 inside : {Vec2(1, 64), Vec2(255, 64), Vec2(128, 127), Vec2(128, 1)}) {
                if (layer->getTilePositionAt(corner + inside) != Vec2(x, y)) ++wrong;
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

// A map larger than its first fill, with a few empty tiles, to watch the window of sprites move over.
class TileWindow : public TileMaps {
protected:
    static constexpr int kSide = 80;
    static constexpr int kColumns = 6;
    static constexpr Size kView{256, 128};  // 4 rows: the window starts 4 + 5 tiles before the corner's tile

    void SetUp() override {
        TileMaps::SetUp();
        std::vector<std::uint32_t> gids(kSide * kSide);
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) gids[x + y * kSide] = (x * 7 + y * 3) % 5 == 0 ? 0 : 1 + (x + y) % 4;
        }
        map = read(mapXml("isometric", kSide, kSide, {{"ground", csvData(gids)}}));
        ASSERT_NE(map, nullptr);
        layer = map->getLayer("ground");
        layer->setOnTileRemoved([this](TileLayer& from, Vec2 tile, bool leftWindow) {
            EXPECT_EQ(&from, layer);
            EXPECT_TRUE(leftWindow);
            EXPECT_TRUE(removed.emplace(tile.x, tile.y).second) << "reported twice";
        });
    }

    // Moves the view's corner into the middle of a tile.
    void cornerAt(Vec2 tile, int columns = kColumns) {
        removed.clear();
        layer->addTile(layer->getPositionAt(tile) + Vec2(32, 16), kView, columns, columns);
    }

    // The non-empty tiles of the window from (x0, y0), inside the map.
    std::set<std::pair<int, int>> expected(int x0, int y0, int columns = kColumns) const {
        std::set<std::pair<int, int>> tiles;
        for (int y = y0; y <= y0 + columns && y < kSide; ++y) {
            for (int x = x0; x <= x0 + columns && x < kSide; ++x) {
                if (layer->getTileGIDAt({x, y}) != 0) tiles.emplace(x, y);
            }
        }
        return tiles;
    }

    void expectSprites(const std::set<std::pair<int, int>>& tiles) const { EXPECT_EQ(spritesOf(*layer), tiles); }

    Ref<TileMap> map;
    TileLayer* layer = nullptr;
    std::set<std::pair<int, int>> removed;
};

TEST_F(TileWindow, BuildsTheTilesThatEnterAndDropsThoseThatLeave) {
    cornerAt({20, 30});
    EXPECT_EQ(layer->getWindowRect(), Rect(11, 21, kColumns, kColumns));
    expectSprites(expected(11, 21));
    const auto first = spritesOf(*layer);

    cornerAt({21, 30});
    expectSprites(expected(12, 21));
    std::set<std::pair<int, int>> left;
    for (int y = 21; y <= 27; ++y) left.emplace(11, y);
    EXPECT_EQ(removed, left) << "every tile that leaves is reported, empty ones too";

    // Within the same tile nothing happens at all.
    removed.clear();
    layer->addTile(layer->getPositionAt({21, 30}) + Vec2(20, 10), kView, kColumns, kColumns);
    EXPECT_TRUE(removed.empty());

    // Back again: the dropped tiles come back from their kept numbers.
    cornerAt({20, 30});
    expectSprites(first);
}

TEST_F(TileWindow, TheFirstFillIsTheFirstWindow) {
    // The fill round the layer's origin (the map's left corner, tile (40, 79)) has sprites before any scroll.
    const auto filled = spritesOf(*layer);
    ASSERT_FALSE(filled.empty());
    EXPECT_TRUE(filled.contains({40, 79}) || layer->getTileGIDAt({40, 79}) == 0);

    // A window over the filled tiles builds none of them twice, and drops the filled ones outside it.
    cornerAt({44, 79}, 10);
    const Rect window = layer->getWindowRect();
    EXPECT_EQ(window, Rect(35, 70, 10, 10));
    expectSprites(expected(35, 70, 10));
    for (const auto& tile : filled) {
        const bool inside = tile.first >= 35 && tile.first <= 45 && tile.second >= 70;
        EXPECT_EQ(removed.contains(tile), !inside) << tile.first << ", " << tile.second;
    }
}

TEST_F(TileWindow, StaysInsideTheMapAtItsEdges) {
    cornerAt({3, 2});  // the window would start before the first row and column
    EXPECT_EQ(layer->getWindowRect(), Rect(0, 0, kColumns, kColumns));
    expectSprites(expected(0, 0));

    cornerAt({kSide - 1, kSide - 1}, 12);  // and reach past the last
    EXPECT_EQ(layer->getWindowRect(), Rect(kSide - 10, kSide - 10, 12, 12));
    expectSprites(expected(kSide - 10, kSide - 10, 12));
    EXPECT_TRUE(layer->getTileAt({kSide - 1, kSide - 1}) || layer->getTileGIDAt({kSide - 1, kSide - 1}) == 0);
}

TEST_F(TileWindow, KeepsNumbersAndSpritesApartAsAsked) {
    cornerAt({20, 30});
    const Vec2 shown(14, 25);  // in the window, with a number
    const Vec2 empty(15, 25);  // in the window, 0: (15 * 7 + 25 * 3) % 5 == 0
    const Vec2 away(60, 10);   // outside the window
    ASSERT_NE(layer->getTileGIDAt(shown), 0u);
    ASSERT_EQ(layer->getTileGIDAt(empty), 0u);

    // Zeroing a number leaves the sprite; it does not come back once the tile has left.
    layer->removeGid(shown);
    EXPECT_EQ(layer->getTileGIDAt(shown), 0u);
    EXPECT_NE(layer->getTileAt(shown), nullptr);
    // Dropping a sprite keeps the number; nothing happens for an empty tile.
    const Vec2 kept(16, 25);
    const std::uint32_t number = layer->getTileGIDAt(kept);
    ASSERT_NE(number, 0u);
    layer->removeTileNoDeleteGID(kept);
    layer->removeTileNoDeleteGID(empty);
    EXPECT_EQ(layer->getTileAt(kept), nullptr);
    EXPECT_EQ(layer->getTileGIDAt(kept), number);

    // A number set in the window shows at once, one set outside waits for the window.
    layer->setTileGID(3, empty);
    ASSERT_NE(layer->getTileAt(empty), nullptr);
    EXPECT_EQ(layer->getTileAt(empty)->getSpriteFrame()->getRect(), map->getTileSets()[0].rectOf(3));
    layer->setTileGID(4, away);
    EXPECT_EQ(layer->getTileAt(away), nullptr);
    layer->setTileGID(0, empty);
    EXPECT_EQ(layer->getTileAt(empty), nullptr);

    cornerAt({69, 16});
    ASSERT_NE(layer->getTileAt(away), nullptr);
    EXPECT_EQ(layer->getTileAt(away)->getSpriteFrame()->getRect(), map->getTileSets()[0].rectOf(4));
    cornerAt({20, 30});
    EXPECT_EQ(layer->getTileAt(shown), nullptr);
    EXPECT_NE(layer->getTileAt(kept), nullptr);
    EXPECT_EQ(layer->getTileAt(empty), nullptr);
}

TEST_F(TileWindow, DrawsTheSpritesOfTheWindowAsItChanges) {
    // The lower-left corners of what the layer draws, and of the sprites it holds, in whole points.
    const auto drawn = [this] {
        std::multiset<std::pair<int, int>> corners;
        renderer->setBatchObserver([&corners](std::span<const Vertex> vertices) {
            for (std::size_t quad = 0; quad + 4 <= vertices.size(); quad += 4) {
                const Vec2 corner = vertices[quad].position;
                corners.emplace(static_cast<int>(std::lround(corner.x)), static_cast<int>(std::lround(corner.y)));
            }
        });
        // A frame over the whole map, so that every sprite of the window reaches it.
        renderer->beginFrame(layer->getContentSize(), kView);
        layer->visit(*renderer, {});
        renderer->endFrame();
        renderer->setBatchObserver({});
        return corners;
    };
    const auto held = [this] {
        std::multiset<std::pair<int, int>> corners;
        for (const auto& [x, y] : spritesOf(*layer)) {
            const Sprite& sprite = *layer->getTileAt({x, y});
            const Transform toWorld = layer->getNodeToParentTransform() * sprite.getNodeToParentTransform();
            const Vec2 corner = toWorld.apply({});
            corners.emplace(static_cast<int>(std::lround(corner.x)), static_cast<int>(std::lround(corner.y)));
        }
        return corners;
    };
    const Vec2 empty(15, 25);  // in the window from (20, 30), with no number
    const Vec2 shown(16, 25);
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"the first window", [this] { cornerAt({20, 30}); }},
        {"a column comes and one goes", [this] { cornerAt({21, 30}); }},
        {"a sprite dropped", [&] { layer->removeTileNoDeleteGID(shown); }},
        {"a sprite built", [&] { layer->setTileGID(2, empty); }},
        {"a far window", [this] { cornerAt({60, 60}); }},
        {"back again", [this] { cornerAt({20, 30}); }},
    };
    for (const auto& [what, step] : steps) {
        SCOPED_TRACE(what);
        step();
        const auto expected = held();
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(drawn(), expected);
    }
}

TEST_F(TileWindow, DrawsOnlyTheTilesOfTheWindowThatReachTheFrame) {
    // The view's lower-left corner at a tile's, the layer moved as the map's scroll moves it.
    const auto stateAt = [this](Vec2 tile) { return DrawState{Transform::translation(-layer->getPositionAt(tile))}; };
    const auto corner = [](Vec2 point) {
        return std::pair<int, int>(static_cast<int>(std::lround(point.x)), static_cast<int>(std::lround(point.y)));
    };
    const auto drawn = [&](Vec2 tile) {
        std::multiset<std::pair<int, int>> corners;
        renderer->setBatchObserver([&](std::span<const Vertex> vertices) {
            for (std::size_t quad = 0; quad + 4 <= vertices.size(); quad += 4) {
                corners.insert(corner(vertices[quad].position));
            }
        });
        renderer->beginFrame(kView, kView);
        layer->visit(*renderer, stateAt(tile));
        renderer->endFrame();
        renderer->setBatchObserver({});
        return corners;
    };
    // The window's sprites whose box meets the frame, and all of them.
    const auto held = [&](Vec2 tile, bool all) {
        std::multiset<std::pair<int, int>> corners;
        const Transform layerToWorld = stateAt(tile).toWorld * layer->getNodeToParentTransform();
        for (const auto& [x, y] : spritesOf(*layer)) {
            const Sprite& sprite = *layer->getTileAt({x, y});
            const Transform toWorld = layerToWorld * sprite.getNodeToParentTransform();
            if (all || toWorld.bounds({{}, sprite.getContentSize()}).intersectsRect({{}, kView})) {
                corners.insert(corner(toWorld.apply({})));
            }
        }
        return corners;
    };

    cornerAt({40, 40}, 20);
    const auto first = drawn({40, 40});
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, held({40, 40}, false));
    EXPECT_LT(first.size(), held({40, 40}, true).size()) << "the window reaches beyond the frame";

    // A step of the scroll: the tiles that come into the frame are drawn, those that leave it are not.
    cornerAt({41, 40}, 20);
    const auto next = drawn({41, 40});
    EXPECT_EQ(next, held({41, 40}, false));
    EXPECT_NE(next, first);

    // A tile's sprite with a child of its own is drawn wherever it lies: the child may reach the frame.
    const Vec2 far(34, 50);
    Sprite* outside = layer->getTileAt(far);
    ASSERT_NE(outside, nullptr);
    const Transform farToWorld = stateAt({41, 40}).toWorld * outside->getNodeToParentTransform();
    ASSERT_FALSE(farToWorld.bounds({{}, outside->getContentSize()}).intersectsRect({{}, kView}));
    outside->addChild(Node::create());
    auto withChild = held({41, 40}, false);
    withChild.insert(corner(farToWorld.apply({})));
    EXPECT_EQ(drawn({41, 40}), withChild);
}

TEST_F(TileWindow, TheMapMovesTheWindowOfEveryLayer) {
    // The scroll container's position over its zoom: minus the map point at the view's lower-left corner.
    const Vec2 corner = layer->getPositionAt({20, 30}) + Vec2(32, 16);
    map->updateVisibleMap(-corner, kView, kColumns, kColumns);
    EXPECT_EQ(layer->getWindowRect(), Rect(11, 21, kColumns, kColumns));

    // A layer taken out of the map is no longer the map's to move.
    const Ref<TileLayer> taken(layer);
    layer->removeFromParent(false);
    map->updateVisibleMap(-(layer->getPositionAt({40, 50}) + Vec2(32, 16)), kView, kColumns, kColumns);
    EXPECT_EQ(layer->getWindowRect(), Rect(11, 21, kColumns, kColumns));
}

// The world's map as the program finds it: by its name, in the res/ folder beside it.
class WorldMapFile : public engine::test::OffscreenGl {
protected:
    void SetUp() override {
        OffscreenGl::SetUp();
        m_searchPaths = FileUtils::shared().getSearchPaths();
        FileUtils::shared().setSearchPaths({"res"});
    }
    void TearDown() override {
        FileUtils::shared().setSearchPaths(m_searchPaths);
        OffscreenGl::TearDown();
    }

    static constexpr const char* kName = "WorldMap1.tmx";
    static std::string path() { return FileUtils::shared().fullPathForFilename(kName); }

private:
    std::vector<std::string> m_searchPaths;
};

TEST_F(WorldMapFile, LoadsWithItsSizesLayersAndSheets) {
    const engine::test::WarningLog warnings;
#ifdef VAXEL_COUNTS_HEAP
    // The sheets first: the software GL of the tests keeps their pixels on the heap, a device's GL does not.
    const std::string folder = std::filesystem::path(path()).parent_path().string() + "/";
    ASSERT_TRUE(TextureCache::shared().addImage(folder + "worldmap/ground.png"));
    ASSERT_TRUE(TextureCache::shared().addImage(folder + "worldmap/range.png"));
    const std::size_t before = __sanitizer_get_current_allocated_bytes();
#endif
    const Ref<TileMap> map = TileMap::create(kName);
    ASSERT_NE(map, nullptr);
#ifdef VAXEL_COUNTS_HEAP
    // Both layers' numbers, the first window's sprites and the sheets' records.
    EXPECT_LT(__sanitizer_get_current_allocated_bytes() - before, 16u << 20);
#endif
    EXPECT_TRUE(warnings.lines.empty());
    EXPECT_EQ(map->getOrientation(), TileOrientation::isometric);
    EXPECT_EQ(map->getMapSize(), Size(1200, 1200));
    EXPECT_EQ(map->getTileSize(), Size(256, 128));
    ASSERT_EQ(map->getTileSets().size(), 2u);
    const TileSet& ground = map->getTileSets()[0];
    const TileSet& range = map->getTileSets()[1];
    EXPECT_EQ(ground.name, "ground");
    EXPECT_EQ(range.name, "range");
    EXPECT_EQ(range.count, 32);
    EXPECT_EQ(range.firstGid, ground.firstGid + static_cast<std::uint32_t>(ground.count));
    ASSERT_TRUE(ground.texture && range.texture);

    const TileLayer* groundLayer = map->getLayer("ground");
    const TileLayer* rangeLayer = map->getLayer("range");
    ASSERT_TRUE(groundLayer && rangeLayer);
    EXPECT_EQ(groundLayer->getLayerSize(), Size(1200, 1200));
    EXPECT_EQ(rangeLayer->getFirstGid(), range.firstGid);
    std::map<std::uint32_t, int> kinds;
    int outlined = 0;
    for (int y = 0; y < 1200; ++y) {
        for (int x = 0; x < 1200; ++x) {
            ++kinds[groundLayer->getTileGIDAt({x, y})];
            if (rangeLayer->getTileGIDAt({x, y}) != 0) ++outlined;
        }
    }
    EXPECT_EQ(outlined, 0);
    // Every terrain tile is used, the plain one most, and no tile is empty or from another sheet.
    ASSERT_EQ(kinds.size(), static_cast<std::size_t>(ground.count));
    EXPECT_EQ(kinds.begin()->first, ground.firstGid);
    EXPECT_EQ(kinds.rbegin()->first, ground.firstGid + ground.count - 1);
    for (const auto& [gid, count] : kinds) EXPECT_GE(kinds[ground.firstGid], count);
}

TEST_F(WorldMapFile, DrawsTerrainAndOutlinesWhereTheTilesAre) {
    const Ref<TileMap> map = TileMap::create(kName);
    ASSERT_NE(map, nullptr);
    TileLayer* ground = map->getLayer("ground");
    TileLayer* range = map->getLayer("range");
    // A 3 x 3 territory from (600, 600): its top corner, edges and sides, as the territory outlines write them.
    const std::uint32_t first = range->getFirstGid();
    range->setTileGID(first + 6, {600, 600});
    range->setTileGID(first + 3, {601, 600});
    range->setTileGID(first + 5, {602, 600});
    range->setTileGID(first + 2, {600, 601});
    range->setTileGID(first + 1, {602, 601});
    range->setTileGID(first + 4, {600, 602});
    range->setTileGID(first + 0, {601, 602});
    range->setTileGID(first + 7, {602, 602});
    const Size view(1024, 512);
    const Vec2 centre = ground->getPositionAt({601, 601}) + Vec2(128, 64);
    const Vec2 corner = centre - view.center();
    map->updateVisibleMap(-corner, view, 30, 30);
    ASSERT_NE(range->getTileAt({601, 601 - 1}), nullptr);
    map->setPosition(-corner);

    const auto render = [&] {
        Ref<RenderTarget> target = RenderTarget::create(1024, 512);
        renderer->beginFrame(view, view);
        renderer->beginTarget(*target, colors::kBlack);
        map->visit(*renderer, {});
        renderer->endTarget();
        renderer->endFrame();
        return target->readPixels();
    };
    // The outline runs just inside the territory's top corner, two tiles up: tile (600, 600)'s top is 64 rows down.
    const auto outlinePixels = [](const Image& image) {
        int outline = 0;
        for (int row = 64; row < 80; ++row) {
            const Color seen = image.at(512, row);
            if (seen.b > 200 && seen.r < 120) ++outline;
        }
        return outline;
    };
    const Image image = render();
    // The middle of the view shows the middle of tile (601, 601)'s picture in the sheet.
    const auto sheet =
        Image::load((std::filesystem::path(path()).parent_path() / map->getTileSets()[0].image).string());
    ASSERT_TRUE(sheet);
    const Rect part = map->getTileSets()[0].rectOf(ground->getTileGIDAt({601, 601}));
    const Color middle = sheet->at(static_cast<int>(part.center().x), static_cast<int>(part.center().y));
    const Color seen = image.at(512, 256);
    const auto near = [](int a, int b) { return std::abs(a - b) <= 6; };
    EXPECT_TRUE(near(seen.r, middle.r) && near(seen.g, middle.g) && near(seen.b, middle.b));
    EXPECT_GT(outlinePixels(image), 0);
    // A hidden layer draws none of its tiles.
    range->setVisible(false);
    EXPECT_EQ(outlinePixels(render()), 0);
}

}  // namespace
