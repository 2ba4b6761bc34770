// The content of the newbie guide: the step list of every guide task, the overlay that shows a step, and how a
// step is presented when it becomes current: on the node a screen offered, or by finding its own target (a
// building, a HUD button, a world sign, a back button) or acting by itself (the tips popup, the help request,
// following a march, the intro battle's stage). The key cases live in files by topic.
#pragma once

#include <memory>
#include <vector>

#include "progress/state/GuideCatalogue.h"

class GuidanceLayer;

class GuideStepCatalogue : public GuideCatalogue {
public:
    // The intro battle's guide tasks and their one step, which plays a stage of the battle in scene 2.
    static constexpr int kIntroStage1Task = 51012;
    static constexpr int kIntroStage2Task = 51013;
    static constexpr int kIntroStepKey = 103;

    std::vector<GuideStep> stepsOfTask(int taskId) const override;
    std::shared_ptr<GuideStepOverlay> createOverlay() override;
    void showGuide(GuideStepCtl& controller, const GuideStep& step, engine::Node* node) override;

    // What presenting a step found: its target (null for none), or that the step acted and is not dressed.
    struct Presented {
        bool dress = true;
        engine::Node* target = nullptr;
    };

private:
    // By topic: the home base's buildings, the world map, and the screens and the HUD.
    static Presented presentBuilding(const GuideStep& step);
    static Presented presentMarch(GuideStepCtl& controller, const GuideStep& step);
    static Presented presentWorldSign(const GuideStep& step);
    static Presented presentTips(GuideStepCtl& controller, const GuideStep& step);
    static Presented presentHudButton(const GuideStep& step);
    static Presented presentHelp(GuideStepCtl& controller, const GuideStep& step);
    static Presented presentBackButton(const GuideStep& step);
    static Presented presentIntroStage(GuideStepCtl& controller, const GuideStep& step);
    static void dress(GuideStepCtl& controller, engine::Node* target);
};
