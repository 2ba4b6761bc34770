// What the world map asks of the newbie guide: whether a step runs, checking a target and reporting a step. The
// guide plugs itself in; until it does, no step runs and nothing is reported.
#pragma once

#include <functional>

class WorldGuide {
public:
    struct Hooks {
        // The current step's type and key.
        std::function<int()> stepType;
        std::function<int()> stepKey;
        std::function<void(int key)> checkGuide;
        std::function<void(int key)> startNextStep;
    };

    static void plug(Hooks hooks);

    static bool isStep(int type, int key);
    static bool isKey(int key);
    static void checkGuide(int key);
    static void startNextStep(int key);

private:
    static Hooks& hooks();
};
