// The training screen's motion: the opening, the controls fading in, the soldier detail panel coming and going,
// the page swipes and the pressed look of the page buttons.
#include <cmath>

#include "core/UIFactory.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Slider.h"
#include "home/screens/BuildTrainingLayer.h"
#include "home/screens/HomeGuide.h"
#include "home/screens/SoldierDetailInfoLayer.h"

namespace {

// Moves the training screen between two states: the controls in view and ready for touches, or the
// soldier details in front of them. showPanelAni brings the parts in on opening and hands over to
// showControlLayout, which staggers the training controls and turns touches on when the last has
// arrived. showDetailInfo fades those controls out and turns touches off, and removeDetailInfo
// brings them back through showControlLayout. Both directions work on m_detail, the train panel's
// opacity and the bottom panel's z-order, so what one changes the other has to restore.
constexpr float kGlowSeconds = 0.5f;
constexpr float kSwipeShare = 0.3f;
constexpr float PressBtnScale = 0.95f;
// The x positions that the display and the right page button take while the details are open;
// removeDetailInfo works out the places they return to from the screen width.
constexpr float kDetailDisplayX = 220.0f;
constexpr float kDetailPageX = 380.0f;
constexpr float kDisplayMoveSeconds = 0.16f;
constexpr float kPageMoveSeconds = 0.56f;
constexpr float kDetailButtonFadeDelay = 0.1f;
constexpr float kDetailButtonFadeSeconds = 0.12f;
constexpr float kTrainPanelFadeDelay = 0.16f;
constexpr float kTrainPanelFadeSeconds = 0.4f;
constexpr float kDetailEnterDelay = 0.1f;
constexpr float kOpeningControlsDelay = 0.3f;
constexpr float kReturnControlsDelay = 0.1f;
constexpr std::uint8_t kOpaque = 255;

engine::Ref<engine::ActionInterval> after(float delay, engine::Ref<engine::ActionInterval> action) {
    return engine::Sequence::create({engine::DelayTime::create(delay), std::move(action)});
}

}  // namespace

// Takes the position the node has at the call as its goal, then puts it offset and transparent at
// once, so it stays unseen during the delay and glides home while fading in. With x 300 and an
// offset of -80 it starts at 220.
void BuildTrainingLayer::fadeInFrom(engine::Node* node, engine::Vec2 offset, float delay, float duration) {
    if (!node) return;
    const engine::Vec2 home = node->getPosition();
    node->stopAllActions();
    // Without this the fade would touch the node alone and leave its children fully visible.
    node->setCascadeOpacityEnabled(true);
    node->setOpacity(0);
    node->setPosition({home.x + offset.x, home.y + offset.y});
    node->runAction(after(
        delay, engine::Spawn::create({engine::MoveTo::create(duration, home), engine::FadeIn::create(duration)})));
}

void BuildTrainingLayer::showPanelAni() {
    engine::Widget& top = widget("panel_top");
    engine::Widget& bottom = widget("panel_bottom");
    if (engine::Node* glow = widget(&bottom, "force_information").getChildByName("Xunlianbeiguang")) {
        glow->setScale(0);
        glow->runAction(engine::Ease::create(engine::EaseCurve::BackOut, engine::ScaleTo::create(kGlowSeconds, 1)));
    }
    engine::Widget& subclasses = widget(&top, "panel_subClass");
    fadeInFrom(&subclasses, {-80, 0}, 0, 0.6f);
    engine::Widget& counts = widget(&top, "panel_count");
    fadeInFrom(&counts, {-0.2f * counts.getContentSize().width, 0}, 0.4f, 0.2f);
    fadeInFrom(&widget(&top, "panel_level"), {-50, 0}, 0, 0.5f);
    engine::Widget& prev = widget(&bottom, "btn_switchpages_left");
    fadeInFrom(&prev, {prev.getContentSize().width, 0}, 0.2f, 0.4f);
    engine::Widget& next = widget(&bottom, "btn_switchpages_right");
    fadeInFrom(&next, {-0.5f * next.getContentSize().width, 0}, 0.2f, 0.4f);
    // The count stays blank during the opening; enableTouchForDetail writes it back when the
    // controls arrive.
    if (m_edit) m_edit->setText("");
    showControlLayout(true, kOpeningControlsDelay);
}

