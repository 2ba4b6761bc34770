#include "engine/ui/Widget.h"

#include "engine/input/TouchDispatcher.h"
#include "engine/input/TouchListener.h"
#include "engine/scene/Director.h"
#include "engine/ui/ScrollingParent.h"
#include "engine/ui/ZoomScrollView.h"

namespace engine {

Widget::Widget() {
    // Widgets are placed by their middle, as layouts give them.
    setAnchorPoint({0.5f, 0.5f});
}

Widget::~Widget() = default;

// ---- Switches ----

void Widget::setEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    if (!enabled) m_highlighted = false;
    onStateChanged();
}

void Widget::setTouchEnabled(bool enabled) {
    if (m_touchEnabled == enabled) return;
    m_touchEnabled = enabled;
    TouchDispatcher& dispatcher = Director::get().getTouchDispatcher();
    if (!enabled) {
        dispatcher.removeListener(m_listener.get());
        m_listener.reset();
        setHighlighted(false);
        return;
    }
    // The listener may outlive this widget for a moment inside a dispatch; it must not reach a dead one.
    const WeakRef<Widget> self(this);
    m_listener = TouchListener::create();
    m_listener->swallow = m_swallow;
    m_listener->onBegan = [self](const Touch& touch) {
        Widget* widget = self.get();
        return widget != nullptr && widget->onTouchBegan(touch);
    };
    m_listener->onMoved = [self](const Touch& touch) {
        if (Widget* widget = self.get()) widget->onTouchMoved(touch);
    };
    m_listener->onEnded = [self](const Touch& touch) {
        if (Widget* widget = self.get()) widget->onTouchEnded(touch);
    };
    m_listener->onCancelled = [self](const Touch& touch) {
        if (Widget* widget = self.get()) widget->onTouchCancelled(touch);
    };
    dispatcher.addListener(this, m_listener);
}

void Widget::setSwallowTouches(bool swallow) {
    m_swallow = swallow;
    if (m_listener) m_listener->swallow = swallow;
}

// ---- Hit testing ----

bool Widget::isPointInside(Vec2 world) const {
    const Size size = getContentSize();
    return Rect(0, 0, size.width, size.height).containsPoint(convertToNodeSpace(world));
}

bool Widget::hitTest(Vec2 world) const {
    if (!m_enabled || !m_touchEnabled || !isShownInTree()) return false;
    if (isPointInside(world) != m_takeInside) return false;
    if (!m_takeInside) return true;
    // A part scrolled out of a clipping container cannot be touched: a clipping panel, a list, a table.
    for (const Node* node = getParent(); node != nullptr; node = node->getParent()) {
        const auto* widget = dynamic_cast<const Widget*>(node);
        if (widget != nullptr && widget->isClippingChildren() && !widget->isPointInside(world)) return false;
        const auto* view = dynamic_cast<const ZoomScrollView*>(node);
        if (view != nullptr && view->clipsAway(world)) return false;
    }
    return true;
}

ScrollingParent* Widget::getScrollingParent() const {
    for (Node* node = getParent(); node != nullptr; node = node->getParent()) {
        if (auto* scrolling = dynamic_cast<ScrollingParent*>(node)) return scrolling;
    }
    return nullptr;
}

bool Widget::isScrollingParentDragged() const {
    const ScrollingParent* parent = getScrollingParent();
    return parent != nullptr && parent->isTouchDragged();
}

// ---- Touches ----

bool Widget::onTouchBegan(const Touch& touch) {
    if (!hitTest(touch.location)) return false;
    const CallbackScope scope;
    m_beganPosition = touch.location;
    m_movePosition = touch.location;
    m_endPosition = touch.location;
    setHighlighted(true);
    tellScrollingParent(TouchEventType::began, touch);
    fireTouchEvent(TouchEventType::began);
    return true;
}

void Widget::onTouchMoved(const Touch& touch) {
    const CallbackScope scope;
    m_movePosition = touch.location;
    setHighlighted(m_enabled && isPointInside(touch.location) == m_takeInside);
    tellScrollingParent(TouchEventType::moved, touch);
    fireTouchEvent(TouchEventType::moved);
}

