// Hands touches to the listeners of the running scene, front to back in draw order. The director feeds it from
// the window's events; tests feed it directly, in design space.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <span>

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"
#include "engine/input/TouchListener.h"

namespace engine {

class Node;

class TouchDispatcher {
public:
    TouchDispatcher();
    ~TouchDispatcher();
    TouchDispatcher(const TouchDispatcher&) = delete;
    TouchDispatcher& operator=(const TouchDispatcher&) = delete;

    // A listener ends with its node. Listeners of one node are heard in the order of adding. Adding or removing
    // during a dispatch is safe: a removed listener is not called again.
    void addListener(Node* node, Ref<TouchListener> listener);
    void addListener(Node* node, Ref<MultiTouchListener> listener);
    void removeListener(const Object* listener);
    void removeListenersOf(const Node* node);
    void removeAllListeners();
    std::size_t getListenerCount() const;

    // ---- Touches, in design space ----
    void touchBegan(int id, Vec2 location);
    void touchMoved(int id, Vec2 location);
    void touchEnded(int id, Vec2 location);
    void touchCancelled(int id);
    // Begins a touch at each point in turn and cancels it at once, as touchBegan and touchCancelled would, and then
    // tells `after` the point's index. The listeners stand in the order they had at the first point: a sweep of many
    // points walks the scene once rather than once a point, which holds as long as no touch of it changes who stands
    // in front (each is cancelled, so no button goes off).
    void beginAndCancelEach(int id, std::span<const Vec2> points, const std::function<void(std::size_t)>& after);
    // Cancels every touch that is down, as when the game goes to the background.
    void cancelAllTouches();
    std::size_t getActiveTouchCount() const;
    // A pinch without fingers: offered front to back to the multi-touch listeners until one uses it.
    void pinch(Vec2 focus, float factor);

private:
    struct State;
    std::unique_ptr<State> m_state;
};

}  // namespace engine