// Counts each start from delay. With the opening's 0.3 the condition rows start at 0.3, 0.4 and
// 0.5 seconds, the bar at 0.4, the gold button at 0.6 and the train button at 0.8. That last one
// ends at 1.0, just when the closing callback runs. A false show does nothing.
void BuildTrainingLayer::showControlLayout(bool show, float delay) {
    if (!show) return;
    engine::Widget& bottom = widget("panel_bottom");
    engine::Widget& detail = widget(&bottom, "btn_detail");
    detail.stopAllActions();
    detail.setOpacity(0);
    detail.runAction(after(delay, engine::FadeIn::create(0.2f)));
    engine::Widget& conditions = widget(m_trainPanel, "panel_cond");
    for (int i = 0; i < kResourceRows; ++i)
        fadeInFrom(&widget(&conditions, "panel_cond_" + std::to_string(i)), {0, -20}, delay + 0.1f * i, 0.2f);
    engine::Widget& bar = widget(m_trainPanel, "panel_bar");
    fadeInFrom(&bar, {-0.1f * bar.getContentSize().width, 0}, delay + 0.1f, 0.3f);
    engine::Widget& now = widget(m_trainPanel, "btn_train_now");
    fadeInFrom(&now, {0.2f * now.getContentSize().width, 0}, delay + 0.3f, 0.2f);
    engine::Widget& train = widget(m_trainPanel, "btn_train");
    fadeInFrom(&train, {0.2f * train.getContentSize().width, 0}, delay + 0.5f, 0.2f);
    // The last control has arrived: the controls take touches, and the guide may point at the train button.
    runAction(after(delay + 0.7f, engine::CallFunc::create([this, &train] {
                        enableTouchForDetail(true);
                        if (HomeGuide::isStep(kGuideStepType, kGuideStepKey))
                            HomeGuide::checkGuide(kGuideStepKey, &train);
                    })));
}

// Switches the controls that set a count, train or open the details as one group. The page buttons
// are not among them and keep their own state while the details are open.
void BuildTrainingLayer::enableTouchForDetail(bool enable) {
    engine::Widget& bottom = widget("panel_bottom");
    widget(&bottom, "btn_detail").setTouchEnabled(enable);
    widget(m_trainPanel, "btn_train").setTouchEnabled(enable);
    widget(m_trainPanel, "btn_train_now").setTouchEnabled(enable);
    engine::Widget& bar = widget(m_trainPanel, "panel_bar");
    widget(&bar, "btn_plus").setTouchEnabled(enable);
    widget(&bar, "btn_min").setTouchEnabled(enable);
    m_slider->setTouchEnabled(enable);
    if (m_edit) {
        m_edit->setTouchEnabled(enable);
        // The box shows the count only while touches are on and a soldier is selected; otherwise
        // it is emptied, and m_count keeps the value.
        m_edit->setText(enable && getSelectedSoldierId() != 0 ? std::to_string(m_count) : std::string());
    }
    widget(&widget("panel_top"), "panel_progress").setVisible(enable);
}

