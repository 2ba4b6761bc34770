// The world map's view: keeping the server's window in step with it, the taps on tiles, and the conversions between map
// points, tiles and tile keys.
#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "base/ResourceNames.h"
#include "config/Item.h"
#include "config/ItemManager.h"
#include "config/Localization.h"
#include "config/rows/ResourceItem.h"
#include "core/Param.h"
#include "core/SoundManager.h"
#include "core/UIFactory.h"
#include "core/message/LayerMessage.h"
#include "core/message/LayerPush.h"
#include "core/util/Popups.h"
#include "core/util/SafeCast.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/tilemap/TileMap.h"
#include "player/state/CastleInfo.h"
#include "player/state/RoleProxy.h"
#include "progress/state/NewGuideProxy.h"
#include "world/screens/BigMapLayer.h"
#include "world/screens/BuildingSignLayer.h"
#include "world/screens/GroundManagementHUD.h"
#include "world/state/BigMapProxy.h"
#include "world/state/CampaignManager.h"
#include "world/state/WorldRecords.h"

namespace {

constexpr int kGuideStepType = 1200;
constexpr int kGuideStepKey = 1201;
constexpr int kDungeonResType = 6;
constexpr int kRelicResType = 7;
constexpr const char* kSoundElement = "UI_17";
constexpr const char* kSoundMine = "UI_30";
constexpr const char* kSoundCity = "UI_31";
constexpr const char* kSoundEmpty = "UI_29";
constexpr const char* kSoundDungeon = "UI_32";

// An empty rectangle stands for "no element found" in the picking below.
bool hasArea(const engine::Rect& rect) {
    return rect.size.width > 0 && rect.size.height > 0;
}

void playEffect(const char* key) {
    SoundManager::getInstance()->playEffect(key);
}

// Without a title key the popup gets an empty title, and the flag that goes with the title is off.
// Callers pass the parameter out of a temporary, which lives until the end of their statement.
void openPopup(std::string_view key, const char* titleKey, Param* param) {
    const std::string title = titleKey ? Localization::getInstance()->getLocalization(titleKey) : std::string();
    Utils::createPopup(std::string(key), title, param, false, titleKey != nullptr, false, LayerPush::kDefaultBannerType,
                       LayerPush::M_popup, LayerPush::kDefaultZOrder, false, false);
}

}  // namespace

// ---- The scroll callback ----

