// The base of every UI widget: a node that takes touches, turns them into touch events and clicks, and can be
// cloned deeply. Enabled, touch-enabled and swallowing are three separate switches.
#pragma once

#include <functional>

#include "engine/base/Object.h"
#include "engine/input/Touch.h"
#include "engine/scene/Node.h"

namespace engine {

class TouchListener;
class ScrollingParent;

enum class TouchEventType { began, moved, ended, cancelled };

// Space round a widget that a laying-out parent keeps free.
// Where a widget's picture comes from: a file, or a frame of the sprite-frame cache.
enum class ImageSource { file, frame };

struct Margin {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
    bool operator==(const Margin&) const = default;
};

class Widget : public Node {
public:
    using TouchCallback = std::function<void(Widget* sender, TouchEventType type)>;
    using ClickCallback = std::function<void(Widget* sender)>;

    static Ref<Widget> create() { return make<Widget>(); }
    ~Widget() override;

    // ---- Switches ----
    // A disabled widget takes no touches and may look greyed (buttons do).
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    // Whether the widget listens to touches at all; off by default except on buttons, check boxes and sliders.
    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return m_touchEnabled; }
    // A swallowed touch reaches nothing behind this widget. On by default.
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return m_swallow; }
    // True (the default): the widget takes touches inside its rectangle. False: only those outside it, as an
    // overlay does that leaves a hole over the one control that may be used.
    void setTouchExceptArea(bool takeInside) { m_takeInside = takeInside; }
    bool isTouchExceptArea() const { return m_takeInside; }

    // ---- Listeners: setting one replaces the one before; an empty function removes it ----
    void addTouchEventListener(TouchCallback callback) { m_touchCallback = std::move(callback); }
    // A tap: a touch that began on the widget and was released on it.
    void addClickEventListener(ClickCallback callback) { m_clickCallback = std::move(callback); }
    bool hasTouchEventListener() const { return static_cast<bool>(m_touchCallback); }
    bool hasClickEventListener() const { return static_cast<bool>(m_clickCallback); }

    // ---- The current or last touch, in world space ----
    Vec2 getTouchBeganPosition() const { return m_beganPosition; }
    Vec2 getTouchMovePosition() const { return m_movePosition; }
    Vec2 getTouchEndPosition() const { return m_endPosition; }
    // Held down with the finger still on the widget.
    bool isHighlighted() const { return m_highlighted; }
    // The nearest scrolling ancestor, and whether its current (or last) touch dragged it. False without one.
    ScrollingParent* getScrollingParent() const;
    bool isScrollingParentDragged() const;

    // Whether this widget would take a touch that begins at `world`: shown, enabled, touch-enabled, the point on
    // the right side of its rectangle, and (taking inside) within every clipping ancestor.
    virtual bool hitTest(Vec2 world) const;
    bool isPointInside(Vec2 world) const;

    // ---- Sizes ----
    // Whether the size follows what the widget shows (an image's or a text's size) or stays as it is set. Images,
    // texts and buttons follow by default; setting a size by hand turns following off.
    virtual void setSizeFollowsContent(bool follows);
    bool isSizeFollowingContent() const { return m_followsContent; }
    // With a size percent the widget's size is that fraction of its parent's, again whenever the parent resizes.
    void setSizePercent(Vec2 fraction);
    bool hasSizePercent() const { return m_usesSizePercent; }
    Vec2 getSizePercent() const { return m_sizePercent; }
    void setLayoutMargin(Margin margin) { m_margin = margin; }
    Margin getLayoutMargin() const { return m_margin; }

    void setContentSize(Size size) override;
    void onParentResized() override;

    // A clipping widget (a panel) limits what its descendants show and where they take touches.
    virtual bool isClippingChildren() const { return false; }

    // ---- Cloning ----
    // A deep copy: properties, listeners, and the widget children (with their names, tags and z). Children that
    // are not widgets are not copied.
    Ref<Widget> clone() const;

    // ---- Touch handling; subclasses such as scroll views override these ----
    virtual bool onTouchBegan(const Touch& touch);
    virtual void onTouchMoved(const Touch& touch);
    virtual void onTouchEnded(const Touch& touch);
    virtual void onTouchCancelled(const Touch& touch);

protected:
    template <typename>
    friend class Ref;
    Widget();

    // For clone(): a new object of the most derived type, and the copy of the properties that type adds.
    virtual Ref<Widget> createCloneInstance() const;
    virtual void copySpecialProperties(const Widget& source);

    // Sets the size without touching the following switch, for a widget that takes its content's size.
    void applySize(Size size);
    // After the size changed, so that subclasses place what they draw.
    virtual void onSizeChanged() {}
    // A touch released on the widget, before its ended and click listeners hear it (a check box toggles here).
    virtual void onTapped() {}
    // After the pressed or enabled state changed, so that subclasses show it.
    virtual void onStateChanged() {}
    // Hands the events to the listeners, each in a callback scope.
    void fireTouchEvent(TouchEventType type);
    void fireClick();
    // Draws a node that belongs to this widget but is not one of its children, in this widget's space.
    static void drawInner(Node* inner, Renderer& renderer, const DrawState& own);

private:
    void copyProperties(const Widget& source);
    void setHighlighted(bool highlighted);
    void tellScrollingParent(TouchEventType type, const Touch& touch);

    bool m_enabled = true;
    bool m_touchEnabled = false;
    bool m_swallow = true;
    bool m_takeInside = true;
    bool m_highlighted = false;
    bool m_followsContent = false;
    bool m_usesSizePercent = false;
    Vec2 m_sizePercent;
    Margin m_margin;

    Vec2 m_beganPosition;
    Vec2 m_movePosition;
    Vec2 m_endPosition;

    TouchCallback m_touchCallback;
    ClickCallback m_clickCallback;
    Ref<TouchListener> m_listener;
};

}  // namespace engine
