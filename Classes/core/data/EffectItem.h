// One timed effect: after its delay, a call and/or the removal of a node from its parent.
#pragma once

#include <functional>

#include "base/BaseData.h"
#include "engine/base/Object.h"
#include "engine/scene/Node.h"

namespace DataStruct {

struct EffectItem : BaseData {
    // Seconds left until the effect fires.
    float delay = 0;
    // When it fires, take the node out of its parent.
    bool removeNode = false;
    // Kept alive until the effect fires or is cleared.
    engine::Ref<engine::Node> node;
    std::function<void()> callback;
};

}  // namespace DataStruct
