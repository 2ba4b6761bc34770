#include "engine/scene/Scheduler.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/Action.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

// A tick below this is raised to it: callbacks rely on time passing in every frame.
constexpr float kShortestTick = 1e-4f;

// An entry belongs to its target for as long as that lives. Matching goes by address and liveness, so that an
// object born at the address of a dead one never inherits its entries.
struct Owned {
    const Object* target = nullptr;
    WeakRef<const Object> alive;
    bool removed = false;

    bool isLive() const { return !removed && alive.get() != nullptr; }
    bool belongsTo(const Object* object) const { return target == object && isLive(); }
};

struct UpdateEntry : Owned {
    int priority = 0;
    std::uint64_t order = 0;
    std::function<void(float)> update;
};

struct TimerEntry : Owned {
    std::string key;
    std::function<void(float)> callback;
    double interval = 0;
    // Calls still to come; ignored when endless.
    unsigned callsLeft = 0;
    bool endless = false;
    // Seconds until the next call, counted from the last call (the delay before the first).
    double untilNext = 0;
    double elapsed = 0;
};

struct ActionEntry {
    Ref<Action> action;
    const Node* target = nullptr;
    WeakRef<const Node> alive;
    bool removed = false;

    bool isLive() const { return !removed && alive.get() != nullptr; }
};

template <typename Entry>
std::vector<Entry*> snapshot(const std::vector<std::shared_ptr<Entry>>& entries) {
    std::vector<Entry*> pointers;
    pointers.reserve(entries.size());
    for (const auto& entry : entries) pointers.push_back(entry.get());
    return pointers;
}

// The entries that ended leave the list; they are let go only once the list stands again, since letting one go can
// end a node whose actions are then looked for (and compacted) in the same list.
template <typename Entry>
void compact(std::vector<std::shared_ptr<Entry>>& entries) {
    std::vector<std::shared_ptr<Entry>> ended;
    std::erase_if(entries, [&ended](const auto& entry) {
        if (entry->isLive()) return false;
        ended.push_back(entry);
        return true;
    });
}

}  // namespace

struct Scheduler::State {
    std::vector<std::shared_ptr<UpdateEntry>> updates;  // sorted by priority, then order
    std::vector<std::shared_ptr<TimerEntry>> timers;    // in order of scheduling
    std::vector<std::shared_ptr<ActionEntry>> actions;  // in order of adding
    std::vector<std::pair<const Object*, WeakRef<const Object>>> paused;
    std::uint64_t nextOrder = 0;
    bool ticking = false;

    bool isPaused(const Object* target) const {
        return std::ranges::any_of(
            paused, [target](const auto& entry) { return entry.first == target && entry.second.get() != nullptr; });
    }

    // Stops an action that leaves the scheduler; its target must still be alive.
    static void retire(ActionEntry& entry) {
        if (entry.removed) return;
        entry.removed = true;
        const bool targetAlive = entry.alive.get() != nullptr;
        if (targetAlive && entry.action->getTarget() != nullptr) {
            const Ref<Action> keep = entry.action;
            const CallbackScope scope;
            keep->stop();
        }
    }
};

Scheduler::Scheduler() : m_state(std::make_unique<State>()) {}

Scheduler::~Scheduler() = default;

Scheduler& Scheduler::current() {
    return Director::get().getScheduler();
}

void Scheduler::tick(float dt) {
    if (!(dt > kShortestTick)) dt = kShortestTick;
    State& state = *m_state;
    const bool outermost = !state.ticking;
    state.ticking = true;

    // Each pass works on a list of the entries as they stand: entries added meanwhile wait for the next frame,
    // removed ones are flagged. No entry leaves the lists while a tick runs (they are compacted once it is over),
    // so the plain pointers stay good, and an entry's callback, which is never replaced, may be called in place.
    const auto updates = snapshot(state.updates);
    for (UpdateEntry* entry : updates) {
        if (!entry->isLive() || state.isPaused(entry->target)) continue;
        const Ref<const Object> keep = entry->alive.get();
        const CallbackScope scope;
        entry->update(dt);
    }

    const auto timers = snapshot(state.timers);
    for (TimerEntry* entry : timers) {
        if (!entry->isLive() || state.isPaused(entry->target)) continue;
        const Ref<const Object> keep = entry->alive.get();
        const CallbackScope scope;
        entry->elapsed += dt;
        // Several calls in one frame when the frame was long; the remainder carries over.
        while (entry->isLive() && entry->elapsed >= entry->untilNext && !state.isPaused(entry->target)) {
            const bool everyFrame = entry->untilNext <= 0;
            const double passed = everyFrame ? entry->elapsed : entry->untilNext;
            entry->elapsed = everyFrame ? 0 : entry->elapsed - entry->untilNext;
            entry->untilNext = entry->interval;
            const bool last = !entry->endless && entry->callsLeft == 0;
            if (last) entry->removed = true;
            if (!last && !entry->endless) --entry->callsLeft;
            entry->callback(static_cast<float>(passed));
            if (everyFrame) break;
        }
    }

    const auto actions = snapshot(state.actions);
    for (ActionEntry* entry : actions) {
        if (!entry->isLive() || state.isPaused(entry->target)) continue;
        const Ref<const Node> keepTarget = entry->alive.get();
        const Ref<Action> keepAction = entry->action;
        const CallbackScope scope;
        keepAction->step(dt);
        if (!entry->removed && keepAction->isDone()) State::retire(*entry);
    }

    if (outermost) {
        state.ticking = false;
        compact(state.updates);
        compact(state.timers);
        compact(state.actions);
        std::erase_if(state.paused, [](const auto& entry) { return entry.second.get() == nullptr; });
    }
}

