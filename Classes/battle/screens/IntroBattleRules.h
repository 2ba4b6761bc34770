// The arithmetic and the decisions of the intro battle, apart from its nodes: the heading of the fleet, the flyers'
// steps and their leaving the screen, where an attacker aims, the skip test's groups and events, the mirrored
// dialog bubble, and what the timeline does with the next step.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/screens/GuideAniEvent.h"
#include "engine/base/Geometry.h"

namespace IntroBattle {

inline constexpr std::string_view kStage1 = "stage1";
inline constexpr std::string_view kStage2 = "stage2";

// The unit heading of the flyers and the flagship's advance: from the flagship towards a point right of it and low
// on the screen.
engine::Vec2 fleetDirection(engine::Vec2 flagship, engine::Size screen);
// The heading of the warp jump.
engine::Vec2 warpDirection();
// A flyer leaves once its left edge, taken as its x less its width, is past the screen's right edge.
bool flyerHasLeft(float x, float width, float screenWidth);

// The largest draw of the platform's random integers, plus one.
inline constexpr double kDrawRange = 2147483648.0;
// Where an attacker flies: around the ship, spread by `spreadX` (0 to 100) and `spreadY` (40 to 120) scaled by the
// two draws (0 to kDrawRange) and lifted a little.
engine::Vec2 attackTarget(engine::Vec2 ship, float spreadX, float spreadY, long drawX, long drawY);

// The skip test: a device is put in group 1 (skip offered, reported as "B") or 2 (no skip, "A") by a draw.
enum SkipGroup : int { SG_unset = 0, SG_skip = 1, SG_no_skip = 2 };
int skipGroupOfDraw(unsigned draw);
bool offersSkip(int group);
// The game event of a new group ("" for a group that is neither).
std::string_view groupEvent(int group);
// The game event of a skip in that stage ("" for another name).
std::string_view skipEvent(std::string_view stage);

// Where the bubble's parts go: a male speaker stands at the right, the bubble mirrored, its texts read normally.
struct DialogPlacement {
    engine::Vec2 spineAnchor;
    float spineX = 0;
    // The back and the name plate, and their texts.
    float scaleX = 1;
    float partX = 0;
    float nameX = 0;
};
DialogPlacement placeDialog(bool male, float dialogWidth, float nameWidth);

// What the timeline does with its next step at this clock and with these raised signals.
enum class StepDecision {
    // Holds for this frame.
    wait,
    // A wait whose signal is among the raised ones: the signals are cleared, the clock starts again at 0, and the
    // timeline goes on.
    release,
    // The step is due and runs.
    run,
};
StepDecision decideStep(const GuideAniEvent& event, float clock, const std::vector<int>& signals);

// A batch of steps in time order; steps of one time keep no particular order.
void sortBatch(std::vector<std::unique_ptr<GuideAniEvent>>& batch);

}  // namespace IntroBattle
