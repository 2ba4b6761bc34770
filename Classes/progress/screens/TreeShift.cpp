#include "progress/screens/TreeShift.h"

#include <cmath>

namespace {

constexpr float kDefaultShift = 128;
constexpr float kRightLimit = 330;

}  // namespace

float TreeShift::forCell(float x, float width) {
    float shift = kDefaultShift;
    if (x - kDefaultShift < width / 2) shift = width / 2;
    if (x - shift > kRightLimit - width / 2) shift = x - (kRightLimit - width / 2);
    return shift;
}

float TreeShift::slideSeconds(float distance) {
    return std::fabs(distance) * kSlideSeconds / kPopupWidth;
}