void BigMapLayer::scrollViewDidScroll(engine::ZoomScrollView* view) {
    if (!view || !m_tiledMap) return;
    engine::Node* container = view->getContainer();
    const float zoom = container->getScale();
    // The zoom divides everything below, so a container scaled to zero or less must stop here.
    if (zoom <= 0) return;
    // Positions and sizes are brought from screen units to map points. With the container at
    // (-600, -300), a zoom of 0.5 and a view of 800 by 400, the position is (-1200, -600) and the
    // size 1600 by 800.
    const engine::Vec2 position = container->getPosition() / zoom;
    const engine::Size size = view->getViewSize() / zoom;
    // The further out the zoom, the more tiles the window needs: at 0.5 it spans twice the count
    // of zoom 1 on each axis.
    const int tiles = static_cast<int>(kWindowTilesAtZoom1 / zoom);
    // The flag stands just while the map rebuilds its visible tiles, and the elements met are
    // forgotten right after, so neither carries over into the next scroll.
    m_rebuildingWindow = true;
    m_tiledMap->updateVisibleMap(position, size, tiles, tiles);
    m_rebuildingWindow = false;
    m_elementsMetInRebuild.clear();

    auto& proxy = *BigMapProxy::getInstance();
    const engine::Rect window = getMapCurrentRect();
    // The server is asked again when the window's origin has moved by a tile or more on either
    // axis. The test must come before the stored origin is overwritten below. Until m_mapReady is
    // set, initializeCastlePosition makes the first request itself.
    if (m_mapReady && (std::abs(proxy.m_windowOrigin.x - window.origin.x) >= 1 ||
                       std::abs(proxy.m_windowOrigin.y - window.origin.y) >= 1)) {
        proxy.refreshBigMap(window.origin, window.size);
    }
    proxy.m_windowOrigin = window.origin;
    // The container moves against the view, so its negated position is the view's lower corner:
    // (-1200, -600) becomes (1200, 600).
    proxy.m_viewRect = engine::Rect(-position, size);
    const engine::Rect& shown = proxy.m_viewRect;

    // The map's only child with the menu's tag is the menu.
    if (engine::Node* hud = m_tileHud.get(); hud && hud->getParent() == m_tiledMap && hud->getTag() == kTileHudTag) {
        const engine::Size box = hud->getContentSize();
        // The menu is anchored at its middle, so half its size is taken off to reach the corner.
        // It is removed once no part of it is in view; a partly visible one stays.
        const engine::Rect hudRect(hud->getPosition() - engine::Vec2(box.width / 2, box.height / 2), box);
        if (!hudRect.intersectsRect(shown)) hud->removeFromParent();
    }
    showDecorationsInView(shown);
    m_lastContainerPosition = container->getPosition();
    m_lastZoom = zoom;

    // Where the own city lies from the middle of the view, for the HUD's pointer.
    const engine::Size viewSize = view->getViewSize();
    // With the figures (-600, -300), 800 by 400 and zoom 0.5, the middle is ((600 + 400) / 0.5,
    // (300 + 200) / 0.5), or (2000, 1000) in map points.
    const engine::Vec2 centre((-container->getPosition().x + viewSize.width * 0.5f) / zoom,
                              (-container->getPosition().y + viewSize.height * 0.5f) / zoom);
    const engine::Vec2 city = getElementCenterPosition(RoleProxy::getInstance()->m_roleInfo.m_castle.m_rect);
    const engine::Vec2 centreTile = getTilePositionAt(centre);
    // The distance is the straight line in whole tiles, rounded down: from (10, 10) to (13, 14) it
    // is 5. The angle is taken between map points instead, so that it fits the direction on the
    // screen.
    const int distance = static_cast<int>(std::floor((centreTile - getTilePositionAt(city)).length()));
    const float angle = std::atan2(city.y - centre.y, city.x - centre.x) * kDegreesPerRadian;
    Utils::broadcastLayerMessage(LayerMessage::MT_world_map_scrolled, Param::createParam(centreTile, angle, distance));
}

void BigMapLayer::scrollViewDidZoom(engine::ZoomScrollView*) {
    const float scale = signScale();
    for (auto& [key, sign] : m_buildingSigns) {
        if (sign) sign->setScale(scale);
    }
    // The signs' plates widen and narrow with the zoom; the marks beside them follow, and the counters under the
    // plates of close neighbours step over their own.
    for (const auto& [key, mark] : m_gankAnimations) placeGankMark(key);
    keepSignCountersClear();
}

float BigMapLayer::signScale() const {
    // Zoomed out further than the map opens, the signs keep the size they have there, so that their names stay
    // as readable as when the map opened.
    const float zoom = m_scrollView ? m_scrollView->getZoomScale() : kStartZoom;
    // At half of kStartZoom the signs are scaled by 2, which cancels the shrinking of the map.
    // From kStartZoom upwards, or without a scroll view, the factor is 1.
    return zoom > 0 && zoom < kStartZoom ? kStartZoom / zoom : 1.0f;
}

void BigMapLayer::srcrollViewDidEnd(engine::ZoomScrollView*) {}

// Opens the map on the given city. The order matters: the view is placed and its window built,
// then the data is asked for once, and at the end scrolling is allowed to ask by itself.
void BigMapLayer::initializeCastlePosition(const engine::Rect& cityRect) {
    if (!m_scrollView || !m_tiledMap) return;
    const float zoom = m_scrollView->getZoomScale();
    const engine::Size view = m_scrollView->getViewSize();
    const engine::Vec2 centre = getElementCenterPosition(cityRect);
    // The offset puts the city's centre in the middle of the view. A centre of (2000, 1000) at
    // zoom 0.5 in a view of 800 by 400 gives (-600, -300).
    m_scrollView->setContentOffset(-(centre * zoom - engine::Vec2(view.width / 2, view.height / 2)), false);
    // An offset that did not change reports nothing; the first window must be built all the same.
    if (getMapCurrentRect().size.width <= 0) scrollViewDidScroll(m_scrollView.get());

    auto& proxy = *BigMapProxy::getInstance();
    proxy.m_mapSize = m_tiledMap->getMapSize();
    const engine::Rect window = getMapCurrentRect();
    proxy.m_windowOrigin = window.origin;
    proxy.refreshBigMap(window.origin, window.size);
    if (engine::TileLayer* ground = m_tiledMap->getLayer(kGroundLayer)) {
        // Attached after the first window is built, so tiles dropped while the view was being
        // placed do not reach removeTile.
        ground->setOnTileRemoved([this](engine::TileLayer& layer, engine::Vec2 tile, bool leftWindow) {
            removeTile(layer, tile, leftWindow);
        });
    }
    // Set last: earlier, a scroll callback during the placing would have sent a request of its own
    // beside the one above.
    m_mapReady = true;
}

