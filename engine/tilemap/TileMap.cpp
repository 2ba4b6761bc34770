/*
 * Builds a tile map node from XML and keeps its layers' tiles in step with the view. Both create
 * functions set m_file and then run load, which reads the header, the tile sets and the layers in
 * that order, because each step uses what the earlier ones stored. A failure on the way goes
 * through fail, and the half-built map is dropped. Afterwards updateVisibleMap passes each view
 * change on to the layers, which build and drop their own sprites.
 */
#include "engine/tilemap/TileMap.h"

#include <pugixml.hpp>

#include <charconv>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/ResourcePath.h"
#include "engine/render/TextureCache.h"
#include "engine/tilemap/TileData.h"

namespace engine {
namespace {

// A layer's numbers are held whole: 64 MB at most, whatever a damaged or hostile file claims.
constexpr std::size_t kMostTiles = std::size_t{1} << 24;

// Tile layers are the floor: whatever else is added to the map draws over them, even at a negative z.
constexpr int kFirstLayerZ = -(1 << 20);

// The fallback serves a missing attribute; one that is present but holds no number reads as 0.
int readInt(const pugi::xml_node& node, const char* name, int fallback = 0) {
    const pugi::xml_attribute attribute = node.attribute(name);
    return attribute ? attribute.as_int(fallback) : fallback;
}

// "maps" and "ground.png" give "maps/ground.png"; a name that starts with '/' is kept as it is.
std::string pathBeside(const std::string& folder, const std::string& name) {
    if (folder.empty() || (!name.empty() && name.front() == '/')) return name;
    return folder.back() == '/' ? folder + name : folder + '/' + name;
}

}  // namespace

// Flip bits are masked off, but gid must belong to this set, or local falls outside the sheet.
// With firstGid 1, 8 columns, 32-pixel tiles, spacing 2 and margin 1, gid 11 is local 10: column
// 2, row 1, so the rectangle starts at (69, 35).
Rect TileSet::rectOf(std::uint32_t gid) const {
    const auto local = static_cast<int>((gid & tiledata::kGidMask) - firstGid);
    const int across = columns > 0 ? columns : 1;
    const int column = local % across;
    const int row = local / across;
    return {margin + column * (tileSize.width + spacing), margin + row * (tileSize.height + spacing), tileSize.width,
            tileSize.height};
}

Ref<TileMap> TileMap::create(const std::string& file) {
    const std::string path = resolveResource(file);
    if (path.empty()) {
        logWarning("cannot read the tile map ", file, ": not found");
        return nullptr;
    }
    const auto text = FileUtils::shared().getStringFromFile(path);
    if (!text) return nullptr;  // the file utilities have named it
    Ref<TileMap> map = make<TileMap>();
    // Set before load, since warnings name the map by it. The sheets are looked up beside the
    // resolved path, not beside the name given here.
    map->m_file = file;
    return map->load(*text, folderOf(path)) ? map : nullptr;
}

Ref<TileMap> TileMap::createWithXml(std::string_view xml, const std::string& folder) {
    Ref<TileMap> map = make<TileMap>();
    map->m_file = "(text)";
    return map->load(xml, folder) ? map : nullptr;
}

// Returns false so that a reader can warn and leave in one statement.
bool TileMap::fail(const std::string& reason) const {
    logWarning("cannot read the tile map ", m_file, ": ", reason);
    return false;
}

bool TileMap::load(std::string_view xml, const std::string& folder) {
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(xml.data(), xml.size());
    if (!parsed) return fail(std::string("not XML: ") + parsed.description());
    const pugi::xml_node root = document.child("map");
    if (!root) return fail("no <map> element");

    const std::string orientation = root.attribute("orientation").as_string("orthogonal");
    if (orientation == "orthogonal") {
        m_orientation = TileOrientation::orthogonal;
    } else if (orientation == "isometric") {
        m_orientation = TileOrientation::isometric;
    } else {
        return fail("the orientation " + orientation + " is not supported");
    }
    if (root.attribute("infinite").as_int() != 0) return fail("infinite maps are not supported");
    const int width = readInt(root, "width");
    const int height = readInt(root, "height");
    const int tileWidth = readInt(root, "tilewidth");
    const int tileHeight = readInt(root, "tileheight");
    // Later code divides by the tile size, so zero must not get past this point.
    if (width <= 0 || height <= 0 || tileWidth <= 0 || tileHeight <= 0) return fail("no size or tile size");
    m_mapSize = {width, height};
    m_tileSize = {tileWidth, tileHeight};
    // An isometric map spans half a tile per column and per row, both ways: 10 by 6 tiles of 64 by
    // 32 give 512 by 256.
    setContentSize(m_orientation == TileOrientation::isometric
                       ? Size((width + height) * tileWidth / 2.0, (width + height) * tileHeight / 2.0)
                       : Size(width * tileWidth, height * tileHeight));

    for (const pugi::xml_node& node : root.children("tileset")) {
        if (!readTileSet(node, folder)) return false;
    }

    // All layers are read before the first is added, so a damaged one fails the load before any
    // becomes a child.
    std::vector<Ref<TileLayer>> layers;
    for (const pugi::xml_node& node : root.children("layer")) {
        Ref<TileLayer> layer = make<TileLayer>();
        if (!readLayer(node, *layer)) return false;
        layers.push_back(layer);
    }
    // Rising z keeps the file's order: a later layer draws over an earlier one.
    int z = kFirstLayerZ;
    for (const Ref<TileLayer>& layer : layers) {
        addChild(layer.get(), z++, layer->getLayerName());
        m_layers.emplace_back(layer);
        // Needs the numbers, sizes and sheets that readLayer stored, and builds the first window
        // of sprites.
        layer->setupTiles();
    }
    return true;
}

bool TileMap::readTileSet(const pugi::xml_node& node, const std::string& folder) {
    TileSet set;
    set.name = node.attribute("name").as_string();
    if (node.attribute("source"))
        return fail("the tile set " + std::string(node.attribute("source").as_string()) +
                    " lies in a file of its own, which is not supported");
    set.firstGid = node.attribute("firstgid").as_uint(1);
    set.tileSize = {readInt(node, "tilewidth"), readInt(node, "tileheight")};
    set.spacing = readInt(node, "spacing");
    set.margin = readInt(node, "margin");
    const pugi::xml_node image = node.child("image");
    if (!image) return fail("the tile set " + set.name + " has no sheet");
    // Number 0 stands for an empty cell, so no set may start there. The size check also has to
    // come before fitting, which divides by the tile size plus spacing.
    if (set.firstGid == 0 || set.tileSize.width <= 0 || set.tileSize.height <= 0) {
        return fail("the tile set " + set.name + " has no first number or tile size");
    }
    set.image = image.attribute("source").as_string();
    const int imageWidth = readInt(image, "width");
    const int imageHeight = readInt(image, "height");
    // n tiles take n * tile + (n - 1) * spacing + 2 * margin pixels; this solves for n and rounds
    // down. For 272 pixels, 32-pixel tiles, spacing 2 and margin 1 it gives 272 / 34 = 8.
    const auto fitting = [&](int length, float tile) {
        return std::max(0, static_cast<int>((length - 2 * set.margin + set.spacing) / (tile + set.spacing)));
    };
    // The file's own columns and tilecount win; the picture's size is used only where they are
    // absent.
    set.columns = readInt(node, "columns", fitting(imageWidth, set.tileSize.width));
    set.count = readInt(node, "tilecount", set.columns * fitting(imageHeight, set.tileSize.height));
    if (set.columns <= 0 || set.count <= 0) return fail("the tile set " + set.name + " holds no tiles");
    // A missing sheet is warned about by the cache; its tiles then keep their numbers and draw nothing.
    set.texture = TextureCache::shared().addImage(pathBeside(folder, set.image), "the tile map " + m_file);
    m_tileSets.push_back(std::move(set));
    return true;
}

// Fills a layer that is not in the map yet. It relies on the map's size, orientation and tile sets
// being complete, as they are handed to the layer here.
bool TileMap::readLayer(const pugi::xml_node& node, TileLayer& layer) {
    layer.m_layerName = node.attribute("name").as_string();
    layer.m_width = readInt(node, "width", static_cast<int>(m_mapSize.width));
    layer.m_height = readInt(node, "height", static_cast<int>(m_mapSize.height));
    if (layer.m_width <= 0 || layer.m_height <= 0) return fail("the layer " + layer.m_layerName + " has no size");
    layer.m_layerSize = {layer.m_width, layer.m_height};
    layer.m_mapTileSize = m_tileSize;
    layer.m_orientation = m_orientation;
    layer.m_tileSets = m_tileSets;
    layer.setContentSize(getContentSize());
    layer.setVisible(node.attribute("visible").as_int(1) != 0);
    // Clamped first, because a value outside 0 to 255 would not fit the byte. The fraction is cut:
    // 0.5 becomes 127.
    layer.setOpacity(static_cast<std::uint8_t>(std::clamp(node.attribute("opacity").as_double(1), 0.0, 1.0) * 255));
    layer.setCascadeOpacityEnabled(true);

    const pugi::xml_node data = node.child("data");
    const std::string encoding = data.attribute("encoding").as_string();
    const std::string compression = data.attribute("compression").as_string();
    // Multiplied as size_t, since two large int sizes could overflow.
    const std::size_t count = static_cast<std::size_t>(layer.m_width) * static_cast<std::size_t>(layer.m_height);
    std::string problem;
    bool read = false;
    // Comes first, so an oversized layer is refused before memory is reserved for its numbers.
    // 4096 by 4096 is just allowed.
    if (count > kMostTiles) {
        problem = "more than " + std::to_string(kMostTiles) + " tiles";
    } else if (!data) {
        problem = "no data";
    } else if (encoding == "csv" && compression.empty()) {
        read = tiledata::readCsv(data.text().get(), count, layer.m_gids, problem);
    } else if (encoding == "base64") {
        read = tiledata::readBase64(data.text().get(), compression, count, layer.m_gids, problem);
    } else {
        problem = "the encoding '" + encoding + "' is not supported (csv or base64)";
    }
    if (!read) return fail("the layer " + layer.m_layerName + ": " + problem);

    // A layer takes the sheet of its first tile, and an empty one (outlines drawn later) the sheet of its own name.
    // Tile 0 is no tile, and no sheet holds it: it is passed over without a look through the sheets, since an empty
    // layer of the world map holds over a million of them.
    for (const std::uint32_t raw : layer.m_gids) {
        if ((raw & tiledata::kGidMask) == 0) continue;
        // A number that no sheet holds is passed over too, and the search goes on to the next
        // tile.
        if (const TileSet* set = layer.tileSetOf(raw & tiledata::kGidMask)) {
            layer.m_firstGid = set->firstGid;
            break;
        }
    }
    // 0 means still undecided, so the first set with a matching name wins and a sheet found from a
    // tile is kept.
    for (const TileSet& set : m_tileSets) {
        if (layer.m_firstGid == 0 && set.name == layer.m_layerName) layer.m_firstGid = set.firstGid;
    }
    // Last resort: the first set in the file. Without any tile sets the layer stays undecided.
    if (layer.m_firstGid == 0 && !m_tileSets.empty()) layer.m_firstGid = m_tileSets.front().firstGid;
    return true;
}

// Searches the children rather than m_layers, so a layer taken off the map is no longer found.
// Among equal names the first child wins; null if there is none.
TileLayer* TileMap::getLayer(std::string_view name) const {
    for (const Ref<Node>& child : getChildren()) {
        if (auto* layer = dynamic_cast<TileLayer*>(child.get()); layer && layer->getLayerName() == name) return layer;
    }
    return nullptr;
}

void TileMap::updateVisibleMap(Vec2 position, Size viewSize, int columns, int rows) {
    const Rect view({}, viewSize);
    // A copy: a layer's hook may change the map.
    const std::vector<WeakRef<TileLayer>> layers = m_layers;
    for (const WeakRef<TileLayer>& handle : layers) {
        TileLayer* layer = handle.get();
        // Checked anew on each turn, because a hook run by an earlier layer may have destroyed
        // this one or moved it to another parent.
        if (layer && layer->getParent() == this && layer->getBoundingBox().intersectsRect(view)) {
            // Negating position gives the view's corner in the layer's space. With (-320, -160),
            // 32-point tiles and an orthogonal layer 100 rows high, the corner is (320, 160),
            // which is tile (10, 94).
            layer->addTile(-position, viewSize, columns, rows);
        }
    }
}

}  // namespace engine
