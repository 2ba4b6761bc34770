// The frames the player drags over the world map: the placement frame (the own city, a new guild building, a
// guild building moved) and the gank frame (an enemy city for the gank skill). The frames report the finger and an
// edge-scroll step; the map scrolls, snaps the frame onto the tiles under the finger and marks where it may not go.
#include "config/ItemManager.h"
#include "config/rows/GuildBuildItem.h"
#include "core/util/MapMath.h"
#include "engine/tilemap/TileMap.h"
#include "engine/ui/Panel.h"
#include "guild/state/GuildProxy.h"
#include "world/screens/BigMapLayer.h"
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
    m_tiledMap->addChild(frame.get());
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
