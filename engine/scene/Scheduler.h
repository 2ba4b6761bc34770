// Per-frame updates and keyed timers, for nodes and for plain objects, and the actions that nodes run.
// Targets are held weakly: an entry ends with its target. Changes during a pass are safe: an entry added during
// a pass first runs in the next frame, one removed during a pass does not run again.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/Object.h"

namespace engine {

class Action;
class Node;

class Scheduler {
public:
    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // The scheduler of the running director; tests that run without one get a scheduler of their own.
    static Scheduler& current();

    // Runs one frame: updates by priority (lower first, equal in order of scheduling), then timers, then
    // actions. `dt` is in seconds and must be above 0.
    void tick(float dt);

    // ---- Updates ----
    void scheduleUpdate(const Object* target, int priority, std::function<void(float)> update);
    void unscheduleUpdate(const Object* target);

    // ---- Keyed timers ----
    // `interval` 0 means every frame; `repeat` counts the calls after the first (~0u: without end).
    void schedule(const Object* target, std::string key, std::function<void(float)> callback, float interval,
                  unsigned repeat, float delay);
    void unschedule(const Object* target, std::string_view key);
    void unscheduleAll(const Object* target);
    bool isScheduled(const Object* target, std::string_view key) const;

    // ---- Actions ----
    void addAction(Node* target, Ref<Action> action);
    void removeAction(const Action* action);
    void removeActionByTag(const Node* target, int tag);
    void removeAllActions(const Node* target);
    Action* getActionByTag(const Node* target, int tag) const;
    std::size_t runningActionCount(const Node* target) const;

    // Paused targets keep their updates, timers and actions but do not run them.
    void pauseTarget(const Object* target);
    void resumeTarget(const Object* target);
    bool isTargetPaused(const Object* target) const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

}  // namespace engine