void Widget::onTouchEnded(const Touch& touch) {
    const CallbackScope scope;
    m_endPosition = touch.location;
    const bool released = m_enabled && isPointInside(touch.location) == m_takeInside;
    setHighlighted(false);
    tellScrollingParent(TouchEventType::ended, touch);
    if (!released) {
        fireTouchEvent(TouchEventType::cancelled);
        return;
    }
    onTapped();
    fireTouchEvent(TouchEventType::ended);
    fireClick();
}

void Widget::onTouchCancelled(const Touch& touch) {
    const CallbackScope scope;
    m_endPosition = touch.location;
    setHighlighted(false);
    tellScrollingParent(TouchEventType::cancelled, touch);
    fireTouchEvent(TouchEventType::cancelled);
}

void Widget::tellScrollingParent(TouchEventType type, const Touch& touch) {
    if (ScrollingParent* parent = getScrollingParent()) parent->onDescendantTouch(*this, type, touch);
}

void Widget::fireTouchEvent(TouchEventType type) {
    if (!m_touchCallback) return;
    const CallbackScope scope;
    // A copy: the callback may replace itself.
    const TouchCallback callback = m_touchCallback;
    callback(this, type);
}

void Widget::fireClick() {
    if (!m_clickCallback) return;
    const CallbackScope scope;
    const ClickCallback callback = m_clickCallback;
    callback(this);
}

void Widget::setHighlighted(bool highlighted) {
    if (m_highlighted == highlighted) return;
    m_highlighted = highlighted;
    onStateChanged();
}

// ---- Sizes ----

void Widget::setSizeFollowsContent(bool follows) {
    m_followsContent = follows;
}

void Widget::setSizePercent(Vec2 fraction) {
    m_usesSizePercent = true;
    m_sizePercent = fraction;
    if (const Node* parent = getParent()) {
        const Size size = parent->getContentSize();
        setContentSize({size.width * fraction.x, size.height * fraction.y});
    }
}

void Widget::setContentSize(Size size) {
    m_followsContent = false;
    applySize(size);
}

void Widget::applySize(Size size) {
    Node::setContentSize(size);
    onSizeChanged();
}

void Widget::onParentResized() {
    Node::onParentResized();
    if (m_usesSizePercent) setSizePercent(m_sizePercent);
}

void Widget::drawInner(Node* inner, Renderer& renderer, const DrawState& own) {
    if (inner != nullptr) inner->visit(renderer, own);
}

// ---- Cloning ----

Ref<Widget> Widget::clone() const {
    Ref<Widget> copy = createCloneInstance();
    copy->copySpecialProperties(*this);
    copy->copyProperties(*this);
    for (const auto& child : getChildren()) {
        if (const auto* widget = dynamic_cast<const Widget*>(child.get())) {
            copy->addChild(widget->clone(), widget->getLocalZOrder());
        }
    }
    return copy;
}

Ref<Widget> Widget::createCloneInstance() const {
    return Widget::create();
}

void Widget::copySpecialProperties(const Widget&) {}

void Widget::copyProperties(const Widget& source) {
    setName(source.getName());
    setTag(source.getTag());
    setLocalZOrder(source.getLocalZOrder());
    setContentSize(source.getContentSize());
    setSizeFollowsContent(source.m_followsContent);
    m_usesSizePercent = source.m_usesSizePercent;
    m_sizePercent = source.m_sizePercent;
    m_margin = source.m_margin;
    setAnchorPoint(source.getAnchorPoint());
    setIgnoreAnchorPointForPosition(source.isIgnoreAnchorPointForPosition());
    if (source.hasNormalizedPosition()) {
        setNormalizedPosition(source.getNormalizedPosition());
    } else {
        setPosition(source.getPosition());
    }
    setScale(source.getScaleX(), source.getScaleY());
    setRotation(source.getRotation());
    setRotation3D(source.getRotation3D());
    setVisible(source.isVisible());
    setColor(source.getColor());
    setOpacity(source.getOpacity());
    setCascadeColorEnabled(source.isCascadeColorEnabled());
    setCascadeOpacityEnabled(source.isCascadeOpacityEnabled());

    setEnabled(source.m_enabled);
    setSwallowTouches(source.m_swallow);
    setTouchEnabled(source.m_touchEnabled);
    m_takeInside = source.m_takeInside;
    m_touchCallback = source.m_touchCallback;
    m_clickCallback = source.m_clickCallback;
}

}  // namespace engine
