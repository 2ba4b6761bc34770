/*
 * Runs a logged-in game against the local server and plays the world map through synthetic
 * touches. Set-up logs in and tear-down undoes it in reverse; between them a journey opens the
 * HUD, switches to the map, then taps or drags. Tile positions are turned into screen points
 * through the map's current transform, so a point goes stale once the map scrolls. Touches share
 * one finger id, and game time moves only through the frame and advance calls between them.
 */
#include "support/WorldJourney.h"

#include <algorithm>

#include "core/EventManager.h"
#include "core/Param.h"
#include "core/UIManager.h"
#include "core/hooks/UiHooks.h"
#include "core/message/LayerMessage.h"
#include "core/message/SceneTransfer.h"
#include "core/popup/VersionNoticeLayer.h"
#include "core/util/Popups.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/tilemap/TileMap.h"
#include "guild/screens/GuildSayHiLayer.h"
#include "home/screens/TopAndBottomLayer.h"
#include "net/connection/ErrorManager.h"
#include "player/state/CastleInfo.h"
#include "player/state/RoleProxy.h"
#include "server/WorldModel.h"
#include "world/screens/BigMapLayer.h"
#include "world/screens/GroundManagementHUD.h"
#include "world/screens/TrasferCityLayer.h"
#include "world/state/BigMapProxy.h"

using namespace std::chrono_literals;

void WorldJourney::SetUp() {
    Journey::SetUp();
    UiHooks::getInstance()->isInGame = [] { return true; };
    beforeLogin();
    ASSERT_TRUE(enterGameOnServer());
}

void WorldJourney::TearDown() {
    // The callback sits in a singleton that outlives the fixture, so it is taken out first;
    // prompts raised while leaving the game then open no popup.
    ErrorManager::getInstance()->setPromptPopup(nullptr);
    leaveGameOnServer();
    Journey::TearDown();
}

// ---- Ways in ----

void WorldJourney::showPromptsAsPopups() {
    ErrorManager::getInstance()->setPromptPopup([](const std::string& key, float seconds, engine::Ref<Param> param) {
        // The lambda captures nothing of the fixture, and its counted reference keeps the
        // parameters alive during the call.
        Utils::createPopupAuto(key, seconds, param.get(), 0);
    });
}

void WorldJourney::openHud() {
    UIManager::getInstance()->createTopAndBottom();
    // Sent after the HUD is created, so that the new HUD can hear it.
    Utils::broadcastLayerMessage(LayerMessage::MT_role_info_init);
}

void WorldJourney::transferUnderHud(const std::string& key) {
    SceneTransfer transfer{key};
    EventManager::getInstance()->dipatcherEvent(EventManager::kUiChannel, transfer);
    advance(kSettle);
    dismissNotices();
}

void WorldJourney::enterWorldThroughHud() {
    auto* hud = dynamic_cast<TopAndBottomLayer*>(UIManager::getInstance()->getMainHud());
    // A failed assertion returns from this helper only; the calling journey runs on unless it
    // checks for fatal failures.
    ASSERT_TRUE(hud);
    hud->transferToBigMap(RoleProxy::getInstance()->m_roleInfo.m_castle.m_rect.origin, DataStruct::FT_none);
    advance(kSettle);
    dismissNotices();
}

void WorldJourney::putGreetingAside() {
    if (!isShown(GuildSayHiLayer::getKey())) return;
    tap(GuildSayHiLayer::getKey() + ">closeBtn");
    advance(0.5s);
}

void WorldJourney::dismissNotices() {
    readVersionNotices();
}

// ---- The map ----

BigMapLayer& WorldJourney::worldMap() const {
    // The map screen must be open, since the cast's result is used unchecked.
    return *dynamic_cast<BigMapLayer*>(require(BigMapLayer::getKey()));
}

GroundManagementHUD* WorldJourney::tileMenu() const {
    return dynamic_cast<GroundManagementHUD*>(worldMap().getTiledMap()->getChildByTag(GroundManagementHUD::kMenuTag));
}

const engine::Node* WorldJourney::menuButton(int tag) const {
    const GroundManagementHUD* menu = tileMenu();
    const engine::Node* ring = menu ? menu->findDescendant("panel_ring") : nullptr;
    if (!ring) return nullptr;
    for (const auto& child : ring->getChildren()) {
        // Ring buttons share one name, so the tag tells them apart; only direct children of the
        // ring are searched.
        if (child->getName() == "panel_fun" && child->getTag() == tag) return child.get();
    }
    return nullptr;
}

engine::Vec2 WorldJourney::onScreen(const engine::Rect& tiles) const {
    BigMapLayer& map = worldMap();
    return map.getTiledMap()->convertToWorldSpace(map.getElementCenterPosition(tiles));
}

