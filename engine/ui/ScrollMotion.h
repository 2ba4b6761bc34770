// What scrolled content does on its own: it glides on after the finger lifts, settles back within its limits,
// or runs to a target over a set time. Shared by the scroll views, which apply the positions it gives.
#pragma once

#include "engine/base/Geometry.h"

namespace engine {

// Limits of a content position, per axis; `low` is never above `high`.
struct ScrollLimits {
    Vec2 low;
    Vec2 high;

    Vec2 clamp(Vec2 position) const {
        return {std::clamp(position.x, low.x, high.x), std::clamp(position.y, low.y, high.y)};
    }
    bool contains(Vec2 position) const { return clamp(position) == position; }
};

class ScrollMotion {
public:
    enum class Phase { idle, gliding, settling, animating };

    // A move of the finger smaller than this, in points, leaves the content where it is.
    static constexpr float kDragThreshold = 8;

    Phase getPhase() const { return m_phase; }
    bool isMoving() const { return m_phase != Phase::idle; }
    void stop() { m_phase = Phase::idle; }

    // Glides on with `velocity` in points per 1/60 s, slowing down. Past a limit it stops short, and with
    // `bounce` it settles back afterwards.
    void glide(Vec2 velocity);
    // Back within the limits, easing out.
    void settle() { m_phase = Phase::settling; }
    // To `target` in `seconds`, easing out when `attenuated`.
    void animate(Vec2 from, Vec2 target, float seconds, bool attenuated);

    struct Step {
        Vec2 position;
        // The glide came to its end in this step (the content may still settle back).
        bool glideEnded = false;
        // Every motion ended in this step.
        bool ended = false;
    };
    // Advances by `dt` seconds from `position`.
    Step step(float dt, Vec2 position, const ScrollLimits& limits, bool bounce);

private:
    Phase m_phase = Phase::idle;
    Vec2 m_velocity;
    Vec2 m_from;
    Vec2 m_target;
    float m_duration = 0;
    float m_elapsed = 0;
    bool m_attenuated = false;
};

}  // namespace engine
