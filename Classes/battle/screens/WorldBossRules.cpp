/*
 * Holds the plain arithmetic of the world boss screens; icon scale and mask opacity both read the
 * straight line of mathZ() by distance from the centre.
 */
#include "battle/screens/WorldBossRules.h"

#include <algorithm>
#include <cmath>

namespace WorldBossRules {

namespace {
constexpr float kScaleReach = 640;
constexpr float kMaskReach = 320;
constexpr int kOpaque = 255;
constexpr int kTopRows = 3;
}  // namespace

float mathZ(float a, float b, float c, float d) {
    return (a - b) / a * (c - d) + d;
}

float iconScale(float x) {
    return mathZ(kScaleReach, std::fabs(x), 1.1f, 0.3f);
}

int maskOpacity(float x) {
    // At x = 160 the line gives 0.55, so the shade is 0.45 * 255, cut to 114.
    const float shade = (1 - mathZ(kMaskReach, std::fabs(x), 1, 0.1f)) * kOpaque;
    return std::clamp(static_cast<int>(shade), 0, kOpaque);
}

int lifePercent(std::uint32_t left, int full) {
    if (full <= 0) return 0;
    // Rounding up keeps a boss with 1 of 1000 life at 1 percent.
    return static_cast<int>(std::ceil(static_cast<float>(left) / static_cast<float>(full) * 100.0f));
}

bool inGroup(int index, int bossCount) {
    return index >= 0 && index < bossCount;
}

bool isTopRow(int index) {
    return index < kTopRows;
}

}  // namespace WorldBossRules
