#include <cmath>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/tilemap/TileData.h"
#include "engine/tilemap/TileMap.h"

namespace engine {
namespace {

// The rebuild waits until the view's corner reaches another tile.
constexpr float kSameTile = 0.1f;
// Tiles added round the view on every side, beyond those the view's height needs.
constexpr int kWindowMargin = 5;
// The initial fill reaches this much further than the view's width in tiles.
constexpr int kFillReach = 6;
// Points in the layer's space by which a tile may miss the surface and still be drawn.
constexpr float kCullingSlack = 2;

}  // namespace

bool TileLayer::contains(Vec2 tile) const {
    return tile.x >= 0 && tile.y >= 0 && tile.x < static_cast<float>(m_width) && tile.y < static_cast<float>(m_height);
}

int TileLayer::keyOf(Vec2 tile) const {
    return static_cast<int>(tile.x + tile.y * static_cast<float>(m_width));
}

Vec2 TileLayer::tileOfKey(int key) const {
    return {key % m_width, key / m_width};
}

std::uint32_t TileLayer::getTileGIDAt(Vec2 tile) const {
    return contains(tile) ? m_gids[keyOf(tile)] & tiledata::kGidMask : 0;
}

void TileLayer::setTileGID(std::uint32_t gid, Vec2 tile) {
    if (!contains(tile)) return;
    const int key = keyOf(tile);
    m_gids[key] = gid;
    // Built from the number when the window reaches it.
    if (!m_shown.contains(static_cast<int>(tile.x), static_cast<int>(tile.y))) return;
    if ((gid & tiledata::kGidMask) == 0) {
        dropSprite(key);
    } else if (const auto found = m_sprites.find(key); found != m_sprites.end()) {
        dressSprite(*found->second, key, gid);
    } else {
        buildSprite(key);
    }
}

Sprite* TileLayer::getTileAt(Vec2 tile) const {
    if (!contains(tile)) return nullptr;
    const auto found = m_sprites.find(keyOf(tile));
    return found == m_sprites.end() ? nullptr : found->second.get();
}

Vec2 TileLayer::tileOf(Vec2 point, bool clamp) const {
    // In double: a large map's points reach hundreds of thousands, where a float keeps too few fractional bits.
    double px = point.x;
    double py = point.y;
    if (clamp) {
        px = std::max(px, 0.0);
        py = std::max(py, 0.0);
    }
    const double tw = m_mapTileSize.width;
    const double th = m_mapTileSize.height;
    const double width = m_width;
    const double height = m_height;
    double x = 0;
    double y = 0;
    if (m_orientation == TileOrientation::orthogonal) {
        // Row 0 is the top one; a point inside a tile's box names that tile.
        x = std::floor(px / tw);
        y = height - 1 - std::floor(py / th);
    } else if (m_orientation == TileOrientation::isometric) {
        // The inverse of getPositionAt: tile (x, y) has its top corner at
        // (tw / 2 * (x - y + width), height * th - th / 2 * (x + y)).
        x = std::floor(px / tw + height - py / th - width / 2);
        y = std::floor(height + width / 2 - px / tw - py / th);
    }
    if (clamp) {
        x = std::clamp(x, 0.0, width - 1);
        y = std::clamp(y, 0.0, height - 1);
    }
    return {x, y};
}

Vec2 TileLayer::getTilePositionAt(Vec2 point) const {
    return tileOf(point, true);
}

Vec2 TileLayer::getUnclampedTilePositionAt(Vec2 point) const {
    return tileOf(point, false);
}

Vec2 TileLayer::getPositionAt(Vec2 tile) const {
    const double tw = m_mapTileSize.width;
    const double th = m_mapTileSize.height;
    const double x = tile.x;
    const double y = tile.y;
    if (m_orientation == TileOrientation::isometric) {
        return {tw / 2 * (x - y + m_width - 1), m_height * th - th / 2 * (x + y + 2)};
    }
    return {x * tw, (m_height - y - 1) * th};
}

const TileSet* TileLayer::tileSetOf(std::uint32_t gid) const {
    const TileSet* owner = nullptr;
    for (const TileSet& set : m_tileSets) {
        if (set.firstGid <= gid && (!owner || set.firstGid > owner->firstGid)) owner = &set;
    }
    if (!owner || gid >= owner->firstGid + static_cast<std::uint32_t>(owner->count)) return nullptr;
    return owner;
}

SpriteFrame* TileLayer::frameOf(std::uint32_t gid) {
    const TileSet* set = tileSetOf(gid);
    if (!set || !set->texture) return nullptr;
    Ref<SpriteFrame>& frame = m_frames[gid];
    if (!frame) frame = SpriteFrame::create(set->texture, set->rectOf(gid));
    return frame;
}

void TileLayer::dressSprite(Sprite& sprite, int key, std::uint32_t raw) {
    const std::uint32_t gid = raw & tiledata::kGidMask;
    const TileSet* set = tileSetOf(gid);
    sprite.setSpriteFrame(frameOf(gid));
    const Size size = set ? set->tileSize : m_mapTileSize;
    sprite.setContentSize(size);
    sprite.setFlippedX((raw & tiledata::kFlippedHorizontally) != 0);
    sprite.setFlippedY((raw & tiledata::kFlippedVertically) != 0);
    // A picture larger than the grid stands on its tile: on the box's bottom, centred on an isometric diamond.
    Vec2 position = getPositionAt(tileOfKey(key));
    if (m_orientation == TileOrientation::isometric) position.x += (m_mapTileSize.width - size.width) / 2;
    sprite.setPosition(position);
}

void TileLayer::buildSprite(int key) {
    const std::uint32_t raw = m_gids[key];
    if ((raw & tiledata::kGidMask) == 0 || m_sprites.contains(key)) return;
    if (!tileSetOf(raw & tiledata::kGidMask)) return;  // a number that no sheet holds draws nothing
    Ref<Sprite> sprite = Sprite::create();
    dressSprite(*sprite, key, raw);
    m_sprites.emplace(key, std::move(sprite));
    m_drawOrderStale = true;
}

void TileLayer::dropSprite(int key) {
    const auto found = m_sprites.find(key);
    if (found == m_sprites.end()) return;
    m_sprites.erase(found);
    m_drawOrderStale = true;
}

void TileLayer::removeGid(Vec2 tile) {
    if (getTileGIDAt(tile) != 0) m_gids[keyOf(tile)] = 0;
}

void TileLayer::removeTileNoDeleteGID(Vec2 tile) {
    if (getTileGIDAt(tile) != 0) dropSprite(keyOf(tile));
}

void TileLayer::setupTiles() {
    const Size screen = Director::get().getVisibleSize();
    const Vec2 t = getTilePositionAt(getPosition());
    const int across = static_cast<int>(std::ceil(screen.width / m_mapTileSize.width));
    const int margin = static_cast<int>(std::ceil(screen.height / m_mapTileSize.height)) + kWindowMargin;
    const int yBegin = std::max(0, static_cast<int>(t.y) - margin);
    const int xBegin = std::max(0, static_cast<int>(t.x) - margin);
    const int yEnd = std::max(yBegin, std::min(m_height, static_cast<int>(t.y) + across + kFillReach));
    const int xEnd = std::max(xBegin, std::min(m_width, static_cast<int>(t.x) + across + kFillReach));
    // These tiles are the first window: a rebuild keeps their sprites or drops them like any other.
    m_shown = {xBegin, xEnd, yBegin, yEnd};
    for (int y = yBegin; y < yEnd; ++y) {
        for (int x = xBegin; x < xEnd; ++x) buildSprite(x + y * m_width);
    }
}

void TileLayer::addTile(Vec2 corner, Size viewSize, int columns, int rows) {
    const Vec2 t = getTilePositionAt(corner);
    if (std::abs(m_lastCorner.x - t.x) < kSameTile && std::abs(m_lastCorner.y - t.y) < kSameTile) return;
    m_lastCorner = t;
    const int margin = static_cast<int>(std::ceil(viewSize.height / m_mapTileSize.height)) + kWindowMargin;
    const int x0 = t.x - margin > 0 ? static_cast<int>(t.x - margin) : 0;
    const int y0 = t.y - margin > 0 ? static_cast<int>(t.y - margin) : 0;
    m_window = Rect(x0, y0, columns, rows);

    const TileSpan before = m_shown;
    const int xEnd = std::max(x0, std::min(x0 + columns + 1, m_width));
    const int yEnd = std::max(y0, std::min(y0 + rows + 1, m_height));
    const TileSpan window{x0, xEnd, y0, yEnd};
    for (int y = window.y0; y < window.y1; ++y) {
        for (int x = window.x0; x < window.x1; ++x) {
            // A tile that stays keeps its sprite; one that arrives is built from its kept number.
            if (!before.contains(x, y)) buildSprite(x + y * m_width);
        }
    }
    // The hook may change the layer: it sees the new window already.
    m_shown = window;
    const TileRemoved hook = m_onTileRemoved;  // a copy: the hook may replace itself
    for (int y = before.y0; y < before.y1; ++y) {
        for (int x = before.x0; x < before.x1; ++x) {
            if (window.contains(x, y)) continue;
            // Also when its number was zeroed while it was shown: no sprite outlives the window.
            dropSprite(x + y * m_width);
            if (hook) {
                const CallbackScope scope;
                hook(*this, Vec2(x, y), true);
            }
        }
    }
}

void TileLayer::visit(Renderer& renderer, const DrawState& parent) {
    if (!isVisible()) return;
    const DrawState tiles = childState(parent);
    if (m_drawOrderStale) {
        m_drawOrder.clear();
        m_drawOrder.reserve(m_sprites.size());
        for (const auto& [key, sprite] : m_sprites) m_drawOrder.push_back(sprite.get());
        m_drawOrderStale = false;
    }
    // Only the window's tiles that reach the surface are visited: the window reaches well beyond the view on every
    // side, so that scrolling rarely rebuilds it, and a tile out there shows no pixel. A tile's sprite that has
    // children of its own is always visited, since they may reach further than the tile.
    if (!tiles.toWorld.isInvertible()) {
        for (Sprite* sprite : m_drawOrder) sprite->visit(renderer, tiles);
    } else {
        Rect shown = tiles.toWorld.inverse().bounds(renderer.getSurfaceRect());
        // Large maps' points reach hundreds of thousands, where a float is good to a few hundredths.
        shown.origin -= Vec2(kCullingSlack, kCullingSlack);
        shown.size.width += 2 * kCullingSlack;
        shown.size.height += 2 * kCullingSlack;
        for (Sprite* sprite : m_drawOrder) {
            if (sprite->getChildrenCount() == 0 && !sprite->getBoundingBox().intersectsRect(shown)) continue;
            sprite->visit(renderer, tiles);
        }
    }
    Node::visit(renderer, parent);
}

}  // namespace engine
