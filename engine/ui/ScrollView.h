// A widget that shows part of a larger inner container and scrolls it with the finger: vertically,
// horizontally or both, gliding on after a flick and bouncing back from its ends. Children added to it go into
// the inner container, whose position is (0, 0) when its lower-left corner sits at the view's.
#pragma once

#include <functional>

#include "engine/ui/Panel.h"
#include "engine/ui/ScrollMotion.h"
#include "engine/ui/ScrollingParent.h"

namespace engine {

class ScrollView : public Panel, public ScrollingParent {
public:
    enum class Direction { none, vertical, horizontal, both };
    // What the listener hears. The scroll-to events come when a move reaches an end; the bounce events while
    // the finger pulls the content past one (top: pulled down beyond the top of the content). Scrolling comes
    // with every move that is not made by code, container-moved after it.
    enum class EventType {
        scrollToTop,
        scrollToBottom,
        scrollToLeft,
        scrollToRight,
        scrolling,
        bounceTop,
        bounceBottom,
        bounceLeft,
        bounceRight,
        containerMoved,
        autoscrollEnded,
    };
    using EventCallback = std::function<void(Widget* sender, EventType type)>;

    static Ref<ScrollView> create() { return make<ScrollView>(); }
    ~ScrollView() override;

    void setDirection(Direction direction) { m_direction = direction; }
    Direction getDirection() const { return m_direction; }

    // ---- The inner container ----
    Node* getInnerContainer() const { return m_inner; }
    // Never smaller than the view. The distance of the content's top from the view's top stays as it was.
    void setInnerContainerSize(Size size);
    Size getInnerContainerSize() const;
    // Set from code: no event.
    void setInnerContainerPosition(Vec2 position);
    Vec2 getInnerContainerPosition() const;

    // ---- Scrolling from code ----
    // Jumps fire no event; scrolls over `seconds` fire scrolling events and autoscroll-ended at the end.
    void jumpToTop();
    void jumpToBottom();
    void jumpToLeft();
    void jumpToRight();
    // 0 shows the top (left) end, 100 the bottom (right) end.
    void jumpToPercentVertical(float percent);
    void jumpToPercentHorizontal(float percent);
    void scrollToTop(float seconds, bool attenuated);
    void scrollToBottom(float seconds, bool attenuated);
    void scrollToLeft(float seconds, bool attenuated);
    void scrollToRight(float seconds, bool attenuated);
    void scrollToPercentVertical(float percent, float seconds, bool attenuated);
    void scrollToPercentHorizontal(float percent, float seconds, bool attenuated);
    void stopAutoScroll();
    bool isAutoScrolling() const { return m_motion.getPhase() == ScrollMotion::Phase::animating; }
    // Gliding, settling or scrolling from code.
    bool isScrolling() const { return m_motion.isMoving(); }

    // ---- Behaviour ----
    void setBounceEnabled(bool enabled) { m_bounce = enabled; }
    bool isBounceEnabled() const { return m_bounce; }
    void setInertiaScrollEnabled(bool enabled) { m_inertia = enabled; }
    bool isInertiaScrollEnabled() const { return m_inertia; }
    // No scroll bar is drawn; layouts may still switch it off.
    void setScrollBarEnabled(bool enabled) { m_scrollBar = enabled; }
    bool isScrollBarEnabled() const { return m_scrollBar; }
    // Replaces the listener before; an empty function removes it.
    void addEventListener(EventCallback callback) { m_eventCallback = std::move(callback); }

    // ---- Touches ----
    bool isTouchDragged() const override { return m_dragged; }
    void onDescendantTouch(Widget& widget, TouchEventType type, const Touch& touch) override;
    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;
    void onTouchCancelled(const Touch& touch) override;

    // Into the inner container.
    void addChild(Node* child, int z = 0) override;
    using Node::addChild;
    void update(float dt) override;

protected:
    template <typename>
    friend class Ref;
    ScrollView();

    Ref<Widget> createCloneInstance() const override { return ScrollView::create(); }
    void copySpecialProperties(const Widget& source) override;
    void onSizeChanged() override;
    // Before any scroll from code that depends on the inner size, so that a list can lay out first.
    virtual void prepareInnerSize() {}

private:
    enum class Source { own, descendant };

    void beginTouch(const Touch& touch, Source source);
    void moveTouch(const Touch& touch, Source source);
    void endTouch(const Touch& touch, Source source);
    ScrollLimits limits() const;
    // Moves the inner container and tells the listener; `byFinger` allows the bounce events.
    void moveInner(Vec2 position, bool byFinger);
    void scrollTo(Vec2 target, float seconds, bool attenuated);
    void fire(EventType type);
    float verticalPercentY(float percent) const;
    float horizontalPercentX(float percent) const;

    Ref<Node> m_inner;
    Direction m_direction = Direction::vertical;
    bool m_bounce = false;
    bool m_inertia = true;
    bool m_scrollBar = true;
    EventCallback m_eventCallback;

    bool m_touching = false;
    int m_touchId = 0;
    Source m_source = Source::own;
    Vec2 m_touchStart;
    Vec2 m_lastMove;
    double m_lastMoveTime = 0;
    bool m_dragged = false;
    ScrollMotion m_motion;
};

}  // namespace engine