void BigMapLayer::scrollMapBy(engine::Vec2 by) {
    if (!m_scrollView) return;
    // The step is given in map points and scaled to the container's units. It is subtracted
    // because the container moves against the view, so a positive x shows more of the map's right
    // side. Unlike moveToPosition, this does not itself close a follow.
    m_scrollView->setContentOffset(m_scrollView->getContainer()->getPosition() - by * m_scrollView->getZoomScale(),
                                   false);
}

void BigMapLayer::moveToPosition(const engine::Rect& rect, bool animated) {
    if (!m_scrollView) return;
    // A scroll still running, or a march still followed, would pull the view off its target again,
    // so both end before the new offset is set.
    m_scrollView->stopScrolling();
    CampaignManager::getInstance()->closeCurrentFollowCampaign();
    const float zoom = m_scrollView->getZoomScale();
    const engine::Size view = m_scrollView->getViewSize();
    const engine::Vec2 centre = getElementCenterPosition(rect);
    m_scrollView->setContentOffset(-(centre * zoom - engine::Vec2(view.width / 2, view.height / 2)), animated);
}

void BigMapLayer::switchNewGuideState(bool guideActive) {
    // This locks only the scrolling. Taps during the guide are sifted in addGroundManagementHUD.
    if (m_scrollView) m_scrollView->setTouchEnabled(!guideActive);
}

// ---- Touches ----

bool BigMapLayer::onTouchBegan(const engine::Touch&) {
    ++m_fingers;
    // Remembers that a second finger came down, since the count alone has already dropped when the
    // fingers lift.
    if (m_fingers > 1) m_multiTouch = true;
    return true;
}

void BigMapLayer::onTouchMoved(const engine::Touch&) {}

void BigMapLayer::onTouchCancelled(const engine::Touch&) {
    // The floor of zero keeps an end that had no counted beginning from making the count negative,
    // which would hide a later second finger.
    m_fingers = std::max(0, m_fingers - 1);
}

void BigMapLayer::onTouchEnded(const engine::Touch& touch) {
    m_fingers = std::max(0, m_fingers - 1);
    // A finger lifted after a gesture of several is no tap. It ends the follow, since the player
    // has taken over the view, and opens nothing.
    if (m_multiTouch) {
        m_multiTouch = false;
        CampaignManager::getInstance()->closeCurrentFollowCampaign();
        return;
    }
    if (!m_scrollView || !m_tiledMap) return;
    // The scroll view has taken this touch as a drag, so it must not open a menu on the tile where
    // the finger happened to stop.
    if (m_scrollView->isTouchMoved()) {
        CampaignManager::getInstance()->closeCurrentFollowCampaign();
        return;
    }
    // With a menu open, a tap only closes it; picking another tile takes a further tap.
    if (m_tiledMap->getChildByTag(kTileHudTag)) {
        removeTileHud();
        return;
    }
    const engine::Vec2 point = m_tiledMap->convertToNodeSpace(touch.location);
    // The point is kept in map points, so it still names the same place after a scroll. The
    // layer's copy later serves as the start of the transfer frame.
    m_touchPoint = point;
    BigMapProxy::getInstance()->m_lastTouch = point;
    addGroundManagementHUD(point);
}

void BigMapLayer::removeTileHud() {
    if (m_tiledMap) {
        if (engine::Node* hud = m_tiledMap->getChildByTag(kTileHudTag)) hud->removeFromParent();
    }
}

