/*
 * Runs the placement frame on the world map: a half-transparent picture of what is being placed,
 * the popup below it and the finger that drags both. Touches only record points; update passes
 * them to the map as messages while a drag lasts, and updateCityAniPos computes the scroll step
 * that the next message carries. The layer moves nothing on the map itself: dragging, ending and
 * confirming all go out on the map's channel. SetTrasferUse has to come before
 * createTrasfreCityEffect, which picks the picture by use and row.
 */
#include "world/screens/TrasferCityLayer.h"

#include <algorithm>
#include <cmath>

#include "config/ItemManager.h"
#include "config/Localization.h"
#include "config/rows/CityItem.h"
#include "config/rows/GuildBuildItem.h"
#include "config/rows/PictureItem.h"
#include "core/BaseLayer.h"
#include "core/Param.h"
#include "core/SoundManager.h"
#include "core/UIFactory.h"
#include "core/message/LayerMessage.h"
#include "core/popup/AlertData.h"
#include "core/util/Alerts.h"
#include "core/util/SkeletonAnimation.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/input/TouchListener.h"
#include "engine/scene/Director.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "player/state/BagProxy.h"
#include "player/state/RoleProxy.h"
#include "world/screens/FramePopup.h"
#include "world/screens/TrasferCityConfimPopup.h"
#include "world/state/BigMapProxy.h"

namespace {

constexpr const char* kBigMapChannel = "BigMapLayer";
constexpr std::uint8_t kGhostOpacity = 180;
// The frame may not be dragged under the bottom bar.
constexpr float kBottomMargin = 120;
// The edge scroll divides the distance beyond the edge by this many times the frame's width in tiles.
constexpr float kScrollDivisor = 5;

// Messages without data, such as the one that ends the placement, leave the param null.
void tellMap(LayerMessage::MessageType type, engine::Ref<Param> param = nullptr) {
    Utils::sendLayerMessage(kBigMapChannel, type, std::move(param));
}

}  // namespace

engine::Ref<TrasferCityLayer> TrasferCityLayer::create() {
    return engine::make<TrasferCityLayer>();
}

TrasferCityLayer::TrasferCityLayer() {
    scheduleUpdate();
}

TrasferCityLayer::~TrasferCityLayer() {
    unscheduleUpdate();
    // The listener's callbacks hold a plain pointer to this layer, so it has to leave the
    // dispatcher before the layer is gone.
    if (m_touchListener) engine::Director::get().getTouchDispatcher().removeListener(m_touchListener.get());
    if (m_ghost) m_ghost->removeFromParent();
}

void TrasferCityLayer::SetTrasferUse(int use, int rowId, int buildingId) {
    m_use = use;
    m_rowId = rowId;
    m_buildingId = buildingId;
    // Before the popup exists the values are only stored; initUI hands them over when it creates
    // the popup.
    if (TrasferCityConfimPopup* popup = getPopup()) popup->SetTrasferUse(use, rowId, buildingId);
}

TrasferCityConfimPopup* TrasferCityLayer::getPopup() const {
    // The popup is found by its tag each time rather than kept in a member, so the result is null
    // before initUI has added it.
    return dynamic_cast<TrasferCityConfimPopup*>(getChildByTag(kPopupTag));
}

void TrasferCityLayer::createTrasfreCityEffect(const engine::Vec2& point, const engine::Rect& panel, float /*scale*/) {
    m_panel = panel;
    auto store = ItemManager::getInstance();
    int pictureId = 0;
    // The city's picture follows from the table id of the player's castle, a guild building's from
    // its own row. If a row is missing there is no ghost, but the popup is still made and
    // isOnFrame falls back to the outlines.
    if (m_use == U_city) {
        const auto tableId = static_cast<int>(RoleProxy::getInstance()->m_roleInfo.m_castle.m_tableId);
        if (const auto* city = store->getItem<CityItem>(Item::IT_city, tableId)) pictureId = city->m_GID;
    } else if (const auto* building = store->getItem<GuildBuildItem>(Item::IT_alliancebuild, m_rowId)) {
        pictureId = building->m_Pic_id;
    }
    if (const auto* picture = store->getItem<PictureItem>(Item::IT_picture, pictureId)) {
        m_ghost = Utils::createSkeletonAnimation(picture->m_Image);
        if (m_ghost) {
            m_ghost->setAnimation(0, "idle", true);
            m_ghost->setPosition(point);
            m_ghost->setOpacity(kGhostOpacity);
            addChild(m_ghost.get());
        }
    }
    initUI(point);
    // With both points equal the distance is 0, so update sends no move until a finger has really
    // dragged.
    m_currentPoint = m_startPoint = point;
    m_dragging = false;
}

