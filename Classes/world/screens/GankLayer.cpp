/*
 * Runs the drag of a target frame together with the world map. Touches only record where the
 * finger is; update() then sends that point and the current scroll step to the map on each frame
 * of a drag, and the map answers through the public setters that move and colour the outline and
 * place the popup. The outline hangs in the map's container while the popup is a child of this
 * layer, so the two live in different coordinate spaces and are removed separately. Messages to
 * the map may end in this layer's removal, so the methods that send one and then go on hold a
 * reference to the layer.
 */
#include "world/screens/GankLayer.h"

#include <algorithm>

#include "core/BaseLayer.h"
#include "core/Param.h"
#include "core/SoundManager.h"
#include "core/UIFactory.h"
#include "core/message/LayerMessage.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/input/TouchListener.h"
#include "engine/render/ResourcePath.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/ui/Widget.h"
#include "world/screens/FramePopup.h"
#include "world/screens/TrasferCityConfimPopup.h"

namespace {

constexpr const char* kWorldMapChannel = "BigMapLayer";
// The sheet that holds the outline (the placement frame's too); the frame may open before any screen that lists it.
constexpr const char* kFrameSheet = "art/worldarmy.plist";
// The outline pieces' tags: above, below, left and right of the frame's centre.
constexpr int kAbove = 1;
constexpr int kBelow = 2;
constexpr int kLeft = 3;
constexpr int kRight = 4;
// A tile's size on the world map, for an outline whose picture is missing.
constexpr engine::Size kTileSize{256, 128};

// Sends a message on the map's channel; the parameter stays null for messages that need only their
// type.
void tellMap(LayerMessage::MessageType type, engine::Ref<Param> param = nullptr) {
    Utils::sendLayerMessage(kWorldMapChannel, type, std::move(param));
}

}  // namespace

engine::Ref<GankLayer> GankLayer::create() {
    return engine::make<GankLayer>();
}

GankLayer::GankLayer() {
    // Runs for the layer's whole life; update() returns at once while there is no drag.
    scheduleUpdate();
}

GankLayer::~GankLayer() {
    unscheduleUpdate();
    // The listener's callbacks capture this layer, so it must be out of the dispatcher before the
    // layer is gone.
    unregisterListener();
    // The outline hangs in the map, not here: it goes with the layer.
    if (m_frame) m_frame->removeFromParent();
}

TrasferCityConfimPopup* GankLayer::getPopup() const {
    // Gives null both when no child has the tag and when the child is of another type, so callers
    // test the result.
    return dynamic_cast<TrasferCityConfimPopup*>(getChildByTag(kPopupTag));
}

void GankLayer::createRangeFrame(const engine::Vec2& start, const engine::Rect& panel, engine::Node* parent) {
    // The panel, the outline and its extent are set only while there is no outline and a parent is
    // given; the popup is made anew on every call.
    if (!m_frame && parent) {
        m_panel = panel;
        m_frame = engine::Node::create();
        m_frame->setPosition(start);
        parent->addChild(m_frame.get());

        auto& frames = engine::SpriteFrameCache::shared();
        if (!frames.getSpriteFrameByName(kFrameSprite) && !engine::resolveResource(kFrameSheet).empty()) {
            frames.addSpriteFramesWithFile(kFrameSheet);
        }
        const engine::SpriteFrame* picture = frames.getSpriteFrameByName(kFrameSprite);
        // Without the picture the tile size still gives the frame its extent, so the drag limits
        // in updatePos() keep working although no pieces are drawn.
        const engine::Size size = picture ? picture->getOriginalSize() : kTileSize;
        const auto piece = [this](int tag, engine::Vec2 position) {
            auto sprite = engine::Sprite::createWithSpriteFrameName(kFrameSprite);
            if (!sprite) return;
            sprite->setAnchorPoint({0.5f, 0.5f});
            sprite->setTag(tag);
            sprite->setPosition(position);
            m_frame->addChild(sprite.get());
        };
        // Four tile outlines around the centre form one larger diamond. For a 256 by 128 tile they
        // stand at (0, 64), (0, -64), (-128, 0) and (128, 0), and the whole spans 512 by 256.
        piece(kAbove, {0, size.height / 2});
        piece(kBelow, {0, -size.height / 2});
        piece(kLeft, {-size.width / 2, 0});
        piece(kRight, {size.width / 2, 0});
        m_frameExtent = {size.width * 2, size.height * 2};

        // The fade runs on the empty parent node, and only cascading carries its opacity to the
        // four pieces, which therefore blink together.
        m_frame->setCascadeOpacityEnabled(true);
        m_frame->setOpacity(0);
        m_frame->runAction(engine::RepeatForever::create(
            engine::Sequence::create({engine::FadeIn::create(kBlinkSeconds), engine::FadeOut::create(kBlinkSeconds)})));
    }
    initUI(start);
}

