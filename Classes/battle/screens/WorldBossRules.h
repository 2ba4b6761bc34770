// The plain rules of the world boss screens: the carousel's depth by distance from the centre, a boss's life as a
// percentage, the rows that belong to the selected group, and the caption of a reward band.
#pragma once

#include <cstdint>
#include <string>

namespace WorldBossRules {

// The straight line through (0, c) and (a, d), read at a - b: (a - b) / a * (c - d) + d.
float mathZ(float a, float b, float c, float d);
// An icon `x` points from the centre: its scale (1.1 at the centre) and its mask's opacity (0 there, 255 from 356).
float iconScale(float x);
int maskOpacity(float x);
// The life left as a whole percentage, rounded up; 0 for a row without a full life.
int lifePercent(std::uint32_t left, int full);
// Whether a row button's index names a boss of the selected group.
bool inGroup(int index, int bossCount);
// Rank colours of the lists: the top three stand out.
bool isTopRow(int index);

}  // namespace WorldBossRules