void Scheduler::scheduleUpdate(const Object* target, int priority, std::function<void(float)> update) {
    if (target == nullptr || !update) return;
    unscheduleUpdate(target);
    auto entry = std::make_shared<UpdateEntry>();
    entry->target = target;
    entry->alive = target;
    entry->priority = priority;
    entry->order = m_state->nextOrder++;
    entry->update = std::move(update);
    auto& updates = m_state->updates;
    const auto place = std::ranges::upper_bound(updates, priority, {}, [](const auto& e) { return e->priority; });
    updates.insert(place, std::move(entry));
}

void Scheduler::unscheduleUpdate(const Object* target) {
    // By address alone, so that a destructor (whose object already reads as dead) can clean up. Every node that
    // ends comes here, and most have no update: for those the list is left as it is (the tick's end compacts it).
    bool found = false;
    for (const auto& entry : m_state->updates) {
        if (entry->target == target) entry->removed = found = true;
    }
    if (found && !m_state->ticking) compact(m_state->updates);
}

void Scheduler::schedule(const Object* target, std::string key, std::function<void(float)> callback, float interval,
                         unsigned repeat, float delay) {
    if (target == nullptr || !callback) return;
    unschedule(target, key);
    auto entry = std::make_shared<TimerEntry>();
    entry->target = target;
    entry->alive = target;
    entry->key = std::move(key);
    entry->callback = std::move(callback);
    entry->interval = std::max(interval, 0.f);
    entry->endless = repeat == Node::kRepeatForever;
    entry->callsLeft = repeat;
    entry->untilNext = delay > 0 ? delay : entry->interval;
    m_state->timers.push_back(std::move(entry));
}

void Scheduler::unschedule(const Object* target, std::string_view key) {
    for (const auto& entry : m_state->timers) {
        if (entry->target == target && entry->key == key) entry->removed = true;
    }
    if (!m_state->ticking) compact(m_state->timers);
}

void Scheduler::unscheduleAll(const Object* target) {
    bool found = false;
    for (const auto& entry : m_state->timers) {
        if (entry->target == target) entry->removed = found = true;
    }
    unscheduleUpdate(target);
    if (found && !m_state->ticking) compact(m_state->timers);
}

bool Scheduler::isScheduled(const Object* target, std::string_view key) const {
    return std::ranges::any_of(m_state->timers,
                               [&](const auto& entry) { return entry->belongsTo(target) && entry->key == key; });
}

void Scheduler::addAction(Node* target, Ref<Action> action) {
    if (target == nullptr || action == nullptr) return;
    const bool alreadyRunning = std::ranges::any_of(
        m_state->actions, [&](const auto& entry) { return entry->isLive() && entry->action == action; });
    if (alreadyRunning) {
        logWarning("an action was run twice at once; the second run is ignored");
        return;
    }
    auto entry = std::make_shared<ActionEntry>();
    entry->action = action;
    entry->target = target;
    entry->alive = target;
    m_state->actions.push_back(entry);
    const Ref<Node> keepTarget = target;
    const CallbackScope scope;
    action->startWithTarget(target);
}

void Scheduler::removeAction(const Action* action) {
    for (const auto& entry : m_state->actions) {
        if (entry->action == action) State::retire(*entry);
    }
    if (!m_state->ticking) compact(m_state->actions);
}

void Scheduler::removeActionByTag(const Node* target, int tag) {
    for (const auto& entry : m_state->actions) {
        if (entry->target == target && !entry->removed && entry->action->getTag() == tag) {
            State::retire(*entry);
            break;
        }
    }
    if (!m_state->ticking) compact(m_state->actions);
}

void Scheduler::removeAllActions(const Node* target) {
    // Every node that ends comes here, and most run no action: for those the list is neither copied nor compacted,
    // since a copy for each node of a closing screen was most of what closing the screen cost.
    const auto runs = [target](const auto& entry) { return entry->target == target && !entry->removed; };
    if (std::ranges::none_of(m_state->actions, runs)) return;
    // A copy: stopping an action may run code that adds others.
    const auto actions = m_state->actions;
    for (const auto& entry : actions) {
        if (entry->target == target) State::retire(*entry);
    }
    if (!m_state->ticking) compact(m_state->actions);
}

Action* Scheduler::getActionByTag(const Node* target, int tag) const {
    for (const auto& entry : m_state->actions) {
        if (entry->target == target && entry->isLive() && entry->action->getTag() == tag) return entry->action;
    }
    return nullptr;
}

std::size_t Scheduler::runningActionCount(const Node* target) const {
    return static_cast<std::size_t>(std::ranges::count_if(
        m_state->actions, [target](const auto& entry) { return entry->target == target && entry->isLive(); }));
}

void Scheduler::pauseTarget(const Object* target) {
    if (target == nullptr || m_state->isPaused(target)) return;
    m_state->paused.emplace_back(target, WeakRef<const Object>(target));
}

void Scheduler::resumeTarget(const Object* target) {
    std::erase_if(m_state->paused, [target](const auto& entry) { return entry.first == target; });
}

bool Scheduler::isTargetPaused(const Object* target) const {
    return m_state->isPaused(target);
}

}  // namespace engine
