// A view onto a larger node, its container, that the finger pans and two fingers (or the wheel) zoom. The
// content offset is the container's position in the view: (0, 0) shows the container's lower-left corner, and
// more negative offsets show parts further up and to the right. A delegate hears every change of offset or zoom,
// whoever made it.
#pragma once

#include <optional>

#include "engine/base/Object.h"
#include "engine/input/Touch.h"
#include "engine/scene/Node.h"
#include "engine/ui/ScrollMotion.h"
#include "engine/ui/ScrollingParent.h"

namespace engine {

class TouchListener;
class MultiTouchListener;
class ZoomScrollView;

class ScrollViewDelegate {
public:
    // After every change of the content offset, also one made by code or by an action on the container.
    virtual void scrollViewDidScroll(ZoomScrollView*) {}
    // After every change of the zoom.
    virtual void scrollViewDidZoom(ZoomScrollView*) {}
    // When the content has come to rest after a glide, a settling or an animated scroll.
    virtual void srcrollViewDidEnd(ZoomScrollView*) {}

protected:
    ~ScrollViewDelegate() = default;
};

class ZoomScrollView : public Node, public ScrollingParent {
public:
    enum class Direction { none, horizontal, vertical, both };

    // Seconds of an animated change of offset or zoom that names no time.
    static constexpr float kAnimationSeconds = 0.15f;

    // With a null container a plain node is made.
    static Ref<ZoomScrollView> create(Size viewSize, Node* container = nullptr) {
        return make<ZoomScrollView>(viewSize, container);
    }
    ~ZoomScrollView() override;

    // ---- The container and the sizes ----
    // Any node; the one before is removed. Its anchor is taken as (0, 0) and its scale is the zoom.
    void setContainer(Node* container);
    Node* getContainer() const { return m_container; }
    // The visible rectangle, from this node's origin.
    void setViewSize(Size size);
    Size getViewSize() const { return m_viewSize; }
    // The size of the content at zoom 1: the container's size.
    void setContentSize(Size size) override;

    // ---- Offset ----
    Vec2 getContentOffset() const;
    // Animated: over kAnimationSeconds. Not clamped: a caller wanting the limits uses clampOffset.
    void setContentOffset(Vec2 offset, bool animated = false);
    void setContentOffsetInDuration(Vec2 offset, float seconds);
    // The offsets that keep the container covering the view, at the current zoom. Where the content is smaller
    // than the view it sits at the left and at the top.
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const;
    Vec2 clampOffset(Vec2 offset) const;

    // ---- Zoom ----
    void setMinScale(float scale) { m_minScale = scale; }
    void setMaxScale(float scale) { m_maxScale = scale; }
    float getMinScale() const { return m_minScale; }
    float getMaxScale() const { return m_maxScale; }
    float getZoomScale() const;
    // Zooms about the middle of the view, within the limits. Animated: over kAnimationSeconds.
    void setZoomScale(float scale, bool animated = false);
    void setZoomScaleInDuration(float scale, float seconds);
    // Zooms so that the content under `viewPoint` (in this node's space) stays under it.
    void zoomAbout(float scale, Vec2 viewPoint, float seconds = 0);

    // ---- Behaviour ----
    void setDirection(Direction direction) { m_direction = direction; }
    Direction getDirection() const { return m_direction; }
    // Bounceable content can be pulled past its limits and settles back when let go; otherwise it stops there.
    void setBounceable(bool bounce) { m_bounce = bounce; }
    bool isBounceable() const { return m_bounce; }
    // The finger's last movement is multiplied by this before the content glides on; 0 stops at once.
    void setInertiaFactor(float factor) { m_inertiaFactor = factor; }
    float getInertiaFactor() const { return m_inertiaFactor; }
    void setClippingToBounds(bool clipping) { m_clipping = clipping; }
    bool isClippingToBounds() const { return m_clipping; }
    // Whether a point of the world lies where the view shows nothing of its content: outside its rectangle while it
    // clips. A widget inside takes no touch there.
    bool clipsAway(Vec2 world) const;
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return m_touchEnabled; }
    // The delegate must outlive the view or be an Object, which the view then holds weakly.
    void setDelegate(ScrollViewDelegate* delegate);
    ScrollViewDelegate* getDelegate() const;

