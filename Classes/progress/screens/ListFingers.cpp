/*
 * Counts a list's touches from its own events and refuses node taps by that count and one
 * remembered refusal.
 */
#include "progress/screens/ListFingers.h"

#include <algorithm>

#include "engine/ui/Widget.h"

void ListFingers::watch(engine::Widget& list) {
    m_held = 0;
    m_remembered = false;
    list.addTouchEventListener([this](engine::Widget*, engine::TouchEventType type) {
        switch (type) {
            case engine::TouchEventType::began: ++m_held; break;
            case engine::TouchEventType::ended:
            case engine::TouchEventType::cancelled: m_held = std::max(0, m_held - 1); break;
            case engine::TouchEventType::moved: break;
        }
    });
}

bool ListFingers::letsTapThrough() {
    // With two fingers down, the first end is refused and remembered; the second finds one held
    // and uses up the memory.
    if (m_held > 1) {
        m_remembered = true;
        return false;
    }
    if (m_remembered) {
        m_remembered = false;
        return false;
    }
    return true;
}
