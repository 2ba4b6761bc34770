// The frames the player drags over the world map: the placement frame (the own city, a new guild building, a
// guild building moved) and the gank frame (an enemy city for the gank skill). The frames report the finger and an
// edge-scroll step; the map scrolls, snaps the frame onto the tiles under the finger and marks where it may not go.
#include <Protocol/MsgStruct.pb.h>

#include <unordered_map>
#include <vector>

#include "config/ItemManager.h"
#include "config/rows/GuildBuildItem.h"
#include "core/util/CoverClearance.h"
#include "core/util/MapMath.h"
#include "engine/base/Color.h"
#include "engine/tilemap/TileMap.h"
#include "engine/ui/Panel.h"
#include "guild/state/GuildProxy.h"
#include "player/state/CastleInfo.h"
#include "world/screens/BigMapLayer.h"
#include "world/screens/BuildingSignLayer.h"
#include "world/screens/GankLayer.h"
#include "world/screens/TrasferCityLayer.h"
#include "world/state/BigMapProxy.h"

namespace {

// Whether an element of some size covers the tile.
bool isOccupied(const engine::Vec2& tile) {
    engine::Rect found;
    BigMapProxy::getInstance()->findRange(tile, found);
    return found.size.width != 0 && found.size.height != 0;
}

// The tiles of a 2 x 2 frame in the order its blocked marks are numbered, from the tile under the finger.
constexpr engine::Vec2 kSmallFrameTiles[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};

// A city is the gank frame's size.
constexpr float kCityTiles = 2;
constexpr engine::Color kGankIdle{255, 255, 255};
constexpr engine::Color kGankTarget{0, 255, 0};

// What the map's signs draw, in screen rectangles.
std::vector<engine::Rect> drawnSigns(const std::unordered_map<int, engine::Ref<BuildingSignLayer>>& signs) {
    std::vector<engine::Rect> found;
    for (const auto& [key, sign] : signs) {
        if (!sign || !sign->isVisible()) continue;
        const auto drawn = Utils::coveringAreas(*sign);
        found.insert(found.end(), drawn.begin(), drawn.end());
    }
    return found;
}

}  // namespace

engine::Rect BigMapLayer::rootPanelRect() const {
    const engine::Node* root = getRootPanel();
    return root ? engine::Rect(engine::Vec2(), root->getContentSize()) : engine::Rect();
}

void BigMapLayer::addTrasferCityAnimation(engine::Vec2 containerPoint, int use, int rowId, int buildingId) {
    if (!m_scrollView || !m_tiledMap) return;
    m_scrollView->stopScrolling();
    // One placement at a time: a new one replaces the frame shown.
    removeTrasferCityAnimation();
    const engine::Vec2 world = m_tiledMap->convertToWorldSpace(containerPoint);
    auto frame = TrasferCityLayer::create();
    frame->SetTrasferUse(use, rowId, buildingId);
    frame->DrawPreviewPowerRange(containerPoint, m_tiledMap.get());
    frame->createRangeFrame(containerPoint, m_tiledMap.get());
    frame->createTrasfreCityEffect(world, rootPanelRect(), m_scrollView->getZoomScale());
    // Above the elements and the march lines, like the tile menu: the frame's confirmation must never hide under a
    // mine or a city drawn after it.
    m_tiledMap->addChild(frame.get(), kTileHudZ);
    frame->setTouchMode(TrasferCityLayer::TouchMode::oneByOne);
    frame->setTouchEnabled(true);
    m_trasferCityLayer = frame;
    updateTrasferCityMove(world, engine::Vec2());
}

void BigMapLayer::updateTrasferCityMove(engine::Vec2 finger, engine::Vec2 scrollStep) {
    if (!m_scrollView || !m_tiledMap || !m_trasferCityLayer) return;
    // Held here: the frame's own calls may end the placement and drop the screen's handle on it.
    const engine::Ref<TrasferCityLayer> frame = m_trasferCityLayer;
    const engine::Vec2 point = m_tiledMap->convertToNodeSpace(finger);
    const engine::Vec2 tile = getTilePositionAt(point);
    if (scrollStep != engine::Vec2()) {
        m_scrollView->setContentOffset(m_scrollView->getContentOffset() + scrollStep);
    }

    const int width = frame->getFrameWidth();
    const int height = frame->getFrameHeight();
    const engine::Rect rect(tile, engine::Size(static_cast<float>(width), static_cast<float>(height)));
    const engine::Vec2 centre = getElementCenterPosition(rect);
    if (checkTouchIsOut(point)) {
        frame->touchMoveOut();
        return;
    }
    engine::Vec2 held = finger;
    frame->updateCityAniPos(held, centre);
    // The popup under the tiles stands above them where it would hide a sign, the own base's among them.
    frame->placePopupClearOf(drawnSigns(m_buildingSigns), coversOverTheMap(),
                             engine::Rect(m_scrollView->convertToWorldSpace({0, 0}), m_scrollView->getViewSize()));
    frame->UpdatePreviewPowerRange(centre);
    frame->updateRangeFramePos(centre);
    frame->resetFrameColor();

    // A guild building may not claim land that a foreign territory or the forbidden land holds.
    bool blocked = false;
    if (frame->getRowId() > 0) {
        if (const auto* row =
                ItemManager::getInstance()->getItem<GuildBuildItem>(Item::IT_alliancebuild, frame->getRowId())) {
            engine::Rect territory;
            Utils::GetBuildPowerRect(row, territory, rect);
            blocked = BigMapProxy::getInstance()->IsPowerRangeIntersect(territory);
        }
    }

    if (width == TrasferCityLayer::kLargeFrameTiles) {
        for (int i = 0; i < height; ++i) {
            for (int j = 0; j < width; ++j) {
                if (blocked || isOccupied(tile + engine::Vec2(j, i))) frame->setRangeFrameOut(i * width + j);
            }
        }
        return;
    }
    for (int index = 0; index < 4; ++index) {
        if (blocked) {
            frame->setRangeFrameOut(index);
            continue;
        }
        const engine::Vec2 at = tile + kSmallFrameTiles[index];
        if (isOccupied(at)) frame->setRangeFrameOut(index);
        if (!Utils::isTrasferEnble(static_cast<int>(at.x), static_cast<int>(at.y))) frame->setRangeFrameOut(index);
    }
}

