// What the tab bar asks of the newbie guide, which lives above the core: the application plugs the two functions
// in at start-up. Unplugged, there is no guide.
#pragma once

#include <functional>

#include "base/Singleton.h"

class TabGuideHook : public Singleton<TabGuideHook> {
public:
    // The guide step that waits for a tab to be clicked.
    static constexpr int kTabStepType = 5500;
    static constexpr int kTabStepKey = 5501;

    // Whether the guide stands at the step of that type and key.
    std::function<bool(int stepType, int stepKey)> isGuideAtStep;
    // Tells the guide to go on from the step of that key.
    std::function<void(int stepKey)> goOnFromStep;

    // A tab was clicked: the guide goes on when it waited for that.
    void tabClicked() const {
        if (isGuideAtStep && goOnFromStep && isGuideAtStep(kTabStepType, kTabStepKey)) goOnFromStep(kTabStepKey);
    }
    void clear() { *this = TabGuideHook(); }
};
