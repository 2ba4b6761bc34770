/*
 * Delivers messages to named channels on the engine's event bus and keeps the list of names that a
 * broadcast visits. dipatcherEvent with a name dispatches at once; without one it walks a copy of
 * the list and calls the named form for each entry. setEventName counts the holders of a name, and
 * only the first and the last of them change the list. While a broadcast runs, such changes wait
 * in pending lists, which are applied when the outermost one finishes.
 */
#include "core/EventManager.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

#include "core/message/BaseMessage.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventBus.h"

namespace {

bool contains(const std::vector<std::string>& names, const std::string& name) {
    return std::ranges::find(names, name) != names.end();
}

void appendOnce(std::vector<std::string>& names, const std::string& name) {
    if (!contains(names, name)) names.push_back(name);
}

// True when the name was there.
bool eraseName(std::vector<std::string>& names, const std::string& name) {
    return std::erase(names, name) > 0;
}

}  // namespace

// Held by shared_ptr, so that Subscriptions can refer to it weakly and a running broadcast can
// keep it past a clear().
struct EventManager::State {
    // Nested broadcasts; 0 when none runs.
    int depth = 0;
    std::vector<std::string> broadcastList;
    std::vector<std::string> pendingAdditions;
    std::vector<std::string> pendingRemovals;
    // Live Subscriptions per name; an entry is erased when its count reaches 0.
    std::unordered_map<std::string, int> holders;
    // Bumped by clear(), so that Subscriptions made before it do nothing when they end.
    std::uint64_t generation = 0;
};

EventManager::EventManager() : m_state(std::make_shared<State>()) {}

EventManager::~EventManager() = default;

engine::EventBus& EventManager::bus() const {
    return engine::Director::get().getEventBus();
}

void EventManager::dipatcherEvent(const std::string& name, BaseMessage& message) {
    bus().dispatch(name, &message);
}

void EventManager::dipatcherEvent(BaseMessage& message) {
    // Keep the state for the whole walk: a listener may clear() the bus meanwhile.
    const std::shared_ptr<State> state = m_state;
    state->depth = state->depth < 0 ? 1 : state->depth + 1;
    // The list itself never changes while a broadcast runs; the copy guards against a clear() by a listener.
    const std::vector<std::string> names = state->broadcastList;
    for (const std::string& name : names) {
        // Checked anew for each name, so a removal made by an earlier listener in this walk
        // already counts.
        if (contains(state->pendingRemovals, name)) continue;
        dipatcherEvent(name, message);
    }
    state->depth = state->depth > 0 ? state->depth - 1 : 0;
    if (state->depth == 0) {
        // The order of these two does not matter: adding a name cancels its pending removal and
        // removing it cancels its pending addition, so no name is in both lists.
        cleanAddedEventNames();
        cleanRemovedEventNames();
    }
}

engine::Subscription EventManager::listen(std::string name, std::function<void(BaseMessage&)> listener) {
    if (!listener) return {};
    return bus().listen(std::move(name), [listener = std::move(listener)](engine::CustomEvent& event) {
        // An engine event on this name that carries no BaseMessage is ignored.
        if (BaseMessage* message = BaseMessage::of(event)) listener(*message);
    });
}

engine::Subscription EventManager::setEventName(const std::string& name) {
    // Two alerts sharing a name bring the count to 2, with one list entry. The first to end leaves
    // 1 and the name stays; the second leaves 0 and removes it.
    if (++m_state->holders[name] == 1) addEventName(name);
    return engine::Subscription([this, weak = std::weak_ptr<State>(m_state), generation = m_state->generation, name] {
        const auto state = weak.lock();
        if (!state || state->generation != generation) return;
        const auto found = state->holders.find(name);
        if (found == state->holders.end()) return;
        if (--found->second > 0) return;
        state->holders.erase(found);
        removeEventName(name);
    });
}

void EventManager::addEventName(const std::string& name) {
    State& state = *m_state;
    if (eraseName(state.pendingRemovals, name)) return;  // still on the list, where it stays
    appendOnce(state.depth != 0 ? state.pendingAdditions : state.broadcastList, name);
}

void EventManager::removeEventName(const std::string& name) {
    State& state = *m_state;
    if (eraseName(state.pendingAdditions, name)) return;  // never reached the list
    if (state.depth != 0) {
        appendOnce(state.pendingRemovals, name);
    } else {
        eraseName(state.broadcastList, name);
    }
}

void EventManager::cleanAddedEventNames() {
    State& state = *m_state;
    for (const std::string& name : state.pendingAdditions) appendOnce(state.broadcastList, name);
    state.pendingAdditions.clear();
}

void EventManager::cleanRemovedEventNames() {
    State& state = *m_state;
    for (const std::string& name : state.pendingRemovals) eraseName(state.broadcastList, name);
    state.pendingRemovals.clear();
}

// Pending changes do not show here: during a broadcast a removed name still counts as listed and
// an added one does not yet, whereas broadcastHolders() changes at once.
bool EventManager::isOnBroadcastList(const std::string& name) const {
    return contains(m_state->broadcastList, name);
}

int EventManager::broadcastHolders(const std::string& name) const {
    const auto found = m_state->holders.find(name);
    return found == m_state->holders.end() ? 0 : found->second;
}

const std::vector<std::string>& EventManager::broadcastList() const {
    return m_state->broadcastList;
}

// Swaps in a new State instead of emptying the old one, on which a running broadcast may still be
// working. The new depth is 0, so names added from then on go straight onto the list.
void EventManager::clear() {
    const std::uint64_t generation = m_state->generation + 1;
    m_state = std::make_shared<State>();
    m_state->generation = generation;
}
