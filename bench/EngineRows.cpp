#include "EngineRows.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <random>
#include <string>

#include "HeapCount.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"
#include "engine/tilemap/TileData.h"
#include "engine/tilemap/TileMap.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Widget.h"

namespace bench {
namespace {

using engine::Ref;
using engine::Size;
using engine::Vec2;

// As the world map draws at its least zoom: the view covers twice the screen and the window twice the tiles.
constexpr float kLeastZoom = 0.5f;
constexpr int kWindowTilesAtZoom1 = 23;
constexpr int kWindowTiles = static_cast<int>(kWindowTilesAtZoom1 / kLeastZoom);
constexpr int kScrolledTiles = 100;
constexpr int kSamples = 21;

// An isometric map of the world map's shape (tiles of 256 x 128, a terrain layer and an empty outline layer) on a
// sheet of four tiles. Its numbers are written in base64 without compression: at the best compression, zlib took
// most of ten seconds over the random terrain of the large map, and the rows time scrolling, not loading.
Ref<engine::TileMap> makeMap(const std::string& folder, int tiles) {
    std::mt19937 random(7);
    std::vector<std::uint32_t> ground(static_cast<std::size_t>(tiles) * tiles);
    for (std::uint32_t& gid : ground) gid = 1 + random() % 4;
    const std::vector<std::uint32_t> outline(ground.size(), 0);
    const auto layer = [&](const char* name, const std::vector<std::uint32_t>& gids) {
        std::vector<std::uint8_t> bytes;
        bytes.reserve(gids.size() * sizeof(std::uint32_t));
        for (const std::uint32_t gid : gids) {
            for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<std::uint8_t>(gid >> shift));
        }
        return " <layer name=\"" + std::string(name) + "\" width=\"" + std::to_string(tiles) + "\" height=\"" +
               std::to_string(tiles) + "\"><data encoding=\"base64\">" + engine::tiledata::encodeBase64(bytes) +
               "</data></layer>\n";
    };
    const std::string xml =
        "<?xml version=\"1.0\"?>\n<map orientation=\"isometric\" width=\"" + std::to_string(tiles) + "\" height=\"" +
        std::to_string(tiles) +
        "\" tilewidth=\"256\" tileheight=\"128\">\n"
        " <tileset firstgid=\"1\" name=\"ground\" tilewidth=\"256\" tileheight=\"128\" tilecount=\"4\" columns=\"4\">"
        "<image source=\"sheet.png\" width=\"1024\" height=\"128\"/></tileset>\n" +
        layer("ground", ground) + layer("range", outline) + "</map>\n";
    return engine::TileMap::createWithXml(xml, folder);
}

// Scrolling the map by kScrolledTiles tiles, one tile a step, from `start` along the tile's x and back again, so
// that the small map's window, which is as wide as the large one's, meets no edge of its map: at an edge the window
// narrows and builds fewer tiles a step, and the two sides would no longer do the same work. Nothing when the layers'
// window does not follow the whole way at its full width. The map must outlive the case.
std::optional<Case> scrollCase(engine::TileMap& map, Vec2 start) {
    const engine::TileLayer& ground = *map.getLayer("ground");
    const Size view = engine::Director::get().getVisibleSize() / kLeastZoom;
    const auto showTile = [&map, &ground, view](Vec2 tile) {
        const Vec2 corner = ground.getPositionAt(tile) - Vec2(view.width / 2, view.height / 2);
        map.updateVisibleMap(-corner, view, kWindowTiles, kWindowTiles);
    };
    constexpr int kOut = kScrolledTiles / 2;
    const auto along = [showTile, start](int from, int to) {
        const int way = to > from ? 1 : -1;
        for (int step = from + way; step != to + way; step += way) showTile(start + Vec2(static_cast<float>(step), 0));
    };
    Case scroll{[along] {
                    along(0, kOut);
                    along(kOut, 0);
                },
                [showTile, start] { showTile(start); }};
    scroll.reset();
    const engine::Rect first = ground.getWindowRect();
    along(0, kOut);
    const engine::Rect turned = ground.getWindowRect();
    along(kOut, 0);
    const engine::Rect back = ground.getWindowRect();
    const bool followed = turned.origin.x - first.origin.x == kOut && turned.size.width == first.size.width &&
                          back.origin.x == first.origin.x && back.size.width == first.size.width;
    if (!followed) return std::nullopt;
    return scroll;
}

Row ratioRow(std::string what, const Comparison& sides, double target) {
    char detail[128];
    std::snprintf(detail, sizeof detail, "(%.3f ms against %.3f ms)", sides.first * 1e3, sides.second * 1e3);
    return {std::move(what), sides.ratio, target, "x", detail};
}

// Rows of 40 points, each cell holding one widget, as a list screen's cells do.
class Rows : public engine::TableViewDataSource {
public:
    explicit Rows(std::ptrdiff_t count) : m_count(count) {}

