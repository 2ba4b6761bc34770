// The outlines of the placement frame: the blinking tile outlines under the ghost, their red marks on blocked
// tiles, and the territory a guild building would claim, drawn from the pieces of the territory sheet.
#include <algorithm>
#include <cmath>

#include "config/ItemManager.h"
#include "config/rows/GuildBuildItem.h"
#include "config/rows/ShopItem.h"
#include "core/util/MapMath.h"
#include "engine/base/Color.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/actions/Composite.h"
#include "engine/scene/actions/Properties.h"
#include "engine/ui/Button.h"
#include "player/state/BagProxy.h"
#include "player/state/RoleProxy.h"
#include "world/screens/TrasferCityConfimPopup.h"
#include "world/screens/TrasferCityLayer.h"

namespace {

// The world map's tiles and size, as the placement sees them.
constexpr float kTileWidth = 256;
constexpr float kTileHalfWidth = 128;
constexpr float kTileHalfHeight = 64;
constexpr float kMapOrigin = kTileHalfWidth * Utils::kMapTiles;
// The sheet of territory pieces: 2048 x 1024, tiles of 256 x 140, margin 4, spacing 6.
constexpr float kSheetWidth = 2048;
constexpr float kPieceWidth = 256;
constexpr float kPieceHeight = 140;
constexpr float kPieceMargin = 4;
constexpr float kPieceSpacing = 6;
constexpr float kPieceRowStep = 146;
// The pieces of an outline: its corners and edges.
enum Piece : int {
    P_bottom = 8,
    P_right = 9,
    P_left = 10,
    P_top = 11,
    P_left_bottom = 12,
    P_top_right = 13,
    P_left_top = 14,
    P_right_bottom = 15,
};
constexpr float kBlinkSeconds = 0.5f;
constexpr const char* kFrameSheet = "art/worldarmy.plist";
constexpr const char* kRangeSheetFile = "art/worldrange.plist";
// The 4 x 4 outline: sprite (r, c) at (128 (c - r), 192 - 64 (c + r)), the whole 1024 x 512.
constexpr float kLargeTop = 192;
constexpr engine::Size kLargeExtent{1024, 512};
// The 2 x 2 outline's tags: the tile above, below, left and right of its centre.
enum SmallTag : int { ST_above = 1, ST_below = 2, ST_left = 3, ST_right = 4 };

const GuildBuildItem* buildingRow(int rowId) {
    return ItemManager::getInstance()->getItem<GuildBuildItem>(Item::IT_alliancebuild, rowId);
}

}  // namespace

// ---- Tile arithmetic ----

engine::Vec2 TrasferCityLayer::GetTileByPosition(const engine::Vec2& point) {
    // Map points are the pixels of the tile pictures at any content scale factor: the engine draws a picture one
    // point per pixel, and a screen narrower than 640 is fitted by the fixed design width alone. The ground layer,
    // which the map's taps go through, reads points the same way; scaling them here as well would outline a
    // territory round a tile far from the frame's.
    const float px = std::max(0.0f, point.x);
    const float py = std::max(0.0f, point.y);
    // pixel x = 128 (tx - ty) + 128 x 1200, pixel y = 128 x 1200 - 64 (tx + ty).
    const float difference = (px - kMapOrigin) / kTileHalfWidth;
    const float sum = (kMapOrigin - py) / kTileHalfHeight;
    const float last = Utils::kMapTiles - 1;
    const float tx = std::clamp(std::floor((sum + difference) * 0.5f), 0.0f, last);
    const float ty = std::clamp(std::floor((sum - difference) * 0.5f), 0.0f, last);
    return {tx, ty};
}

void TrasferCityLayer::GetPowerPointAndShape(const engine::Rect& tiles, std::vector<SPowerRangeData>& out) {
    const int x0 = static_cast<int>(tiles.minX());
    const int y0 = static_cast<int>(tiles.minY());
    const int x1 = static_cast<int>(tiles.maxX());
    const int y1 = static_cast<int>(tiles.maxY());
    const int width = x1 - x0;
    const int height = y1 - y0;
    auto add = [&](int x, int y, int gid, int tag) {
        const int a = x - x0;
        const int b = y - y0;
        out.push_back({static_cast<float>(x), static_cast<float>(y), gid, kTileHalfWidth * static_cast<float>(a - b),
                       kTileHalfHeight * static_cast<float>(width - a - b), tag});
    };
    for (int y = y0; y <= y1; ++y) {
        const int b = y - y0;
        add(x0, y, y == y0 ? P_left_top : (y == y1 ? P_left_bottom : P_left), 4 * b);
    }
    for (int x = x0 + 1; x <= x1; ++x) add(x, y0, x == x1 ? P_top_right : P_top, x - x0);
    for (int y = y0 + 1; y <= y1; ++y) add(x1, y, y == y1 ? P_right_bottom : P_right, width + 4 * (y - y0));
    for (int x = x0 + 1; x <= x1 - 1; ++x) add(x, y1, P_bottom, 4 * height + (x - x0));
}

