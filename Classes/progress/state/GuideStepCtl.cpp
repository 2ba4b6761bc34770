/*
 * Steps through a guide task, from loading its rows and steps to reporting its end. Starting fills
 * both lists and presents the first step; a screen then offers a node through checkStep and
 * reports completion through startNextStep, until the index passes the last step. Taps on the
 * overlay come back through onClickedHandler and advance by way of the proxy. Presenting or
 * advancing can end the guide and release the controller from inside its own methods, so those
 * calls hold a reference to it.
 */
#include "progress/state/GuideStepCtl.h"

#include <algorithm>

#include "Protocol/MsgDefine.pb.h"
#include "config/ItemManager.h"
#include "config/rows/GuideStepItem.h"
#include "core/UIManager.h"
#include "core/message/LayerMessage.h"
#include "core/message/Request.h"
#include "net/channel/ChannelManager.h"
#include "progress/state/GuideCatalogue.h"
#include "progress/state/GuideStepOverlay.h"
#include "progress/state/NewGuideProxy.h"

GuideStepCtl::GuideStepCtl(std::shared_ptr<GuideCatalogue> catalogue) : catalogue(std::move(catalogue)) {
    if (this->catalogue) guidanceLayer = this->catalogue->createOverlay();
    if (guidanceLayer) {
        // A weak reference, because the controller owns the overlay: a strong one in its callback
        // would keep both alive for good.
        guidanceLayer->setClickedCallBack([self = engine::WeakRef<GuideStepCtl>(this)] {
            if (auto* controller = self.get()) controller->onClickedHandler();
        });
        uiManager = UIManager::getInstance();
        // The UI manager gets a bare pointer, which the destructor has to take back.
        uiManager->setGuideLayer(guidanceLayer.get());
    }
    clearGuide();
}

GuideStepCtl::~GuideStepCtl() {
    // Another controller may have handed the UI manager its own overlay since.
    if (uiManager && uiManager->getGuideLayer() == guidanceLayer.get()) uiManager->setGuideLayer(nullptr);
}

// Rejects negatives before the cast, which would turn them into huge indexes; checkStep asks about
// curIndex - 1 at index 0.
bool GuideStepCtl::inSteps(int index) const {
    return index >= 0 && static_cast<std::size_t>(index) < steps.size();
}

// False as soon as the index passes the last step, even before endGuide has cleared the flag.
bool GuideStepCtl::isGuildeActive() const {
    return active && static_cast<std::size_t>(curIndex) < steps.size();
}

GuideStep GuideStepCtl::getCurGuideStepData() const {
    if (!inSteps(curIndex)) return {};
    return steps[static_cast<std::size_t>(curIndex)];
}

// Refuses while a guide runs. True needs both configuration rows and catalogue steps; after a
// false the rows may stay loaded, with the guide inactive, until the next clearGuide.
bool GuideStepCtl::loadGuideStepsByTaskId(const int& id) {
    if (isGuildeActive()) return false;
    clearGuide();
    for (const auto& [rowId, item] : ItemManager::getInstance()->getTableWithId(Item::IT_guidestep)) {
        const auto* row = static_cast<const GuideStepItem*>(item);
        if (row->m_TaskID == id) stepItems.push_back(row);
    }
    if (stepItems.empty()) return false;
    std::sort(stepItems.begin(), stepItems.end(),
              [](const GuideStepItem* first, const GuideStepItem* second) { return first->m_Step < second->m_Step; });
    if (catalogue) steps = catalogue->stepsOfTask(id);
    return !steps.empty();
}

void GuideStepCtl::startGuide(const int& id) {
    if (!loadGuideStepsByTaskId(id)) return;
    // Set before anyone is told, since checkStep and the queries go by it.
    active = true;
    taskId = id;
    if (guidanceLayer) guidanceLayer->registerGuide(true);
    Utils::broadcastLayerMessage(LayerMessage::MT_guide_state_changed);
    ChannelManager::getInstance()->openHighlighted();
    // The first step is presented whatever its type, without a node. If a listener has ended the
    // guide meanwhile, checkStep returns at once.
    checkStep(getCurGuideStepData().key, nullptr);
}