    std::ptrdiff_t numberOfCellsInTableView(engine::TableView*) override { return m_count; }
    Size tableCellSizeForIndex(engine::TableView*, std::ptrdiff_t) override { return {kWidth, kHeight}; }
    Ref<engine::TableViewCell> tableCellAtIndex(engine::TableView* table, std::ptrdiff_t index) override {
        Ref<engine::TableViewCell> cell = table->dequeueCell();
        if (!cell) {
            cell = engine::TableViewCell::create();
            auto widget = engine::Widget::create();
            widget->setAnchorPoint({0, 0});
            widget->setContentSize({kWidth, kHeight});
            cell->addChild(widget);
        }
        cell->getChildren().front()->setTag(static_cast<int>(index));
        return cell;
    }

    static constexpr float kWidth = 600;
    static constexpr float kHeight = 40;

private:
    std::ptrdiff_t m_count;
};

// A table of `count` rows and its scrolling through 3000 points and back, five at a step, from its first row, five
// times over.
struct TableCase {
    explicit TableCase(std::ptrdiff_t count)
        : rows(count), table(engine::TableView::create(&rows, {Rows::kWidth, 400})) {
        table->setVerticalFillOrder(engine::TableView::FillOrder::topDown);
        table->reloadData();
    }

    // Whether the table shows the row it was scrolled to.
    bool follows() {
        const Vec2 first = table->firstCellOffset();
        table->setContentOffset(first + Vec2(0, kSteps * kStep));
        const std::vector<engine::TableViewCell*> shown = table->getVisibleCells();
        const std::ptrdiff_t top = shown.empty() ? engine::TableViewCell::kNoIndex : shown.front()->getIdx();
        table->setContentOffset(first);
        return top == static_cast<std::ptrdiff_t>(kSteps * kStep / Rows::kHeight);
    }

    Case scroll() {
        return {[this] {
                    const Vec2 first = table->firstCellOffset();
                    for (int round = 0; round < kRounds; ++round) {
                        for (int step = 1; step <= kSteps; ++step)
                            table->setContentOffset(first + Vec2(0, step * kStep));
                        for (int step = kSteps - 1; step >= 0; --step) {
                            table->setContentOffset(first + Vec2(0, step * kStep));
                        }
                    }
                },
                {}};
    }

    static constexpr int kSteps = 600;
    static constexpr float kStep = 5;
    static constexpr int kRounds = 5;

    Rows rows;
    Ref<engine::TableView> table;
};

}  // namespace

void measureTileMap(std::vector<Row>& rows) {
    const char* const kWhat = "scrolling the tile map by 100 tiles, 1200 x 1200 against 120 x 120";
    const std::filesystem::path folder = scratchFolder("vaxel-bench-map");
    engine::Image sheet{1024, 128, {}};
    sheet.pixels.assign(static_cast<std::size_t>(sheet.width * sheet.height * 4), 200);
    sheet.savePng((folder / "sheet.png").string());
    {
        const Ref<engine::TileMap> big = makeMap(folder.string() + "/", 1200);
        const Ref<engine::TileMap> small = makeMap(folder.string() + "/", 120);
        if (!big || !small) {
            rows.push_back({kWhat, 0, 1.2, "x", "the generated maps did not load", false});
        } else {
            // The same scroll on both: mid-map on the large one, and on the small one from where the window just
            // clears its edges there and back.
            const auto bigScroll = scrollCase(*big, {550, 600});
            const auto smallScroll = scrollCase(*small, {35, 60});
            if (!bigScroll || !smallScroll) {
                rows.push_back({kWhat, 0, 1.2, "x", "the window did not follow the scroll", false});
            } else {
                rows.push_back(ratioRow(kWhat, compareCasesInTurn(kSamples, *bigScroll, *smallScroll), 1.2));
            }
        }
    }
    std::filesystem::remove_all(folder);

    // The world map as the program loads it. A first load puts its sheets in the texture cache, so that the second
    // counts only what the map itself holds: its numbers, its first window's sprites and its records.
    const char* const kWorldMap = "WorldMap1.tmx";
    Ref<engine::TileMap> map = engine::TileMap::create(kWorldMap);
    map = nullptr;
    const std::size_t before = heapBytes();
    const std::size_t allocationsBefore = heapAllocations();
    map = engine::TileMap::create(kWorldMap);
    const std::size_t held = heapBytes() - before;
    const std::size_t madeAllocations = heapAllocations() - allocationsBefore;
    if (!map) {
        rows.push_back(
            {"heap held by the loaded 1200 x 1200 world map", 0, 16, " MB", "the world map did not load", false});
        return;
    }
    char detail[128];
    std::snprintf(detail, sizeof detail, "(%.0f x %.0f tiles, %zu allocations while loading)", map->getMapSize().width,
                  map->getMapSize().height, madeAllocations);
    rows.push_back(
        {"heap held by the loaded 1200 x 1200 world map", static_cast<double>(held) / (1 << 20), 16, " MB", detail});
}

void measureTableView(std::vector<Row>& rows) {
    const char* const kWhat = "scrolling a table view of 10,000 rows against one of 100";
    TableCase longTable(10000);
    TableCase shortTable(100);
    if (!longTable.follows() || !shortTable.follows()) {
        rows.push_back({kWhat, 0, 1.2, "x", "the table did not show the rows it was scrolled to", false});
        return;
    }
    rows.push_back(ratioRow(kWhat, compareCasesInTurn(kSamples, longTable.scroll(), shortTable.scroll()), 1.2));
}

}  // namespace bench
