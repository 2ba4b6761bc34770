// Distances between points and boxes on the screen, for the journeys that check how one drawn thing meets another.
#pragma once

#include <algorithm>
#include <cmath>

#include "engine/base/Geometry.h"

namespace journey_geometry {

// How far a point stands from the box's border, inside or out.
inline float borderGap(const engine::Rect& box, engine::Vec2 point) {
    const float dx = std::max({box.minX() - point.x, 0.0f, point.x - box.maxX()});
    const float dy = std::max({box.minY() - point.y, 0.0f, point.y - box.maxY()});
    if (dx > 0 || dy > 0) return std::hypot(dx, dy);
    return std::min({point.x - box.minX(), box.maxX() - point.x, point.y - box.minY(), box.maxY() - point.y});
}

}  // namespace journey_geometry
