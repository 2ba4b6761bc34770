/*
 * Drives ListView and ScrollView through the touch dispatcher and stepped frames, and checks where
 * the inner container ends up, which events fire and which items are clicked. Tests that need
 * touches or frames add their list to the running scene. The container's y is an offset, with y
 * pointing up: view height minus content height shows the top, 0 shows the bottom. A finger moving
 * down lowers the container, and the first move of a drag starts it without scrolling.
 */
#include "engine/ui/ListView.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneFixture.h"
#include "engine/input/TouchDispatcher.h"

using namespace engine;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

namespace {

using Event = ScrollView::EventType;

class Lists : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        scene = runScene();
    }

    TouchDispatcher& touches() { return director().getTouchDispatcher(); }
    // Steps the director in sixtieths of a second, so frames(120) plays two seconds and frames(20)
    // a third of one.
    void frames(int count) {
        for (int i = 0; i < count; ++i) director().stepFrame(1.f / 60, false);
    }

    Scene* scene = nullptr;
};

TEST_F(Lists, ItemsKeepTheOrderOfInsertionAndRemovalFromTheTop) {
    auto list = ListView::create();
    list->setContentSize({200, 100});
    list->setItemsMargin(10);
    auto model = Widget::create();
    model->setContentSize({100, 40});
    model->setAnchorPoint({0.5f, 0.5f});
    list->setItemModel(model);
    const auto names = [&list] {
        std::vector<std::string> result;
        for (const auto& item : list->getItems()) result.push_back(item->getName());
        return result;
    };
    for (const char* name : {"a", "b", "c"}) {
        list->pushBackDefaultItem();
        list->getItems().back()->setName(name);
    }
    // a, b, c becomes a, new, b, c; dropping index 0 then leaves new, b, c, each one index lower.
    list->insertDefaultItem(1);
    list->getItem(1)->setName("new");
    list->removeItem(0);
    EXPECT_THAT(names(), ElementsAre("new", "b", "c"));

    // Three rows of 40 with two margins: 140 high, the first at the top, each placed by its middle.
    EXPECT_EQ(list->getInnerContainerSize(), Size(200, 140));
    // Counted from the bottom, the rows span 0 to 40, 50 to 90 and 100 to 140, so the middles of
    // the last and the first lie at 20 and 120. Across, 100 is the middle of the 200 wide list.
    EXPECT_EQ(list->getItem(0)->getPosition(), Vec2(100, 120));
    EXPECT_EQ(list->getItem(2)->getPosition(), Vec2(100, 20));
    EXPECT_EQ(list->getIndex(list->getItem(2)), 2);
    EXPECT_EQ(list->getInnerContainerPosition(), Vec2(0, -40)) << "it shows its top";

    list->removeAllItems();
    EXPECT_TRUE(list->getItems().empty());
    EXPECT_EQ(list->getInnerContainer()->getChildrenCount(), 0u);

    // A clone keeps its items and its model.
    list->pushBackDefaultItem();
    list->getItem(0)->setName("kept");
    const Ref<ListView> copy = list->clone().as<ListView>();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->getItemCount(), 1u);
    EXPECT_EQ(copy->getItem(0)->getName(), "kept");
    // This needs the model: had the clone not taken it along, there would be nothing to make the
    // second item from.
    copy->pushBackDefaultItem();
    EXPECT_EQ(copy->getItemCount(), 2u);
}

TEST_F(Lists, APullPastAnEndBouncesWhileTheFingerIsDownAndSettlesBack) {
    auto view = ScrollView::create();
    view->setContentSize({100, 100});
    view->setAnchorPoint({0, 0});
    view->setInnerContainerSize({100, 300});
    view->setBounceEnabled(true);
    scene->addChild(view);
    std::vector<Event> events;
    view->addEventListener([&events](Widget*, Event type) { events.push_back(type); });
    ASSERT_EQ(view->getInnerContainerPosition(), Vec2(0, -200));

    // The first 10 points down only start the drag; the next 20 take the container from -200 to
    // -220, past the top, which bounce allows.
    touches().touchBegan(1, {50, 60});
    touches().touchMoved(1, {50, 50});
    touches().touchMoved(1, {50, 30});
    EXPECT_THAT(events, ElementsAre(Event::scrolling, Event::bounceTop, Event::containerMoved));
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -220));
    touches().touchEnded(1, {50, 30});
    // From here only what follows the release counts, so the bounceTop of the pull itself can't
    // spoil the check below.
    events.clear();
    frames(120);
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -200));
    EXPECT_THAT(events, Not(Contains(Event::bounceTop))) << "only the finger's pull bounces";
    EXPECT_THAT(events, Contains(Event::scrollToTop));

    // Scrolling from code: events on the way and at the end; a jump is silent.
    events.clear();
    view->scrollToBottom(0.2f, true);
    // 20 frames last 0.33 seconds, longer than the 0.2 of the scroll, so it has ended when the
    // position is read.
    frames(20);
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, 0));
    EXPECT_THAT(events, Contains(Event::scrollToBottom));
    EXPECT_EQ(events.back(), Event::autoscrollEnded);
    events.clear();
    // Half way between the top at -200 and the bottom at 0.
    view->jumpToPercentVertical(50);
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -100));
    EXPECT_TRUE(events.empty());

    // Without bounce the content stops at its ends.
    view->setBounceEnabled(false);
    view->jumpToTop();
    touches().touchBegan(1, {50, 60});
    touches().touchMoved(1, {50, 40});
    // With bounce on, this move would reach -220 as above; now the container stays at -200.
    touches().touchMoved(1, {50, 20});
    touches().touchEnded(1, {50, 20});
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -200));
}