void BigMapLayer::RefreshBuildTrasfer() {
    if (!m_trasferCityLayer) return;
    updateTrasferCityMove(m_trasferCityLayer->getCurrentPoint(), m_trasferCityLayer->getScrollStep());
}

void BigMapLayer::removeTrasferCityAnimation() {
    if (!m_trasferCityLayer) return;
    const engine::Ref<TrasferCityLayer> frame = std::move(m_trasferCityLayer);
    m_trasferCityLayer = nullptr;
    frame->DelPreviewPowerRange();
    frame->removeRangeFrame();
    frame->removeFromParent();
}

void BigMapLayer::BuildguildBuildHandle() {
    int rowId = 0;
    engine::Vec2 tile;
    if (Param::probe(BigMapProxy::getInstance()->m_pendingGuildBuild.get(), rowId, tile)) {
        GuildProxy::getInstance()->GuildBuildNew(rowId, tile);
    }
    removeTrasferCityAnimation();
}

void BigMapLayer::addGankRangeFrame(engine::Vec2 containerPoint) {
    if (!m_tiledMap) return;
    const engine::Vec2 world = m_tiledMap->convertToWorldSpace(containerPoint);
    if (!m_gankLayer) {
        auto frame = GankLayer::create();
        frame->createRangeFrame(containerPoint, rootPanelRect(), m_tiledMap.get());
        // Over the map, not in it: the frame stays under the finger while the map scrolls beneath.
        if (engine::Node* root = getRootPanel()) root->addChild(frame.get());
        frame->setTouchMode(GankLayer::TouchMode::oneByOne);
        frame->setTouchEnabled(true);
        m_gankLayer = frame;
    }
    updateGankRangeFrameMove(world, engine::Vec2());
}

void BigMapLayer::updateGankRangeFrameMove(engine::Vec2 finger, engine::Vec2 scrollStep) {
    if (!m_scrollView || !m_tiledMap || !m_gankLayer) return;
    // Held here: the frame's own calls may end it and drop the screen's handle on it.
    const engine::Ref<GankLayer> frame = m_gankLayer;
    const engine::Vec2 point = m_tiledMap->convertToNodeSpace(finger);
    const engine::Vec2 tile = getTilePositionAt(point);
    if (scrollStep != engine::Vec2()) {
        m_scrollView->setContentOffset(m_scrollView->getContentOffset() + scrollStep);
    }
    const engine::Vec2 centre = getElementCenterPosition(engine::Rect(tile, engine::Size(kCityTiles, kCityTiles)));
    if (checkTouchIsOut(point)) {
        frame->touchMoveOut();
        return;
    }
    engine::Vec2 held = finger;
    frame->updatePos(held);
    frame->updateRangeFramePos(centre);
    // As the placement's popup: under its outline, never under the HUD's bands or columns, and off the signs where
    // it can.
    frame->placePopupClearOf(drawnSigns(m_buildingSigns), coversOverTheMap(),
                             engine::Rect(m_scrollView->convertToWorldSpace({0, 0}), m_scrollView->getViewSize()));
    frame->setRangeFrameColor(kGankIdle, false);

    // All four tiles must belong to elements; the one at (x + 1, y) tells whose.
    for (const engine::Vec2& offset : kSmallFrameTiles) {
        if (!isOccupied(tile + offset)) return;
    }
    const auto proxy = BigMapProxy::getInstance();
    engine::Rect found;
    proxy->findRange(tile + engine::Vec2(1, 0), found);
    const auto* city = proxy->getMapElement<DataStruct::CastleInfo>(found.origin);
    if (city && city->m_owner == MsgProto::E_enermy) frame->setRangeFrameColor(kGankTarget, true);
}

void BigMapLayer::removeGankRangeFrame() {
    if (!m_gankLayer) return;
    const engine::Ref<GankLayer> frame = std::move(m_gankLayer);
    m_gankLayer = nullptr;
    frame->removeRangeFrame();
    frame->removeFromParent();
}
