// Actions that move the target along a path: straight, in jumps, on a cubic Bezier curve or on a cardinal spline.
// The "by" forms are relative to where the target starts and can be reversed; the "to" forms end on the given
// point. Moves that run together add up: each one shifts the target only by its own progress since its last step.
#pragma once

#include <vector>

#include "engine/base/Geometry.h"
#include "engine/scene/actions/ActionInterval.h"

namespace engine {

// What the path actions share: the start and the adding up of moves that run together.
class PathAction : public ActionInterval {
public:
    void startWithTarget(Node* target) override;

protected:
    using ActionInterval::ActionInterval;
    // Puts the target at the start plus `offset`, plus whatever else has moved it since this action started.
    void placeAt(Vec2 offset);
    Vec2 startPosition() const { return m_start; }

private:
    Vec2 m_start;
    Vec2 m_previous;
};

class MoveBy : public PathAction {
public:
    MoveBy(float duration, Vec2 delta) : PathAction(duration), m_delta(delta) {}
    static Ref<MoveBy> create(float duration, Vec2 delta) { return make<MoveBy>(duration, delta); }

    void update(float t) override;
    Ref<ActionInterval> clone() const override { return create(getDuration(), m_delta); }
    Ref<ActionInterval> reverse() const override { return create(getDuration(), -m_delta); }

protected:
    Vec2 m_delta;
};

class MoveTo : public MoveBy {
public:
    MoveTo(float duration, Vec2 position) : MoveBy(duration, {}), m_end(position) {}
    static Ref<MoveTo> create(float duration, Vec2 position) { return make<MoveTo>(duration, position); }

    void startWithTarget(Node* target) override;
    Ref<ActionInterval> clone() const override { return create(getDuration(), m_end); }
    Ref<ActionInterval> reverse() const override { return nullptr; }

private:
    Vec2 m_end;
};

// Hops `jumps` times along the way, each hop rising `height` above the straight line.
class JumpBy : public PathAction {
public:
    JumpBy(float duration, Vec2 delta, float height, int jumps)
        : PathAction(duration), m_delta(delta), m_height(height), m_jumps(jumps) {}
    static Ref<JumpBy> create(float duration, Vec2 delta, float height, int jumps) {
        return make<JumpBy>(duration, delta, height, jumps);
    }

    void update(float t) override;
    Ref<ActionInterval> clone() const override { return create(getDuration(), m_delta, m_height, m_jumps); }
    Ref<ActionInterval> reverse() const override { return create(getDuration(), -m_delta, m_height, m_jumps); }

protected:
    Vec2 m_delta;
    float m_height = 0;
    int m_jumps = 1;
};

class JumpTo : public JumpBy {
public:
    JumpTo(float duration, Vec2 position, float height, int jumps)
        : JumpBy(duration, {}, height, jumps), m_end(position) {}
    static Ref<JumpTo> create(float duration, Vec2 position, float height, int jumps) {
        return make<JumpTo>(duration, position, height, jumps);
    }

    void startWithTarget(Node* target) override;
    Ref<ActionInterval> clone() const override { return create(getDuration(), m_end, m_height, m_jumps); }
    Ref<ActionInterval> reverse() const override { return nullptr; }

private:
    Vec2 m_end;
};

// A cubic Bezier curve from the start, pulled towards two control points, to the end.
struct BezierConfig {
    Vec2 control1;
    Vec2 control2;
    Vec2 end;
};

// The control points and the end are relative to the start.
class BezierBy : public PathAction {
public:
    BezierBy(float duration, BezierConfig curve) : PathAction(duration), m_curve(curve) {}
    static Ref<BezierBy> create(float duration, BezierConfig curve) { return make<BezierBy>(duration, curve); }

    void update(float t) override;
    Ref<ActionInterval> clone() const override { return create(getDuration(), m_curve); }
    Ref<ActionInterval> reverse() const override;

protected:
    BezierConfig m_curve;
};

// The control points and the end are positions in the parent.
class BezierTo : public BezierBy {
public:
    BezierTo(float duration, BezierConfig curve) : BezierBy(duration, {}), m_points(curve) {}
    static Ref<BezierTo> create(float duration, BezierConfig curve) { return make<BezierTo>(duration, curve); }

    void startWithTarget(Node* target) override;
    Ref<ActionInterval> clone() const override { return create(getDuration(), m_points); }
    Ref<ActionInterval> reverse() const override { return nullptr; }

private:
    BezierConfig m_points;
};

// A smooth curve through every point in turn, each segment taking an equal share of the time. Tension 0 gives a
// Catmull-Rom curve; towards 1 the curve tightens to straight lines. The points are relative to the start; the
// first is usually (0, 0).
class CardinalSplineBy : public PathAction {
public:
    CardinalSplineBy(float duration, std::vector<Vec2> points, float tension)
        : PathAction(duration), m_points(std::move(points)), m_tension(tension) {}
    static Ref<CardinalSplineBy> create(float duration, std::vector<Vec2> points, float tension) {
        return make<CardinalSplineBy>(duration, std::move(points), tension);
    }

    void update(float t) override;
    Ref<ActionInterval> clone() const override { return create(getDuration(), m_points, m_tension); }
    Ref<ActionInterval> reverse() const override;

    // The point at progress t of the spline through `points`.
    static Vec2 pointAt(const std::vector<Vec2>& points, float tension, float t);

protected:
    std::vector<Vec2> m_points;
    float m_tension = 0;
};

// The points are positions in the parent: the target goes to the first at once and ends on the last.
class CardinalSplineTo : public CardinalSplineBy {
public:
    CardinalSplineTo(float duration, std::vector<Vec2> points, float tension)
        : CardinalSplineBy(duration, {}, tension), m_positions(std::move(points)) {}
    static Ref<CardinalSplineTo> create(float duration, std::vector<Vec2> points, float tension) {
        return make<CardinalSplineTo>(duration, std::move(points), tension);
    }

    void startWithTarget(Node* target) override;
    Ref<ActionInterval> clone() const override { return create(getDuration(), m_positions, m_tension); }
    // The same points the other way round.
    Ref<ActionInterval> reverse() const override;

private:
    std::vector<Vec2> m_positions;
};

}  // namespace engine
