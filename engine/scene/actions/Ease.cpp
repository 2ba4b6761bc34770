/*
 * Bends the progress that an inner action receives. update() sends t through curveAt(), which
 * picks the plain or the mirrored curve, then apply(), which fixes both ends, and curveValue(),
 * which computes the formula. Start and stop are passed straight on to the inner action.
 */
#include "engine/scene/actions/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// How far the back curves pull away before they go (about 10 % of the way), and more for in-out's halves.
constexpr float kBackOvershoot = 1.70158f;
constexpr float kBackInOutOvershoot = kBackOvershoot * 1.525f;

// The classic bounce: a fall followed by three ever smaller hops, in quarters of 2.75.
constexpr float kBounceSpan = 2.75f;
constexpr float kBounceGravity = 7.5625f;

// 7.5625 is 2.75 squared, so the first fall reaches 1 at t = 1/2.75. Each hop is the same parabola
// around its own middle, raised so that neighbouring pieces meet at 1; the first hop dips to 0.75.
float bounceOut(float t) {
    if (t < 1 / kBounceSpan) return kBounceGravity * t * t;
    if (t < 2 / kBounceSpan) {
        t -= 1.5f / kBounceSpan;
        return kBounceGravity * t * t + 0.75f;
    }
    if (t < 2.5f / kBounceSpan) {
        t -= 2.25f / kBounceSpan;
        return kBounceGravity * t * t + 0.9375f;
    }
    t -= 2.625f / kBounceSpan;
    return kBounceGravity * t * t + 0.984375f;
}

float bounceIn(float t) {
    return 1 - bounceOut(1 - t);
}

float backIn(float t, float overshoot) {
    // Stays below 0 until t passes overshoot / (overshoot + 1), about 0.63 for 1.70158; at 0.5 it
    // gives about -0.09.
    return t * t * ((overshoot + 1) * t - overshoot);
}

float circleIn(float t) {
    // An overshooting ease outside this one may pass t = 1.1; without the max, the root of a
    // negative number would give NaN.
    return 1 - std::sqrt(std::max(0.0f, 1 - t * t));
}

// An in-out curve made of an in curve for the first half and its mirror for the second.
template <typename In>
float inOut(float t, In in) {
    // With t squared as the in curve, 0.25 gives 0.125 and 0.75 gives 0.875; the halves meet at
    // 0.5.
    return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

float curveValue(EaseCurve curve, float rate, float t) {
    const auto power = [rate](float x) { return std::pow(x, rate); };
    const auto sineIn = [](float x) { return 1 - std::cos(x * kPi / 2); };
    const auto mirror = [](auto in, float x) { return 1 - in(1 - x); };
    switch (curve) {
        case EaseCurve::In: return power(t);
        case EaseCurve::Out: return std::pow(t, 1 / rate);
        case EaseCurve::InOut: return inOut(t, power);
        case EaseCurve::SineIn: return sineIn(t);
        case EaseCurve::SineOut: return std::sin(t * kPi / 2);
        case EaseCurve::SineInOut: return (1 - std::cos(t * kPi)) / 2;
        case EaseCurve::BackIn: return backIn(t, kBackOvershoot);
        case EaseCurve::BackOut: return mirror([](float x) { return backIn(x, kBackOvershoot); }, t);
        case EaseCurve::BackInOut: return inOut(t, [](float x) { return backIn(x, kBackInOutOvershoot); });
        case EaseCurve::BounceIn: return bounceIn(t);
        case EaseCurve::BounceOut: return bounceOut(t);
        case EaseCurve::BounceInOut: return inOut(t, bounceIn);
        case EaseCurve::CircleIn: return circleIn(t);
        case EaseCurve::CircleOut: return mirror(circleIn, t);
        case EaseCurve::CircleInOut: return inOut(t, circleIn);
    }
    return t;
}

}  // namespace

Ease::Ease(EaseCurve curve, Ref<ActionInterval> inner, float rate)
    : ActionInterval(inner ? inner->getDuration() : 0), m_curve(curve), m_inner(std::move(inner)), m_rate(rate) {}

float Ease::apply(EaseCurve curve, float rate, float t) {
    // Rounding in the formulas could miss the ends slightly, and the inner action would then not
    // land exactly on its goal.
    if (t == 0 || t == 1) return t;
    return curveValue(curve, rate, t);
}

float Ease::curveAt(float t) const {
    // At t the reversed inner action gets 1 - f(1 - t), which is the very place that the original
    // showed at 1 - t.
    return m_mirrored ? 1 - apply(m_curve, m_rate, 1 - t) : apply(m_curve, m_rate, t);
}

void Ease::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (m_inner) m_inner->startWithTarget(target);
}

void Ease::update(float t) {
    if (!m_target || !m_inner) return;
    m_inner->update(curveAt(t));
}

void Ease::stop() {
    if (m_inner) m_inner->stop();
    ActionInterval::stop();
}

Ref<ActionInterval> Ease::clone() const {
    auto copy = create(m_curve, m_inner ? m_inner->clone() : nullptr, m_rate);
    copy->m_mirrored = m_mirrored;
    return copy;
}

Ref<ActionInterval> Ease::reverse() const {
    Ref<ActionInterval> inner = m_inner ? m_inner->reverse() : nullptr;
    if (!inner) return nullptr;
    auto reversed = create(m_curve, std::move(inner), m_rate);
    // Flipped rather than set, so that reversing twice restores the curve.
    reversed->m_mirrored = !m_mirrored;
    return reversed;
}

}  // namespace engine
