// The navigation arc of the talent and technology trees: where its five slots stand, how a drag turns it and which
// page it settles on, and how a touch on it is classed as a drag of the arc or a vertical scroll of the page.
#pragma once

#include "engine/base/Geometry.h"

namespace TreeArc {

constexpr int kPageCount = 4;
// Slots 1 to 5; page p rests at slot p + 1, slot 5 is only the drag's limit.
constexpr int kSlotCount = 5;
// Half the arc's span, in radians, and the angle between two slots.
constexpr float kArcSpan = 0.4481862F;
constexpr float kSlotStep = 0.089637235F;
// A move this far from the touch's start classes the gesture.
constexpr float kClassifyDistance = 8;

// Degrees of slot `slot` (1..5): about +10.27, +5.14, 0, -5.14, -10.27.
float slotAngle(int slot);
float pageAngle(int page);
// The arc's rotation after the finger moved `dx` points, kept between slot 5 and slot 1.
float draggedRotation(float rotation, float dx);
// The page of the slot nearest to `rotation` (the first of equal distances); slot 5 gives the last page.
int nearestPage(float rotation);

}  // namespace TreeArc

// The state of one touch on the arc. The screen feeds it the touch and acts on what it answers.
class ArcDrag {
public:
    enum class Move {
        None,      // nothing to do
        Started,   // a drag began: stop the arc, hide the page icon, show every page button
        Vertical,  // the gesture is a scroll: show the page icon and the buttons but the current page's
    };

    void began(engine::Vec2 position);
    // `page` is the page shown; `turnBy` receives the degrees the arc turns by (0 when it does not turn).
    Move moved(engine::Vec2 position, int page, float& turnBy);
    // True when a drag ended: the screen settles the arc on `TreeArc::nearestPage`.
    bool ended();
    void cancelled();

    bool dragging() const { return m_dragging; }
    bool vertical() const { return m_vertical; }

private:
    bool m_pending = false;
    bool m_dragging = false;
    bool m_vertical = false;
    engine::Vec2 m_start;
    engine::Vec2 m_last;
};