void BuildTrainingLayer::showDetailInfo(bool show) {
    if (!show || getSelectedSoldierId() == 0) return;
    engine::Widget& bottom = widget("panel_bottom");
    engine::Widget& detailButton = widget(&bottom, "btn_detail");
    // Turned off before the panel is made, so a second tap can't start the opening again.
    detailButton.setTouchEnabled(false);
    if (!m_detail) {
        m_detail = UIFactory::getInstance()->createLayer(SoldierDetailInfoLayer::getKey());
        auto* detail = dynamic_cast<SoldierDetailInfoLayer*>(m_detail.get());
        if (!detail) {
            // Nothing to show it with: the button works again.
            m_detail = nullptr;
            detailButton.setTouchEnabled(true);
            return;
        }
        detail->updateSoldierInfo(getSelectedSoldierId());
        detail->setBackCallback([this](SoldierDetailInfoLayer*) { backSoldierDetailInfoHandler(); });
        bottom.addChild(m_detail);
        // The details lay themselves out over the whole screen: they stand at its corner, not at the bottom
        // panel's, which would lift their heading under the title bar.
        m_detail->setPosition(bottom.convertToNodeSpace(getRootPanel()->convertToWorldSpace({0, 0})));
    }
    // The panel covers the whole screen: the bottom panel, which holds it, comes to the front meanwhile.
    bottom.setLocalZOrder(1);
    engine::Widget& force = widget(&bottom, "force_information");
    force.runAction(engine::MoveTo::create(kDisplayMoveSeconds, {kDetailDisplayX, force.getPosition().y}));
    engine::Widget& next = widget(&bottom, "btn_switchpages_right");
    next.runAction(engine::Ease::create(
        engine::EaseCurve::BackOut, engine::MoveTo::create(kPageMoveSeconds, {kDetailPageX, next.getPosition().y})));
    detailButton.runAction(after(kDetailButtonFadeDelay, engine::FadeOut::create(kDetailButtonFadeSeconds)));
    m_trainPanel->setCascadeOpacityEnabled(true);
    m_trainPanel->runAction(after(kTrainPanelFadeDelay, engine::FadeOut::create(kTrainPanelFadeSeconds)));
    enableTouchForDetail(false);
    if (auto* detail = dynamic_cast<SoldierDetailInfoLayer*>(m_detail.get()))
        detail->showLayerWithAni(kDetailEnterDelay);
}

void BuildTrainingLayer::backSoldierDetailInfoHandler() {
    removeDetailInfo(true);
}

// Undoes what showDetailInfo changed, and also runs without an open panel, since the cast of a
// null pointer gives null. The detail button needs no step here: showControlLayout stops its fade
// and brings it in again.
void BuildTrainingLayer::removeDetailInfo(bool /*animated*/) {
    if (auto* detail = dynamic_cast<SoldierDetailInfoLayer*>(m_detail.get())) detail->removeLayerWithAni();
    // Given up without waiting for the panel's motion, so isDetailShown turns false at once and a
    // new opening makes a new panel.
    m_detail = nullptr;
    engine::Widget& bottom = widget("panel_bottom");
    bottom.setLocalZOrder(0);
    const float width = engine::Director::get().getVisibleSize().width;
    engine::Widget& force = widget(&bottom, "force_information");
    force.runAction(engine::MoveTo::create(kDisplayMoveSeconds, {width / 2, force.getPosition().y}));
    engine::Widget& next = widget(&bottom, "btn_switchpages_right");
    next.runAction(
        engine::MoveTo::create(kPageMoveSeconds, {width - next.getContentSize().width / 2, next.getPosition().y}));
    // A fade-out still waiting or running would hide the panel again after its opacity is set.
    m_trainPanel->stopAllActions();
    m_trainPanel->setOpacity(kOpaque);
    showControlLayout(true, kReturnControlsDelay);
}

// A swipe counts when it covers at least 0.3 of the sender's width, 225 of 750 for example. It is
// passed on as a press of the matching page button: a move to the right goes to the left button,
// one to the left to the right button.
void BuildTrainingLayer::pageSwitchHandler(engine::Widget* sender, engine::TouchEventType type) {
    if (!sender) return;
    if (type == engine::TouchEventType::began) {
        m_swipeStartX = sender->getTouchBeganPosition().x;
        return;
    }
    if (type != engine::TouchEventType::ended) return;
    const float distance = sender->getTouchEndPosition().x - m_swipeStartX;
    if (std::fabs(distance) < kSwipeShare * sender->getContentSize().width) return;
    engine::Widget& bottom = widget("panel_bottom");
    clickButtonHandler(&widget(&bottom, distance > 0 ? "btn_switchpages_left" : "btn_switchpages_right"));
}

void BuildTrainingLayer::onLayoutTouch(engine::Widget* sender, engine::TouchEventType type) {
    if (!sender) return;
    engine::Node* image = sender->findDescendant(sender->getTag() == BT_prev_page ? "Image_3" : "Image_2");
    if (!image) return;
    if (type == engine::TouchEventType::began) image->setScale(PressBtnScale);
    // A cancelled touch counts as a release too, or the image would stay small after it.
    if (type == engine::TouchEventType::ended || type == engine::TouchEventType::cancelled) image->setScale(1);
}