void GankLayer::initUI(const engine::Vec2& point) {
    // The old popup goes first, so that no more than one child carries kPopupTag.
    if (TrasferCityConfimPopup* shown = getPopup()) shown->removeFromParent();
    engine::Ref<BaseLayer> layer = UIFactory::getInstance()->createLayer(TrasferCityConfimPopup::getKey());
    auto* popup = dynamic_cast<TrasferCityConfimPopup*>(layer.get());
    // If the factory gives no popup of this type, the layer goes on without one; the other methods
    // check for that.
    if (!popup) return;
    popup->setAnchorPoint({0.5f, 0.5f});
    popup->setTag(kPopupTag);
    m_popupCentre = point;
    popup->setPosition({point.x, point.y - kPopupDrop});
    addChild(popup);
    popup->showConfimBtn(true);
    popup->onClick("btn_exit", [this] { onExitBtnClick(); });
    popup->onClick("btn_confirm", [this] { onConfimBtnClick(); });
}

// Limits the point to the panel less a margin for the frame, and turns any overshoot into a scroll
// step pointing back inside. With a panel from x 0 to 1000 and a frame 512 wide, x may run from
// 256 to 744: a point at 206 gives a step of 5 and becomes 256, one at 794 gives -5 and becomes
// 744.
void GankLayer::updatePos(engine::Vec2& point) {
    const float minX = m_panel.minX() + m_frameExtent.width * 0.5f;
    const float maxX = m_panel.maxX() - m_frameExtent.width * 0.5f;
    // Vertically the margin is the frame's full height, not half, and the bottom also keeps
    // kBottomMargin free.
    const float minY = m_panel.minY() + m_frameExtent.height + kBottomMargin;
    const float maxY = m_panel.maxY() - m_frameExtent.height;
    // Cleared on each call, so scrolling stops as soon as the point is back inside. The steps must
    // be worked out before the clamping below, which removes the overshoot they measure.
    m_scrollStep = {0, 0};
    if (point.x < minX) m_scrollStep.x = (minX - point.x) / kScrollDivisor;
    if (point.x > maxX) m_scrollStep.x = (maxX - point.x) / kScrollDivisor;
    if (point.y < minY) m_scrollStep.y = (minY - point.y) / kScrollDivisor;
    if (point.y > maxY) m_scrollStep.y = (maxY - point.y) / kScrollDivisor;
    // A panel smaller than the frame leaves one allowed point per axis: its lower bound.
    point.x = std::clamp(point.x, minX, std::max(minX, maxX));
    point.y = std::clamp(point.y, minY, std::max(minY, maxY));
    m_popupCentre = point;
    if (engine::Node* popup = getChildByTag(kPopupTag)) popup->setPosition({point.x, point.y - kPopupDrop});
}

void GankLayer::placePopupClearOf(const std::vector<engine::Rect>& signs, const std::vector<engine::Rect>& covers,
                                  const engine::Rect& window) {
    TrasferCityConfimPopup* popup = getPopup();
    if (!popup) return;
    // The card hangs from the outline, which follows the finger past the drag limits that hold the point: hung from
    // the held point it would part from its frame at the window's edges.
    const engine::Vec2 centre =
        m_frame && m_frame->getParent()
            ? convertToNodeSpace(m_frame->getParent()->convertToWorldSpace(m_frame->getPosition()))
            : m_popupCentre;
    FramePopup::placeClearOf(*popup, centre, kPopupDrop, signs, covers, window);
}

void GankLayer::updateRangeFramePos(const engine::Vec2& point) {
    if (m_frame) m_frame->setPosition(point);
}

void GankLayer::removeRangeFrame() {
    if (m_frame) m_frame->removeFromParent();
    // Clearing the reference lets a later createRangeFrame() build a new outline.
    m_frame = nullptr;
}

void GankLayer::setRangeFrameColor(engine::Color color, bool enable) {
    if (m_frame) {
        for (int tag : {kAbove, kBelow, kLeft, kRight}) {
            // The colour is set piece by piece, as only the opacity was made to cascade from the
            // frame node. Pieces that could not be created are skipped.
            if (engine::Node* piece = m_frame->getChildByTag(tag)) piece->setColor(color);
        }
    }
    if (TrasferCityConfimPopup* popup = getPopup()) {
        if (auto* confirm = popup->findWidget<engine::Widget>("btn_confirm")) {
            confirm->setTouchEnabled(enable);
            confirm->setEnabled(enable);
        }
    }
}

// ---- Touches ----

