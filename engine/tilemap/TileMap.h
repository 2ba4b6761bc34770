// A map of tiles read from a Tiled editor file (.tmx): orthogonal or isometric, with tile numbers stored as CSV or
// as base64, plain or compressed with zlib or gzip. Each tile layer keeps every tile's number but builds sprites only
// for a window of tiles around the view, so that maps far larger than a screen can hold stay cheap (see TileLayer).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/scene/Node.h"

namespace pugi {
class xml_node;
}

namespace engine {

class Sprite;
class SpriteFrame;
class Texture;

enum class TileOrientation { orthogonal = 0, isometric = 2 };

// One picture sheet of a map: the numbers firstGid .. firstGid + count - 1 name its tiles, row by row.
struct TileSet {
    std::string name;
    std::uint32_t firstGid = 1;
    Size tileSize;      // in the sheet's pixels
    int spacing = 0;    // pixels between tiles
    int margin = 0;     // pixels around the sheet's edge
    int columns = 0;    // tiles per row of the sheet
    int count = 0;      // tiles in the sheet
    std::string image;  // the sheet's file, as the map names it (resolved against the map's folder)
    Ref<Texture> texture;

    // The sheet's rectangle (pixels from the top left) of a tile number of this set.
    Rect rectOf(std::uint32_t gid) const;
};

class TileLayer;

// The whole map. Its content size is the map's size in points; tile layers are its children, named as in the file,
// in the file's order and under every other child, whatever its z.
class TileMap : public Node {
public:
    // Null, with one warning naming the file and the reason, when the file is missing or malformed.
    static Ref<TileMap> create(const std::string& file);
    // The same from the file's text; `folder` resolves the sheets' files.
    static Ref<TileMap> createWithXml(std::string_view xml, const std::string& folder);

    TileOrientation getOrientation() const { return m_orientation; }
    // Tiles across and down.
    Size getMapSize() const { return m_mapSize; }
    // One tile's size in points.
    Size getTileSize() const { return m_tileSize; }
    const std::vector<TileSet>& getTileSets() const { return m_tileSets; }
    // The layer of that name, or null.
    TileLayer* getLayer(std::string_view name) const;

    // Rebuilds the visible window of every layer of this map that still hangs in it and whose box meets
    // (0, 0, viewSize), in the file's order: `position` is the scroll container's position divided by its zoom, so
    // -position is the map point at the view's lower-left corner.
    void updateVisibleMap(Vec2 position, Size viewSize, int columns, int rows);

protected:
    TileMap() = default;
    template <typename>
    friend class Ref;

private:
    bool load(std::string_view xml, const std::string& folder);
    bool readTileSet(const pugi::xml_node& node, const std::string& folder);
    bool readLayer(const pugi::xml_node& node, TileLayer& layer);
    // Warns with the file's name and the reason; gives false.
    bool fail(const std::string& reason) const;

    std::string m_file;

    TileOrientation m_orientation = TileOrientation::orthogonal;
    Size m_mapSize;
    Size m_tileSize;
    std::vector<TileSet> m_tileSets;
    // The layers read from the file, so that moving the view need not search the map's children, which hold every
    // element drawn on the map as well.
    std::vector<WeakRef<TileLayer>> m_layers;
};

// One layer of tile numbers (0 = empty), index x + y * width, tile (0, 0) at the top of the map. Only the tiles of
// the current window exist as sprites; scrolling away drops a tile's sprite and keeps its number.
class TileLayer : public Node {
public:
    // Called once for every tile that leaves the window, empty ones too, with (layer, tile, true), after its sprite
    // has gone.
    using TileRemoved = std::function<void(TileLayer& layer, Vec2 tile, bool leftWindow)>;

    const std::string& getLayerName() const { return m_layerName; }
    Size getLayerSize() const { return m_layerSize; }
    Size getMapTileSize() const { return m_mapTileSize; }
    TileOrientation getOrientation() const { return m_orientation; }