    // ---- State ----
    // A finger is on the content.
    bool isDragging() const { return m_touchId.has_value(); }
    // The current (or last) touch moved or zoomed the content.
    bool isTouchMoved() const { return m_dragged; }
    bool isTouchDragged() const override { return m_dragged; }
    // Something moves the content: the finger, a glide, a settling or an animation.
    bool isScrolling() const { return m_touchId.has_value() || m_motion.isMoving() || m_zoomAnimation.has_value(); }
    // Stops gliding, settling and animations where the content stands.
    void stopScrolling();

    void onDescendantTouch(Widget& widget, TouchEventType type, const Touch& touch) override;

    void onEnter() override;
    void update(float dt) override;
    void visit(Renderer& renderer, const DrawState& parent) override;

protected:
    template <typename>
    friend class Ref;
    ZoomScrollView(Size viewSize, Node* container);

    // For the table view: after every change of offset or zoom, before the delegate hears it.
    virtual void onScrolled() {}
    // The finger lifted and the glide after it ended (at once when there was none), before any settling back.
    virtual void onGlideEnded() {}
    // A touch that began, ended or was cancelled, for a subclass that picks cells. A touch that a swallowing
    // widget inside took is not started. `dragged` at the end tells whether it moved the content.
    virtual void onTouchStarted(Vec2) {}
    virtual void onTouchDragStarted() {}
    virtual void onTouchFinished(Vec2, bool) {}
    // Calls the delegate, in a callback scope, while it lives.
    template <typename Call>
    void callDelegate(Call call);
    // Reports a change of offset or zoom now, if there is one.
    void reportChanges();

private:
    enum class Source { own, descendant };

    bool touchBegan(const Touch& touch, Source source);
    void touchMoved(const Touch& touch, Source source);
    void touchEnded(const Touch& touch, Source source, bool cancelled);
    bool takesTouchAt(Vec2 world) const;
    void moveBy(Vec2 delta);
    void applyZoom(float scale, Vec2 viewPoint);
    Vec2 limitToDirection(Vec2 delta) const;
    ScrollLimits limits() const;
    void release();

    Ref<Node> m_container;
    Size m_viewSize;
    Direction m_direction = Direction::both;
    bool m_bounce = true;
    bool m_clipping = true;
    bool m_touchEnabled = false;
    float m_inertiaFactor = 1;
    float m_minScale = 1;
    float m_maxScale = 1;

    ScrollViewDelegate* m_delegate = nullptr;
    // Set when the delegate is an Object, so that a dead one is not called.
    WeakRef<Object> m_delegateObject;
    bool m_delegateIsObject = false;

    Ref<TouchListener> m_listener;
    Ref<MultiTouchListener> m_wheelListener;
    // The first finger, and a second one that pinches.
    std::optional<int> m_touchId;
    Source m_source = Source::own;
    Vec2 m_touchStart;
    Vec2 m_lastMove;
    double m_lastMoveTime = 0;
    bool m_dragged = false;
    std::optional<int> m_pinchId;
    Vec2 m_pinchPoints[2];
    float m_pinchStartDistance = 0;
    float m_pinchStartScale = 1;
    // The container's point under the fingers' midpoint when the pinch began.
    Vec2 m_pinchAnchor;

    ScrollMotion m_motion;
    struct ZoomAnimation {
        float from = 1;
        float to = 1;
        Vec2 viewPoint;
        float seconds = 0;
        float elapsed = 0;
    };
    std::optional<ZoomAnimation> m_zoomAnimation;

    // What the delegate heard last.
    Vec2 m_reportedOffset;
    float m_reportedScale = 1;
};

}  // namespace engine

namespace engine {

template <typename Call>
void ZoomScrollView::callDelegate(Call call) {
    ScrollViewDelegate* delegate = getDelegate();
    if (delegate == nullptr) return;
    const CallbackScope scope;
    call(*delegate);
}

}  // namespace engine
