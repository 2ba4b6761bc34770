/*
 * Start and stop set and clear the target, a plain pointer that owns nothing.
 */
#include "engine/scene/Action.h"

namespace engine {

Action::Action() = default;

Action::~Action() = default;

void Action::startWithTarget(Node* target) {
    m_target = target;
}

void Action::stop() {
    m_target = nullptr;
}

}  // namespace engine
