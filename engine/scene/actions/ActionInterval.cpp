/*
 * Turns each step's dt into a progress value between 0 and 1 for update(), on a clock that every
 * start sets back to zero.
 */
#include "engine/scene/actions/ActionInterval.h"

#include <algorithm>

namespace engine {

ActionInterval::ActionInterval(float duration) {
    setDuration(duration);
}

void ActionInterval::setDuration(float duration) {
    m_duration = std::max(duration, 0.0f);
}

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_elapsed = 0;
    m_firstStep = true;
}

void ActionInterval::step(float dt) {
    if (m_firstStep) {
        m_firstStep = false;
        m_elapsed = 0;
    } else {
        m_elapsed += dt;
    }
    update(m_duration > 0 ? std::min(m_elapsed / m_duration, 1.0f) : 1.0f);
}

bool ActionInterval::isDone() const {
    // The first test keeps an action of length 0 from counting as done before its single update.
    return !m_firstStep && m_elapsed >= m_duration;
}

Ref<ActionInterval> DelayTime::clone() const {
    return make<DelayTime>(getDuration());
}

}  // namespace engine
