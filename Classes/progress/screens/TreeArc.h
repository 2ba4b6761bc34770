// The curved page arc of the talent and technology trees: where its five slots stand, where each of the four
// pages rests, how far a finger's drag turns it, and which page a released drag settles on. TreeArc::Drag tells a
// drag along the arc from a vertical scroll of the page, as both tree screens do.
#pragma once

#include "engine/base/Geometry.h"

class TreeArc {
public:
    // In radians: the half span of the arc and the step between two slots.
    static constexpr float kHalfSpan = 0.4481862f;
    static constexpr float kStep = 0.0896372f;
    static constexpr int kSlots = 5;
    static constexpr int kPages = 4;

    // Slot 1 to 5, in degrees: about 10.27, 5.14, 0, -5.14 and -10.27.
    static float slotAngle(int slot);
    // Page 0 to 3 rests at slot page + 1.
    static float pageAngle(int page) { return slotAngle(page + 1); }
    // The arc's rotation after the finger moved dx points, held between the last and the first slot.
    static float turned(float rotation, float dx);
    // The page of the slot nearest to the rotation (the earlier slot of two as near); the fifth slot gives page 3.
    static int nearestPage(float rotation);

    // One touch on the arc, from its beginning to its end.
    class Drag {
    public:
        // A finger must travel this far, across or down, before the touch is classed.
        static constexpr float kThreshold = 8;

        enum class Move {
            // The move turns nothing: the page cannot go that way, or the touch is not (or no longer) a drag.
            none,
            // The touch has just become a drag; the arc turns from here.
            startedDrag,
            // The touch has just been classed a scroll of the page; it never turns the arc.
            becameVertical,
            // An ongoing drag: turn the arc by `turnBy` points.
            dragging,
        };
        struct Step {
            Move move = Move::none;
            float turnBy = 0;
        };
        // Where a turn is measured from: the technology tree remembers every move (not ignored), the talent tree
        // only the moves of a drag, so that its first turn runs from where the touch began.
        enum class LastPosition { everyMove, whileDragging };

        explicit Drag(LastPosition last = LastPosition::everyMove) : m_lastPosition(last) {}

        void began(engine::Vec2 at);
        // `page` is the page shown: page 0 cannot be dragged right, the last page not left.
        Step moved(engine::Vec2 at, int page);
        // Whether the touch was a drag, so that the arc settles on its nearest page; the state is cleared.
        bool ended();
        void cancelled();

        bool isPending() const { return m_pending; }
        bool isDragging() const { return m_dragging; }
        bool isVertical() const { return m_vertical; }

    private:
        LastPosition m_lastPosition;
        bool m_pending = false;
        bool m_dragging = false;
        bool m_vertical = false;
        engine::Vec2 m_start;
        engine::Vec2 m_last;
    };
};
