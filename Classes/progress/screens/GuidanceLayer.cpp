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

engine::Ref<engine::SkeletonAnimation> idleSkeleton(const std::string& name) {
    engine::Ref<engine::SkeletonAnimation> skeleton = Utils::createSkeletonAnimation(name, {}, 1.0f);
    if (skeleton) skeleton->setAnimation(0, kIdle, true);
    return skeleton;
}

}  // namespace

GuidanceLayer::GuidanceLayer() = default;

GuidanceLayer::~GuidanceLayer() {
    if (m_ticker) engine::Scheduler::current().unscheduleUpdate(m_ticker.get());
    stopVoice();
    if (m_rootNode) m_rootNode->removeFromParent();
}

bool GuidanceLayer::init() {
    m_rootNode = engine::LayoutLoader::shared().load(Res::path_GuidePopup);
    if (!m_rootNode) return false;
    m_rootNode->setContentSize(engine::Director::get().getVisibleSize());
    setUI();
    return true;
}

engine::Node* GuidanceLayer::getRootNode() const {
    return m_rootNode.get();
}

void GuidanceLayer::setUI() {
    m_tipPanel = m_rootNode->findDescendantAs<engine::Node>("panel");
    if (m_tipPanel) {
        m_tipPanel->setVisible(false);
        auto* spine = m_tipPanel->findDescendantAs<engine::Node>("panel_spine");
        auto* place = spine ? spine->findDescendantAs<engine::Node>("ani_guide") : nullptr;
        const auto* picture = ItemManager::getInstance()->getItem<PictureItem>(Item::IT_picture, kCharacterPicture);
        if (place && picture) {
            if (engine::Ref<engine::SkeletonAnimation> character = idleSkeleton(picture->m_Image)) {
                character->setPosition({0, 0});
                place->addChild(character, 0);
            }
        }
        m_nextMarker = m_tipPanel->findDescendantAs<engine::Node>("panel_next");
    }

    const engine::Size window = m_rootNode->getContentSize();
    m_touchWidget = engine::Widget::create();
    m_touchWidget->addClickEventListener([this](engine::Widget*) { onClickedHandler(); });
    m_touchWidget->setTouchEnabled(true);
    m_touchWidget->setTouchExceptArea(true);
    m_touchWidget->setAnchorPoint({0.5f, 0.5f});
    m_touchWidget->setPosition({window.width / 2, window.height / 2});
    m_touchWidget->setContentSize(window);
    m_rootNode->addChild(m_touchWidget, kTouchZOrder);

    m_focusClip = FocusClipCtl::create(kHoleFrame);
    if (m_focusClip) m_rootNode->addChild(m_focusClip->getMaskTexture(), kMaskZOrder);

    m_focusRing = engine::Node::create();
    m_focusRing->setContentSize({kRingSide, kRingSide});
    m_focusRing->setAnchorPoint({0.5f, 0.5f});
    m_rootNode->addChild(m_focusRing);
    if (engine::Ref<engine::SkeletonAnimation> ring = idleSkeleton(kRingSkeleton)) {
        ring->setPosition({kRingSide / 2, kRingSide / 2});
        m_focusRing->addChild(ring);
    }
    if (engine::Ref<engine::SkeletonAnimation> arrow = idleSkeleton(kArrowSkeleton)) {
        arrow->setName(kArrowSkeleton);
        arrow->setPosition({kRingSide / 2, kRingSide / 2});
        m_focusRing->addChild(arrow);
        m_arrowSpine = arrow.get();
    }
    m_focusRing->setVisible(false);

    m_ticker = engine::Node::create();
    auto& scheduler = engine::Scheduler::current();
    scheduler.scheduleUpdate(m_ticker.get(), 0, [this](float delta) { update(delta); });
    scheduler.pauseTarget(m_ticker.get());
}

void GuidanceLayer::onClickedHandler() {
    if (m_clickedCallBack) m_clickedCallBack();
}

void GuidanceLayer::registerGuide(bool reset) {
    if (reset) resetGuide();
    engine::Scene* scene = UIManager::getInstance()->getCurrentScene();
    if (!scene) return;
    if (m_rootNode->getParent() != scene) {
        if (m_rootNode->getParent()) m_rootNode->removeFromParent(false);
        scene->addChild(m_rootNode, kSceneZOrder);
    }
    engine::Scheduler::current().resumeTarget(m_ticker.get());
}

void GuidanceLayer::unregisterGuide() {
    engine::Scheduler::current().pauseTarget(m_ticker.get());
    if (m_rootNode->getParent()) m_rootNode->removeFromParent(false);
}

void GuidanceLayer::update(float) {
    if (!m_targetNode) return;
    // The target's screen closed (or went off the stage).
    if (!m_targetNode->getParent() || !m_targetNode->isRunning()) {
        setTouchNode(nullptr, nullptr);
        return;
    }
    updateTouchArea();
    if (m_focusClip) m_focusClip->forceUpdate();
}