engine::Rect TrasferCityLayer::GetRectForGID(int gid) {
    const int columns = static_cast<int>((kSheetWidth - kPieceMargin + kPieceSpacing) / (kPieceWidth + kPieceSpacing));
    const float column = static_cast<float>(gid % columns);
    const float row = static_cast<float>(gid / columns);
    return {kPieceMargin + (kPieceWidth + kPieceSpacing) * column, kPieceMargin + kPieceRowStep * row, kPieceWidth,
            kPieceHeight};
}

// ---- The tile outlines ----

void TrasferCityLayer::createRangeFrame(const engine::Vec2& point, engine::Node* parent) {
    if (m_frame || !parent) return;
    // The outline pictures come with the card's sheet, which is read only after the outlines are made.
    engine::SpriteFrameCache::shared().addSpriteFramesWithFile(kFrameSheet);
    m_frame = engine::Node::create();
    m_frame->setPosition(point);
    parent->addChild(m_frame.get());
    auto sprite = [this](int tag, engine::Vec2 position) -> engine::Sprite* {
        auto piece = engine::Sprite::createWithSpriteFrameName(kFrameSprite);
        if (!piece) return nullptr;
        piece->setAnchorPoint({0.5f, 0.5f});
        piece->setTag(tag);
        piece->setPosition(position);
        m_frame->addChild(piece.get());
        return piece.get();
    };
    const GuildBuildItem* row = m_use == U_city ? nullptr : buildingRow(m_rowId);
    if (row && row->m_Size == kLargeFrameTiles) {
        m_frameWidth = m_frameHeight = kLargeFrameTiles;
        for (int r = 0; r < kLargeFrameTiles; ++r) {
            for (int c = 0; c < kLargeFrameTiles; ++c) {
                sprite(kLargeFrameTiles * r + c, {kTileHalfWidth * static_cast<float>(c - r),
                                                  kLargeTop - kTileHalfHeight * static_cast<float>(c + r)});
            }
        }
        m_frameExtent = kLargeExtent;
    } else {
        m_frameWidth = m_frameHeight = kFrameTiles;
        const engine::SpriteFrame* frame = engine::SpriteFrameCache::shared().getSpriteFrameByName(kFrameSprite);
        // Without its picture the outline keeps the size of a tile, so that the frame can still be dragged.
        const engine::Size size = frame ? frame->getOriginalSize() : engine::Size(kTileWidth, kTileHalfWidth);
        sprite(ST_above, {0, size.height * 0.5f});
        sprite(ST_below, {0, -size.height * 0.5f});
        sprite(ST_left, {-size.width * 0.5f, 0});
        sprite(ST_right, {size.width * 0.5f, 0});
        m_frameExtent = {2 * size.width, 2 * size.height};
    }
    m_frame->setCascadeOpacityEnabled(true);
    m_frame->setOpacity(0);
    m_frame->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::FadeIn::create(kBlinkSeconds), engine::FadeOut::create(kBlinkSeconds)})));
}

void TrasferCityLayer::updateRangeFramePos(const engine::Vec2& point) {
    if (m_frame) m_frame->setPosition(point);
}

void TrasferCityLayer::removeFrame() const {
    if (m_frame) m_frame->removeFromParent();
}

void TrasferCityLayer::removeRangeFrame() {
    removeFrame();
    m_frame.reset();
}

engine::Sprite* TrasferCityLayer::frameSprite(int tag) const {
    return m_frame ? dynamic_cast<engine::Sprite*>(m_frame->getChildByTag(tag)) : nullptr;
}

bool TrasferCityLayer::isRangeFrameOut(int index) const {
    int tag = index;
    if (m_frameWidth != kLargeFrameTiles) {
        static constexpr int kSmallTags[] = {ST_above, ST_left, ST_below, ST_right};
        if (index < 0 || index > 3) return false;
        tag = kSmallTags[index];
    }
    const engine::Sprite* sprite = frameSprite(tag);
    return sprite && sprite->getColor() == engine::colors::kRed;
}

