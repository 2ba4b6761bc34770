// What the guide controller needs from the guide's screens: the step list of every guide task, the overlay that
// shows a step, and the presentation of a step (finding its target on the offered node, or acting by itself).
// The guide's screens plug an implementation into NewGuideProxy::setCatalogue; until then no guide starts and
// pending guide tasks wait.
#pragma once

#include <memory>
#include <vector>

#include "progress/state/GuideStep.h"

class GuideStepCtl;
class GuideStepOverlay;

namespace engine {
class Node;
}

class GuideCatalogue {
public:
    virtual ~GuideCatalogue() = default;

    // The built-in steps of a guide task, in order; empty for a task without any.
    virtual std::vector<GuideStep> stepsOfTask(int taskId) const = 0;
    // A new overlay for a controller; null when it could not be built (the controller then runs without one).
    virtual std::shared_ptr<GuideStepOverlay> createOverlay() = 0;
    // Presents the step on the node a screen offered (null: no target). It may call back into the controller,
    // which stays alive for the call; the step is the caller's copy.
    virtual void showGuide(GuideStepCtl& controller, const GuideStep& step, engine::Node* node) = 0;
};
