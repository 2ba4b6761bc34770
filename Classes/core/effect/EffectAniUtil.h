// The shared one-shot effects: a skeletal animation played once, a floating text, and collected resources flying
// from a building into the main HUD's counters.
#pragma once

#include <functional>
#include <string>

namespace engine {
class Node;
}

class EffectAniUtil {
public:
    // Plays the animation once at the middle of the parent, then hides it and hands its removal to the timed
    // effects. Nothing when the skeleton cannot be built.
    static void playSpineAniOnce(engine::Node* parent, const std::string& skeleton, const std::string& animation,
                                 int zOrder);
    static void showFloatTxt(const std::string& text, engine::Node* parent, std::function<void()> endCallback);
    // `count` icons of the building's resource fly from the source into the HUD's counter, each calling the end
    // callback as it arrives. Nothing, and no call, for another building type or without a main HUD.
    static void showFlyRes(int count, int buildType, engine::Node* source, std::function<void()> endCallback);

    static constexpr int kFloatTextZ = 99;
    static constexpr int kFlyingIconZ = 1;
    // The clean-up of a finished one-shot animation waits this long.
    static constexpr float kSpineRemoveDelay = 0.1f;
};