// The result tells whether there was a menu to close; false means the key had no effect here.
bool BigMapLayer::closeMenuOnBackKey() {
    if (!m_tiledMap || !m_tiledMap->getChildByTag(kTileHudTag)) return false;
    removeTileHud();
    return true;
}

// Turns a tap into a menu, a popup or just a sound: it settles the rectangle of what was tapped,
// looks up its record, lets the guide veto the tap and then acts by kind.
void BigMapLayer::addGroundManagementHUD(engine::Vec2 point) {
    // The tile under the point before any clamping: a tap beyond the map's edge is no tap on its edge tile.
    const engine::Vec2 tile = tileAtUnclamped(point);
    const engine::Size mapSize = m_tiledMap ? m_tiledMap->getMapSize() : engine::Size();
    // On a map 100 tiles wide the columns 0 to 99 pass. Without a map the size is zero, and
    // without a ground layer the tile is (-1, -1), so both cases end here too.
    if (tile.x < 0 || tile.y < 0 || tile.x > mapSize.width - 1 || tile.y > mapSize.height - 1) return;

    auto& proxy = *BigMapProxy::getInstance();
    // A tall picture stands over the tiles behind it: the tap picks what is drawn under the finger, and only where
    // no picture is, the element of the tile.
    engine::Rect rect = pickDrawnElement(point);
    if (!hasArea(rect)) proxy.findRange(tile, rect);
    DataStruct::BaseData* element = nullptr;
    if (hasArea(rect)) {
        // The record is looked up by the origin of the rectangle, not by the tapped tile, so a tap
        // on another tile of a large building leads to the same element.
        element = proxy.getMapElement(rect.origin);
    } else {
        // Bare ground gets a rectangle of one tile, so the menu can open on it just as on an
        // element.
        rect = engine::Rect(tile, {1, 1});
    }
    const int kind = element ? element->dataType : DataStruct::BaseData::DT_none;

    auto& guide = *NewGuideProxy::getInstance();
    // While the guide runs, a tap counts only at the one expected step and on an npc; others are
    // swallowed without a sound. The accepted tap moves the guide on and then acts as usual.
    if (guide.isNewGuideActive()) {
        if (guide.getCurGuideStepType() != kGuideStepType || guide.getCurGuideStepKey() != kGuideStepKey ||
            kind != DataStruct::BaseData::DT_npc) {
            return;
        }
        guide.startNextStep(kGuideStepKey);
    }

    switch (kind) {
        case DataStruct::BaseData::DT_boss: {
            const auto* boss = static_cast<DataStruct::BossInfo*>(element);
            // A boss that is not alive opens nothing, and the same goes for the towers below. The
            // tile is still recorded as selected after the switch.
            if (!boss->m_isLive) break;
            playEffect(kSoundElement);
            openPopup(Res::path_BossLayer, "worldboss.layerTitle",
                      Param::createParam(static_cast<int>(boss->m_tid)).get());
            break;
        }
        case DataStruct::BaseData::DT_tower:
            if (!static_cast<DataStruct::TowerInfo*>(element)->m_isLive) break;
            playEffect(kSoundElement);
            openTileMenu(rect);
            break;
        case DataStruct::BaseData::DT_npc: {
            const auto* npc = static_cast<DataStruct::NPCInfo*>(element);
            const auto* row =
                ItemManager::getInstance()->getItem<ResourceItem>(Item::IT_resources, static_cast<int>(npc->m_tableId));
            // A missing config row counts as type 0, which falls to the last branch: a sound and
            // no menu.
            const int resType = row ? row->m_ResType : 0;
            if (resType == kDungeonResType) {
                openPopup(
                    Res::path_PveInstanceLayer, "pveInstance.layerTitle",
                    Param::createParam(static_cast<int>(npc->m_npcId), static_cast<int>(npc->m_tableId),
                                       static_cast<int>(npc->m_rect.origin.x), static_cast<int>(npc->m_rect.origin.y))
                        .get());
                playEffect(kSoundDungeon);
            } else if (resType == kRelicResType) {
                openTileMenu(rect);
                playEffect(kSoundElement);
            } else {
                playEffect(kSoundElement);
            }
            break;
        }
        case DataStruct::BaseData::DT_king_castle:
            playEffect(kSoundElement);
            openPopup(Res::path_CapitalPopup, nullptr, nullptr);
            break;
        // Cities, mines and bare ground come here along with the kinds not named above; they share
        // the menu and differ in the sound.
        default:
            openTileMenu(rect);
            if (kind == DataStruct::BaseData::DT_mine) {
                playEffect(kSoundMine);
            } else if (kind == DataStruct::BaseData::DT_city) {
                playEffect(kSoundCity);
            } else {
                playEffect(element ? kSoundElement : kSoundEmpty);
            }
            break;
    }
    // Reached by taps that opened nothing as well, but not by those off the map or refused by the
    // guide, which returned earlier.
    proxy.m_selectedOrigin = rect.origin;
}

