/*
 * Settles who hears a touch when it begins and sends the rest of that touch to the same listeners.
 * A begin sorts the live listeners by walking the running scene, offers the touch to the single
 * ones, then to the multi-touch ones unless it was swallowed. Those who take part are stored under
 * the touch's id, where moves, ends and cancels look them up without consulting the scene. Entries
 * are shared between the main list, the sorted copies and the active touches, so one flag silences
 * an entry in all of them.
 */
#include "engine/input/TouchDispatcher.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

struct Entry {
    // Only compared, not followed: it still identifies the node once its destruction has begun and
    // the weak handle reads null.
    const Node* address = nullptr;
    WeakRef<Node> node;
    Ref<TouchListener> single;
    Ref<MultiTouchListener> multi;
    bool removed = false;

    bool isLive() const { return !removed && node.get() != nullptr; }
};

using Entries = std::vector<std::shared_ptr<Entry>>;

// A touch that is down, and who hears the rest of it.
struct Active {
    Touch touch;
    Entries claimants;
    Entries multiListeners;
};

// The nodes in the order they are drawn, skipping hidden branches.
void collectDrawOrder(Node* node, std::vector<Node*>& order) {
    if (!node->isVisible()) return;
    const auto& children = node->getChildren();
    std::size_t index = 0;
    // This counts on children sorted by z-order. With children at -1, 0 and 2 the order is the one
    // at -1, the node itself, then 0 and 2.
    for (; index < children.size() && children[index]->getLocalZOrder() < 0; ++index) {
        collectDrawOrder(children[index], order);
    }
    order.push_back(node);
    for (; index < children.size(); ++index) collectDrawOrder(children[index], order);
}

}  // namespace

struct TouchDispatcher::State {
    Entries entries;
    std::map<int, std::shared_ptr<Active>> touches;

    void add(Node* node, std::shared_ptr<Entry> entry) {
        purge();
        entry->address = node;
        entry->node = node;
        entries.push_back(std::move(entry));
    }

    void purge() {
        std::erase_if(entries, [](const auto& entry) { return !entry->isLive(); });
    }

    // Begins the touch `id` at `location` with `listeners`, the frontmost first.
    void begin(TouchDispatcher& dispatcher, int id, Vec2 location, const Entries& listeners);

    // Live listeners of the running scene's shown nodes, the frontmost first.
    Entries ordered() {
        // A new node may have the address of a dead one, so dead entries must go before the lookup
        // by address.
        purge();
        Entries result;
        Scene* scene = Director::get().getRunningScene();
        if (scene == nullptr || entries.empty()) return result;
        std::unordered_map<const Node*, Entries> byNode;
        for (const auto& entry : entries) byNode[entry->address].push_back(entry);
        std::vector<Node*> order;
        collectDrawOrder(scene, order);
        for (auto node = order.rbegin(); node != order.rend(); ++node) {
            const auto found = byNode.find(*node);
            if (found != byNode.end()) result.insert(result.end(), found->second.begin(), found->second.end());
        }
        return result;
    }
};

TouchDispatcher::TouchDispatcher() : m_state(std::make_unique<State>()) {}

TouchDispatcher::~TouchDispatcher() = default;

void TouchDispatcher::addListener(Node* node, Ref<TouchListener> listener) {
    if (node == nullptr || listener == nullptr) return;
    auto entry = std::make_shared<Entry>();
    entry->single = std::move(listener);
    m_state->add(node, std::move(entry));
}

void TouchDispatcher::addListener(Node* node, Ref<MultiTouchListener> listener) {
    if (node == nullptr || listener == nullptr) return;
    auto entry = std::make_shared<Entry>();
    entry->multi = std::move(listener);
    m_state->add(node, std::move(entry));
}

void TouchDispatcher::removeListener(const Object* listener) {
    for (const auto& entry : m_state->entries) {
        const Object* single = entry->single.get();
        const Object* multi = entry->multi.get();
        if (listener == single || listener == multi) entry->removed = true;
    }
    m_state->purge();
}

void TouchDispatcher::removeListenersOf(const Node* node) {
    for (const auto& entry : m_state->entries) {
        if (entry->address == node) entry->removed = true;
    }
    m_state->purge();
}

void TouchDispatcher::removeAllListeners() {
    // Clearing the list alone would not reach the copies held by a dispatch under way or by
    // touches that are down; those check this flag.
    for (const auto& entry : m_state->entries) entry->removed = true;
    m_state->entries.clear();
}

std::size_t TouchDispatcher::getListenerCount() const {
    return static_cast<std::size_t>(
        std::ranges::count_if(m_state->entries, [](const auto& entry) { return entry->isLive(); }));
}

