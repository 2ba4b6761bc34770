// How widgets take touches: order and swallowing, cancelling, the switches, listeners, clones and scrolling parents.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/TouchDispatcher.h"
#include "engine/input/TouchListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollingParent.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Widget.h"

using namespace engine;

namespace {

// The switch has no default, so a compiler can warn about an enumerator that is not handled. The
// last return serves values outside the enum.
const char* name(TouchEventType type) {
    switch (type) {
        case TouchEventType::began: return "began";
        case TouchEventType::moved: return "moved";
        case TouchEventType::ended: return "ended";
        case TouchEventType::cancelled: return "cancelled";
    }
    return "?";
}

// A scrolling container that counts a touch as a drag once it has moved 10 points.
class FakeScroller : public Panel, public ScrollingParent {
public:
    // The log is borrowed, not owned: it must outlive the scroller and must not be null, as each
    // touch writes to it. Sharing the fixture's log is what lets a test check the order between
    // scroller and widgets.
    static Ref<FakeScroller> create(std::vector<std::string>* log) {
        Ref<FakeScroller> scroller = make<FakeScroller>();
        scroller->m_log = log;
        return scroller;
    }
    void onDescendantTouch(Widget& widget, TouchEventType type, const Touch& touch) override {
        // Only a new touch clears the flag. Moving back towards the start does not, and it still
        // holds after the release, so a click listener can read it.
        if (type == TouchEventType::began) m_dragged = false;
        if (touch.location.distance(touch.startLocation) >= 10) m_dragged = true;
        m_log->push_back("scroller heard " + widget.getName() + " " + name(type));
    }
    bool isTouchDragged() const override { return m_dragged; }

    FakeScroller() = default;

private:
    std::vector<std::string>* m_log = nullptr;
    bool m_dragged = false;
};

// Tests feed touches straight into the director's dispatcher and compare one log that widgets,
// layer and scroller all write to. The comparison therefore checks the order between them, not
// just who heard what.
class WidgetTouch : public ::testing::Test {
protected:
    void SetUp() override {
        scene = Scene::create();
        Director::get().runWithScene(scene);
        // The layer behind everything: a full-screen listener that claims what reaches it.
        layer = Node::create();
        // The low order puts the layer behind widgets added with the default one, so it hears a
        // touch after them, or not at all when one swallows it.
        scene->addChild(layer, -10);
        auto listener = TouchListener::create();
        listener->onBegan = [this](const Touch&) {
            log.push_back("layer began");
            return true;
        };
        listener->onEnded = [this](const Touch&) { log.push_back("layer ended"); };
        touches().addListener(layer, listener);
    }
    void TearDown() override {
        // The listeners hold a pointer to this fixture, so they must be gone before it is
        // destroyed. The director is then given an empty scene in place of the test's own.
        touches().removeAllListeners();
        Director::get().replaceScene(Scene::create());
    }

    static TouchDispatcher& touches() { return Director::get().getTouchDispatcher(); }

    // A touch-enabled 100 x 100 widget whose middle is at `centre`, logging what it hears.
    Ref<Widget> widget(const std::string& widgetName, Vec2 centre, Node* parent = nullptr) {
        Ref<Widget> made = Widget::create();
        made->setName(widgetName);
        made->setContentSize({100, 100});
        made->setPosition(centre);
        made->setTouchEnabled(true);
        listen(made);
        (parent ? parent : scene.get())->addChild(made);
        return made;
    }
    // Touch and click listeners are separate, and a widget holds one of each. A test that adds its
    // own click listener therefore loses the click entry in the log.
    void listen(Widget* target) {
        target->addTouchEventListener(
            [this](Widget* sender, TouchEventType type) { log.push_back(sender->getName() + " " + name(type)); });
        target->addClickEventListener([this](Widget* sender) { log.push_back(sender->getName() + " click"); });
    }
    // No move is sent between the two, so with different points the release alone tells the widget
    // where the touch went.
    void tap(Vec2 at, Vec2 releaseAt) {
        touches().touchBegan(1, at);
        touches().touchEnded(1, releaseAt);
    }
    void tap(Vec2 at) { tap(at, at); }

