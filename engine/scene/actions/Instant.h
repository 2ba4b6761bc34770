// Actions that act at once, in their first step: show, hide, place, call and remove self. Each acts at most once
// per start, however often a composite around it passes its moment, and not at all once it is stopped.
#pragma once

#include <functional>

#include "engine/base/Geometry.h"
#include "engine/scene/actions/ActionInterval.h"

namespace engine {

class ActionInstant : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void update(float t) final;
    // Undoing an instant is not possible in general; its reverse acts the same, so that a reversed sequence
    // still makes its calls. Show and hide undo each other.
    Ref<ActionInterval> reverse() const override { return clone(); }

protected:
    ActionInstant() : ActionInterval(0) {}
    virtual void perform(Node& target) = 0;

private:
    bool m_performed = false;
};

class Show : public ActionInstant {
public:
    static Ref<Show> create() { return make<Show>(); }
    Ref<ActionInterval> clone() const override { return create(); }
    Ref<ActionInterval> reverse() const override;

protected:
    void perform(Node& target) override;
};

class Hide : public ActionInstant {
public:
    static Ref<Hide> create() { return make<Hide>(); }
    Ref<ActionInterval> clone() const override { return create(); }
    Ref<ActionInterval> reverse() const override { return Show::create(); }

protected:
    void perform(Node& target) override;
};

// Puts the target at a position.
class Place : public ActionInstant {
public:
    explicit Place(Vec2 position) : m_position(position) {}
    static Ref<Place> create(Vec2 position) { return make<Place>(position); }
    Ref<ActionInterval> clone() const override { return create(m_position); }

protected:
    void perform(Node& target) override;

private:
    Vec2 m_position;
};

// Calls a function, inside a CallbackScope, so that it may remove the target or stop its actions (this one
// included) and run on.
class CallFunc : public ActionInstant {
public:
    explicit CallFunc(std::function<void()> call) : m_call(std::move(call)) {}
    explicit CallFunc(std::function<void(Node*)> call) : m_callWithTarget(std::move(call)) {}
    static Ref<CallFunc> create(std::function<void()> call) { return make<CallFunc>(std::move(call)); }
    // The function gets the node that runs the action.
    static Ref<CallFunc> create(std::function<void(Node*)> call) { return make<CallFunc>(std::move(call)); }
    Ref<ActionInterval> clone() const override;

protected:
    void perform(Node& target) override;

private:
    std::function<void()> m_call;
    std::function<void(Node*)> m_callWithTarget;
};

// Takes the target out of its parent; with clean-up (the default) that stops its actions, so nothing after this
// in a sequence runs.
class RemoveSelf : public ActionInstant {
public:
    explicit RemoveSelf(bool cleanup = true) : m_cleanup(cleanup) {}
    static Ref<RemoveSelf> create(bool cleanup = true) { return make<RemoveSelf>(cleanup); }
    Ref<ActionInterval> clone() const override { return create(m_cleanup); }

protected:
    void perform(Node& target) override;

private:
    bool m_cleanup = true;
};

}  // namespace engine
