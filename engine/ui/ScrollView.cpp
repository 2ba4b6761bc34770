/*
 * Moves one inner node behind a clipped window and reports the movement to a listener. A touch
 * arrives either on the view itself or through a widget inside it, and both ways lead into the
 * same begin, move and end steps, which drag the node and may hand over to the motion object. Each
 * update then advances that motion while no finger is down. Finger and motion both pass through
 * moveInner, which fires the events, whereas jumps write the position directly and stay silent.
 * Positions run from a negative low, showing the top or right end, up to zero, showing the bottom
 * or left end.
 */
#include "engine/ui/ScrollView.h"

#include <cmath>

#include "engine/base/Clock.h"

namespace engine {

namespace {

// A finger that rested longer than this before it lifted lets the content stop where it is.
constexpr double kGlideWindow = 0.1;
// Positions this close to an end count as at it.
constexpr float kEdgeTolerance = 0.01f;

}  // namespace

// Node::addChild is named explicitly because the override here passes children on to m_inner,
// which would then be added to itself.
ScrollView::ScrollView() {
    m_inner = Node::create();
    m_inner->setAnchorPoint({0, 0});
    Node::addChild(m_inner);
    setClippingEnabled(true);
    setTouchEnabled(true);
    scheduleUpdate();
}

ScrollView::~ScrollView() = default;

void ScrollView::addChild(Node* child, int z) {
    m_inner->addChild(child, z);
}

// ---- The inner container ----

void ScrollView::setInnerContainerSize(Size size) {
    const Size view = getContentSize();
    size = {std::max(size.width, view.width), std::max(size.height, view.height)};
    const Size before = m_inner->getContentSize();
    const Vec2 position = m_inner->getPosition();
    // The new size has to be in place before limits() is read. With a view 100 high and content
    // 300 high at y = -200, growing to 500 gives -200 + 300 - 500 = -400, which is the new low, so
    // the top stays in sight.
    m_inner->setContentSize(size);
    // Keeps what was at the top at the top, within the new limits.
    m_inner->setPosition(limits().clamp({position.x, position.y + before.height - size.height}));
}

Size ScrollView::getInnerContainerSize() const {
    return m_inner->getContentSize();
}

// Neither clamps nor stops a running motion. A timed scroll computes its positions from its own
// start and target, so its next step would overwrite what is set here; the jumps therefore stop
// the motion first.
void ScrollView::setInnerContainerPosition(Vec2 position) {
    m_inner->setPosition(position);
}

Vec2 ScrollView::getInnerContainerPosition() const {
    return m_inner->getPosition();
}

void ScrollView::onSizeChanged() {
    Panel::onSizeChanged();
    // m_inner is null until the constructor body has created it. Passing the current size again
    // lifts it to the new view size where needed and clamps the position.
    if (m_inner) setInnerContainerSize(m_inner->getContentSize());
}

// A view 100 high over content 300 high gives y from -200 (top shown) to 0 (bottom shown). Content
// no larger than the view gives 0 for both, so that axis cannot scroll.
ScrollLimits ScrollView::limits() const {
    const Size view = getContentSize();
    const Size inner = m_inner->getContentSize();
    return {{std::min(view.width - inner.width, 0.f), std::min(view.height - inner.height, 0.f)}, {0, 0}};
}

// ---- Scrolling from code ----

float ScrollView::verticalPercentY(float percent) const {
    const ScrollLimits range = limits();
    return range.low.y - range.low.y * std::clamp(percent, 0.f, 100.f) / 100;
}

// Runs the other way from the vertical one, since the left end is at zero: with a low of -200, 25
// percent gives -50.
float ScrollView::horizontalPercentX(float percent) const {
    return limits().low.x * std::clamp(percent, 0.f, 100.f) / 100;
}

void ScrollView::jumpToTop() {
    // Comes before limits() is read, as a subclass may change the inner size here and with it the
    // position of the top.
    prepareInnerSize();
    m_motion.stop();
    setInnerContainerPosition({m_inner->getPosition().x, limits().low.y});
}

void ScrollView::jumpToBottom() {
    prepareInnerSize();
    m_motion.stop();
    setInnerContainerPosition({m_inner->getPosition().x, limits().high.y});
}

void ScrollView::jumpToLeft() {
    prepareInnerSize();
    m_motion.stop();
    setInnerContainerPosition({limits().high.x, m_inner->getPosition().y});
}

void ScrollView::jumpToRight() {
    prepareInnerSize();
    m_motion.stop();
    setInnerContainerPosition({limits().low.x, m_inner->getPosition().y});
}

void ScrollView::jumpToPercentVertical(float percent) {
    prepareInnerSize();
    m_motion.stop();
    setInnerContainerPosition({m_inner->getPosition().x, verticalPercentY(percent)});
}

void ScrollView::jumpToPercentHorizontal(float percent) {
    prepareInnerSize();
    m_motion.stop();
    setInnerContainerPosition({horizontalPercentX(percent), m_inner->getPosition().y});
}

void ScrollView::scrollToTop(float seconds, bool attenuated) {
    prepareInnerSize();
    scrollTo({m_inner->getPosition().x, limits().low.y}, seconds, attenuated);
}

void ScrollView::scrollToBottom(float seconds, bool attenuated) {
    prepareInnerSize();
    scrollTo({m_inner->getPosition().x, limits().high.y}, seconds, attenuated);
}

void ScrollView::scrollToLeft(float seconds, bool attenuated) {
    prepareInnerSize();
    scrollTo({limits().high.x, m_inner->getPosition().y}, seconds, attenuated);
}

void ScrollView::scrollToRight(float seconds, bool attenuated) {
    prepareInnerSize();
    scrollTo({limits().low.x, m_inner->getPosition().y}, seconds, attenuated);
}

void ScrollView::scrollToPercentVertical(float percent, float seconds, bool attenuated) {
    prepareInnerSize();
    scrollTo({m_inner->getPosition().x, verticalPercentY(percent)}, seconds, attenuated);
}

void ScrollView::scrollToPercentHorizontal(float percent, float seconds, bool attenuated) {
    prepareInnerSize();
    scrollTo({horizontalPercentX(percent), m_inner->getPosition().y}, seconds, attenuated);
}

void ScrollView::scrollTo(Vec2 target, float seconds, bool attenuated) {
    m_motion.animate(m_inner->getPosition(), target, seconds, attenuated);
}

void ScrollView::stopAutoScroll() {
    // A glide or a settling goes on; only a timed scroll is cut short, and then without its ended
    // event.
    if (isAutoScrolling()) m_motion.stop();
}

// ---- Touches ----

void ScrollView::onDescendantTouch(Widget&, TouchEventType type, const Touch& touch) {
    if (!isEnabled() || !isTouchEnabled()) return;
    switch (type) {
        case TouchEventType::began:
            // While a touch is being followed, a further one reported from inside does not replace
            // it.
            if (!m_touching) beginTouch(touch, Source::descendant);
            break;
        case TouchEventType::moved: moveTouch(touch, Source::descendant); break;
        case TouchEventType::ended:
        case TouchEventType::cancelled: endTouch(touch, Source::descendant); break;
    }
}

bool ScrollView::onTouchBegan(const Touch& touch) {
    if (m_touching && m_touchId == touch.id) {
        // A widget inside told of this touch first; the own listener goes on even when that widget goes away.
        m_source = Source::own;
        Widget::onTouchBegan(touch);
        return true;
    }
    if (!Widget::onTouchBegan(touch)) return false;
    beginTouch(touch, Source::own);
    return true;
}

void ScrollView::onTouchMoved(const Touch& touch) {
    Widget::onTouchMoved(touch);
    moveTouch(touch, Source::own);
}

void ScrollView::onTouchEnded(const Touch& touch) {
    // m_dragged stays set until the next touch begins, so isTouchDragged() still answers for this
    // gesture while the base class handles its end.
    endTouch(touch, Source::own);
    Widget::onTouchEnded(touch);
}

void ScrollView::onTouchCancelled(const Touch& touch) {
    endTouch(touch, Source::own);
    Widget::onTouchCancelled(touch);
}

void ScrollView::beginTouch(const Touch& touch, Source source) {
    m_touching = true;
    m_touchId = touch.id;
    m_source = source;
    m_touchStart = touch.location;
    m_lastMove = {};
    m_dragged = false;
    // A finger put down catches moving content. If that leaves it past a limit, endTouch lets it
    // settle.
    m_motion.stop();
}

void ScrollView::moveTouch(const Touch& touch, Source source) {
    if (!m_touching || touch.id != m_touchId || source != m_source) return;
    if (!m_dragged) {
        if (touch.location.distance(m_touchStart) < ScrollMotion::kDragThreshold) return;
        // From here on the content follows the finger; the way to the threshold is not made up for.
        m_dragged = true;
        return;
    }
    // Both points are converted so that the step is measured in the view's own space, where the
    // inner node is placed.
    Vec2 delta = convertToNodeSpace(touch.location) - convertToNodeSpace(touch.previousLocation);
    if (m_direction == Direction::vertical) delta.x = 0;
    if (m_direction == Direction::horizontal) delta.y = 0;
    if (m_direction == Direction::none) delta = {};
    Vec2 position = m_inner->getPosition() + delta;
    if (!m_bounce) position = limits().clamp(position);
    // Kept as the speed of a possible glide, after the locked axis was zeroed, so a vertical view
    // never glides sideways.
    m_lastMove = delta;
    m_lastMoveTime = clock::now();
    moveInner(position, true);
}

void ScrollView::endTouch(const Touch& touch, Source source) {
    if (!m_touching || touch.id != m_touchId || source != m_source) return;
    m_touching = false;
    const bool recent = clock::now() - m_lastMoveTime <= kGlideWindow;
    if (m_dragged && m_inertia && recent && m_lastMove.length() > 0) {
        m_motion.glide(m_lastMove);
    } else if (!limits().contains(m_inner->getPosition())) {
        m_motion.settle();
    }
    m_lastMove = {};
}

// ---- Motion and events ----

void ScrollView::update(float dt) {
    if (m_touching || !m_motion.isMoving()) return;
    // The listener may drop the last other reference to this view, which is still needed for the
    // event after the move.
    const Ref<Node> keep(this);
    // Read before the step, because the last step of a timed scroll already sets the phase back to
    // idle.
    const bool animating = isAutoScrolling();
    const ScrollMotion::Step step = m_motion.step(dt, m_inner->getPosition(), limits(), m_bounce);
    moveInner(step.position, false);
    if (step.ended && animating) fire(EventType::autoscrollEnded);
}

void ScrollView::moveInner(Vec2 position, bool byFinger) {
    const Vec2 before = m_inner->getPosition();
    if (position == before) return;
    m_inner->setPosition(position);
    // Taken before the first event, so that all four sides are checked against the same limits
    // even if the listener resizes the content.
    const ScrollLimits range = limits();
    fire(EventType::scrolling);
    // Past an end while the finger pulls: a bounce; arriving at an end: scrolled to it.
    const auto side = [&](float now, float was, float edge, bool pastIsBelow, EventType bounce, EventType reached) {
        const bool past = pastIsBelow ? now < edge - kEdgeTolerance : now > edge + kEdgeTolerance;
        const auto at = [edge](float value) { return std::abs(value - edge) <= kEdgeTolerance; };
        if (past && byFinger && m_bounce) {
            // With a low of -200, a finger pulling to -210 fires the bounce at each move. A glide
            // from -190 to -210 fires neither event; the end is reported once settling arrives at
            // -200. An axis resting at its end stays silent, as it was there before too.
            fire(bounce);
        } else if (at(now) && !at(was)) {
            fire(reached);
        }
    };
    side(position.y, before.y, range.low.y, true, EventType::bounceTop, EventType::scrollToTop);
    side(position.y, before.y, range.high.y, false, EventType::bounceBottom, EventType::scrollToBottom);
    side(position.x, before.x, range.high.x, false, EventType::bounceLeft, EventType::scrollToLeft);
    side(position.x, before.x, range.low.x, true, EventType::bounceRight, EventType::scrollToRight);
    fire(EventType::containerMoved);
}

void ScrollView::fire(EventType type) {
    if (!m_eventCallback) return;
    const CallbackScope scope;
    // The copy keeps the function alive while it runs, even if the listener replaces or removes
    // itself.
    const EventCallback callback = m_eventCallback;
    callback(this, type);
}

// ---- Cloning ----

void ScrollView::copySpecialProperties(const Widget& source) {
    Panel::copySpecialProperties(source);
    const auto& view = static_cast<const ScrollView&>(source);
    m_direction = view.m_direction;
    m_bounce = view.m_bounce;
    m_inertia = view.m_inertia;
    m_scrollBar = view.m_scrollBar;
    m_eventCallback = view.m_eventCallback;
    // Set on the node directly, so the source's size and position are taken over without clamping
    // or shifting. Touch and motion state are not copied, so a clone starts at rest.
    m_inner->setContentSize(view.m_inner->getContentSize());
    m_inner->setPosition(view.m_inner->getPosition());
    for (const auto& child : view.m_inner->getChildren()) {
        // Plain nodes that are not widgets are left out of the clone.
        if (const auto* widget = dynamic_cast<const Widget*>(child.get())) {
            addChild(widget->clone(), widget->getLocalZOrder());
        }
    }
}

}  // namespace engine