    Ref<Scene> scene;
    Ref<Node> layer;
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST_F(WidgetTouch, FrontWidgetsHearFirstAndSwallowingStopsTheRest) {
    const Ref<Widget> back = widget("back", {100, 100});
    // The squares span 50 to 150 and 100 to 200, so (140, 140) lies in both. The later one is in
    // front.
    const Ref<Widget> front = widget("front", {150, 150});
    tap({140, 140});
    EXPECT_EQ(log, (Log{"front began", "front ended", "front click"}));

    log.clear();
    front->setSwallowTouches(false);
    // Both have to let the touch through before the layer hears it. Each widget's click comes
    // right after its own end, before the next widget hears the release.
    back->setSwallowTouches(false);
    tap({140, 140});
    EXPECT_EQ(log, (Log{"front began", "back began", "layer began", "front ended", "front click", "back ended",
                        "back click", "layer ended"}));

    // Outside both, the layer alone hears it.
    log.clear();
    tap({400, 400});
    EXPECT_EQ(log, (Log{"layer began", "layer ended"}));
}

TEST_F(WidgetTouch, ScrollingParentHearsFirstAndItsDragCanBeReadAtTheClick) {
    const Ref<FakeScroller> scroller = FakeScroller::create(&log);
    scroller->setContentSize({300, 300});
    scene->addChild(scroller);
    const Ref<Widget> cell = widget("cell", {100, 100}, scroller);
    // Without this the cell would keep the touch from the layer, whose entries are part of the
    // expected log. The layer has no move handler, so it logs no move.
    cell->setSwallowTouches(false);
    bool draggedAtClick = false;
    // It takes the place of the fixture's click listener, which is why no click entry is expected
    // below although the click does run.
    cell->addClickEventListener([&](Widget* sender) { draggedAtClick = sender->isScrollingParentDragged(); });

    touches().touchBegan(1, {100, 100});
    // 20 points is past the scroller's limit of 10 but still inside the cell, which reaches to
    // 150. The touch is thus a drag and also ends as a click, and the listener has to tell the two
    // apart.
    touches().touchMoved(1, {100, 120});
    touches().touchEnded(1, {100, 120});
    EXPECT_EQ(log, (Log{"scroller heard cell began", "cell began", "layer began", "scroller heard cell moved",
                        "cell moved", "scroller heard cell ended", "cell ended", "layer ended"}));
    EXPECT_TRUE(draggedAtClick);
    EXPECT_EQ(cell->getTouchBeganPosition(), Vec2(100, 100));
    EXPECT_EQ(cell->getTouchEndPosition(), Vec2(100, 120));

    // The new touch resets the flag and does not move, so the same listener now reads false.
    tap({100, 100});
    EXPECT_FALSE(draggedAtClick);
}

TEST_F(WidgetTouch, MovesGoOnOutsideAndAReleaseOutsideCancels) {
    const Ref<Widget> button = widget("button", {100, 100});
    touches().touchBegan(1, {100, 100});
    EXPECT_TRUE(button->isHighlighted());
    // The widget keeps the touch it took and goes on hearing moves, but the highlight follows
    // whether the finger is inside.
    touches().touchMoved(1, {300, 300});
    EXPECT_FALSE(button->isHighlighted());
    EXPECT_EQ(button->getTouchMovePosition(), Vec2(300, 300));
    touches().touchEnded(1, {300, 300});
    EXPECT_EQ(log, (Log{"button began", "button moved", "button cancelled"}));

    // Back inside before the release: a click.
    log.clear();
    touches().touchBegan(1, {100, 100});
    touches().touchMoved(1, {300, 300});
    // The point (120, 80) is inside the square from 50 to 150 again. Only the place of the release
    // decides between a click and a cancel.
    touches().touchMoved(1, {120, 80});
    touches().touchEnded(1, {120, 80});
    EXPECT_EQ(log, (Log{"button began", "button moved", "button moved", "button ended", "button click"}));
}

TEST_F(WidgetTouch, HiddenDisabledOrUntouchableWidgetsTakeNothingTransparentOnesDo) {
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas in the table cannot capture and get the widget
        // and its parent as arguments.
        void (*change)(Widget& widget, Node& parent);
        bool taken;
    };
    const Case cases[] = {
        {"as made", [](Widget&, Node&) {}, true},
        {"hidden", [](Widget& widget, Node&) { widget.setVisible(false); }, false},
        {"hidden parent", [](Widget&, Node& parent) { parent.setVisible(false); }, false},
        {"disabled", [](Widget& widget, Node&) { widget.setEnabled(false); }, false},
        {"touch disabled", [](Widget& widget, Node&) { widget.setTouchEnabled(false); }, false},
        {"transparent", [](Widget& widget, Node&) { widget.setOpacity(0); }, true},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        // Each case gets a fresh parent and widget, removed at the end of the round, so one case's
        // change cannot reach the next.
        const Ref<Node> parent = Node::create();
        scene->addChild(parent);
        const Ref<Widget> target = widget("target", {100, 100}, parent);
        each.change(*target, *parent);
        log.clear();
        tap({100, 100});
        // The layer logs what the target does not take, so the log has a first entry either way. A
        // target that takes the touch also swallows it.
        EXPECT_EQ(log.front(), each.taken ? "target began" : "layer began");
        parent->removeFromParent();
    }
}

TEST_F(WidgetTouch, ClippingParentsLimitWhereChildrenTakeTouches) {
    const Ref<Panel> panel = Panel::create();
    panel->setContentSize({100, 100});
    panel->setClippingEnabled(true);
    scene->addChild(panel);
    widget("child", {100, 50}, panel);  // sticks out to the right of the panel
    // The child spans 50 to 150 and the panel 0 to 100, so x = 130 is inside the child but clipped
    // away, while x = 80 is inside both.
    tap({130, 50});
    EXPECT_EQ(log.front(), "layer began");
    log.clear();
    tap({80, 50});
    EXPECT_EQ(log.front(), "child began");
}

TEST_F(WidgetTouch, AnInvertedWidgetTakesOnlyTouchesOutsideItsRectangle) {
    const Ref<Widget> overlay = widget("overlay", {100, 100});
    overlay->setTouchExceptArea(false);
    tap({100, 100});
    EXPECT_EQ(log, (Log{"layer began", "layer ended"}));
    log.clear();
    // The click shows that the release is judged by the inverted area as well, or the touch would
    // end as cancelled.
    tap({400, 400});
    EXPECT_EQ(log, (Log{"overlay began", "overlay ended", "overlay click"}));
}

TEST_F(WidgetTouch, ANewListenerReplacesTheOldAndAClickMayRemoveItsWidget) {
    const Ref<Widget> button = widget("button", {100, 100});
    int first = 0;
    int second = 0;
    button->addClickEventListener([&](Widget*) { ++first; });
    button->addClickEventListener([&](Widget* sender) {
        ++second;
        sender->removeFromParent();
        touches().removeAllListeners();
        // Still alive while its click runs.
        EXPECT_EQ(sender->getName(), "button");
    });
    // Passing null takes the fixture's touch logger off. The click logger was replaced above and
    // the button swallows the touch before the layer, so the log must stay empty.
    button->addTouchEventListener(nullptr);
    tap({100, 100});
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(button->getParent(), nullptr);
    EXPECT_TRUE(log.empty());
}

TEST_F(WidgetTouch, ACloneKeepsChildrenNamesTagsAndListeners) {
    const Ref<Panel> row = Panel::create();
    row->setName("row");
    row->setTag(7);
    row->setContentSize({200, 100});
    row->setBackgroundColor(colors::kBlue);
    const Ref<Widget> button = widget("btn_buy", {50, 50}, row);
    button->setTag(3);
    const Ref<Widget> copy = row->clone();
    ASSERT_NE(copy.as<Panel>(), nullptr);
    EXPECT_EQ(copy->getName(), "row");
    EXPECT_EQ(copy->getTag(), 7);
    EXPECT_EQ(copy->getContentSize(), Size(200, 100));
    EXPECT_EQ(copy.as<Panel>()->getBackgroundColor(), colors::kBlue);
    auto* copiedButton = copy->findDescendantAs<Widget>("btn_buy");
    ASSERT_NE(copiedButton, nullptr);
    // The clone is deep: the child is a new object, not the original shared between two parents.
    EXPECT_NE(copiedButton, button.get());
    EXPECT_EQ(copiedButton->getTag(), 3);
    EXPECT_EQ(copiedButton->getPosition(), Vec2(50, 50));

    // The copy takes touches with the same listeners, and names itself as the sender.
    copy->setPosition({300, 0});
    // Only the copy enters the scene, its button spanning 300 to 400 across, so the entries logged
    // by the tap cannot come from the original.
    scene->addChild(copy);
    tap({350, 50});
    EXPECT_EQ(log, (Log{"btn_buy began", "btn_buy ended", "btn_buy click"}));
}

TEST_F(WidgetTouch, ValuesSetFromCodeFireNothingTouchesDo) {
    std::vector<std::string> events;
    const Ref<CheckBox> box = CheckBox::create();
    box->setContentSize({60, 60});
    box->setPosition({100, 100});
    box->addEventListener([&](CheckBox*, CheckBox::Event event) {
        events.push_back(event == CheckBox::Event::selected ? "selected" : "unselected");
    });
    scene->addChild(box);
    const Ref<Slider> slider = Slider::create();
    slider->setContentSize({200, 20});
    slider->setPosition({300, 300});
    slider->setMaxPercent(1000);
    slider->addEventListener([&](Slider* sender, Slider::Event event) {
        // Each entry is the event's number and the percent at that moment, so the test also checks
        // that the new value is in place before the listener runs.
        events.push_back(std::to_string(static_cast<int>(event)) + "@" + std::to_string(sender->getPercent()));
    });
    scene->addChild(slider);

    box->setSelected(true);
    slider->setPercent(400);
    // Values above the maximum are cut to it, here 5000 to 1000, and that fires no event either.
    slider->setPercent(5000);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(box->isSelected());
    EXPECT_EQ(slider->getPercent(), 1000);

    tap({100, 100});
    EXPECT_FALSE(box->isSelected());
    // The slider spans 200 to 400, so x = 250 is 50 of 200 points, or 250 of 1000. The press gives
    // two entries, first the changed value and then the press itself. The move to 500 is held at
    // the maximum.
    touches().touchBegan(2, {250, 300});  // a quarter along
    touches().touchMoved(2, {500, 300});  // beyond the end
    touches().touchEnded(2, {500, 300});
    EXPECT_EQ(events, (Log{"unselected", "0@250", "1@250", "0@1000", "2@1000"}));
}

}  // namespace
