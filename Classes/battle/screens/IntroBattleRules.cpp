/*
 * Works out positions and choices for the intro battle from its arguments alone. The functions
 * keep no state and touch no node: random draws, the clock and the raised signals are passed in,
 * so equal arguments give equal results. Only sortBatch changes what it is given.
 */
#include "battle/screens/IntroBattleRules.h"

#include <algorithm>

namespace {

// The point the fleet heads for lies this far right of the flagship and this low on the screen.
constexpr float kHeadingRight = 200;
constexpr float kHeadingLow = 0.85f;
constexpr engine::Vec2 kWarpHeading{-402, -260};
constexpr float kTargetLift = 60;

}  // namespace

namespace IntroBattle {

engine::Vec2 fleetDirection(engine::Vec2 flagship, engine::Size screen) {
    return engine::Vec2(flagship.x + kHeadingRight, flagship.y - kHeadingLow * screen.height).normalized();
}

engine::Vec2 warpDirection() {
    // Normalizing turns (-402, -260), about 479 long, into roughly (-0.84, -0.54), which points
    // left and down.
    return kWarpHeading.normalized();
}

bool flyerHasLeft(float x, float width, float screenWidth) {
    return x - width > screenWidth;
}

engine::Vec2 attackTarget(engine::Vec2 ship, float spreadX, float spreadY, long drawX, long drawY) {
    // A draw of 0 gives the factor -1, and one near kDrawRange gives almost 0. With spreads of 100
    // and 80, a half-range drawX yields -50, and a drawY of 0 yields -80 + 60 = -20.
    const float offsetX = spreadX * static_cast<float>(static_cast<double>(drawX) / kDrawRange - 1);
    const float offsetY = spreadY * static_cast<float>(static_cast<double>(drawY) / kDrawRange - 1) + kTargetLift;
    return ship + engine::Vec2(offsetX, offsetY);
}

int skipGroupOfDraw(unsigned draw) {
    return static_cast<int>(draw % 2) + 1;
}

bool offersSkip(int group) {
    return group == SG_skip;
}

std::string_view groupEvent(int group) {
    if (group == SG_skip) return "Guidetest_B";
    if (group == SG_no_skip) return "Guidetest_A";
    return {};
}

std::string_view skipEvent(std::string_view stage) {
    if (stage == kStage1) return "Guidetest_B_skip1";
    if (stage == kStage2) return "Guidetest_B_skip2";
    return {};
}

DialogPlacement placeDialog(bool male, float dialogWidth, float nameWidth) {
    constexpr float kNameInset = 10;
    DialogPlacement placement;
    if (male) {
        // With a dialog 500 wide and a name 120 wide, spineX and partX become 500 and nameX 130.
        // In the other branch spineX, partX and scaleX keep their defaults of 0, 0 and 1.
        placement.spineAnchor = {1, 0};
        placement.spineX = dialogWidth;
        placement.scaleX = -1;
        placement.partX = dialogWidth;
        placement.nameX = nameWidth + kNameInset;
    } else {
        placement.spineAnchor = {0, 0};
        placement.nameX = kNameInset;
    }
    return placement;
}

StepDecision decideStep(const GuideAniEvent& event, float clock, const std::vector<int>& signals) {
    if (event.m_kind == GAE_wait) {
        // A wait looks at neither the clock nor its start time. The signals are const here, so
        // clearing them after a release is left to the caller.
        const int signal = guideValueInt(event.m_value);
        return std::find(signals.begin(), signals.end(), signal) != signals.end() ? StepDecision::release
                                                                                  : StepDecision::wait;
    }
    return clock < event.m_startTime ? StepDecision::wait : StepDecision::run;
}

void sortBatch(std::vector<std::unique_ptr<GuideAniEvent>>& batch) {
    // An insertion in place keeps the script's order among equal times (the batches are short).
    const auto earlier = [](const auto& one, const auto& other) { return one->m_startTime < other->m_startTime; };
    // Everything before next is already sorted. Times 2, 1, 1 become 1, 2, 1 and then 1, 1, 2, the
    // later 1 landing behind its equal. Entries are compared through their pointers, so none may
    // be null.
    for (auto next = batch.begin(); next != batch.end(); ++next) {
        std::rotate(std::upper_bound(batch.begin(), next, *next, earlier), next, next + 1);
    }
}

}  // namespace IntroBattle
