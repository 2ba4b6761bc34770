/*
 * Keeps listeners in vectors by name and calls them in order from a copy of the vector. Removal
 * flags an entry as well as taking it out of the map, so a dispatch that is already walking its
 * copy still notices. Subscriptions reach the state through a weak pointer and do nothing once it
 * has gone.
 */
#include "engine/scene/EventBus.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "engine/base/Object.h"

namespace engine {
namespace {

// Shared by the map and the copies that dispatches walk, so a listener that removes itself is not
// destroyed during its own call.
struct Entry {
    std::uint64_t id = 0;
    EventBus::Listener listener;
    bool removed = false;
};

}  // namespace

struct EventBus::State {
    std::map<std::string, std::vector<std::shared_ptr<Entry>>, std::less<>> listeners;
    // Counts up without reuse, so an old subscription cannot remove a later listener of the same
    // name.
    std::uint64_t nextId = 1;

    void remove(const std::string& name, std::uint64_t id) {
        const auto found = listeners.find(name);
        if (found == listeners.end()) return;
        auto& entries = found->second;
        for (const auto& entry : entries) {
            if (entry->id == id) entry->removed = true;
        }
        std::erase_if(entries, [](const auto& entry) { return entry->removed; });
        // No name keeps an empty vector; hasListeners relies on that, as it looks only for the
        // key.
        if (entries.empty()) listeners.erase(found);
    }
};

EventBus::EventBus() : m_state(std::make_shared<State>()) {}

EventBus::~EventBus() = default;

Subscription EventBus::listen(std::string name, Listener listener) {
    if (!listener) return {};
    auto entry = std::make_shared<Entry>();
    entry->id = m_state->nextId++;
    entry->listener = std::move(listener);
    const std::uint64_t id = entry->id;
    m_state->listeners[name].push_back(std::move(entry));
    // The bus may end before its listeners' owners do.
    return Subscription([weak = std::weak_ptr<State>(m_state), name = std::move(name), id] {
        if (const auto state = weak.lock()) state->remove(name, id);
    });
}

void EventBus::removeListeners(std::string_view name) {
    const auto found = m_state->listeners.find(name);
    if (found == m_state->listeners.end()) return;
    for (const auto& entry : found->second) entry->removed = true;
    m_state->listeners.erase(found);
}

bool EventBus::hasListeners(std::string_view name) const {
    return m_state->listeners.contains(name);
}

void EventBus::dispatch(std::string_view name, void* userData) {
    const auto found = m_state->listeners.find(name);
    if (found == m_state->listeners.end()) return;
    // A copy: listeners added meanwhile hear the next dispatch; removed ones are flagged and skipped.
    const auto entries = found->second;
    const std::shared_ptr<State> keep = m_state;
    CustomEvent event{name, userData};
    for (const auto& entry : entries) {
        if (entry->removed) continue;
        const CallbackScope scope;
        entry->listener(event);
        if (event.stopped) break;
    }
}

}  // namespace engine