void TrasferCityLayer::setRangeFrameOut(int index) {
    int tag = index;
    if (m_frameWidth != kLargeFrameTiles) {
        // The 2 x 2 order: (x, y), (x, y + 1), (x + 1, y + 1), (x + 1, y).
        static constexpr int kSmallTags[] = {ST_above, ST_left, ST_below, ST_right};
        if (index < 0 || index > 3) return;
        tag = kSmallTags[index];
    }
    if (engine::Sprite* sprite = frameSprite(tag)) sprite->setColor(engine::colors::kRed);
    setWarpEnabled(false);
}

void TrasferCityLayer::resetFrameColor() {
    if (m_frame) {
        for (const auto& child : m_frame->getChildren()) child->setColor(engine::colors::kWhite);
    }
    if (m_use == U_city && !BagProxy::getInstance()->hasGoods(TrasferCityConfimPopup::kTransferGoods)) {
        const int price = TrasferCityConfimPopup::transferPrice();
        // Without the item, the warp stays as it is unless the gold pays for it; without a price it never does.
        if (price < 0 || static_cast<long long>(RoleProxy::getInstance()->m_roleInfo.m_gold) < price) return;
    }
    setWarpEnabled(true);
}

void TrasferCityLayer::setWarpEnabled(bool enabled) {
    TrasferCityConfimPopup* popup = getPopup();
    if (!popup) return;
    if (auto* warp = popup->findWidget<engine::Button>("btn_warp")) {
        warp->setTouchEnabled(enabled);
        warp->setEnabled(enabled);
    }
}

// ---- The territory outline ----

void TrasferCityLayer::DrawPreviewPowerRange(const engine::Vec2& point, engine::Node* parent) {
    if (m_preview || !parent || (m_use != U_new_building && m_use != U_move_building)) return;
    if (!buildingRow(m_rowId)) return;
    engine::SpriteFrameCache::shared().addSpriteFramesWithFile(kRangeSheetFile);
    m_preview = engine::Node::create();
    m_preview->setPosition(point);
    parent->addChild(m_preview.get());
    buildPreviewPieces(point);
}

void TrasferCityLayer::UpdatePreviewPowerRange(const engine::Vec2& point) {
    if (!m_preview) return;
    m_preview->setPosition(point);
    // The point is the frame's centre, a corner its tiles share, which names the tile below the first one; the land
    // is claimed round the first tile, the one under the finger, whose centre lies straight above.
    buildPreviewPieces(point + engine::Vec2(0, kTileHalfHeight * static_cast<float>(m_frameHeight - 1)));
}

void TrasferCityLayer::DelPreviewPowerRange() {
    if (m_preview) m_preview->removeFromParent();
    m_preview.reset();
}

void TrasferCityLayer::buildPreviewPieces(const engine::Vec2& point) {
    m_preview->removeAllChildren();
    const GuildBuildItem* row = buildingRow(m_rowId);
    engine::SpriteFrame* sheet = engine::SpriteFrameCache::shared().getSpriteFrameByName(kRangeSheet);
    if (!row || !sheet) return;
    const engine::Vec2 tile = GetTileByPosition(point);
    const float size = static_cast<float>(row->m_Size);
    engine::Rect territory;
    Utils::GetBuildPowerRect(row, territory, engine::Rect(tile, engine::Size(size, size)));
    std::vector<SPowerRangeData> pieces;
    GetPowerPointAndShape(territory, pieces);
    // The pieces' rectangles count from the picture's corner, wherever it sits in its texture; sprite frames take
    // texture pixels, so the rectangles need no conversion to points.
    const engine::Vec2 corner = sheet->getRect().origin;
    for (const SPowerRangeData& piece : pieces) {
        auto sprite = engine::Sprite::createWithTexture(sheet->getTexture());
        if (!sprite) continue;
        engine::Rect rect = GetRectForGID(piece.gid);
        rect.origin = rect.origin + corner;
        sprite->setTextureRect(rect);
        sprite->setAnchorPoint({0.5f, 0.5f});
        sprite->setPosition({piece.offsetX, piece.offsetY});
        sprite->setTag(piece.tag);
        m_preview->addChild(sprite.get());
    }
}