    // The number at a tile without the editor's flip bits, 0 for empty tiles and tiles outside the layer.
    std::uint32_t getTileGIDAt(Vec2 tile) const;
    // Sets a tile's number and, when the tile is in the window, its sprite (number 0 removes it).
    void setTileGID(std::uint32_t gid, Vec2 tile);
    // The tile's sprite, or null when it has none.
    Sprite* getTileAt(Vec2 tile) const;

    // The tile under a map point, clamped to the layer.
    Vec2 getTilePositionAt(Vec2 point) const;
    // The same without clamping, for telling a point beyond the map's edge: may lie outside 0 .. size - 1.
    Vec2 getUnclampedTilePositionAt(Vec2 point) const;
    // The lower-left corner of a tile's box in map points; on an isometric map of W x H tiles of tw x th,
    // (tw / 2 * (x - y + W - 1), H * th - th / 2 * (x + y + 2)).
    Vec2 getPositionAt(Vec2 tile) const;

    // Rebuilds the window of (columns + 1) x (rows + 1) tiles from the tile under `corner`, unless that tile is the
    // one of the last rebuild.
    void addTile(Vec2 corner, Size viewSize, int columns, int rows);
    // The window of the last rebuild (x0, y0, columns, rows); all 0 before the first.
    const Rect& getWindowRect() const { return m_window; }
    // Zeroes a tile's number and leaves its sprite alone until the tile leaves the window.
    void removeGid(Vec2 tile);
    // Drops a tile's sprite and keeps its number; nothing for a tile whose number is 0.
    void removeTileNoDeleteGID(Vec2 tile);
    void setOnTileRemoved(TileRemoved hook) { m_onTileRemoved = std::move(hook); }

    // Draws the window's tiles, then any children.
    void visit(Renderer& renderer, const DrawState& parent) override;

    // The first number of the layer's sheet: the sheet of its first non-empty tile when the map was read, else the
    // sheet named like the layer (so an empty layer that is drawn on later knows its sheet), else the first sheet.
    std::uint32_t getFirstGid() const { return m_firstGid; }

protected:
    TileLayer() = default;
    template <typename>
    friend class Ref;
    friend class TileMap;

private:
    // Fills the tiles around the layer's own position when the map is built; they make the first window.
    void setupTiles();
    Vec2 tileOf(Vec2 point, bool clamp) const;
    bool contains(Vec2 tile) const;
    int keyOf(Vec2 tile) const;
    Vec2 tileOfKey(int key) const;
    const TileSet* tileSetOf(std::uint32_t gid) const;
    SpriteFrame* frameOf(std::uint32_t gid);
    // Gives the tile its sprite for its number, unless it has one or its number is 0.
    void buildSprite(int key);
    void dropSprite(int key);
    void dressSprite(Sprite& sprite, int key, std::uint32_t raw);

    std::string m_layerName;
    Size m_layerSize;
    int m_width = 0;
    int m_height = 0;
    Size m_mapTileSize;
    TileOrientation m_orientation = TileOrientation::orthogonal;
    // A copy of the map's sheets, so that a layer taken out of its map still draws.
    std::vector<TileSet> m_tileSets;
    std::unordered_map<std::uint32_t, Ref<SpriteFrame>> m_frames;  // by number, made on first use
    std::uint32_t m_firstGid = 0;
    std::vector<std::uint32_t> m_gids;  // as in the file, with the flip bits
    // By tile key, which is the order of drawing: row by row, as the editor draws. The layer draws them itself, so
    // that a window's change costs a look-up per tile and not a shift of a list of children.
    std::map<int, Ref<Sprite>> m_sprites;
    // The same sprites in the same order, for drawing: walking a vector each frame costs far less than walking the
    // map's nodes. Made again on the next draw after a sprite comes or goes.
    std::vector<Sprite*> m_drawOrder;
    bool m_drawOrderStale = true;
    // The window's tiles: columns x0 up to x1 and rows y0 up to y1, the ends not included. The first fill and every
    // rebuild cover a rectangle of tiles, so comparing two windows needs no set of keys.
    struct TileSpan {
        int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
        bool contains(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
    };
    TileSpan m_shown;
    Vec2 m_lastCorner;
    Rect m_window;
    TileRemoved m_onTileRemoved;
};

}  // namespace engine