// Presents the offered step if it is current or in the same unbroken run of its type. With keys
// 1100, 1101, 1102, 2000 and 1102 current, an offer of 1100 moves the index back to 0, while an
// offer of 2000 lies outside the run and clears the guide.
void GuideStepCtl::checkStep(const int& key, engine::Node* node) {
    if (!isGuildeActive()) return;
    const auto current = getCurGuideStepData();
    if (current.key == key) {
        showGuide(current, node);
        return;
    }
    // The screen may offer a step of the same run out of order: look for it among the steps of the current type.
    const int type = current.type;
    while (inSteps(curIndex - 1) && steps[static_cast<std::size_t>(curIndex - 1)].type == type) --curIndex;
    while (inSteps(curIndex) && steps[static_cast<std::size_t>(curIndex)].type == type) {
        if (steps[static_cast<std::size_t>(curIndex)].key == key) {
            showGuide(steps[static_cast<std::size_t>(curIndex)], node);
            return;
        }
        ++curIndex;
    }
    clearGuide();
}

void GuideStepCtl::showGuide(const GuideStep& step, engine::Node* node) {
    if (!catalogue) return;
    // Presenting may end the guide, which empties the steps and may release this controller.
    const engine::Ref<GuideStepCtl> keep(this);
    const auto catalogueKept = catalogue;
    // The argument can refer into the step list, which clearGuide empties.
    const GuideStep copy = step;
    catalogueKept->showGuide(*this, copy, node);
}

void GuideStepCtl::startNextStep(const int& key) {
    if (!isGuildeActive()) return;
    const auto current = getCurGuideStepData();
    // A report for a step that is no longer current changes nothing.
    if (current.key != key) return;
    // Once set, it stays set until the guide is cleared.
    if (!keyStepPassed) keyStepPassed = current.isKeyStep;
    ++curIndex;
    if (static_cast<std::size_t>(curIndex) >= steps.size()) {
        // Must come before endGuide, which resets taskId to 0.
        NewGuideProxy::getInstance()->setLastFinishTaskId(taskId);
        endGuide();
        return;
    }
    if (guidanceLayer) guidanceLayer->resetGuide();
    const auto next = getCurGuideStepData();
    // Steps of other types wait here until a screen offers a node through checkStep.
    if (std::find(std::begin(kSelfPresentingTypes), std::end(kSelfPresentingTypes), next.type) !=
        std::end(kSelfPresentingTypes))
        checkStep(next.key, nullptr);
}

void GuideStepCtl::stopGuideStep(const int& key) {
    if (!isGuildeActive()) return;
    if (key == NewGuideProxy::kAnyStep || key == getCurGuideStepData().key) endGuide();
}

void GuideStepCtl::endGuide() {
    // Cleared first, so that whoever hears the message already finds no guide running.
    clearGuide();
    Utils::broadcastLayerMessage(LayerMessage::MT_guide_state_changed);
    ChannelManager::getInstance()->closeHighlighted();
}

// Also works with no guide running: the constructor and each load rely on it for a fresh state.
void GuideStepCtl::clearGuide() {
    taskId = 0;
    curIndex = 0;
    stepItems.clear();
    steps.clear();
    if (guidanceLayer) guidanceLayer->unregisterGuide();
    keyStepPassed = false;
    active = false;
}

void GuideStepCtl::onClickedHandler() {
    // Advancing may end the guide, and the proxy may then release this controller and with it the overlay.
    const engine::Ref<GuideStepCtl> keep(this);
    const auto overlay = guidanceLayer;
    if (!isGuildeActive()) {
        endGuide();
        return;
    }
    const int key = getCurGuideStepData().key;
    auto proxy = NewGuideProxy::getInstance();
    if (key == kDialogKey) {
        if (overlay && !overlay->canJumpToNext()) return;
        // Goes through the proxy, which also records the step and looks for the next task when the
        // guide ends.
        proxy->startNextStep(kDialogKey);
        // Asked again, because the call above may have ended this guide or started another on this
        // controller. Types are whole hundreds, so key 5003 (type 5000) qualifies and key 4999
        // (type 4900) does not.
        if (isGuildeActive() && getCurGuideStepData().type > kScreenWaitType)
            Utils::broadcastLayerMessage(LayerMessage::MT_guide_step_clicked);
        return;
    }
    if (key == kHelpKey) {
        proxy->startNextStep(kHelpKey);
        sendRequest(MsgProto::MsgC2SReqHelpShit());
        return;
    }
    // Rows and steps come from different sources and may differ in number. A tap on any other step
    // ends the guide if its row has a non-zero m_operate and is ignored otherwise.
    if (static_cast<std::size_t>(curIndex) < stepItems.size() &&
        stepItems[static_cast<std::size_t>(curIndex)]->m_operate != 0)
        endGuide();
}
