/*
 * Slides the popup in and out and decides when it may close. Opening ends by setting
 * m_openFinished, and closeAnimation does nothing until then. A touch outside, the touch block and
 * a request that went out all lead to closeAnimation, which clears the flag, sends tree and popup
 * back and ends in eventOnCloseBtn. That last step tells the other screens and removes the popup,
 * so calling it directly skips the slide.
 */
#include "progress/screens/CScientificPopupLayer.h"

#include "config/Localization.h"
#include "core/SoundManager.h"
#include "core/message/LayerMessage.h"
#include "core/message/LayerPush.h"
#include "core/util/Popups.h"
#include "engine/scene/actions/ActionInterval.h"
#include "engine/scene/actions/Composite.h"
#include "engine/scene/actions/Instant.h"
#include "engine/scene/actions/Paths.h"
#include "player/screens/UseResLayer.h"
#include "progress/screens/TreeShift.h"

namespace {

constexpr engine::Color kCounting{255, 67, 67, 255};
constexpr engine::Color kDone{98, 255, 120, 255};
// The tags of the touch block and of the resource buttons that open the resource items.
constexpr int kCloseTag = 0;
constexpr int kFirstResourceTag = 1;
constexpr int kLastResourceTag = 2;

}  // namespace

const std::string& CScientificPopupLayer::getKey() {
    static const std::string key = "csd/ScientificPopup.csb";
    return key;
}

CScientificPopupLayer::CScientificPopupLayer() : ResearchPopupBase(getKey(), kChannel) {}

bool CScientificPopupLayer::init() {
    if (!BaseLayer::init()) return false;
    int kind = 0;
    engine::Node* tree = nullptr;
    // Opened by key alone (the gallery, the monkey) it shows nothing and slides nothing.
    Param::read(getParam(), m_category, kind, tree, m_shift);
    // Only the weak reference is kept: both slides ask it again and leave the tree out if it has
    // gone.
    m_tree = tree;
    initResearch(kind);
    openAnimation();
    return true;
}

void CScientificPopupLayer::openAnimation() {
    // Starts one panel width to the right, at x = 320, and keeps its y; the move below brings x to
    // 0.
    setPosition({kWidth, getPosition().y});
    if (engine::Node* tree = m_tree.get()) {
        tree->stopAllActions();
        TreeShift::slideTree(*tree, -m_shift, m_shift, kSlideDelay);
    }
    stopAllActions();
    // The reference held by the callback keeps the popup alive until the sequence has run or been
    // dropped.
    engine::Ref<CScientificPopupLayer> self(this);
    // The flag is set one more slide length after the popup has arrived, so a close is accepted
    // from 0.1 s plus twice kSlideSeconds after opening.
    runAction(engine::Sequence::create({engine::DelayTime::create(kSlideDelay),
                                        engine::MoveTo::create(TreeShift::kSlideSeconds, {0, getPosition().y}),
                                        engine::DelayTime::create(TreeShift::kSlideSeconds),
                                        engine::CallFunc::create([self] { self->m_openFinished = true; })}));
}

void CScientificPopupLayer::closeAnimation() {
    // A close asked for too early is dropped, not remembered. Clearing the flag makes a second
    // call during the slide return here, so the closing message goes out once.
    if (!m_openFinished) return;
    m_openFinished = false;
    if (engine::Node* tree = m_tree.get()) {
        // Only the tree's slide is given the delay here; the popup's own move starts at once.
        TreeShift::slideTree(*tree, 0, m_shift, kSlideDelay);
    }
    engine::Ref<CScientificPopupLayer> self(this);
    runAction(engine::Sequence::create({engine::MoveTo::create(TreeShift::kSlideSeconds, {kWidth, getPosition().y}),
                                        engine::CallFunc::create([self] { self->eventOnCloseBtn(); })}));
}

void CScientificPopupLayer::eventOnCloseBtn() {
    Utils::broadcastLayerMessage(LayerMessage::MT_tech_popup_closed);
    Utils::removePopupSelf(this);
}

void CScientificPopupLayer::onOutsideTouch() {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    closeAnimation();
}

void CScientificPopupLayer::openResources(const engine::Widget& button, ResearchRules::Resource resource) {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    const int tag = button.getTag();
    // The button's tag picks the action: 0 closes, 1 and 2 open the resource items, anything else
    // ends after the click sound. Which resource is opened comes from the parameter, not from the
    // tag.
    if (tag == kCloseTag) {
        closeAnimation();
        return;
    }
    if (tag < kFirstResourceTag || tag > kLastResourceTag) return;
    Utils::createPopup(UseResLayer::getKey(), Localization::getInstance()->getLocalization("res.layerTitle"),
                       Param::createParam(static_cast<int>(resource)), false, true, false,
                       LayerPush::kDefaultBannerType, LayerPush::M_popup, LayerPush::kDefaultZOrder, false, false);
}

engine::Color CScientificPopupLayer::runningColour(bool counting) const {
    return counting ? kCounting : kDone;
}
