/*
 * Draws the guide overlay and keeps it on a target node that may move. init loads the layout and
 * builds the touch area, mask, ring and a paused ticker, and has to succeed first, because the
 * other methods use these nodes mostly unchecked. registerGuide puts the root into the current
 * scene and resumes the ticker; unregisterGuide does the reverse. setTouchNode chooses the target
 * and sizes the hole and ring, and each tick update moves them after it. setMsgTip handles the
 * text, voice and continue marker, and canJumpToNext reads its result back from what is visible.
 */
#include "progress/screens/GuidanceLayer.h"

#include <algorithm>

#include "base/ResourceNames.h"
#include "config/ItemManager.h"
#include "config/Localization.h"
#include "config/rows/GuideStepItem.h"
#include "config/rows/PictureItem.h"
#include "core/SoundManager.h"
#include "core/UIManager.h"
#include "core/util/NodeLayout.h"
#include "core/util/SkeletonAnimation.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/layout/LayoutRoot.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "progress/screens/FocusClipCtl.h"

namespace {

constexpr int kTouchZOrder = 1;
constexpr int kMaskZOrder = -1;
constexpr const char* kIdle = "idle";

// Returns null when the skeleton cannot be created, so callers test the result and go on without
// that decoration.
engine::Ref<engine::SkeletonAnimation> idleSkeleton(const std::string& name) {
    engine::Ref<engine::SkeletonAnimation> skeleton = Utils::createSkeletonAnimation(name, {}, 1.0f);
    if (skeleton) skeleton->setAnimation(0, kIdle, true);
    return skeleton;
}

}  // namespace

GuidanceLayer::GuidanceLayer() = default;

GuidanceLayer::~GuidanceLayer() {
    // The scheduled callback captures this, so it must be gone before the object is.
    if (ticker) engine::Scheduler::current().unscheduleUpdate(ticker.get());
    stopVoice();
    if (rootNode) rootNode->removeFromParent();
}

bool GuidanceLayer::init() {
    rootNode = engine::LayoutLoader::shared().load(Res::path_GuidePopup);
    if (!rootNode) return false;
    // Set before setUI, which takes the touch area's size and centre from the root.
    rootNode->setContentSize(engine::Director::get().getVisibleSize());
    setUI();
    return true;
}

engine::Node* GuidanceLayer::getRootNode() const {
    return rootNode.get();
}

void GuidanceLayer::setUI() {
    tipPanel = rootNode->findDescendantAs<engine::Node>("panel");
    if (tipPanel) {
        tipPanel->setVisible(false);
        auto* spine = tipPanel->findDescendantAs<engine::Node>("panel_spine");
        auto* place = spine ? spine->findDescendantAs<engine::Node>("ani_guide") : nullptr;
        const auto* picture = ItemManager::getInstance()->getItem<PictureItem>(Item::IT_picture, kCharacterPicture);
        if (place && picture) {
            if (engine::Ref<engine::SkeletonAnimation> character = idleSkeleton(picture->m_Image)) {
                character->setPosition({0, 0});
                place->addChild(character, 0);
            }
        }
        nextMarker = tipPanel->findDescendantAs<engine::Node>("panel_next");
    }

    const engine::Size window = rootNode->getContentSize();
    touchWidget = engine::Widget::create();
    touchWidget->addClickEventListener([this](engine::Widget*) { onClickedHandler(); });
    touchWidget->setTouchEnabled(true);
    touchWidget->setTouchExceptArea(true);
    touchWidget->setAnchorPoint({0.5f, 0.5f});
    touchWidget->setPosition({window.width / 2, window.height / 2});
    touchWidget->setContentSize(window);
    rootNode->addChild(touchWidget, kTouchZOrder);

    focusClip = FocusClipCtl::create(kHoleFrame);
    // Without the hole frame or render target the overlay runs with no mask; each later use of
    // focusClip tests for that.
    if (focusClip) rootNode->addChild(focusClip->getMaskTexture(), kMaskZOrder);

    focusRing = engine::Node::create();
    focusRing->setContentSize({kRingSide, kRingSide});
    focusRing->setAnchorPoint({0.5f, 0.5f});
    rootNode->addChild(focusRing);
    if (engine::Ref<engine::SkeletonAnimation> ring = idleSkeleton(kRingSkeleton)) {
        ring->setPosition({kRingSide / 2, kRingSide / 2});
        focusRing->addChild(ring);
    }
    if (engine::Ref<engine::SkeletonAnimation> arrow = idleSkeleton(kArrowSkeleton)) {
        arrow->setName(kArrowSkeleton);
        arrow->setPosition({kRingSide / 2, kRingSide / 2});
        focusRing->addChild(arrow);
        arrowSpine = arrow.get();
    }
    focusRing->setVisible(false);

    // The ticker is never added to a scene; it serves as the scheduler's key for pausing and
    // resuming update.
    ticker = engine::Node::create();
    auto& scheduler = engine::Scheduler::current();
    scheduler.scheduleUpdate(ticker.get(), 0, [this](float delta) { update(delta); });
    scheduler.pauseTarget(ticker.get());
}