void TouchDispatcher::State::begin(TouchDispatcher& dispatcher, int id, Vec2 location, const Entries& listeners) {
    // An id that is already down is cancelled first, so its listeners hear an end to the old
    // touch.
    if (touches.contains(id)) dispatcher.touchCancelled(id);
    auto active = std::make_shared<Active>();
    active->touch = {id, location, location, location};
    touches[id] = active;
    const Touch& touch = active->touch;

    bool swallowed = false;
    // Say three listeners stand front to back; the first claims without swallowing, the second
    // claims and swallows. The third and the multi-touch listeners hear nothing, and later moves
    // reach the first, then the second.
    for (const auto& entry : listeners) {
        if (!entry->single || !entry->isLive() || !entry->single->enabled || !entry->single->onBegan) continue;
        // These handles keep the listener and its node alive while its function runs, even if that
        // function removes both.
        const Ref<TouchListener> listener = entry->single;
        const Ref<Node> node = entry->node.get();
        const CallbackScope scope;
        const bool claimed = listener->onBegan(touch);
        // A listener removed during its own onBegan gets no claim, and its swallow does not count,
        // so the touch goes on to those behind.
        if (!claimed || !entry->isLive()) continue;
        active->claimants.push_back(entry);
        if (listener->swallow) {
            swallowed = true;
            break;
        }
    }
    if (swallowed) return;
    const Touch* const began[] = {&touch};
    for (const auto& entry : listeners) {
        if (!entry->multi || !entry->isLive() || !entry->multi->enabled) continue;
        // Multi-touch listeners need no claim: they hear the rest of the touch even without an
        // onBegan.
        active->multiListeners.push_back(entry);
        const Ref<MultiTouchListener> listener = entry->multi;
        const Ref<Node> node = entry->node.get();
        const CallbackScope scope;
        if (listener->onBegan) listener->onBegan(began);
    }
}

void TouchDispatcher::touchBegan(int id, Vec2 location) {
    m_state->begin(*this, id, location, m_state->ordered());
}

void TouchDispatcher::beginAndCancelEach(int id, std::span<const Vec2> points,
                                         const std::function<void(std::size_t)>& after) {
    if (points.empty()) return;
    const Entries listeners = m_state->ordered();
    for (std::size_t index = 0; index < points.size(); ++index) {
        // begin checks again that an entry is live, so a listener removed at an earlier point is
        // skipped; one added meanwhile waits for the next sorting.
        m_state->begin(*this, id, points[index], listeners);
        touchCancelled(id);
        if (after) after(index);
    }
}

namespace {

enum class Phase { moved, ended, cancelled };

void deliver(const Active& active, Phase phase) {
    const Touch& touch = active.touch;
    for (const auto& entry : active.claimants) {
        if (!entry->isLive()) continue;
        const Ref<TouchListener> listener = entry->single;
        const Ref<Node> node = entry->node.get();
        const CallbackScope scope;
        const auto& handler = phase == Phase::moved   ? listener->onMoved
                              : phase == Phase::ended ? listener->onEnded
                                                      : listener->onCancelled;
        if (handler) handler(touch);
    }
    // Holds just the touch that changed, not the others that are down, and lasts only for this
    // call.
    const Touch* const touches[] = {&touch};
    for (const auto& entry : active.multiListeners) {
        if (!entry->isLive()) continue;
        const Ref<MultiTouchListener> listener = entry->multi;
        const Ref<Node> node = entry->node.get();
        const CallbackScope scope;
        const auto& handler = phase == Phase::moved   ? listener->onMoved
                              : phase == Phase::ended ? listener->onEnded
                                                      : listener->onCancelled;
        if (handler) handler(touches);
    }
}

}  // namespace

void TouchDispatcher::touchMoved(int id, Vec2 location) {
    const auto found = m_state->touches.find(id);
    if (found == m_state->touches.end()) return;
    // A copy, since a handler may end or cancel this touch and so erase the map's pointer.
    const std::shared_ptr<Active> active = found->second;
    // The old location must be saved first: a touch at (10, 10) moved to (14, 10) then has a delta
    // of (4, 0).
    active->touch.previousLocation = active->touch.location;
    active->touch.location = location;
    deliver(*active, Phase::moved);
}

void TouchDispatcher::touchEnded(int id, Vec2 location) {
    const auto found = m_state->touches.find(id);
    if (found == m_state->touches.end()) return;
    const std::shared_ptr<Active> active = found->second;
    // Taken out before the handlers run, so they no longer count it and may begin a touch with the
    // same id.
    m_state->touches.erase(found);
    active->touch.previousLocation = active->touch.location;
    active->touch.location = location;
    deliver(*active, Phase::ended);
}

void TouchDispatcher::touchCancelled(int id) {
    const auto found = m_state->touches.find(id);
    if (found == m_state->touches.end()) return;
    const std::shared_ptr<Active> active = found->second;
    m_state->touches.erase(found);
    deliver(*active, Phase::cancelled);
}

// Starts again from the first touch each round, because handlers may change the map and invalidate
// an iterator kept across the call.
void TouchDispatcher::cancelAllTouches() {
    while (!m_state->touches.empty()) touchCancelled(m_state->touches.begin()->first);
}

std::size_t TouchDispatcher::getActiveTouchCount() const {
    return m_state->touches.size();
}

void TouchDispatcher::pinch(Vec2 focus, float factor) {
    // Sorted afresh, as a pinch belongs to no touch and so has no stored listeners.
    for (const auto& entry : m_state->ordered()) {
        if (!entry->multi || !entry->isLive() || !entry->multi->enabled || !entry->multi->onPinch) continue;
        const Ref<MultiTouchListener> listener = entry->multi;
        const Ref<Node> node = entry->node.get();
        const CallbackScope scope;
        if (listener->onPinch(focus, factor)) return;
    }
}

}  // namespace engine
