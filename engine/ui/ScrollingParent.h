// What a scrolling container offers the widgets inside it: it hears their touches first, and it can say
// afterwards whether the touch dragged its content, so that a cell's click can ignore a scroll.
#pragma once

namespace engine {

class Widget;
struct Touch;
enum class TouchEventType;

class ScrollingParent {
public:
    // A widget below this parent (the nearest scrolling ancestor) handles a touch: called for the began that the
    // widget claims and for every later event of that touch, before the widget's own listeners run. When the
    // widget does not swallow, the parent's own touch listener hears the same touch too; an implementation must
    // count one touch once.
    virtual void onDescendantTouch(Widget& widget, TouchEventType type, const Touch& touch) = 0;
    // Whether the current touch, or the one that just ended, moved the content. It keeps its answer until the
    // next touch begins, so a widget's end and click handlers can read it.
    virtual bool isTouchDragged() const = 0;

protected:
    ~ScrollingParent() = default;
};

}  // namespace engine