void GuidanceLayer::setTouchArea(const engine::Rect& rect, bool takeInside) {
    m_touchWidget->setPosition(rect.center());
    m_touchWidget->setContentSize(rect.size);
    m_touchWidget->setTouchExceptArea(takeInside);
    if (m_focusClip) m_focusClip->setMaskPos(m_touchWidget->getPosition());
    m_focusRing->setPosition(m_touchWidget->getPosition());
}

void GuidanceLayer::updateTouchArea() {
    if (!m_targetNode) {
        setTouchArea({{0, 0}, m_rootNode->getContentSize()}, true);
        m_focusRing->setVisible(false);
        return;
    }
    m_focusRing->setVisible(true);
    engine::Node* target = m_targetNode.get();
    const float scale = Utils::getScaleFromParent(target);
    const engine::Size size = target->getContentSize();
    engine::Vec2 corner{0, 0};
    if (const auto* image = dynamic_cast<const engine::ImageView*>(target)) {
        if (image->isFlippedX()) corner.x = size.width * target->getScaleX();
        if (image->isFlippedY()) corner.y = size.height * target->getScaleY();
    }
    const engine::Vec2 origin = m_rootNode->convertToNodeSpace(target->convertToWorldSpace(corner));
    setTouchArea({origin, {size.width * scale, size.height * scale}}, false);
    if (m_arrowSpine) m_arrowSpine->setRotation(m_arrowAngle);
}

void GuidanceLayer::setTouchNode(engine::Node* node, const GuideStepItem* row) {
    m_targetNode = node;
    m_arrowAngle = row ? static_cast<float>(row->m_ArrowPosition) : 0.f;
    if (m_focusClip) m_focusClip->getMaskTexture()->setVisible(!(row && row->m_HideBG));
    updateTouchArea();
    m_focusRing->stopAllActions();
    if (m_targetNode) {
        const engine::Size size = m_touchWidget->getContentSize();
        const float side = FocusClipCtl::holeSide(size);
        if (m_focusClip) {
            m_focusClip->setMaskSize(size);
            m_focusClip->forceUpdate();
        }
        const float fitted = side / kRingSide;
        m_focusRing->setScale(fitted * kRingStartFactor);
        m_focusRing->runAction(engine::ScaleTo::create(kRingShrinkSeconds, fitted));
        return;
    }
    if (m_focusClip) {
        m_focusClip->setMaskSize({0, 0});
        const engine::Size window = m_rootNode->getContentSize();
        m_focusClip->setMaskPos({window.width * 2, window.height * 2});
        m_focusClip->forceUpdate();
    }
    m_focusRing->setScale(0);
}

void GuidanceLayer::stopVoice() {
    if (m_voiceFile.empty()) return;
    SoundManager::getInstance()->stopEffect(m_voiceEffectId);
    m_voiceEffectId = 0;
    m_voiceFile.clear();
}

void GuidanceLayer::setMsgTip(const GuideStepItem* row, bool hasTarget) {
    stopVoice();
    if (!m_tipPanel || !row) return;
    if (row->m_Language == "0") {
        m_tipPanel->stopAllActions();
        m_tipPanel->setVisible(false);
        return;
    }
    SoundManager::getInstance()->playEffect(kShowSound);
    if (auto* text = m_tipPanel->findDescendantAs<engine::Text>("word_des")) {
        text->setString(Localization::getInstance()->getLocalization(row->m_Language));
    }
    if (!row->m_voice.empty()) {
        m_voiceFile = row->m_voice;
        m_voiceEffectId = SoundManager::getInstance()->playEffect(m_voiceFile);
    }
    if (m_nextMarker) {
        m_nextMarker->stopAllActions();
        m_nextMarker->setVisible(false);
        if (!hasTarget) {
            m_nextMarker->runAction(engine::Sequence::create(
                {engine::DelayTime::create(static_cast<float>(row->m_StayTime) * 0.001f), engine::Show::create()}));
        }
    }
    setTipPos(m_tipPanel, row->m_position);
    m_tipPanel->setVisible(true);
}

void GuidanceLayer::setTipPos(engine::Node* panel, int pos) {
    engine::Node* parent = panel ? panel->getParent() : nullptr;
    if (!parent) return;
    const engine::Size p = parent->getContentSize();
    const engine::Size s = panel->getContentSize();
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
    if (!m_tipPanel || !m_tipPanel->isVisible()) return true;
    return m_nextMarker && m_nextMarker->isVisible();
}

void GuidanceLayer::resetGuide() {
    m_standingAside = false;
    m_rootNode->setVisible(true);
    m_touchWidget->setTouchEnabled(true);
    m_focusRing->setVisible(false);
    stopVoice();
    if (m_tipPanel) {
        m_tipPanel->stopAllActions();
        if (m_tipPanel->isVisible()) SoundManager::getInstance()->playEffect(kHideSound);
        m_tipPanel->setVisible(false);
    }
    setTouchNode(nullptr, nullptr);
}

void GuidanceLayer::standAside() {
    m_standingAside = true;
    m_rootNode->setVisible(false);
    m_touchWidget->setTouchEnabled(false);
}
