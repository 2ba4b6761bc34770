// Per-frame updates for plain objects that are no engine objects (managers, the socket's drain): the update runs
// in the director's scheduler, like a node's, until the Subscription ends.
#pragma once

#include <functional>

#include "engine/base/Subscription.h"

namespace engine {

Subscription scheduleFrameUpdate(int priority, std::function<void(float)> update);

}  // namespace engine
