#include "progress/screens/TreeArc.h"

#include <algorithm>
#include <cmath>

namespace TreeArc {

namespace {
// The arc's own value of pi, kept so that the slots stand where the art expects them.
constexpr float kPi = 3.1415925F;
constexpr float kDegreesPerRadian = 57.295784F;
constexpr float kPointsPerSpan = 640;
}  // namespace

float slotAngle(int slot) {
    return static_cast<float>(3 - slot) * kSlotStep * 180 / kPi;
}

float pageAngle(int page) {
    return slotAngle(page + 1);
}

float draggedRotation(float rotation, float dx) {
    const float turned = rotation + dx * (kArcSpan / kPointsPerSpan) * kDegreesPerRadian;
    return std::clamp(turned, slotAngle(kSlotCount), slotAngle(1));
}

int nearestPage(float rotation) {
    int nearest = 0;
    float distance = 10000;
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        const float here = std::fabs(slotAngle(slot) - rotation);
        if (here < distance) {
            distance = here;
            nearest = slot - 1;
        }
    }
    return std::min(nearest, kPageCount - 1);
}

}  // namespace TreeArc

void ArcDrag::began(engine::Vec2 position) {
    m_pending = true;
    m_dragging = false;
    m_vertical = false;
    m_start = position;
    m_last = position;
}

ArcDrag::Move ArcDrag::moved(engine::Vec2 position, int page, float& turnBy) {
    turnBy = 0;
    Move outcome = Move::None;
    if (m_pending) {
        const float dx = position.x - m_start.x;
        const float dy = position.y - m_start.y;
        // The arc cannot turn past its first or its last page.
        if ((page == 0 && dx > 0) || (page == TreeArc::kPageCount - 1 && dx < 0)) return Move::None;
        if (!m_dragging && std::fabs(dx) >= TreeArc::kClassifyDistance) {
            m_pending = false;
            m_dragging = true;
            m_vertical = false;
            outcome = Move::Started;
        }
        if (!m_vertical && std::fabs(dy) >= TreeArc::kClassifyDistance) {
            m_pending = false;
            m_dragging = false;
            m_vertical = true;
            return Move::Vertical;
        }
    }
    if (m_dragging) {
        turnBy = position.x - m_last.x;
        m_last = position;
    }
    return outcome;
}

bool ArcDrag::ended() {
    const bool wasDragging = m_dragging;
    cancelled();
    return wasDragging;
}

void ArcDrag::cancelled() {
    m_pending = false;
    m_dragging = false;
    m_vertical = false;
}
