#include "engine/ui/ScrollMotion.h"

#include <cmath>

namespace engine {

namespace {

// Speed kept after each 1/60 s of gliding.
constexpr float kDeceleration = 0.95f;
// Below this speed, in points per 1/60 s, a glide ends.
constexpr float kStopSpeed = 0.5f;
// A glide past a limit slows this much faster.
constexpr float kOverrunDeceleration = 0.6f;
// Share of the way back that is left after each 1/60 s of settling.
constexpr float kSettleRemainder = 0.75f;
// Closer than this to the limit, settling ends there.
constexpr float kSettleSnap = 0.5f;
constexpr float kFrame = 1.f / 60;

}  // namespace

void ScrollMotion::glide(Vec2 velocity) {
    m_velocity = velocity;
    m_phase = Phase::gliding;
}

void ScrollMotion::animate(Vec2 from, Vec2 target, float seconds, bool attenuated) {
    m_from = from;
    m_target = target;
    m_duration = seconds;
    m_elapsed = 0;
    m_attenuated = attenuated;
    m_phase = Phase::animating;
}

ScrollMotion::Step ScrollMotion::step(float dt, Vec2 position, const ScrollLimits& limits, bool bounce) {
    Step result{position};
    const float frames = dt / kFrame;
    switch (m_phase) {
        case Phase::idle: break;
        case Phase::animating: {
            m_elapsed += dt;
            const float t = m_duration > 0 ? std::min(1.f, m_elapsed / m_duration) : 1.f;
            // Ease out: fast at first, gentle at the end.
            const float eased = m_attenuated ? 1 - (1 - t) * (1 - t) * (1 - t) : t;
            result.position = m_from.lerp(m_target, eased);
            if (t >= 1) {
                m_phase = Phase::idle;
                result.ended = true;
            }
            break;
        }
        case Phase::gliding: {
            result.position = position + m_velocity * frames;
            const bool outside = !limits.contains(result.position);
            if (outside && !bounce) result.position = limits.clamp(result.position);
            const float keep = std::pow(outside ? kDeceleration * kOverrunDeceleration : kDeceleration, frames);
            m_velocity *= keep;
            // A glide that hit a limit without bounce has nowhere to go.
            const bool blocked = outside && !bounce;
            if (m_velocity.length() < kStopSpeed || blocked) {
                result.glideEnded = true;
                if (limits.contains(result.position)) {
                    m_phase = Phase::idle;
                    result.ended = true;
                } else {
                    m_phase = Phase::settling;
                }
            }
            break;
        }
        case Phase::settling: {
            const Vec2 target = limits.clamp(position);
            const Vec2 away = position - target;
            result.position = target + away * std::pow(kSettleRemainder, frames);
            if ((result.position - target).length() < kSettleSnap) {
                result.position = target;
                m_phase = Phase::idle;
                result.ended = true;
            }
            break;
        }
    }
    return result;
}

}  // namespace engine
