#include "engine/scene/actions/Paths.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace engine {
namespace {

// The height of a hop at `part` of its way (0 to 1) as a fraction of its top: a parabola through 0 and 1.
constexpr float hopCurve(float part) {
    return 4 * part * (1 - part);
}

Vec2 cubicBezier(Vec2 start, Vec2 control1, Vec2 control2, Vec2 end, float t) {
    const float u = 1 - t;
    return start * (u * u * u) + control1 * (3 * t * u * u) + control2 * (3 * t * t * u) + end * (t * t * t);
}

// One segment from p1 to p2 of a cardinal spline, as a Hermite curve whose tangents point from each end's
// neighbour before to its neighbour after, scaled by (1 - tension) / 2.
Vec2 cardinalSegment(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, float tension, float t) {
    const float scale = (1 - tension) / 2;
    const Vec2 tangent1 = (p2 - p0) * scale;
    const Vec2 tangent2 = (p3 - p1) * scale;
    const float t2 = t * t;
    const float t3 = t2 * t;
    return p1 * (2 * t3 - 3 * t2 + 1) + tangent1 * (t3 - 2 * t2 + t) + p2 * (-2 * t3 + 3 * t2) + tangent2 * (t3 - t2);
}

}  // namespace

void PathAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = m_previous = target->getPosition();
}

void PathAction::placeAt(Vec2 offset) {
    m_start += m_target->getPosition() - m_previous;
    m_previous = m_start + offset;
    m_target->setPosition(m_previous);
}

void MoveBy::update(float t) {
    if (!m_target) return;
    placeAt(m_delta * t);
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    m_delta = m_end - startPosition();
}

void JumpBy::update(float t) {
    if (!m_target) return;
    const float hops = t * static_cast<float>(m_jumps);
    const float rise = m_height * hopCurve(hops - std::floor(hops));
    placeAt({m_delta.x * t, m_delta.y * t + rise});
}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    m_delta = m_end - startPosition();
}

void BezierBy::update(float t) {
    if (!m_target) return;
    placeAt(cubicBezier({}, m_curve.control1, m_curve.control2, m_curve.end, t));
}

Ref<ActionInterval> BezierBy::reverse() const {
    // The same curve walked from its end, seen from there.
    const Vec2 end = m_curve.end;
    return create(getDuration(), {m_curve.control2 - end, m_curve.control1 - end, -end});
}

void BezierTo::startWithTarget(Node* target) {
    BezierBy::startWithTarget(target);
    const Vec2 start = startPosition();
    m_curve = {m_points.control1 - start, m_points.control2 - start, m_points.end - start};
}

Vec2 CardinalSplineBy::pointAt(const std::vector<Vec2>& points, float tension, float t) {
    if (points.empty()) return {};
    const int last = static_cast<int>(points.size()) - 1;
    if (last == 0) return points.front();
    // The segment that t falls in, and how far along it; t = 1 ends the last segment rather than starting a
    // segment after it.
    const float segments = static_cast<float>(last);
    const int segment = std::clamp(static_cast<int>(std::floor(t * segments)), 0, last - 1);
    const float part = t * segments - static_cast<float>(segment);
    const auto at = [&points, last](int index) { return points[std::clamp(index, 0, last)]; };
    return cardinalSegment(at(segment - 1), at(segment), at(segment + 1), at(segment + 2), tension, part);
}

void CardinalSplineBy::update(float t) {
    if (!m_target || m_points.empty()) return;
    placeAt(pointAt(m_points, m_tension, t));
}

Ref<ActionInterval> CardinalSplineBy::reverse() const {
    // Walked from the last point, relative to it.
    std::vector<Vec2> points(m_points.rbegin(), m_points.rend());
    if (!points.empty()) {
        const Vec2 origin = points.front();
        for (Vec2& point : points) point -= origin;
    }
    return create(getDuration(), std::move(points), m_tension);
}

void CardinalSplineTo::startWithTarget(Node* target) {
    CardinalSplineBy::startWithTarget(target);
    const Vec2 start = startPosition();
    m_points.clear();
    for (const Vec2 position : m_positions) m_points.push_back(position - start);
}

Ref<ActionInterval> CardinalSplineTo::reverse() const {
    return create(getDuration(), {m_positions.rbegin(), m_positions.rend()}, m_tension);
}

}  // namespace engine