void GuidanceLayer::onClickedHandler() {
    if (clickedCallBack) clickedCallBack();
}

void GuidanceLayer::registerGuide(bool reset) {
    // The reset comes before the scene check, so it takes effect even when there is no scene to
    // attach to.
    if (reset) resetGuide();
    engine::Scene* scene = UIManager::getInstance()->getCurrentScene();
    if (!scene) return;
    if (rootNode->getParent() != scene) {
        if (rootNode->getParent()) rootNode->removeFromParent(false);
        scene->addChild(rootNode, kSceneZOrder);
    }
    engine::Scheduler::current().resumeTarget(ticker.get());
}

void GuidanceLayer::unregisterGuide() {
    engine::Scheduler::current().pauseTarget(ticker.get());
    if (rootNode->getParent()) rootNode->removeFromParent(false);
}

bool GuidanceLayer::isShowingDialog() const {
    // The panel keeps its visible flag while the root is detached, so isRunning is needed to tell
    // whether it is on stage.
    return tipPanel && tipPanel->isVisible() && rootNode && rootNode->isRunning();
}

// The held reference keeps the target node valid after its screen drops it, so its parent can
// still be tested here. Each tick follows the target's position; the sizes of hole and ring stay
// as setTouchNode set them.
void GuidanceLayer::update(float) {
    if (!targetNode) return;
    // The target's screen closed (or went off the stage).
    if (!targetNode->getParent() || !targetNode->isRunning()) {
        setTouchNode(nullptr, nullptr);
        return;
    }
    updateTouchArea();
    if (focusClip) focusClip->forceUpdate();
}

void GuidanceLayer::setTouchArea(const engine::Rect& rect, bool takeInside) {
    // The touch widget is anchored at its middle, so it takes the rectangle's centre; mask and
    // ring are then placed on that same point.
    touchWidget->setPosition(rect.center());
    touchWidget->setContentSize(rect.size);
    touchWidget->setTouchExceptArea(takeInside);
    if (focusClip) focusClip->setMaskPos(touchWidget->getPosition());
    focusRing->setPosition(touchWidget->getPosition());
}

void GuidanceLayer::updateTouchArea() {
    if (!targetNode) {
        // With no target the area is the whole root and the overlay takes the taps inside it.
        setTouchArea({{0, 0}, rootNode->getContentSize()}, true);
        focusRing->setVisible(false);
        return;
    }
    focusRing->setVisible(true);
    engine::Node* target = targetNode.get();
    const float scale = Utils::getScaleFromParent(target);
    const engine::Size size = target->getContentSize();
    engine::Vec2 corner{0, 0};
    if (const auto* image = dynamic_cast<const engine::ImageView*>(target)) {
        if (image->isFlippedX()) corner.x = size.width * target->getScaleX();
        if (image->isFlippedY()) corner.y = size.height * target->getScaleY();
    }
    const engine::Vec2 origin = rootNode->convertToNodeSpace(target->convertToWorldSpace(corner));
    // The content size is unscaled, so the scale gathered from the parents is applied: 200 by 80
    // at 0.5 gives an area of 100 by 40.
    setTouchArea({origin, {size.width * scale, size.height * scale}}, false);
    if (arrowSpine) arrowSpine->setRotation(arrowAngle);
}

void GuidanceLayer::setTouchNode(engine::Node* node, const GuideStepItem* row) {
    targetNode = node;
    arrowAngle = row ? static_cast<float>(row->m_ArrowPosition) : 0.f;
    // Only a row with m_HideBG hides the mask; a null row shows it. This precedes forceUpdate,
    // which skips a hidden mask.
    if (focusClip) focusClip->getMaskTexture()->setVisible(!(row && row->m_HideBG));
    // Must run before the touch widget's size is read below, as it sets that size from the new
    // target.
    updateTouchArea();
    // A shrink still running from the previous step would go on changing the scale set below.
    focusRing->stopAllActions();
    if (targetNode) {
        const engine::Size size = touchWidget->getContentSize();
        const float side = FocusClipCtl::holeSide(size);
        if (focusClip) {
            focusClip->setMaskSize(size);
            focusClip->forceUpdate();
        }
        // For a target 224 wide and 100 high the side is 224 and fitted is 2, so the ring starts
        // at 3.6 and shrinks to 2.
        const float fitted = side / kRingSide;
        focusRing->setScale(fitted * kRingStartFactor);
        focusRing->runAction(engine::ScaleTo::create(kRingShrinkSeconds, fitted));
        return;
    }
    if (focusClip) {
        // A zero size still yields a hole of the minimum side, so the hole is moved off the screen
        // instead: for a 1280 by 720 window to (2560, 1440). This has to follow updateTouchArea,
        // which centred it, and update leaves it there while there is no target.
        focusClip->setMaskSize({0, 0});
        const engine::Size window = rootNode->getContentSize();
        focusClip->setMaskPos({window.width * 2, window.height * 2});
        focusClip->forceUpdate();
    }
    focusRing->setScale(0);
}

