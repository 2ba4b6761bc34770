// Tells a tap from a drag on widgets that take their touches themselves: a touch counts as a tap when it ends
// having moved less than 8 points from where it began and was not cancelled.
#pragma once

#include "engine/input/Touch.h"
#include "engine/ui/Widget.h"

class TapTracker {
public:
    static constexpr float kMoveLimit = 8;

    // Follows the touch; true when it ends as a tap.
    bool track(const engine::Widget& sender, engine::TouchEventType type) {
        switch (type) {
            case engine::TouchEventType::began: m_pressed = true; return false;
            case engine::TouchEventType::moved:
                if ((sender.getTouchMovePosition() - sender.getTouchBeganPosition()).length() >= kMoveLimit)
                    m_pressed = false;
                return false;
            case engine::TouchEventType::cancelled: m_pressed = false; return false;
            case engine::TouchEventType::ended: {
                const bool tapped = m_pressed;
                m_pressed = false;
                return tapped;
            }
        }
        return false;
    }

private:
    bool m_pressed = false;
};
