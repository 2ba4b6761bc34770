#include <gtest/gtest.h>

#include "progress/screens/TreeArc.h"
#include "progress/screens/TreeShift.h"

namespace {

TEST(TreeArc, SlotsStandTwoStepsEitherSideOfTheMiddle) {
    const float expected[] = {10.2717F, 5.1358F, 0, -5.1358F, -10.2717F};
    for (int slot = 1; slot <= TreeArc::kSlots; ++slot) {
        EXPECT_NEAR(TreeArc::slotAngle(slot), expected[slot - 1], 1e-3) << slot;
    }
    EXPECT_FLOAT_EQ(TreeArc::pageAngle(3), TreeArc::slotAngle(4));
}

TEST(TreeArc, DragTurnsWithTheFingerWithinTheOuterSlots) {
    // 0.0401 degree a point.
    EXPECT_NEAR(TreeArc::turned(0, 100), 4.0124F, 1e-3);
    EXPECT_FLOAT_EQ(TreeArc::turned(0, 1000), TreeArc::slotAngle(1));
    EXPECT_FLOAT_EQ(TreeArc::turned(0, -1000), TreeArc::slotAngle(5));
}

TEST(TreeArc, ReleaseSettlesOnTheNearestSlotAndSlotFiveIsTheLastPage) {
    struct Case {
        float rotation;
        int page;
    };
    const float half = TreeArc::slotAngle(2) / 2;
    const Case cases[] = {
        {10.27F, 0}, {6, 1}, {half + 0.01F, 1}, {half - 0.01F, 2}, {-4, 3}, {-10.2F, 3}, {-20, 3}, {30, 0},
    };
    for (const auto& one : cases) EXPECT_EQ(TreeArc::nearestPage(one.rotation), one.page) << one.rotation;
    // Exactly between two slots the first wins.
    EXPECT_EQ(TreeArc::nearestPage((TreeArc::slotAngle(2) + TreeArc::slotAngle(3)) / 2), 1);
}

using Drag = TreeArc::Drag;

TEST(TreeArcDrag, HorizontalMoveStartsADragAndTurnsByTheMovesSinceTheLast) {
    Drag drag(Drag::LastPosition::whileDragging);
    drag.began({100, 100});
    Drag::Step step = drag.moved({96, 101}, 1);
    EXPECT_EQ(step.move, Drag::Move::none);
    EXPECT_EQ(step.turnBy, 0);
    step = drag.moved({90, 102}, 1);
    EXPECT_EQ(step.move, Drag::Move::startedDrag);
    EXPECT_FLOAT_EQ(step.turnBy, -10);
    // Once a drag, a vertical wander no longer makes it a scroll: the drag goes on by the move across.
    step = drag.moved({80, 130}, 1);
    EXPECT_EQ(step.move, Drag::Move::dragging);
    EXPECT_FLOAT_EQ(step.turnBy, -10);
    EXPECT_TRUE(drag.ended());
    EXPECT_FALSE(drag.isDragging());

    // The technology tree measures its first turn from the move before instead.
    Drag remembering;
    remembering.began({100, 100});
    remembering.moved({96, 101}, 1);
    EXPECT_FLOAT_EQ(remembering.moved({90, 102}, 1).turnBy, -6);
}

TEST(TreeArcDrag, VerticalWinsAMoveThatPassesBothThresholds) {
    Drag drag;
    drag.began({100, 100});
    Drag::Step step = drag.moved({90, 90}, 1);
    EXPECT_EQ(step.move, Drag::Move::becameVertical);
    EXPECT_EQ(step.turnBy, 0);
    EXPECT_TRUE(drag.isVertical());
    EXPECT_EQ(drag.moved({40, 90}, 1).move, Drag::Move::none);
    EXPECT_FALSE(drag.ended());
}

TEST(TreeArcDrag, EdgePagesIgnoreAMoveTowardsTheirOutside) {
    struct Case {
        int page;
        float dx;
        Drag::Move outcome;
    };
    const Case cases[] = {
        {0, 20, Drag::Move::none},
        {0, -20, Drag::Move::startedDrag},
        {3, -20, Drag::Move::none},
        {3, 20, Drag::Move::startedDrag},
    };
    for (const auto& one : cases) {
        Drag drag;
        drag.began({100, 100});
        EXPECT_EQ(drag.moved({100 + one.dx, 100}, one.page).move, one.outcome) << one.page << " " << one.dx;
    }
    // Once a drag, the edge pages turn back either way (the turn itself stays within the outer slots).
    Drag drag;
    drag.began({100, 100});
    EXPECT_EQ(drag.moved({80, 100}, 0).move, Drag::Move::startedDrag);
    const Drag::Step back = drag.moved({130, 100}, 0);
    EXPECT_EQ(back.move, Drag::Move::dragging);
    EXPECT_FLOAT_EQ(back.turnBy, 50);
}

TEST(TreeShift, KeepsTheCellBesideThePopup) {
    struct Case {
        float x;
        float width;
        float shift;
    };
    const Case cases[] = {
        {200, 100, 128},  // plain
        {150, 100, 50},   // near the left edge: half the width
        {450, 100, 170},  // far right: its centre stops at 330 - width / 2
        {600, 60, 300},
    };
    for (const auto& one : cases) EXPECT_FLOAT_EQ(TreeShift::forCell(one.x, one.width), one.shift) << one.x;
}

TEST(TreeShift, SlidesThreeTenthsOfASecondPer320Points) {
    EXPECT_FLOAT_EQ(TreeShift::slideSeconds(320), 0.3F);
    EXPECT_FLOAT_EQ(TreeShift::slideSeconds(-128), 0.12F);
    EXPECT_FLOAT_EQ(TreeShift::slideSeconds(0), 0);
}

}  // namespace
