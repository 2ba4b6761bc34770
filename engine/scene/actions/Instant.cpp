/*
 * Performs a single act on the target when the first update arrives, whatever its t;
 * startWithTarget() arms it again.
 */
#include "engine/scene/actions/Instant.h"

#include "engine/scene/Node.h"

namespace engine {

void ActionInstant::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_performed = false;
}

void ActionInstant::update(float) {
    if (!m_target || m_performed) return;
    // Set before the act, so that an update reaching this action from inside perform() does not
    // act twice.
    m_performed = true;
    perform(*m_target);
}

Ref<ActionInterval> Show::reverse() const {
    return Hide::create();
}

void Show::perform(Node& target) {
    target.setVisible(true);
}

void Hide::perform(Node& target) {
    target.setVisible(false);
}

void Place::perform(Node& target) {
    target.setPosition(m_position);
}

Ref<ActionInterval> CallFunc::clone() const {
    if (m_callWithTarget) return create(m_callWithTarget);
    return create(m_call);
}

void CallFunc::perform(Node& target) {
    // The function may stop this action; neither function is touched by that, so the one running stays whole.
    const CallbackScope scope;
    if (m_callWithTarget) {
        m_callWithTarget(&target);
    } else if (m_call) {
        m_call();
    }
}

void RemoveSelf::perform(Node& target) {
    // With clean-up the removal stops this very action while perform() is still running, hence the
    // scope.
    const CallbackScope scope;
    target.removeFromParent(m_cleanup);
}

}  // namespace engine
