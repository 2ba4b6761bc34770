// What the home-base screens and the main HUD ask of the newbie guide: whether it runs, its current step, pointing
// the guide at a widget and advancing it. The guide plugs itself in; until it does, no guide runs, no step matches
// and nothing is pointed at or advanced.
#pragma once

#include <functional>

namespace engine {
class Node;
}

class HomeGuide {
public:
    struct Hooks {
        std::function<bool()> isActive;
        // The current step's type (its key rounded down to a hundred) and its key.
        std::function<int()> stepType;
        std::function<int()> stepKey;
        // Lets the guide point at the node for the step of that key.
        std::function<void(int key, engine::Node* target)> checkGuide;
        std::function<void(int key)> startNextStep;
    };

    static void plug(Hooks hooks);

    static bool isActive();
    // Whether the current step has that type and key.
    static bool isStep(int type, int key);
    static int stepType();
    static int stepKey();
    static void checkGuide(int key, engine::Node* target);
    static void startNextStep(int key);

private:
    static Hooks& hooks();
};
