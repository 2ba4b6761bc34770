/*
 * Tests a zooming scroll view with a 2000 x 1500 content seen through a 400 x 300 window. The
 * fixture starts each test with the content centred and a counting delegate attached. The tests
 * then change scale and offset by direct calls, by touches sent through the dispatcher and by
 * actions on the container. Where movement takes time, frames() advances the director in steps of
 * a sixtieth of a second.
 */
#include "engine/ui/ZoomScrollView.h"

#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/actions/Paths.h"

using namespace engine;

namespace {

constexpr Size kView{400, 300};
constexpr Size kCity{2000, 1500};

class Counting : public ScrollViewDelegate {
public:
    int scrolled = 0;
    int zoomed = 0;
    void scrollViewDidScroll(ZoomScrollView*) override { ++scrolled; }
    void scrollViewDidZoom(ZoomScrollView*) override { ++zoomed; }
};

class Zooming : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        scene = runScene();
        view = ZoomScrollView::create(kView);
        view->setContentSize(kCity);
        view->setMinScale(0.5f);
        view->setMaxScale(2);
        view->setDelegate(&delegate);
        scene->addChild(view);
        // The middle of the content: (2000 - 400) / 2 = 800 and (1500 - 300) / 2 = 600, which
        // leaves room to move in every direction.
        view->setContentOffset({-800, -600});
    }

    TouchDispatcher& touches() { return director().getTouchDispatcher(); }
    void frames(int count) {
        for (int i = 0; i < count; ++i) director().stepFrame(1.f / 60, false);
    }

    Scene* scene = nullptr;
    Counting delegate;
    Ref<ZoomScrollView> view;
};

TEST_F(Zooming, KeepsTheZoomWithinItsLimitsAndTheOffsetCoveringTheView) {
    view->setZoomScale(5);
    EXPECT_FLOAT_EQ(view->getZoomScale(), 2);
    view->setZoomScale(0.1f);
    EXPECT_FLOAT_EQ(view->getZoomScale(), 0.5f);

    // At 0.5 the city is 1000 x 750: offsets run from (-600, -450) to (0, 0).
    EXPECT_EQ(view->minContainerOffset(), Vec2(-600, -450));
    EXPECT_EQ(view->maxContainerOffset(), Vec2(0, 0));
    // Each axis is held separately: -900 is raised to -600 and 50 is lowered to 0. The next offset
    // is in range and comes back unchanged.
    EXPECT_EQ(view->clampOffset({-900, 50}), Vec2(-600, 0));
    EXPECT_EQ(view->clampOffset({-100, -200}), Vec2(-100, -200));

    // Without bounce a zoom at an edge is held there too.
    view->setBounceable(false);
    view->setContentOffset({0, 0});
    view->zoomAbout(1, {400, 300});
    // An offset equals its own clamped value only when it is already within the limits of the
    // current scale.
    EXPECT_EQ(view->getContentOffset(), view->clampOffset(view->getContentOffset()));
}

TEST_F(Zooming, APinchKeepsThePointBetweenTheFingersStill) {
    const Vec2 middle{200, 150};
    // Taken in the container's own space, so the same content point can be compared before and
    // after the scale changes.
    const Vec2 under = view->getContainer()->convertToNodeSpace(middle);
    delegate.zoomed = 0;
    touches().touchBegan(1, middle - Vec2(20, 0));
    touches().touchBegan(2, middle + Vec2(20, 0));
    // The fingers go from 40 to 80 points apart, which doubles the scale. They move one after the
    // other, so the middle shifts briefly within a step and is back at the same place once both
    // have moved.
    for (float apart = 20; apart <= 40; apart += 5) {
        touches().touchMoved(1, middle - Vec2(apart, 0));
        touches().touchMoved(2, middle + Vec2(apart, 0));
    }
    EXPECT_FLOAT_EQ(view->getZoomScale(), 2);
    const Vec2 now = view->getContainer()->convertToNodeSpace(middle);
    EXPECT_NEAR(now.x, under.x, 0.01);
    EXPECT_NEAR(now.y, under.y, 0.01);
    EXPECT_GT(delegate.zoomed, 0);
    touches().touchEnded(2, middle + Vec2(40, 0));
    touches().touchEnded(1, middle - Vec2(40, 0));
    EXPECT_TRUE(view->isTouchDragged()) << "a pinch counts as moving the content";

    // The wheel zooms about the pointer.
    const Vec2 pointer{100, 100};
    const Vec2 below = view->getContainer()->convertToNodeSpace(pointer);
    // A factor multiplies the current scale, so 2 becomes 1, and the content under the pointer
    // stays where it was.
    touches().pinch(pointer, 0.5f);
    EXPECT_FLOAT_EQ(view->getZoomScale(), 1);
    EXPECT_NEAR(view->getContainer()->convertToNodeSpace(pointer).x, below.x, 0.01);
}

TEST_F(Zooming, ContentGlidesOnAfterADragAndStops) {
    // Drags 100 points to the left and returns the offset at release, before any frame has run.
    // Each call resets the offset first, so the glides start from the same place and end well
    // short of the content's edge.
    const auto flick = [this](float factor) {
        view->setInertiaFactor(factor);
        view->setContentOffset({-800, -600});
        touches().touchBegan(1, {200, 150});
        for (int x = 190; x >= 100; x -= 10) touches().touchMoved(1, {x, 150});
        touches().touchEnded(1, {100, 150});
        return view->getContentOffset().x;
    };
    const float released = flick(1);
    // Ten steps of 10: the first only reaches the drag threshold and moves nothing.
    EXPECT_FLOAT_EQ(released, -800 - 90);
    frames(1);
    EXPECT_LT(view->getContentOffset().x, released);
    EXPECT_TRUE(view->isScrolling());
    // Ten seconds of frames, ample time for the glide to end by itself.
    frames(600);
    EXPECT_FALSE(view->isScrolling());
    const float rest = view->getContentOffset().x;
    frames(10);
    EXPECT_EQ(view->getContentOffset().x, rest);
    // Deceleration from 10 points a frame: about 200 points further.
    EXPECT_NEAR(released - rest, 190, 20);

    const float slower = flick(0.6f);
    frames(600);
    // The inertia factor scales the distance: 0.6 of 190 is about 114 points. With a factor of 0,
    // below, there is no glide at all.
    EXPECT_NEAR(slower - view->getContentOffset().x, 0.6 * 190, 15);

    flick(0);
    frames(1);
    EXPECT_FALSE(view->isScrolling());
}

TEST_F(Zooming, TheDelegateHearsEveryChangeWhoeverMadeIt) {
    delegate.scrolled = 0;
    view->setContentOffset({-100, -100});
    EXPECT_EQ(delegate.scrolled, 1);
    view->setContentOffsetInDuration({-300, -100}, 0.5f);
    frames(40);
    EXPECT_EQ(view->getContentOffset(), Vec2(-300, -100));
    const int animated = delegate.scrolled;
    // Half a second is 30 frames, and 25 leaves some tolerance for how the first and last are
    // counted.
    EXPECT_GE(animated, 25);
    // Moves the container directly, past the view's own methods. The delegate must still hear of
    // it, and the offset follows the container's position.
    view->getContainer()->runAction(MoveTo::create(0.1f, {-50, -50}));
    frames(10);
    EXPECT_GT(delegate.scrolled, animated);
    EXPECT_EQ(view->getContentOffset(), Vec2(-50, -50));
}

}  // namespace
