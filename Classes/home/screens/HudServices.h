// What the main HUD needs of the features beside it that it does not drive itself: the tasks (the quest star) and
// the loading state (the sprite sheets swapped between the two scenes). The guide is asked through HomeGuide.
// The application plugs the functions in; each one left empty reads as "nothing there": no task reward waits and
// no sheet is swapped.
#pragma once

#include <functional>

#include "base/Singleton.h"

class HudServices : public Singleton<HudServices> {
public:
    // A main task waits for its reward to be taken.
    std::function<bool()> hasRewardTask;
    // The sprite sheets of the home base (true) or the world map (false) loaded or dropped around a scene change.
    std::function<void(bool homeBase)> loadTransferResource;
    std::function<void(bool homeBase)> unloadTransferResource;

    // The calls, safe when a function is not plugged in.
    bool rewardTaskWaiting() const { return hasRewardTask && hasRewardTask(); }
    void loadSheets(bool homeBase) const {
        if (loadTransferResource) loadTransferResource(homeBase);
    }
    void unloadSheets(bool homeBase) const {
        if (unloadTransferResource) unloadTransferResource(homeBase);
    }

    // Unplugs every function (tests, a new application).
    void clear() { *this = HudServices(); }
};
