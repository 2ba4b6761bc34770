// A tap on a row that sits in a scrolling list: it counts only when the finger never strayed 8 points or more
// from where it went down, so that a drag of the list opens nothing.
#pragma once

#include "engine/ui/Widget.h"

namespace Utils {

class SteadyTap {
public:
    static constexpr float kSlop = 8;

    // Follows one phase of the row's touch; true when it ends a tap that stayed in place.
    bool onTouch(const engine::Widget& sender, engine::TouchEventType phase);

private:
    bool m_armed = false;
};

}  // namespace Utils