void TrasferCityLayer::initUI(const engine::Vec2& point) {
    engine::Ref<BaseLayer> layer = UIFactory::getInstance()->createLayer(TrasferCityConfimPopup::getKey());
    auto* popup = dynamic_cast<TrasferCityConfimPopup*>(layer.get());
    if (!popup) return;
    popup->SetTrasferUse(m_use, m_rowId, m_buildingId);
    popup->setAnchorPoint({0.5f, 0.5f});
    popup->setTag(kPopupTag);
    // Named after its layout as the screens the UI manager opens are, so that it can be found by its key.
    popup->setName(TrasferCityConfimPopup::getKey());
    popup->setPosition({point.x, point.y - kPopupDrop});
    addChild(popup);
    popup->onClick("btn_exit", [this] { onExitBtnClick(); });
    popup->onClick("btn_warp", [this] { onConfimBtnClick(); });
}

// Changes the caller's point: it comes back held within the panel, while the overshoot becomes the
// scroll step. With a left limit of 100, a frame 2 tiles wide and a point at x = 40, the divisor
// is 5 * 2 = 10, the step is (100 - 40) / 10 = 6 and x returns as 100. Past the right or upper
// limit the step is negative.
void TrasferCityLayer::updateCityAniPos(engine::Vec2& point, const engine::Vec2& centre) {
    const float minX = m_panel.minX() + m_frameExtent.width * 0.5f;
    const float maxX = m_panel.maxX() - m_frameExtent.width * 0.5f;
    const float minY = m_panel.minY() + m_frameExtent.height + kBottomMargin;
    const float maxY = m_panel.maxY() - m_frameExtent.height;
    const float divisor = kScrollDivisor * static_cast<float>(m_frameWidth);
    // Cleared first, so that a point back inside the limits stops the scrolling. The steps must be
    // taken before the clamping below, which removes the overshoot they measure.
    m_scrollStep = {0, 0};
    if (point.x < minX) m_scrollStep.x = (minX - point.x) / divisor;
    if (point.x > maxX) m_scrollStep.x = (maxX - point.x) / divisor;
    if (point.y < minY) m_scrollStep.y = (minY - point.y) / divisor;
    if (point.y > maxY) m_scrollStep.y = (maxY - point.y) / divisor;
    // In a panel narrower than the frame maxX falls below minX, and std::clamp is undefined for
    // crossed bounds; std::max then pins the point to minX. The same holds for y.
    point.x = std::clamp(point.x, minX, std::max(minX, maxX));
    point.y = std::clamp(point.y, minY, std::max(minY, maxY));
    // The ghost and popup follow the given centre, not the clamped finger point.
    if (m_ghost) m_ghost->setPosition(centre);
    m_popupCentre = centre;
    if (engine::Node* popup = getChildByTag(kPopupTag)) popup->setPosition({centre.x, centre.y - kPopupDrop});
}

void TrasferCityLayer::placePopupClearOf(const std::vector<engine::Rect>& signs,
                                         const std::vector<engine::Rect>& covers, const engine::Rect& window) {
    if (TrasferCityConfimPopup* popup = getPopup()) {
        // Works from the centre that the last updateCityAniPos stored, so that call has to come
        // first.
        FramePopup::placeClearOf(*popup, m_popupCentre, kPopupDrop, signs, covers, window);
    }
}

// ---- Touches ----

void TrasferCityLayer::setTouchEnabled(bool enabled) {
    auto& dispatcher = engine::Director::get().getTouchDispatcher();
    if (!enabled) {
        if (m_touchListener) dispatcher.removeListener(m_touchListener.get());
        m_touchListener.reset();
        return;
    }
    // A second enable keeps the present listener, so a touch is not reported twice.
    if (m_touchListener) return;
    auto listener = engine::TouchListener::create();
    listener->swallow = true;
    listener->onBegan = [this](const engine::Touch& touch) { return onTouchBegan(touch); };
    listener->onMoved = [this](const engine::Touch& touch) { onTouchMoved(touch); };
    listener->onEnded = [this](const engine::Touch& touch) { onTouchEnded(touch); };
    listener->onCancelled = [this](const engine::Touch& touch) { onTouchEnded(touch); };
    dispatcher.addListener(this, listener);
    m_touchListener = listener;
}

void TrasferCityLayer::setTouchMode(TouchMode mode) {
    // The frame follows one finger; the mode is kept for the callers that set it.
    m_touchMode = mode;
}

