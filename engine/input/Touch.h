// One finger on the screen, in design space (origin bottom left, y upwards).
#pragma once

#include "engine/base/Geometry.h"

namespace engine {

struct Touch {
    int id = 0;
    Vec2 location;
    // Where the finger went down, and where it was at the event before this one.
    Vec2 startLocation;
    Vec2 previousLocation;

    Vec2 delta() const { return location - previousLocation; }
};

}  // namespace engine