const DataStruct::CastleInfo* WorldJourney::enemyCity() {
    for (const auto& [key, element] : BigMapProxy::getInstance()->elements()) {
        const auto* city = dynamic_cast<const DataStruct::CastleInfo*>(element.get());
        if (city && city->m_cityId == sample::SampleWorld::kEnemyCityId) return city;
    }
    return nullptr;
}

void WorldJourney::waitForEnemyCity() {
    // Gives up after 10 waits of 0.5 s, five seconds of game time, and stops early once the city
    // is there.
    for (int wait = 0; wait < 10 && !enemyCity(); ++wait) advance(0.5s);
    ASSERT_NE(enemyCity(), nullptr) << "the window holds the enemy's city";
}

void WorldJourney::dragFrameAcrossTo(const engine::Vec2& tile) {
    TrasferCityLayer* frame = worldMap().getTrasferCityLayer();
    ASSERT_TRUE(frame);
    engine::Node* outline = frame->getRangeFrame();
    ASSERT_TRUE(outline);
    // A node's position is in its parent's space, so the parent converts it.
    const engine::Vec2 from = outline->getParent()->convertToWorldSpace(outline->getPosition());
    auto& touches = director().getTouchDispatcher();
    touches.touchBegan(kFingerId, from);
    frames(1);
    ASSERT_TRUE(frame->isDragging()) << "the finger caught the frame";
    const engine::Size screen = director().getVisibleSize();
    engine::Vec2 finger = from;
    constexpr int kMostFrames = 2000;
    constexpr float kStroke = 40;
    for (int step = 0; step < kMostFrames; ++step) {
        // Worked out anew each frame, because the map scrolls under the finger while it waits at
        // the edge.
        const engine::Vec2 target = onScreen({tile, {1, 1}});
        const engine::Vec2 next{std::clamp(target.x, 0.0f, screen.width), std::clamp(target.y, 0.0f, screen.height)};
        // Never more than a finger's stroke a frame.
        const engine::Vec2 way = next - finger;
        // A way of 100 is scaled by 40 / 100 to a step of 40. A way of 40 or less lands exactly on
        // the point, which lets the equality test below succeed and keeps a zero length out of the
        // division.
        finger = way.length() > kStroke ? finger + way * (kStroke / way.length()) : next;
        touches.touchMoved(kFingerId, finger);
        frames(1);
        // Looked up again: a finger beyond the map's edge ends the placement.
        frame = worldMap().getTrasferCityLayer();
        ASSERT_TRUE(frame) << "the placement ended during the drag";
        // A target off the screen never equals the clamped finger, so the drag goes on until the
        // tile is in view and the scrolling has stopped. If the steps run out first, the tile
        // check at the end reports it.
        if (finger == target && frame->getScrollStep() == engine::Vec2()) break;
    }
    frames(2);
    touches.touchEnded(kFingerId, finger);
    frames(2);
    EXPECT_EQ(worldMap().screenToTile(finger), tile) << "the finger let go over the tile";
}

// ---- Taps ----

void WorldJourney::fingerDownAndUp(engine::Vec2 point) {
    auto& touches = director().getTouchDispatcher();
    touches.touchBegan(kFingerId, point);
    frames(1);
    touches.touchEnded(kFingerId, point);
}

void WorldJourney::tapAt(engine::Vec2 point) {
    fingerDownAndUp(point);
    frames(1);
}

void WorldJourney::tapAndWait(engine::Vec2 point, std::chrono::duration<double> wait) {
    fingerDownAndUp(point);
    advance(wait);
}

void WorldJourney::tapNode(const engine::Node& node) {
    const engine::Size size = node.getContentSize();
    tapAt(node.convertToWorldSpace({size.width / 2, size.height / 2}));
}

void WorldJourney::dragFrameTo(const engine::Vec2& tile) {
    TrasferCityLayer* frame = worldMap().getTrasferCityLayer();
    ASSERT_TRUE(frame);
    // The view moves before either end of the drag is measured, as both are screen points that the
    // move would shift.
    worldMap().moveToPosition({tile, {2, 2}}, false);
    advance(0.2s);
    engine::Node* outline = frame->getRangeFrame();
    ASSERT_TRUE(outline);
    const engine::Vec2 from = outline->getParent()->convertToWorldSpace(outline->getPosition());
    const engine::Vec2 to = onScreen({tile, {1, 1}});
    auto& touches = director().getTouchDispatcher();
    touches.touchBegan(kFingerId, from);
    frames(1);
    ASSERT_TRUE(frame->isDragging()) << "the finger caught the frame";
    for (int step = 1; step <= kDragSteps; ++step) {
        // Each point is measured from the start, so rounding does not build up and the last step,
        // at fraction 1, reaches the target. The cast keeps the fraction from being cut to zero.
        touches.touchMoved(kFingerId, from + (to - from) * (static_cast<float>(step) / kDragSteps));
        frames(1);
    }
    frames(2);
    touches.touchEnded(kFingerId, to);
    frames(2);
}
