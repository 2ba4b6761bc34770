/*
 * Queues guide tasks and gives them one at a time to a controller, which it creates on demand and
 * drops when the queue is empty. Adding a task, removing one or finishing a guide leads to
 * checkNewTaskGuide, which looks at the head of the queue and starts it, asks for a scene switch
 * or leaves it waiting. Queries and step reports are passed on to the controller, with fixed
 * answers when there is none. Nothing starts before a catalogue is set.
 */
#include "progress/state/NewGuideProxy.h"

#include <algorithm>

#include "config/ItemManager.h"
#include "config/rows/TaskItem.h"
#include "core/Param.h"
#include "core/UIManager.h"
#include "core/data/FromTypes.h"
#include "core/data/SceneLocation.h"
#include "core/message/LayerMessage.h"
#include "home/state/CastleProxy.h"
#include "net/channel/ChannelManager.h"
#include "progress/state/GuideCatalogue.h"
#include "progress/state/TaskRecords.h"
#include "world/state/WorldGuide.h"

NewGuideProxy::~NewGuideProxy() = default;

void NewGuideProxy::setCatalogue(std::shared_ptr<GuideCatalogue> value) {
    // A controller that already exists keeps its own catalogue. Setting one starts nothing by
    // itself: pending tasks wait for the next checkNewTaskGuide.
    catalogue = std::move(value);
    if (!catalogue) return;
    // From now on a guide can run: the home base and the world map ask this guide about its steps.
    CastleProxy::getInstance()->setGuide(getInstance());
    // The callbacks look the proxy up at each call instead of capturing it. The world map passes
    // no node, so its steps are presented without a target.
    WorldGuide::plug({
        .stepType = [] { return getInstance()->getCurGuideStepType(); },
        .stepKey = [] { return getInstance()->getCurGuideStepKey(); },
        .checkGuide = [](int key) { getInstance()->checkGuide(key, nullptr); },
        .startNextStep = [](int key) { getInstance()->startNextStep(key); },
    });
}

bool NewGuideProxy::isNewGuideActive() const {
    // A controller can exist and be idle, so its presence alone proves nothing.
    return stepCtl && stepCtl->isGuildeActive();
}

int NewGuideProxy::getCurGuideTaskId() const {
    return stepCtl ? stepCtl->getTaskId() : 0;
}

int NewGuideProxy::getCurGuideStepKey() const {
    return stepCtl ? stepCtl->getCurGuideStepData().key : GuideStep::kNoKey;
}

int NewGuideProxy::getCurGuideStepType() const {
    return stepCtl ? stepCtl->getCurGuideStepData().type : GuideStep::kNoType;
}

std::string NewGuideProxy::getCurGuideData() const {
    return stepCtl ? stepCtl->getCurGuideStepData().text : std::string();
}

bool NewGuideProxy::hasFinishKeyStepByTaskId(int id) const {
    // Answers for the running guide only; the passed key step is forgotten when the guide is
    // cleared.
    return isNewGuideActive() && stepCtl->getTaskId() == id && stepCtl->hasPassedKeyStep();
}

void NewGuideProxy::checkGuide(const int& key, engine::Node* node) {
    if (stepCtl) stepCtl->checkStep(key, node);
}

void NewGuideProxy::startNextStep(int key) {
    if (!stepCtl) return;
    // Held for the call: finishing the guide may let checkNewTaskGuide release the member.
    const auto controller = stepCtl;
    // Built before advancing, so it names the step being left, counted from 0: task 12 at its
    // fourth step gives newGuide_12_3.
    const std::string step =
        "newGuide_" + std::to_string(controller->getTaskId()) + "_" + std::to_string(controller->getCurIndex());
    auto channel = ChannelManager::getInstance();
    channel->registerGameEvent(step);
    channel->trackEventAppsflyer("NewGuide", {{"step", step}});
    controller->startNextStep(key);
    // The guide has ended: the next pending task gets its turn, or the idle controller is
    // released.
    if (!controller->isGuildeActive()) checkNewTaskGuide();
}

void NewGuideProxy::stopGuideStep(const int& key) {
    if (stepCtl) stepCtl->stopGuideStep(key);
}

void NewGuideProxy::addGuideTaskId(const int& id, bool check) {
    if (std::find(guideTaskIds.begin(), guideTaskIds.end(), id) != guideTaskIds.end()) return;
    guideTaskIds.push_back(id);
    // Without the check a caller can add several tasks first and look for a start once.
    if (check) checkNewTaskGuide();
}

// True when the task was pending or its guide was stopped. If the key step is the third, a guide
// at the first or second step is stopped, and one at the third or later runs on.
bool NewGuideProxy::removeGuideTaskId(const int& id) {
    const auto held = std::find(guideTaskIds.begin(), guideTaskIds.end(), id);
    const bool wasPending = held != guideTaskIds.end();
    if (wasPending) guideTaskIds.erase(held);
    // A guide past (or at) its key step runs to its end after the server completed its task.
    if (isNewGuideActive() && stepCtl->getTaskId() == id && !stepCtl->hasPassedKeyStep() &&
        !stepCtl->getCurGuideStepData().isKeyStep) {
        stopGuideStep(kAnyStep);
        UIManager::getInstance()->popupAllLayerInCastleScene();
        checkNewTaskGuide();
        return true;
    }
    return wasPending;
}

// Starts one guide at most. Tasks are handled strictly in order, so a head that has to wait holds
// back those behind it.
void NewGuideProxy::checkNewTaskGuide() {
    // Without the guide's screens no guide can be shown: the pending tasks wait for them.
    if (!catalogue) return;
    if (isNewGuideActive()) return;
    const auto items = ItemManager::getInstance();
    while (!guideTaskIds.empty()) {
        const int id = guideTaskIds.front();
        const auto* row = items->getItem<TaskItem>(Item::IT_task, id);
        if (!row) {
            // Nothing tells where such a guide would start; it would block the ones behind it.
            guideTaskIds.erase(guideTaskIds.begin());
            continue;
        }
        const auto location = UIManager::getInstance()->getCurSceneLocal();
        if (row->m_location == static_cast<int>(location)) {
            if (!stepCtl) stepCtl = engine::make<GuideStepCtl>(catalogue);
            // Taken off the queue before the start, so that a check made during startGuide can't
            // find it again. It is gone even if the controller finds no steps for it.
            guideTaskIds.erase(guideTaskIds.begin());
            // Starting can lead back here and release the member, so the controller is held for
            // the call.
            const auto controller = stepCtl;
            controller->startGuide(id);
        } else if (row->m_type == DataStruct::Task::TT_newer_guide) {
            // The task stays at the head, so a check made once the scene has changed can start it.
            // Tasks of other types wait without asking for a switch.
            Utils::broadcastLayerMessage(
                LayerMessage::MT_switch_scene,
                Param::createParam(static_cast<DataStruct::SceneLocation>(row->m_location), DataStruct::FT_none));
        }
        return;
    }
    // Nothing pending: an idle controller goes.
    stepCtl = nullptr;
}

// Drops the controller without ending its guide, so no state message goes out; its destructor
// takes the overlay from the UI manager. The catalogue stays, so guides can run again after the
// next login.
void NewGuideProxy::clear() {
    guideTaskIds.clear();
    stepCtl = nullptr;
    lastFinishTaskId = 0;
}
