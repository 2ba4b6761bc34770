/*
 * Arms on touch down, disarms when the finger strays or the touch is cancelled, and reports a tap
 * only if still armed on release.
 */
#include "commerce/screens/SteadyTap.h"

namespace Utils {

bool SteadyTap::onTouch(const engine::Widget& sender, engine::TouchEventType phase) {
    switch (phase) {
        case engine::TouchEventType::began: m_armed = true; return false;
        case engine::TouchEventType::moved: {
            const engine::Vec2 from = sender.getTouchBeganPosition();
            const engine::Vec2 to = sender.getTouchMovePosition();
            const float dx = to.x - from.x;
            const float dy = to.y - from.y;
            // Squares are compared: a shift of (5, 6) gives 61, under 64; (6, 6) gives 72 and
            // disarms until the next touch down.
            if (m_armed && dx * dx + dy * dy >= kSlop * kSlop) m_armed = false;
            return false;
        }
        case engine::TouchEventType::ended: {
            const bool tapped = m_armed;
            m_armed = false;
            return tapped;
        }
        case engine::TouchEventType::cancelled: m_armed = false; return false;
    }
    return false;
}

}  // namespace Utils
