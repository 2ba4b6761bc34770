#include "progress/screens/TreeShift.h"

#include <cmath>

namespace TreeShift {

namespace {
constexpr float kPlainShift = 128;
// The right edge a shifted cell's centre may reach.
constexpr float kVisibleRight = 330;
constexpr float kSecondsPerPoint = 0.3F / 320;
}  // namespace

float shiftFor(float cellX, float cellWidth) {
    float shift = kPlainShift;
    if (cellX - kPlainShift < cellWidth / 2) shift = cellWidth / 2;
    if (cellX - shift > kVisibleRight - cellWidth / 2) shift = cellX - (kVisibleRight - cellWidth / 2);
    return shift;
}

float slideSeconds(float shift) {
    return std::fabs(shift) * kSecondsPerPoint;
}

}  // namespace TreeShift