TEST_F(Lists, AButtonInAListClicksAfterADragAndCanTellItDragged) {
    auto list = ListView::create();
    list->setContentSize({100, 100});
    list->setAnchorPoint({0, 0});
    list->setSwallowTouches(false);
    scene->addChild(list);
    std::vector<bool> clicks;
    for (int i = 0; i < 5; ++i) {
        auto item = Widget::create();
        item->setContentSize({100, 50});
        item->setTouchEnabled(true);
        item->setSwallowTouches(false);
        item->addClickEventListener(
            [&clicks](Widget* sender) { clicks.push_back(sender->isScrollingParentDragged()); });
        list->pushBackCustomItem(item);
    }
    // Five rows of 50 make 250, so the list starts at 100 - 250 = -150. The first touch strays 3
    // points and counts as a plain tap; the second starts a drag with 15 points and scrolls by the
    // next 5, to -145. Both still click, told apart by the flag the listener reads.
    touches().touchBegan(1, {50, 70});
    touches().touchMoved(1, {50, 73});
    touches().touchEnded(1, {50, 73});
    touches().touchBegan(1, {50, 60});
    touches().touchMoved(1, {50, 75});
    touches().touchMoved(1, {50, 80});
    touches().touchEnded(1, {50, 80});
    EXPECT_THAT(clicks, ElementsAre(false, true));
    EXPECT_EQ(list->getInnerContainerPosition(), Vec2(0, -145));
}

TEST_F(Lists, AListTurnedAboutTheVerticalAxisIsDrawnNarrowedAndStillScrollsAndTakesTaps) {
    auto list = ListView::create();
    list->setContentSize({200, 100});
    list->setAnchorPoint({0.5f, 0.5f});
    list->setPosition({200, 100});
    list->setSwallowTouches(false);
    list->setRotation3D({0, 60, 0});
    scene->addChild(list);
    std::vector<int> clicks;
    for (int i = 0; i < 4; ++i) {
        auto item = Widget::create();
        item->setContentSize({200, 50});
        item->setTouchEnabled(true);
        item->setSwallowTouches(false);
        item->setTag(i);
        item->addClickEventListener([&clicks](Widget* sender) { clicks.push_back(sender->getTag()); });
        list->pushBackCustomItem(item);
    }
    EXPECT_EQ(list->getRotation3D(), Vec3(0, 60, 0));

    // cos 60 = 1/2: the 200-point list shows 100 points wide about its anchor, its height unchanged.
    const Rect box = list->getWorldBoundingBox();
    // The anchor stands at x 200, so the 100 drawn points run from 150 to 250.
    EXPECT_NEAR(box.origin.x, 150, 0.01f);
    EXPECT_NEAR(box.size.width, 100, 0.01f);
    EXPECT_NEAR(box.size.height, 100, 0.01f);
    // A point on the drawn list maps back to the unturned content: the drawn right edge is the content's.
    EXPECT_NEAR(list->convertToNodeSpace({245, 100}).x, 190, 0.01f);

    // Taps land on the item drawn under the finger, and beyond the narrowed edge on nothing.
    touches().touchBegan(1, {240, 125});
    touches().touchEnded(1, {240, 125});
    // At x 280 the unturned list, reaching from 100 to 300, would still be hit; the drawn one ends
    // at 250.
    touches().touchBegan(2, {280, 125});
    touches().touchEnded(2, {280, 125});
    EXPECT_THAT(clicks, ElementsAre(0));

    // A drag scrolls it as it would unturned: the first move starts the drag, the second scrolls 20 points.
    touches().touchBegan(1, {200, 60});
    touches().touchMoved(1, {200, 80});
    touches().touchMoved(1, {200, 100});
    touches().touchEnded(1, {200, 100});
    // Four rows of 50 start at 100 - 200 = -100, and 20 points up make -80.
    EXPECT_EQ(list->getInnerContainerPosition(), Vec2(0, -80));

    // A copy of a turned widget is turned alike.
    EXPECT_EQ(list->clone()->getRotation3D(), Vec3(0, 60, 0));
}

}  // namespace
