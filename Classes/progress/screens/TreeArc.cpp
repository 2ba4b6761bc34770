/*
 * Converts between slots, rotation in degrees and pages, and classes a touch as an arc drag or a
 * page scroll. A tree feeds began, moved and ended to Drag, adds each turnBy through turned, and
 * settles with nearestPage.
 */
#include "progress/screens/TreeArc.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kPi = 3.1415925f;
constexpr float kDegreesPerRadian = 57.295784f;
// The arc's width in points that its whole span covers under the finger.
constexpr float kDragWidth = 640;
constexpr float kFarAway = 10000;

}  // namespace

float TreeArc::slotAngle(int slot) {
    return (kHalfSpan / 2 - (static_cast<float>(slot) - 0.5f) * kStep) * 180 / kPi;
}

float TreeArc::turned(float rotation, float dx) {
    // A drag of 64 points turns the arc by about 2.57 degrees.
    const float angle = rotation + dx * (kHalfSpan / kDragWidth) * kDegreesPerRadian;
    return std::clamp(angle, slotAngle(kSlots), slotAngle(1));
}

int TreeArc::nearestPage(float rotation) {
    int nearest = 0;
    float best = kFarAway;
    for (int index = 0; index < kSlots; ++index) {
        const float distance = std::fabs(slotAngle(index + 1) - rotation);
        if (distance < best) {
            best = distance;
            nearest = index;
        }
    }
    // A rotation of 3 is nearest to slot 2 at 5.14, so page 1; -10 is nearest to slot 5, index 4,
    // which is capped to page 3.
    return std::min(nearest, kPages - 1);
}

void TreeArc::Drag::began(engine::Vec2 at) {
    m_pending = true;
    m_dragging = false;
    m_vertical = false;
    m_start = at;
    m_last = at;
}

TreeArc::Drag::Step TreeArc::Drag::moved(engine::Vec2 at, int page) {
    Step step;
    const float dx = at.x - m_start.x;
    // Until the touch is classed, the first page is not dragged right nor the last left: such a move is ignored.
    if (m_pending && ((page == 0 && dx > 0) || (page == kPages - 1 && dx < 0))) return step;
    if (m_pending) {
        if (!m_dragging && std::fabs(dx) >= kThreshold) {
            m_pending = false;
            m_dragging = true;
            step.move = Move::startedDrag;
        }
        // This test runs second and clears m_dragging, so a move that crosses both thresholds at
        // once counts as vertical.
        if (!m_vertical && std::fabs(at.y - m_start.y) >= kThreshold) {
            m_pending = false;
            m_vertical = true;
            m_dragging = false;
            step.move = Move::becameVertical;
        }
    }
    if (m_dragging) {
        if (step.move == Move::none) step.move = Move::dragging;
        step.turnBy = at.x - m_last.x;
    }
    // After moves of 6 and then 9 points across, the first turn is 3 with everyMove but 9 with
    // whileDragging.
    if (m_dragging || m_lastPosition == LastPosition::everyMove) m_last = at;
    return step;
}

bool TreeArc::Drag::ended() {
    // Read first, because cancelled clears the flag.
    const bool wasDrag = m_dragging;
    cancelled();
    return wasDrag;
}

void TreeArc::Drag::cancelled() {
    m_pending = false;
    m_dragging = false;
    m_vertical = false;
}