void GankLayer::setTouchEnabled(bool enabled) {
    // Repeating the same value must not register a second listener, since m_listener remembers
    // only one.
    if (enabled == m_touchEnabled) return;
    m_touchEnabled = enabled;
    if (enabled) {
        registerListener();
    } else {
        unregisterListener();
    }
}

void GankLayer::setTouchMode(TouchMode mode) {
    m_touchMode = mode;
    if (!m_touchEnabled) return;
    // The kind of listener depends on the mode, so a change while touches are on needs the old one
    // removed and a new one made.
    unregisterListener();
    registerListener();
}

void GankLayer::registerListener() {
    auto& dispatcher = engine::Director::get().getTouchDispatcher();
    if (m_touchMode == TouchMode::oneByOne) {
        auto listener = engine::TouchListener::create();
        // The swallow flag is read only here, so it has to be set before touches are enabled or
        // the mode is set; a later change waits for the next registration. The all-at-once
        // listener doesn't use it.
        listener->swallow = m_swallow;
        listener->onBegan = [this](const engine::Touch& touch) { return onTouchBegan(touch); };
        listener->onMoved = [this](const engine::Touch& touch) { onTouchMoved(touch); };
        listener->onEnded = [this](const engine::Touch& touch) { onTouchEnded(touch); };
        // A cancelled touch ends the drag just as a lifted finger does.
        listener->onCancelled = [this](const engine::Touch& touch) { onTouchEnded(touch); };
        dispatcher.addListener(this, listener);
        m_listener = listener;
        return;
    }
    // All at once, the frame follows the first finger of each batch.
    auto listener = engine::MultiTouchListener::create();
    listener->onBegan = [this](std::span<const engine::Touch* const> touches) {
        if (!touches.empty()) onTouchBegan(*touches.front());
    };
    listener->onMoved = [this](std::span<const engine::Touch* const> touches) {
        if (!touches.empty()) onTouchMoved(*touches.front());
    };
    const auto end = [this](std::span<const engine::Touch* const> touches) {
        if (!touches.empty()) onTouchEnded(*touches.front());
    };
    listener->onEnded = end;
    listener->onCancelled = end;
    dispatcher.addListener(this, listener);
    m_listener = listener;
}

void GankLayer::unregisterListener() {
    if (!m_listener) return;
    engine::Director::get().getTouchDispatcher().removeListener(m_listener.get());
    m_listener = nullptr;
}

bool GankLayer::onTouchBegan(const engine::Touch& touch) {
    // Both points start out equal, so the distance update() measures begins at zero.
    m_currentPoint = m_startPoint = touch.location;
    m_dragging = true;
    // Claims the touch, which is what brings its later moves and its end to this layer.
    return true;
}

void GankLayer::onTouchMoved(const engine::Touch& touch) {
    m_currentPoint = touch.location;
}

void GankLayer::onTouchEnded(const engine::Touch& touch) {
    // The world map may remove the layer while it hears the message.
    engine::Ref<GankLayer> self(this);
    m_scrollStep = {0, 0};
    m_currentPoint = touch.location;
    // A finger lifted during a drag only stops the reports and leaves the outline and popup
    // waiting for a button. The removal is sent only when the drag was already over, for example
    // after touchMoveOut().
    if (!m_dragging) tellMap(LayerMessage::MT_gank_frame_remove);
    m_dragging = false;
}

void GankLayer::touchMoveOut() {
    engine::Ref<GankLayer> self(this);
    m_scrollStep = {0, 0};
    tellMap(LayerMessage::MT_gank_frame_remove);
    m_dragging = false;
}

void GankLayer::update(float /*dt*/) {
    // The distance is taken from where the finger went down: (6, 8) away is exactly 10 and is
    // reported, (5, 8) is about 9.4 and is not. A finger resting farther out is still reported on
    // each frame, which keeps the edge scroll going without any movement.
    if (!m_dragging || m_startPoint.distance(m_currentPoint) < kMoveThreshold) return;
    tellMap(LayerMessage::MT_gank_frame_move, Param::createParam(m_scrollStep, m_currentPoint));
}

// ---- The popup's buttons ----

void GankLayer::onExitBtnClick() {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    engine::Ref<GankLayer> self(this);
    // The drag is ended before the map is told, so no further move is reported for a frame that is
    // being removed.
    m_dragging = false;
    tellMap(LayerMessage::MT_gank_frame_remove);
}

void GankLayer::onConfimBtnClick() {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    engine::Ref<GankLayer> self(this);
    // Sends the finger's last recorded point, not the outline's position.
    tellMap(LayerMessage::MT_gank_confirm, Param::createParam(m_currentPoint));
    m_dragging = false;
}
