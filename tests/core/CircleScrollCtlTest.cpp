// The circular scroll control: where cells stand, how far a drag turns the wheel, where it snaps, and the index
// rules as cells come and go.
#include "core/widget/CircleScrollCtl.h"

#include <gtest/gtest.h>

#include "engine/SceneFixture.h"
#include "engine/base/Geometry.h"
#include "engine/ui/Panel.h"

namespace {

constexpr float kStep = engine::toRadians(10);

class Wheel : public SceneFixture {
protected:
    // The container's 200 by 200 size sets the wheel's circle: centre (100, 100), radius 100. The
    // touch area is a separate panel, so the drags below are aimed at it and not at the cells.
    void SetUp() override {
        SceneFixture::SetUp();
        scene = runScene();
        container = engine::Panel::create();
        container->setContentSize({200, 200});
        area = engine::Panel::create();
        area->setContentSize({200, 200});
        area->setPosition({300, 0});
        scene->addChild(container);
        scene->addChild(area);
        wheel = CircleScrollCtl::create(container, area, kStep);
        ASSERT_TRUE(wheel);
    }
    void addCells(int count) {
        for (int i = 0; i < count; ++i) wheel->addOneCircleCell(engine::Node::create());
        frame();
    }
    void frame() { director().stepFrame(1.f / 60, false); }
    float degreesOf(int index) const { return engine::toDegrees(wheel->angleOf(*wheel->getCellItem(index))); }
    // Moves in steps of 10 points, the last one cut to end exactly at 20 + dy: drag(12) goes from
    // 20 to 30 and then 32. The finger stays down until lift() is called, so a test can look at
    // the wheel before it snaps.
    void drag(float dy) {
        auto& touches = director().getTouchDispatcher();
        touches.touchBegan(1, {400, 20});
        for (float y = 20; y < 20 + dy; y += 10) touches.touchMoved(1, {400, std::min(y + 10, 20 + dy)});
    }
    // The finger always ends at y 190, wherever the drag stopped. After drag(12) that is a jump of
    // 158 points, and cell 1 is still expected there, so the end of a touch must not turn the
    // wheel.
    void lift() { director().getTouchDispatcher().touchEnded(1, {400, 190}); }

    engine::Scene* scene = nullptr;
    engine::Ref<engine::Panel> container;
    engine::Ref<engine::Panel> area;
    engine::Ref<CircleScrollCtl> wheel;
};

TEST_F(Wheel, CellsStandOneStepApartAroundTheCurrentOne) {
    addCells(5);
    wheel->setCircleCellIdx(2);
    EXPECT_EQ(wheel->getCurrentIndex(), 2);
    // Cell i stands at (2 - i) * 10 degrees: angles fall as indexes rise, and the current cell is
    // at 0.
    const float expected[] = {20, 10, 0, -10, -20};
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(degreesOf(i), expected[i], 1e-3) << "cell " << i;
        EXPECT_NEAR((wheel->getCellItem(i)->getPosition() - engine::Vec2(100, 100)).length(), 100, 1e-3);
    }
}

TEST_F(Wheel, ADragTurnsUntilTheLastCellIsHalfAStepBeyondAndThenSnapsToIt) {
    addCells(5);
    int reported = -1;
    wheel->m_eventCallBack = [&reported](CircleScrollCtl* control) { reported = control->getCurrentIndex(); };
    drag(180);  // far beyond what the wheel can turn
    // With cell 0 current, cell 4 starts at -40 degrees. The turn stops at 40 + 5 = 45, which puts
    // cell 4 at 5 and cell 0 at 45; the snap then takes back the last 5.
    EXPECT_NEAR(degreesOf(4), 5, 1e-3);
    EXPECT_NEAR(degreesOf(0), 45, 1e-3);
    EXPECT_EQ(wheel->getCurrentIndex(), 0);  // turning alone picks nothing
    lift();
    // The callback reads the index from the control, so the new index must be set before the
    // callback runs.
    EXPECT_EQ(reported, 4);
    EXPECT_NEAR(degreesOf(4), 0, 1e-3);
    EXPECT_NEAR(degreesOf(3), 10, 1e-3);
}

TEST_F(Wheel, AShortDragSnapsToTheNearestCell) {
    addCells(3);
    // 12 points over a radius of 100 turn the wheel by 10.8 degrees: cell 1 stands nearest to the base angle.
    drag(12);
    // The cells now stand at about 10.8, 0.8 and -9.2 degrees, and the snap turns the wheel back
    // by 0.8.
    lift();
    EXPECT_EQ(wheel->getCurrentIndex(), 1);
    EXPECT_NEAR(degreesOf(1), 0, 1e-3);
}

TEST_F(Wheel, AHorizontalWheelIgnoresVerticalDrags) {
    addCells(3);
    wheel->setTouchDirection(CircleScrollCtl::TD_horizontal);
    // The drag changes y alone. On a vertical wheel of three cells it would turn up to the limit
    // of 20 + 5 degrees.
    drag(50);
    EXPECT_NEAR(degreesOf(0), 0, 1e-3);
}

TEST_F(Wheel, IndexesAreClampedAndFollowRemovals) {
    addCells(3);
    wheel->setCircleCellIdx(99);
    EXPECT_EQ(wheel->getCurrentIndex(), 2);
    wheel->setCircleCellIdx(-5);
    EXPECT_EQ(wheel->getCurrentIndex(), 0);

    wheel->setCircleCellIdx(2);
    engine::Node* last = wheel->getCellItem(2);
    wheel->removeCircleCell(2);
    EXPECT_EQ(last->getParent(), nullptr);
    // The removed cell was the current one and the last, so the index falls back to the new last
    // cell.
    EXPECT_EQ(wheel->getCurrentIndex(), 1);
    wheel->removeCircleCell(7);  // outside: ignored
    EXPECT_EQ(wheel->getCellCount(), 2u);
    frame();
    EXPECT_NEAR(degreesOf(1), 0, 1e-3);

    wheel->removeAllCircleCells();
    EXPECT_EQ(wheel->getCurrentIndex(), -1);
    EXPECT_EQ(container->getChildrenCount(), 0u);
    // An empty wheel has index -1, and asking for cell 0 is not clamped up to an index that has no
    // cell.
    wheel->setCircleCellIdx(0);
    EXPECT_EQ(wheel->getCurrentIndex(), -1);
}

TEST_F(Wheel, NeedsAContainerAndATouchArea) {
    EXPECT_FALSE(CircleScrollCtl::create(nullptr, area, kStep));
    EXPECT_FALSE(CircleScrollCtl::create(container, nullptr, kStep));
}

}  // namespace
