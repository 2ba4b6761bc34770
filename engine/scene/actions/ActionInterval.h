// The base of every action with an end: it runs for a fixed time and shows progress t from 0 to 1 through
// update(t). Instant actions are intervals of length 0. Game code subclasses it for animations of its own.
#pragma once

#include "engine/base/Object.h"
#include "engine/scene/Action.h"

namespace engine {

class ActionInterval : public Action {
public:
    float getDuration() const { return m_duration; }
    // Seconds since the first step; the first step itself counts as 0.
    float getElapsed() const { return m_elapsed; }

    // Starting again resets the clock, so that an action that has finished may run once more.
    void startWithTarget(Node* target) override;
    // The first step after starting shows t = 0; each later one adds its dt. A duration of 0 reaches t = 1 in the
    // first step.
    void step(float dt) override;
    bool isDone() const override;

    // Sets the target to progress t (0 the start, 1 the end). Composites call it directly, and eased or reversed
    // ones may go backwards or a little beyond 0 and 1. Once stopped (the target is null) it must do nothing.
    virtual void update(float t) = 0;

    virtual Ref<ActionInterval> clone() const = 0;
    // The action that undoes this one over the same time, or null where there is none (a move to a point undoes
    // nothing that it knows of).
    virtual Ref<ActionInterval> reverse() const { return nullptr; }

protected:
    explicit ActionInterval(float duration);
    // For composites, which know their length only once they have sorted out their parts.
    void setDuration(float duration);

private:
    float m_duration = 0;
    float m_elapsed = 0;
    bool m_firstStep = true;
};

// Waits: a pause inside a sequence.
class DelayTime : public ActionInterval {
public:
    explicit DelayTime(float duration) : ActionInterval(duration) {}
    static Ref<DelayTime> create(float duration) { return make<DelayTime>(duration); }

    void update(float) override {}
    Ref<ActionInterval> clone() const override;
    Ref<ActionInterval> reverse() const override { return clone(); }
};

}  // namespace engine