// Finds the rectangle of the front-most picture that is drawn under the point, or an empty one, on
// which the caller falls back to the tile.
engine::Rect BigMapLayer::pickDrawnElement(engine::Vec2 point) const {
    if (!m_tiledMap) return {};
    // The pictures are stored by tile key, while the walk below goes by node, so the table is
    // turned round once instead of being searched for each child.
    std::unordered_map<const engine::Node*, int> keyOfPicture;
    for (const auto& [key, picture] : m_mapNodeAnimations) {
        if (picture) keyOfPicture.emplace(picture.get(), key);
    }
    // The map's children stand in the order they are drawn: the front-most is the last.
    const auto& children = m_tiledMap->getChildren();
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        const auto found = keyOfPicture.find(child->get());
        if (found == keyOfPicture.end() || !(*child)->isVisible()) continue;
        auto* animation = dynamic_cast<engine::SkeletonAnimation*>(child->get());
        if (!animation) continue;
        const engine::Transform toMap = animation->getNodeToParentTransform();
        // The box is the cheap test and comes first. Bounds are carried into map points for it,
        // and the point is carried back into the picture's own space for the opacity test.
        if (!toMap.bounds(animation->getSkeletonBounds()).containsPoint(point)) continue;
        // The clear parts of a picture's box show what lies behind.
        if (!animation->isOpaqueAt(toMap.inverse().apply(point))) continue;
        // A picture without a recorded range does not end the search; the ones behind it still get
        // their turn.
        if (const auto range = m_buildRanges.find(found->second); range != m_buildRanges.end()) {
            return range->second;
        }
    }
    return {};
}

void BigMapLayer::openTileMenu(const engine::Rect& rect) {
    // The menu holds the view where the player tapped: a march the view still followed would carry the map, and the
    // menu on it, away under the HUD.
    CampaignManager::getInstance()->closeCurrentFollowCampaign();
    const engine::Ref<GroundManagementHUD> menu =
        UIFactory::getInstance()->createLayer(Res::path_GroundManagementHUD).as<GroundManagementHUD>();
    // The layer may fail to load or be of another type; the tap then opens no menu.
    if (!menu) return;
    menu->setAnchorPoint({0.5f, 0.5f});
    // As a child of the map the menu scrolls along with its tile. The tag is how the touch and
    // back-key handlers find it.
    m_tiledMap->addChild(menu.get(), kTileHudZ, kTileHudTag);
    m_tileHud = menu.get();
    menu->setPosition(getElementCenterPosition(rect));
    menu->updateInfo(rect.origin);
    menu->lowerGlowInto(*m_tiledMap, kTileGlowZ);
    keepTileMenuClear(*menu);
    hideSignsUnderTileMenu(*menu);
}

// ---- Geometry ----

engine::Vec2 BigMapLayer::getTilePositionAt(engine::Vec2 point) const {
    const engine::TileLayer* ground = m_tiledMap ? m_tiledMap->getLayer(kGroundLayer) : nullptr;
    return ground ? ground->getTilePositionAt(point) : engine::Vec2();
}

engine::Vec2 BigMapLayer::tileAtUnclamped(engine::Vec2 point) const {
    const engine::TileLayer* ground = m_tiledMap ? m_tiledMap->getLayer(kGroundLayer) : nullptr;
    // Without a ground layer the answer lies off the map, so a bounds check refuses it; (0, 0)
    // would pass for a real tile.
    return ground ? ground->getUnclampedTilePositionAt(point) : engine::Vec2(-1, -1);
}

