// Runs one newbie guide at a time: loads a guide task's steps and rows, keeps the current step, drives the
// guidance overlay, advances when a screen reports the current step and ends the guide after its last one.
#pragma once

#include <memory>
#include <vector>

#include "engine/base/Object.h"
#include "progress/state/GuideStep.h"

class GuideCatalogue;
class GuideStepItem;
class GuideStepOverlay;
class UIManager;

namespace engine {
class Node;
}

class GuideStepCtl : public engine::Object {
public:
    // Step types that present themselves as soon as they become current; the others wait for a screen's node.
    static constexpr int kSelfPresentingTypes[] = {0, 100, 1000, 1100, 1200, 1300, 1400};
    // The dialog step: a tap on the overlay continues once the continue marker shows.
    static constexpr int kDialogKey = 2;
    // The step whose tap sends the help request.
    static constexpr int kHelpKey = 1003;
    // Types above this wait for the screen that is already open to offer its node again.
    static constexpr int kScreenWaitType = 4998;

    explicit GuideStepCtl(std::shared_ptr<GuideCatalogue> catalogue);
    ~GuideStepCtl() override;

    bool isGuildeActive() const;
    // A copy of the current step; a step with no key and no type when there is none.
    GuideStep getCurGuideStepData() const;
    bool loadGuideStepsByTaskId(const int& id);
    void startGuide(const int& id);
    void checkStep(const int& key, engine::Node* node);
    void showGuide(const GuideStep& step, engine::Node* node);
    void startNextStep(const int& key);
    void stopGuideStep(const int& key);
    void endGuide();
    void clearGuide();
    void onClickedHandler();

    int getTaskId() const { return taskId; }
    int getCurIndex() const { return curIndex; }
    bool hasPassedKeyStep() const { return keyStepPassed; }
    const std::vector<const GuideStepItem*>& getStepItems() const { return stepItems; }
    const std::vector<GuideStep>& getSteps() const { return steps; }
    GuideStepOverlay* getGuidanceLayer() const { return guidanceLayer.get(); }

private:
    bool inSteps(int index) const;

    int taskId = 0;
    bool active = false;
    bool keyStepPassed = false;
    std::shared_ptr<UIManager> uiManager;
    std::shared_ptr<GuideStepOverlay> guidanceLayer;
    int curIndex = 0;
    // The rows of the running task, by their step order; they belong to the configuration store.
    std::vector<const GuideStepItem*> stepItems;
    std::vector<GuideStep> steps;
    std::shared_ptr<GuideCatalogue> catalogue;
};