bool TrasferCityLayer::isOnFrame(const engine::Vec2& world) const {
    if (m_ghost) {
        const engine::Rect box = m_ghost->getNodeToWorldTransform().bounds(m_ghost->getSkeletonBounds());
        // A ghost with real bounds decides alone; empty bounds fall through to the outlines.
        if (box.size.width > 0 && box.size.height > 0) return box.containsPoint(world);
    }
    // Without a ghost to catch (its picture is missing) the outlines are what the player drags.
    if (!m_frame || !m_frame->getParent()) return false;
    // The extent is centred on the frame node's origin: 200 by 100 reaches from (-100, -50) to
    // (100, 50).
    const engine::Rect extent({-m_frameExtent.width * 0.5f, -m_frameExtent.height * 0.5f}, m_frameExtent);
    return m_frame->getNodeToWorldTransform().bounds(extent).containsPoint(world);
}

bool TrasferCityLayer::onTouchBegan(const engine::Touch& touch) {
    if (isOnFrame(touch.location)) {
        m_dragging = true;
        m_currentPoint = m_startPoint = touch.location;
        return true;
    }
    // A tap beside the frame ends the placement.
    tellMap(LayerMessage::MT_transfer_frame_remove);
    return false;
}

void TrasferCityLayer::onTouchMoved(const engine::Touch& touch) {
    // Only records the point. Sending is left to update, so the map goes on scrolling while the
    // finger rests beyond an edge.
    m_currentPoint = touch.location;
}

void TrasferCityLayer::onTouchEnded(const engine::Touch& touch) {
    m_scrollStep = {0, 0};
    // The release point is kept because a later confirmation sends it as the target.
    m_currentPoint = touch.location;
    if (!m_dragging) tellMap(LayerMessage::MT_transfer_frame_remove);
    m_dragging = false;
}

void TrasferCityLayer::touchMoveOut() {
    m_scrollStep = {0, 0};
    tellMap(LayerMessage::MT_transfer_frame_remove);
    m_dragging = false;
}

void TrasferCityLayer::update(float /*dt*/) {
    // The distance runs from where the touch began, not from the last frame, so a tap with a
    // slight tremble moves nothing.
    if (!m_dragging || m_startPoint.distance(m_currentPoint) < kMoveThreshold) return;
    tellMap(LayerMessage::MT_transfer_frame_move, Param::createParam(m_scrollStep, m_currentPoint));
}

// ---- The popup's buttons ----

void TrasferCityLayer::onExitBtnClick() {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    m_dragging = false;
    tellMap(LayerMessage::MT_transfer_frame_remove);
}

void TrasferCityLayer::onConfimBtnClick() {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    if (m_use == U_new_building) {
        // A new building is passed on at once; the two moves ask through an alert first.
        BuildingConfirm();
        return;
    }
    if (m_use != U_city && m_use != U_move_building) return;
    // The alert may outlive the frame (the map ends the placement meanwhile); then its confirmation does nothing.
    const auto confirm = [self = engine::WeakRef<TrasferCityLayer>(this)] {
        // The weak reference covers a destroyed layer, the parent check one that is still
        // referenced but already taken off the map.
        if (TrasferCityLayer* frame = self.get(); frame && frame->getParent()) frame->confirmClickHandler();
    };
    Utils::createAlertDialog("", Localization::getInstance()->getLocalization("trasferCityConfirmTips.trasferCity"),
                             DataStruct::AlertData::AT_confirm, confirm, nullptr, false, true, nullptr, true, false,
                             false);
}

void TrasferCityLayer::confirmClickHandler() {
    // Uses the point as it is when the alert is confirmed, not as it was when the alert opened.
    doTrasferCity(m_currentPoint);
    m_dragging = false;
}

void TrasferCityLayer::BuildingConfirm() {
    m_dragging = false;
    tellMap(LayerMessage::MT_transfer_confirm, Param::createParam(m_currentPoint, m_rowId));
}

void TrasferCityLayer::doTrasferCity(const engine::Vec2& point) {
    if (m_use == U_move_building) {
        tellMap(LayerMessage::MT_transfer_city, Param::createParam(point, m_rowId, m_buildingId));
        return;
    }
    // The transfer goods are used before gold: one owned item is enough to choose that cost. The
    // bag is asked now, not when the popup was last refreshed.
    const int cost = BagProxy::getInstance()->hasGoods(TrasferCityConfimPopup::kTransferGoods) ? BigMapProxy::kCostGoods
                                                                                               : BigMapProxy::kCostGold;
    tellMap(LayerMessage::MT_transfer_city_request, Param::createParam(point, cost));
}
