// What a node hears of touches. A listener is tied to a node and heard in the node's draw order, front first;
// listeners of hidden nodes, or of nodes outside the running scene, hear no new touches.
#pragma once

#include <functional>
#include <span>

#include "engine/base/Object.h"
#include "engine/input/Touch.h"

namespace engine {

// One touch at a time. A touch goes on to the listeners behind unless a listener claims it (onBegan returns
// true) and swallows. The later events of a touch go to the listeners that claimed it, even when the touch has
// left their node's bounds.
class TouchListener : public Object {
public:
    static Ref<TouchListener> create() { return make<TouchListener>(); }

    std::function<bool(const Touch&)> onBegan;
    std::function<void(const Touch&)> onMoved;
    std::function<void(const Touch&)> onEnded;
    std::function<void(const Touch&)> onCancelled;
    // A claimed touch reaches no listener behind this one.
    bool swallow = false;
    // A disabled listener hears no new touches; those it claimed go on reaching it.
    bool enabled = true;

protected:
    // make<T>() constructs through Ref.
    template <typename>
    friend class Ref;
    TouchListener() = default;
};

// All touches at once, heard after the one-by-one listeners, of the touches that none of them swallowed.
class MultiTouchListener : public Object {
public:
    using Handler = std::function<void(std::span<const Touch* const>)>;

    static Ref<MultiTouchListener> create() { return make<MultiTouchListener>(); }

    Handler onBegan;
    Handler onMoved;
    Handler onEnded;
    Handler onCancelled;
    // A pinch that did not come from fingers (the mouse wheel on the desktop): zoom by `factor` (above 1: in)
    // about `focus`. True when used, which keeps the listeners behind from hearing it.
    std::function<bool(Vec2 focus, float factor)> onPinch;
    bool enabled = true;

protected:
    // make<T>() constructs through Ref.
    template <typename>
    friend class Ref;
    MultiTouchListener() = default;
};

}  // namespace engine
