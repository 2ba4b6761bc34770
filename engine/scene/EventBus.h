// Named custom events: synchronous, nested, with a payload that listeners may change.
// Listeners may come and go during a dispatch, singly or by name: one added during a dispatch hears the next
// one, one removed during a dispatch is not called again.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/Subscription.h"

namespace engine {

struct CustomEvent {
    std::string_view name;
    // Whatever the sender hands over; listeners may change what it points to.
    void* userData = nullptr;
    // A listener that sets this keeps the listeners after it from hearing the event.
    bool stopped = false;
};

class EventBus {
public:
    using Listener = std::function<void(CustomEvent&)>;

    EventBus();
    ~EventBus();
    EventBus(const EventBus&) = delete;
    EventBus& operator=(const EventBus&) = delete;

    // Listeners of one name hear it in the order they were added.
    Subscription listen(std::string name, Listener listener);
    void removeListeners(std::string_view name);
    bool hasListeners(std::string_view name) const;
    void dispatch(std::string_view name, void* userData = nullptr);

private:
    struct State;
    std::shared_ptr<State> m_state;
};

}  // namespace engine
