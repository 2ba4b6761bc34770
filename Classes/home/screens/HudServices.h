// What the main HUD needs of the features that sit beside it and are not reached through a state of their own
// yet: the tasks (the quest star), the newbie guide's steps, the login state (sprite sheets swapped between the two
// scenes, leaving the game). The application plugs the functions in; each one left empty reads as "nothing there":
// no task reward waits, no guide step runs, no sheet is swapped.
#pragma once

#include <functional>

#include "base/Singleton.h"

class HudServices : public Singleton<HudServices> {
public:
    // What the guide's step queries give while no guide runs.
    static constexpr int kNoStepType = -5000;
    static constexpr int kNoStepKey = -4999;

    // A main task waits for its reward to be taken.
    std::function<bool()> hasRewardTask;
    // The guide's current step: its type (the key rounded down to a multiple of 100) and key; advancing it.
    std::function<int()> guideStepType;
    std::function<int()> guideStepKey;
    std::function<void(int key)> startNextStep;
    // The sprite sheets of the home base (true) or the world map (false) loaded or dropped around a scene change.
    std::function<void(bool homeBase)> loadTransferResource;
    std::function<void(bool homeBase)> unloadTransferResource;
    // Closes the connection and goes back to the first screen.
    std::function<void()> quitGame;

    // The calls, safe when a function is not plugged in.
    bool rewardTaskWaiting() const { return hasRewardTask && hasRewardTask(); }
    int stepType() const { return guideStepType ? guideStepType() : kNoStepType; }
    int stepKey() const { return guideStepKey ? guideStepKey() : kNoStepKey; }
    bool isStep(int type, int key) const { return stepType() == type && stepKey() == key; }
    void nextStep(int key) const {
        if (startNextStep) startNextStep(key);
    }
    void loadSheets(bool homeBase) const {
        if (loadTransferResource) loadTransferResource(homeBase);
    }
    void unloadSheets(bool homeBase) const {
        if (unloadTransferResource) unloadTransferResource(homeBase);
    }
    void quit() const {
        if (quitGame) quitGame();
    }

    // Unplugs every function (tests, a new application).
    void clear() { *this = HudServices(); }
};