void GuidanceLayer::stopVoice() {
    // A non-empty voiceFile marks that a voice was started and that voiceEffectId belongs to it.
    if (voiceFile.empty()) return;
    SoundManager::getInstance()->stopEffect(voiceEffectId);
    voiceEffectId = 0;
    voiceFile.clear();
}

void GuidanceLayer::setMsgTip(const GuideStepItem* row, bool hasTarget) {
    stopVoice();
    if (!tipPanel || !row) return;
    // The text key "0" means a step without a tip.
    if (row->m_Language == "0") {
        tipPanel->stopAllActions();
        tipPanel->setVisible(false);
        return;
    }
    SoundManager::getInstance()->playEffect(kShowSound);
    if (auto* text = tipPanel->findDescendantAs<engine::Text>("word_des")) {
        text->setString(Localization::getInstance()->getLocalization(row->m_Language));
    }
    if (!row->m_voice.empty()) {
        voiceFile = row->m_voice;
        voiceEffectId = SoundManager::getInstance()->playEffect(voiceFile);
    }
    if (nextMarker) {
        // Stops a delay left from the previous step, which would otherwise show the marker too
        // early.
        nextMarker->stopAllActions();
        nextMarker->setVisible(false);
        if (!hasTarget) {
            // The stay time is in milliseconds and the delay in seconds, so 1500 waits 1.5. A step
            // with a target keeps the marker hidden.
            nextMarker->runAction(engine::Sequence::create(
                {engine::DelayTime::create(static_cast<float>(row->m_StayTime) * 0.001f), engine::Show::create()}));
        }
    }
    setTipPos(tipPanel, row->m_position);
    tipPanel->setVisible(true);
}

void GuidanceLayer::setTipPos(engine::Node* panel, int pos) {
    engine::Node* parent = panel ? panel->getParent() : nullptr;
    if (!parent) return;
    const engine::Size p = parent->getContentSize();
    const engine::Size s = panel->getContentSize();
    // The positions are for a panel anchored at its middle. In a 1280 by 720 parent, a 400 by 200
    // panel goes to (200, 620) at top left and (1080, 100) at bottom right; an unlisted value
    // leaves it at (0, 0).
    engine::Vec2 at{0, 0};
    switch (pos) {
        case GuideStepItem::GTP_top_left: at = {s.width / 2, p.height - s.height / 2}; break;
        case GuideStepItem::GTP_top_right: at = {p.width - s.width / 2, p.height - s.height / 2}; break;
        case GuideStepItem::GTP_centre: at = {p.width / 2, p.height / 2}; break;
        case GuideStepItem::GTP_bottom_left: at = {s.width / 2, s.height / 2}; break;
        case GuideStepItem::GTP_bottom_right: at = {p.width - s.width / 2, s.height / 2}; break;
        default: break;
    }
    panel->setPosition(at);
}

bool GuidanceLayer::canJumpToNext() const {
    // With no tip showing there is nothing to wait for; otherwise the marker must have appeared,
    // which setMsgTip arranges only for steps without a target.
    if (!tipPanel || !tipPanel->isVisible()) return true;
    return nextMarker && nextMarker->isVisible();
}

void GuidanceLayer::resetGuide() {
    // Undoes standAside first, then clears the step.
    standingAside = false;
    rootNode->setVisible(true);
    touchWidget->setTouchEnabled(true);
    focusRing->setVisible(false);
    stopVoice();
    if (tipPanel) {
        tipPanel->stopAllActions();
        // The hide sound depends on the panel's visibility, so it is tested before the panel is
        // hidden.
        if (tipPanel->isVisible()) SoundManager::getInstance()->playEffect(kHideSound);
        tipPanel->setVisible(false);
    }
    setTouchNode(nullptr, nullptr);
}

void GuidanceLayer::standAside() {
    // Only the root's visibility and the touch switch change; the target, panel and ticker keep
    // their state until resetGuide.
    standingAside = true;
    rootNode->setVisible(false);
    touchWidget->setTouchEnabled(false);
}
