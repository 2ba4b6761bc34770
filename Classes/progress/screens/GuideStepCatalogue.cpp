/*
 * Holds the step table of the guide tasks and routes a step that becomes current to whatever
 * presents it. A node offered by the caller goes straight to the overlay; without one, the step's
 * key picks a presenter, which returns either a target to dress or word that nothing is to be
 * dressed. Dressing then takes its row from the controller's current index, not from the step
 * passed in, so the two agree only while the controller still stands on that step.
 */
#include "progress/screens/GuideStepCatalogue.h"

#include <map>

#include "progress/screens/GuidanceLayer.h"
#include "progress/state/GuideStepCtl.h"

namespace {

// The text is read differently by key: a building type in digits for 1101 and 1102, a screen's key
// for 1401, a panel kind for 105 and a stage name for 103.
struct StepSpec {
    int key;
    bool isKeyStep = false;
    const char* text = "";
};

// The built-in steps of every guide task, in order.
const std::map<int, std::vector<StepSpec>>& stepLists() {
    // Built on the first call and shared by all later ones, so the iterator and the end that
    // stepsOfTask compares belong to the same map.
    static const std::map<int, std::vector<StepSpec>> lists = {
        {10105, {{2, true}, {105, false, "res"}}},
        {10109, {{5105}, {2}, {6102, true}, {1401, false, "csd/DefenceLayer.csb"}}},
        {10136, {{5901}, {2}, {6201, false, "1101"}, {6301, true}, {105, false, "talent"}}},
        {51000, {{2}, {1101, false, "117"}, {5101}, {5201, true, "117"}}},
        {51001, {{1102, true, "117"}}},
        {51002, {{2}, {1101, false, "102"}, {5101}, {5201, true, "102"}}},
        {51003, {{1102, true, "102"}}},
        {51004, {{2}, {1101, false, "102"}, {5103}, {5301, true}, {2}, {1401, false, "csd/TrainingLayer.csb"}}},
        {51005, {{2}, {1101, false, "101"}, {5105}, {6101, true}, {2}, {1401, false, "csd/DefenceLayer.csb"}}},
        {51006,
         {{2},
          {1101, false, "106"},
          {5106},
          {6402, false, "1"},
          {6401, true},
          {2},
          {1401, false, "csd/MotherShipLayer.csb"},
          {2},
          {1001}}},
        {51007, {{2}, {251}, {6301, true}}},
        {51008, {{2}, {1201}, {5601}, {5701}, {6403, false, "3000002"}, {5801, true}}},
        {51009,
         {{6501, true},
          {6502},
          {102},
          {1001},
          {2},
          {1005},
          {5501},
          {5502},
          {2},
          {1401, false, "csd/EveryDayTask.csb"}}},
        {51011, {{1003, true}}},
        {GuideStepCatalogue::kIntroStage1Task, {{GuideStepCatalogue::kIntroStepKey, true, "stage1"}}},
        {GuideStepCatalogue::kIntroStage2Task, {{GuideStepCatalogue::kIntroStepKey, true, "stage2"}}},
    };
    return lists;
}

}  // namespace

std::vector<GuideStep> GuideStepCatalogue::stepsOfTask(int taskId) const {
    std::vector<GuideStep> steps;
    const auto found = stepLists().find(taskId);
    // An unknown task yields an empty list, not an error.
    if (found == stepLists().end()) return steps;
    for (const StepSpec& step : found->second) steps.emplace_back(step.key, step.isKeyStep, step.text);
    return steps;
}

std::shared_ptr<GuideStepOverlay> GuideStepCatalogue::createOverlay() {
    auto overlay = std::make_shared<GuidanceLayer>();
    if (!overlay->init()) return nullptr;
    return overlay;
}

void GuideStepCatalogue::showGuide(GuideStepCtl& controller, const GuideStep& step, engine::Node* node) {
    // With a node given, the switch is skipped and the node itself is dressed. Without one, a key
    // that has no case, such as 2 or 5101, is dressed with a null target.
    Presented presented{true, node};
    if (!node) {
        switch (step.key) {
            case 102: presented = presentMarch(controller, step); break;
            case 105: presented = presentTips(controller, step); break;
            case kIntroStepKey: presented = presentIntroStage(controller, step); break;
            case 1001:
            case 1005: presented = presentHudButton(step); break;
            case 1003: presented = presentHelp(controller, step); break;
            case 1101:
            case 1102: presented = presentBuilding(step); break;
            case 1201: presented = presentWorldSign(step); break;
            case 1401: presented = presentBackButton(step); break;
            default: break;
        }
    }
    if (presented.dress) dress(controller, presented.target);
}

void GuideStepCatalogue::dress(GuideStepCtl& controller, engine::Node* target) {
    auto* overlay = dynamic_cast<GuidanceLayer*>(controller.getGuidanceLayer());
    if (!overlay) return;
    const auto index = static_cast<std::size_t>(controller.getCurIndex());
    const auto& rows = controller.getStepItems();
    // A negative index becomes a huge value in the cast above, so it fails this bound too and
    // gives a null row. The touch node is still set then, only the message is left out.
    const GuideStepItem* row = index < rows.size() ? rows[index] : nullptr;
    if (row) overlay->setMsgTip(row, target != nullptr);
    overlay->setTouchNode(target, row);
}
