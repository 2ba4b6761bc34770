/*
 * Builds actions that call one stored function on each step. Both create overloads go through
 * initWithDuration and pass nullptr for the kind of function they were not given, which is how
 * update knows which one to call.
 */
#include "core/widget/CallFuncWithDurationAct.h"

#include <utility>

engine::Ref<CallFuncWithDurationAct> CallFuncWithDurationAct::create(float duration, ProgressFunction progress) {
    engine::Ref<CallFuncWithDurationAct> action = engine::make<CallFuncWithDurationAct>(duration);
    action->initWithDuration(duration, std::move(progress), nullptr);
    return action;
}

engine::Ref<CallFuncWithDurationAct> CallFuncWithDurationAct::create(float duration, NodeFunction node) {
    engine::Ref<CallFuncWithDurationAct> action = engine::make<CallFuncWithDurationAct>(duration);
    action->initWithDuration(duration, nullptr, std::move(node));
    return action;
}

bool CallFuncWithDurationAct::initWithDuration(float duration, ProgressFunction progress, NodeFunction node) {
    setDuration(duration);
    m_progress = std::move(progress);
    m_node = std::move(node);
    return true;
}

void CallFuncWithDurationAct::startWithTarget(engine::Node* target) {
    ActionInterval::startWithTarget(target);
}

void CallFuncWithDurationAct::update(float progress) {
    // Without a target neither function runs, not even the progress function, which does not
    // receive the node.
    if (!m_target) return;
    if (m_progress) {
        m_progress(progress);
    } else if (m_node) {
        m_node(m_target, progress);
    }
}

engine::Ref<engine::ActionInterval> CallFuncWithDurationAct::reverse() const {
    return clone();
}

engine::Ref<engine::ActionInterval> CallFuncWithDurationAct::clone() const {
    engine::Ref<CallFuncWithDurationAct> action = engine::make<CallFuncWithDurationAct>(getDuration());
    // The functions are copied, not moved, so the original can still run; state held by reference
    // in a lambda is shared by both actions.
    action->initWithDuration(getDuration(), m_progress, m_node);
    return action;
}
