/*
 * Turns finger, pinch and wheel input into a position and scale on one child node, the container.
 * Touches arrive by two routes, the view's own listener and onDescendantTouch(), and meet in
 * touchBegan(), touchMoved() and touchEnded(), where m_source picks the route that counts for the
 * first finger. A drag moves the container directly; release() then hands over to m_motion, which
 * update() steps frame by frame, as it does m_zoomAnimation. The container itself holds the offset
 * and zoom, so reportChanges() finds changes by comparing it with the values last reported.
 */
#include "engine/ui/ZoomScrollView.h"

#include <cmath>

#include "engine/base/Clock.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/input/TouchListener.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/ui/Widget.h"

namespace engine {

namespace {

// A finger that rested longer than this before it lifted lets the content stop where it is.
constexpr double kGlideWindow = 0.1;

}  // namespace

// The container must be set first and never be null afterwards: the offset, zoom and limit methods
// read it without a check.
ZoomScrollView::ZoomScrollView(Size viewSize, Node* container) {
    setContainer(container != nullptr ? container : Node::create().get());
    setViewSize(viewSize);
    setTouchEnabled(true);
    scheduleUpdate();
}

ZoomScrollView::~ZoomScrollView() {
    TouchDispatcher& dispatcher = Director::get().getTouchDispatcher();
    if (m_listener) dispatcher.removeListener(m_listener.get());
    if (m_wheelListener) dispatcher.removeListener(m_wheelListener.get());
}

// ---- The container and the sizes ----

void ZoomScrollView::setContainer(Node* container) {
    if (container == nullptr || container == m_container.get()) return;
    // Holds the node through the move, as its old parent may own the last reference.
    const Ref<Node> keep(container);
    if (m_container) m_container->removeFromParent();
    if (container->getParent() != nullptr) container->removeFromParent(false);
    m_container = container;
    m_container->setIgnoreAnchorPointForPosition(false);
    m_container->setAnchorPoint({0, 0});
    addChild(m_container);
    Node::setContentSize(m_container->getContentSize());
    // The new container's position and scale become the baseline, so swapping containers is not
    // itself reported as a scroll or zoom.
    m_reportedOffset = getContentOffset();
    m_reportedScale = getZoomScale();
}

void ZoomScrollView::setViewSize(Size size) {
    m_viewSize = size;
}

void ZoomScrollView::setContentSize(Size size) {
    Node::setContentSize(size);
    if (m_container) m_container->setContentSize(size);
}

// ---- Offset ----

Vec2 ZoomScrollView::getContentOffset() const {
    return m_container->getPosition();
}

void ZoomScrollView::setContentOffset(Vec2 offset, bool animated) {
    if (animated) {
        setContentOffsetInDuration(offset, kAnimationSeconds);
        return;
    }
    m_motion.stop();
    m_container->setPosition(offset);
    reportChanges();
}

void ZoomScrollView::setContentOffsetInDuration(Vec2 offset, float seconds) {
    // The call back into setContentOffset() leaves `animated` false, so the two methods cannot
    // call each other endlessly.
    if (seconds <= 0) {
        setContentOffset(offset);
        return;
    }
    m_motion.animate(getContentOffset(), offset, seconds, false);
}

// For a view 100 high, content 300 high gives y from -200 to 0. Content 60 high gives 40 for both
// minimum and maximum, which pins its top edge at 100.
Vec2 ZoomScrollView::minContainerOffset() const {
    const Size content = m_container->getContentSize() * getZoomScale();
    return {std::min(m_viewSize.width - content.width, 0.f), m_viewSize.height - content.height};
}

Vec2 ZoomScrollView::maxContainerOffset() const {
    const Size content = m_container->getContentSize() * getZoomScale();
    // Content lower than the view keeps its top at the view's top.
    return {0, std::max(m_viewSize.height - content.height, 0.f)};
}

ScrollLimits ZoomScrollView::limits() const {
    return {minContainerOffset(), maxContainerOffset()};
}

Vec2 ZoomScrollView::clampOffset(Vec2 offset) const {
    return limits().clamp(offset);
}

// ---- Zoom ----

float ZoomScrollView::getZoomScale() const {
    return m_container->getScale();
}

void ZoomScrollView::setZoomScale(float scale, bool animated) {
    zoomAbout(scale, m_viewSize.center(), animated ? kAnimationSeconds : 0);
}

void ZoomScrollView::setZoomScaleInDuration(float scale, float seconds) {
    zoomAbout(scale, m_viewSize.center(), seconds);
}

void ZoomScrollView::zoomAbout(float scale, Vec2 viewPoint, float seconds) {
    if (seconds <= 0) {
        m_zoomAnimation.reset();
        applyZoom(scale, viewPoint);
        return;
    }
    // Starts from the zoom of this moment and replaces a zoom still running. The target is stored
    // unclamped; applyZoom() clamps each frame, so going from 1 to 3 with a maximum of 2 reaches 2
    // halfway and stays there.
    m_zoomAnimation = ZoomAnimation{getZoomScale(), scale, viewPoint, seconds, 0};
}

void ZoomScrollView::applyZoom(float scale, Vec2 viewPoint) {
    // The upper bound is raised to the minimum if need be, because std::clamp is undefined when
    // its bounds are reversed.
    scale = std::clamp(scale, m_minScale, std::max(m_minScale, m_maxScale));
    const float before = getZoomScale();
    // The content point under viewPoint, in the container's unscaled units. With viewPoint (100,
    // 100), offset (0, 0) and zoom 1 it is (100, 100); at zoom 2 the offset becomes (-100, -100),
    // which keeps that point in place.
    const Vec2 under = (viewPoint - getContentOffset()) / before;
    // Must come before clampOffset(), which works out the limits from the container's current
    // scale.
    m_container->setScale(scale);
    Vec2 offset = viewPoint - under * scale;
    if (!m_bounce) offset = clampOffset(offset);
    m_container->setPosition(offset);
    reportChanges();
}

// ---- Behaviour ----

void ZoomScrollView::setTouchEnabled(bool enabled) {
    if (m_touchEnabled == enabled) return;
    m_touchEnabled = enabled;
    TouchDispatcher& dispatcher = Director::get().getTouchDispatcher();
    if (!enabled) {
        dispatcher.removeListener(m_listener.get());
        dispatcher.removeListener(m_wheelListener.get());
        m_listener.reset();
        m_wheelListener.reset();
        // Forgets the fingers too, since their ends will no longer be heard; a leftover id would
        // keep isDragging() true and hold back the motion in update().
        m_touchId.reset();
        m_pinchId.reset();
        return;
    }
    // The view owns the listeners, so a strong reference in their callbacks would form a cycle and
    // keep the view alive for good.
    const WeakRef<ZoomScrollView> self(this);
    m_listener = TouchListener::create();
    m_listener->onBegan = [self](const Touch& touch) {
        ZoomScrollView* view = self.get();
        return view != nullptr && view->touchBegan(touch, Source::own);
    };
    m_listener->onMoved = [self](const Touch& touch) {
        if (ZoomScrollView* view = self.get()) view->touchMoved(touch, Source::own);
    };
    m_listener->onEnded = [self](const Touch& touch) {
        if (ZoomScrollView* view = self.get()) view->touchEnded(touch, Source::own, false);
    };
    m_listener->onCancelled = [self](const Touch& touch) {
        if (ZoomScrollView* view = self.get()) view->touchEnded(touch, Source::own, true);
    };
    dispatcher.addListener(this, m_listener);

    m_wheelListener = MultiTouchListener::create();
    m_wheelListener->onPinch = [self](Vec2 focus, float factor) {
        ZoomScrollView* view = self.get();
        if (view == nullptr || !view->takesTouchAt(focus) || view->m_maxScale <= view->m_minScale) return false;
        // A glide or settling still running would pull the content away from the point being
        // zoomed about.
        view->m_motion.stop();
        view->zoomAbout(view->getZoomScale() * factor, view->convertToNodeSpace(focus));
        return true;
    };
    dispatcher.addListener(this, m_wheelListener);
}

void ZoomScrollView::setDelegate(ScrollViewDelegate* delegate) {
    m_delegate = delegate;
    auto* object = dynamic_cast<Object*>(delegate);
    m_delegateObject = object;
    // Tells a delegate that was never an Object from one that was and has died: the weak reference
    // is empty in both cases, but getDelegate() may return only the first.
    m_delegateIsObject = object != nullptr;
}

ScrollViewDelegate* ZoomScrollView::getDelegate() const {
    if (m_delegateIsObject && !m_delegateObject) return nullptr;
    return m_delegate;
}

void ZoomScrollView::stopScrolling() {
    m_motion.stop();
    m_zoomAnimation.reset();
}

// ---- Touches ----

bool ZoomScrollView::clipsAway(Vec2 world) const {
    return m_clipping && !Rect({}, m_viewSize).containsPoint(convertToNodeSpace(world));
}

// Unlike clipsAway(), this tests the view rectangle even with clipping off, so content drawn
// outside it starts no scroll.
bool ZoomScrollView::takesTouchAt(Vec2 world) const {
    if (!m_touchEnabled || !isShownInTree()) return false;
    return Rect({}, m_viewSize).containsPoint(convertToNodeSpace(world));
}

void ZoomScrollView::onDescendantTouch(Widget&, TouchEventType type, const Touch& touch) {
    if (!m_touchEnabled) return;
    switch (type) {
        case TouchEventType::began: touchBegan(touch, Source::descendant); break;
        case TouchEventType::moved: touchMoved(touch, Source::descendant); break;
        case TouchEventType::ended: touchEnded(touch, Source::descendant, false); break;
        case TouchEventType::cancelled: touchEnded(touch, Source::descendant, true); break;
    }
}

bool ZoomScrollView::touchBegan(const Touch& touch, Source source) {
    if (m_touchId == touch.id) {
        // The same touch that a widget inside told of first: from now on it is heard from the own listener,
        // which goes on even when that widget scrolls away.
        if (source == Source::own && m_source == Source::descendant) {
            m_source = Source::own;
            // Heard now, after the widget's own listeners, as the touch goes from front to back.
            onTouchStarted(touch.location);
        }
        return true;
    }
    if (!takesTouchAt(touch.location)) return false;
    if (m_touchId && m_source == Source::descendant && source == Source::own) {
        // A touch told of by a widget that went away before its end; this is a new one.
        m_touchId.reset();
    }
    if (m_touchId) {
        // A pinch needs a second finger heard by the own listener and a zoom range that is not
        // empty; a third finger is refused.
        if (m_pinchId || source != Source::own || m_maxScale <= m_minScale) return false;
        m_pinchId = touch.id;
        m_pinchPoints[1] = touch.location;
        const Vec2 first = convertToNodeSpace(m_pinchPoints[0]);
        const Vec2 second = convertToNodeSpace(m_pinchPoints[1]);
        // At least 1, so that two fingers on the same spot do not lead to a division by zero in
        // touchMoved().
        m_pinchStartDistance = std::max(first.distance(second), 1.f);
        m_pinchStartScale = getZoomScale();
        m_pinchAnchor = ((first + second) / 2 - getContentOffset()) / m_pinchStartScale;
        // A pinch counts as a drag, so the end of the touch is not reported as a plain tap, and a
        // finger left over pans without crossing the threshold again.
        m_dragged = true;
        stopScrolling();
        return true;
    }
    m_touchId = touch.id;
    m_source = source;
    m_touchStart = touch.location;
    m_pinchPoints[0] = touch.location;
    m_lastMove = {};
    m_dragged = false;
    stopScrolling();
    if (source == Source::own) onTouchStarted(touch.location);
    return true;
}

void ZoomScrollView::touchMoved(const Touch& touch, Source source) {
    if (m_pinchId == touch.id || (m_touchId == touch.id && source == m_source)) {
        // Kept up to date without a pinch as well, so that a second finger measures from where the
        // first one is now.
        m_pinchPoints[m_pinchId == touch.id ? 1 : 0] = touch.location;
    } else {
        return;
    }
    if (m_pinchId) {
        const Vec2 first = convertToNodeSpace(m_pinchPoints[0]);
        const Vec2 second = convertToNodeSpace(m_pinchPoints[1]);
        // The zoom follows the ratio of the finger distances: from zoom 1 and 100 apart, spreading
        // to 150 gives 1.5. Measuring from the start of the pinch keeps rounding errors from
        // adding up.
        const float scale = std::clamp(m_pinchStartScale * first.distance(second) / m_pinchStartDistance, m_minScale,
                                       std::max(m_minScale, m_maxScale));
        m_container->setScale(scale);
        Vec2 offset = (first + second) / 2 - m_pinchAnchor * scale;
        if (!m_bounce) offset = clampOffset(offset);
        m_container->setPosition(offset);
        reportChanges();
        return;
    }
    if (!m_dragged) {
        if (touch.location.distance(m_touchStart) < ScrollMotion::kDragThreshold) return;
        // From here on the content follows the finger; the way to the threshold is not made up for.
        m_dragged = true;
        onTouchDragStarted();
        return;
    }
    // Both points are converted before subtracting, so the difference is a vector in the view's
    // space, whatever the view's own position or scale.
    const Vec2 delta =
        limitToDirection(convertToNodeSpace(touch.location) - convertToNodeSpace(touch.previousLocation));
    moveBy(delta);
    m_lastMove = delta;
    m_lastMoveTime = clock::now();
}

void ZoomScrollView::touchEnded(const Touch& touch, Source source, bool) {
    if (m_pinchId == touch.id) {
        m_pinchId.reset();
        return;
    }
    if (m_touchId != touch.id || source != m_source) return;
    if (m_pinchId) {
        // The second finger carries on alone, as a drag that does not glide.
        m_touchId = m_pinchId;
        m_pinchPoints[0] = m_pinchPoints[1];
        m_touchStart = m_pinchPoints[0];
        m_pinchId.reset();
        m_source = Source::own;
        m_lastMove = {};
        return;
    }
    // Cleared before release(), so the hooks it calls see the finger as lifted and update() may
    // step the motion.
    m_touchId.reset();
    const bool dragged = m_dragged;
    release();
    onTouchFinished(touch.location, dragged);
}

void ZoomScrollView::release() {
    const bool recent = clock::now() - m_lastMoveTime <= kGlideWindow;
    // The last move serves as the velocity, not divided by time: a move of (0, 12) with factor 0.5
    // glides with (0, 6).
    const Vec2 velocity = recent ? m_lastMove * m_inertiaFactor : Vec2();
    m_lastMove = {};
    if (m_dragged && velocity.length() > 0) {
        m_motion.glide(velocity);
        return;
    }
    if (m_dragged) onGlideEnded();
    // Not tied to m_dragged: a mere tap may have stopped a settling in touchBegan(), and the
    // content must still return within its limits. The offset is read after onGlideEnded(), which
    // may have moved it.
    if (!limits().contains(getContentOffset())) m_motion.settle();
}

void ZoomScrollView::moveBy(Vec2 delta) {
    Vec2 offset = getContentOffset() + delta;
    if (!m_bounce) offset = clampOffset(offset);
    m_container->setPosition(offset);
    reportChanges();
}

Vec2 ZoomScrollView::limitToDirection(Vec2 delta) const {
    switch (m_direction) {
        case Direction::none: return {};
        case Direction::horizontal: return {delta.x, 0};
        case Direction::vertical: return {0, delta.y};
        case Direction::both: break;
    }
    return delta;
}

// ---- The frame ----

void ZoomScrollView::onEnter() {
    Node::onEnter();
    // Reports at once what changed on the container before the view entered, without waiting for
    // the first update.
    reportChanges();
}

void ZoomScrollView::update(float dt) {
    // Delegate and subclass calls below may drop the last outside reference to the view.
    const Ref<Node> keep(this);
    if (m_zoomAnimation) {
        ZoomAnimation& zoom = *m_zoomAnimation;
        zoom.elapsed += dt;
        const float t = std::min(1.f, zoom.elapsed / zoom.seconds);
        // A copy, because the reset destroys what `zoom` refers to. Resetting before applyZoom()
        // also lets a delegate start a new zoom from its callback without having it wiped here.
        const ZoomAnimation now = zoom;
        if (t >= 1) m_zoomAnimation.reset();
        applyZoom(now.from + (now.to - now.from) * t, now.viewPoint);
        if (t >= 1) callDelegate([this](ScrollViewDelegate& delegate) { delegate.srcrollViewDidEnd(this); });
    }
    if (m_motion.isMoving() && !m_touchId) {
        const ScrollMotion::Step step = m_motion.step(dt, getContentOffset(), limits(), m_bounce);
        m_container->setPosition(step.position);
        if (step.glideEnded) onGlideEnded();
        if (step.ended) {
            // The delegate hears of the final position before it hears that the movement ended.
            reportChanges();
            callDelegate([this](ScrollViewDelegate& delegate) { delegate.srcrollViewDidEnd(this); });
        }
    }
    // Also catches what actions on the container did.
    reportChanges();
}

void ZoomScrollView::reportChanges() {
    const Vec2 offset = getContentOffset();
    const float scale = getZoomScale();
    const bool moved = offset != m_reportedOffset;
    const bool zoomed = scale != m_reportedScale;
    if (!moved && !zoomed) return;
    // Stored before any callback, so a callback that moves the content again reports only its own
    // change and the nesting stops once nothing differs.
    m_reportedOffset = offset;
    m_reportedScale = scale;
    const Ref<Node> keep(this);
    onScrolled();
    callDelegate([this](ScrollViewDelegate& delegate) { delegate.scrollViewDidScroll(this); });
    if (zoomed) callDelegate([this](ScrollViewDelegate& delegate) { delegate.scrollViewDidZoom(this); });
}

void ZoomScrollView::visit(Renderer& renderer, const DrawState& parent) {
    if (!isVisible()) return;
    if (!m_clipping) {
        Node::visit(renderer, parent);
        return;
    }
    // The clip rectangle is in this node's space, hence the combined transform. Each push needs
    // its pop, so do not return between them.
    renderer.pushClip(Rect({}, m_viewSize), parent.toWorld * getNodeToParentTransform());
    Node::visit(renderer, parent);
    renderer.popClip();
}

}  // namespace engine
