#include "engine/scene/FrameUpdate.h"

#include <utility>

#include "engine/base/Object.h"
#include "engine/scene/Scheduler.h"

namespace engine {

namespace {
// The scheduler keys its entries by an object; this one stands for the plain owner of the update.
class UpdateAnchor final : public Object {};
}  // namespace

Subscription scheduleFrameUpdate(int priority, std::function<void(float)> update) {
    Ref<UpdateAnchor> anchor = make<UpdateAnchor>();
    Scheduler::current().scheduleUpdate(anchor.get(), priority, std::move(update));
    return Subscription([anchor]() mutable {
        Scheduler::current().unscheduleUpdate(anchor.get());
        anchor.reset();
    });
}

}  // namespace engine