engine::Vec2 BigMapLayer::getPositionAt(engine::Vec2 tile) const {
    const engine::TileLayer* ground = m_tiledMap ? m_tiledMap->getLayer(kGroundLayer) : nullptr;
    return ground ? ground->getPositionAt(tile) : engine::Vec2();
}

engine::Vec2 BigMapLayer::screenToTile(engine::Vec2 screen) const {
    return m_tiledMap ? getTilePositionAt(m_tiledMap->convertToNodeSpace(screen)) : engine::Vec2();
}

int BigMapLayer::getZ(engine::Vec2 tile) const {
    const float width = m_tiledMap ? m_tiledMap->getMapSize().width : 0;
    // Saturated, as the model's: a tile far off the map gets an index no tile of the map has.
    return Utils::toIntSaturated(static_cast<double>(tile.y) * width + tile.x);
}

int BigMapLayer::getZ(const engine::Rect& rect) const {
    return getZ(rect.origin);
}

engine::Rect BigMapLayer::getMapCurrentRect() const {
    const engine::TileLayer* ground = m_tiledMap ? m_tiledMap->getLayer(kGroundLayer) : nullptr;
    return ground ? ground->getWindowRect() : engine::Rect();
}

bool BigMapLayer::isTilePositionInDisplayRect(engine::Vec2 tile) const {
    const engine::Rect window = getMapCurrentRect();
    // The far edges are excluded: a window from 10 with a width of 20 holds the columns 10 to 29.
    return window.origin.x <= tile.x && tile.x < window.origin.x + window.size.width && window.origin.y <= tile.y &&
           tile.y < window.origin.y + window.size.height;
}

engine::Vec2 BigMapLayer::getElementCenterPosition(const engine::Rect& rect) const {
    const engine::Vec2 corner = getPositionAt(rect.origin);
    const engine::Size tile = m_tiledMap ? m_tiledMap->getTileSize() : engine::Size();
    // Only the height of the rectangle shifts the centre. With tiles of 128 by 64, a height of 1
    // adds 32 to the corner's y, 2 adds nothing and 3 takes 32 away; x always gains 64.
    return {corner.x + tile.width / 2, corner.y + tile.height / 2 * (2 - rect.size.height)};
}

engine::Vec2 BigMapLayer::getMapCenterPosition() const {
    if (!m_scrollView) return {};
    const engine::Node* container = m_scrollView->getContainer();
    const float zoom = container->getScale();
    const engine::Size view = m_scrollView->getViewSize();
    // The container's position is zero or negative while the view lies within the map, so the
    // absolute value does the work of a negation: (-600, -300) at zoom 0.5 with a view of 800 by
    // 400 gives (2000, 1000).
    return {std::abs(container->getPosition().x / zoom) + view.width / zoom / 2,
            std::abs(container->getPosition().y / zoom) + view.height / zoom / 2};
}

bool BigMapLayer::checkTouchIsOut(engine::Vec2 point) const {
    if (!m_tiledMap) return false;
    const engine::Size map = m_tiledMap->getMapSize();
    const engine::Vec2 tile = getTilePositionAt(point);
    const engine::Vec2 corner = getPositionAt(tile);
    // A point beyond the map is given an edge tile, so being on one proves nothing by itself; the
    // point must also lie outside that tile's position. Row 0 is at the top, where y is greatest.
    return (tile.x <= 0 && corner.x > point.x) || (tile.x >= map.width - 1 && point.x > corner.x) ||
           (tile.y <= 0 && point.y > corner.y) || (tile.y >= map.height - 1 && corner.y > point.y);
}

void BigMapLayer::findRange(engine::Vec2 tile, engine::Rect& out) const {
    // Takes the first range that holds the tile, far edges excluded. When none does, the output is
    // left as it was, so callers should pass in an empty rectangle.
    for (const auto& [key, rect] : m_buildRanges) {
        if (rect.origin.x <= tile.x && tile.x < rect.origin.x + rect.size.width && rect.origin.y <= tile.y &&
            tile.y < rect.origin.y + rect.size.height) {
            out = rect;
            return;
        }
    }
}
