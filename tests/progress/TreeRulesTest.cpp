#include <gtest/gtest.h>

#include "progress/screens/TreeArc.h"
#include "progress/screens/TreeShift.h"

namespace {

TEST(TreeArc, SlotsStandTwoStepsEitherSideOfTheMiddle) {
    const float expected[] = {10.2717F, 5.1358F, 0, -5.1358F, -10.2717F};
    for (int slot = 1; slot <= TreeArc::kSlotCount; ++slot) {
        EXPECT_NEAR(TreeArc::slotAngle(slot), expected[slot - 1], 1e-3) << slot;
    }
    EXPECT_FLOAT_EQ(TreeArc::pageAngle(3), TreeArc::slotAngle(4));
}

TEST(TreeArc, DragTurnsWithTheFingerWithinTheOuterSlots) {
    // 0.0401 degree a point.
    EXPECT_NEAR(TreeArc::draggedRotation(0, 100), 4.0124F, 1e-3);
    EXPECT_FLOAT_EQ(TreeArc::draggedRotation(0, 1000), TreeArc::slotAngle(1));
    EXPECT_FLOAT_EQ(TreeArc::draggedRotation(0, -1000), TreeArc::slotAngle(5));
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

TEST(ArcDrag, HorizontalMoveStartsADragAndTurnsByTheMovesSinceTheLast) {
    ArcDrag drag;
    float turn = 0;
    drag.began({100, 100});
    EXPECT_EQ(drag.moved({96, 101}, 1, turn), ArcDrag::Move::None);
    EXPECT_EQ(turn, 0);
    EXPECT_EQ(drag.moved({90, 102}, 1, turn), ArcDrag::Move::Started);
    EXPECT_FLOAT_EQ(turn, -10);
    // Once a drag, a vertical wander no longer makes it a scroll.
    EXPECT_EQ(drag.moved({80, 130}, 1, turn), ArcDrag::Move::None);
    EXPECT_FLOAT_EQ(turn, -10);
    EXPECT_TRUE(drag.ended());
    EXPECT_FALSE(drag.dragging());
}

TEST(ArcDrag, VerticalWinsAMoveThatPassesBothThresholds) {
    ArcDrag drag;
    float turn = 0;
    drag.began({100, 100});
    EXPECT_EQ(drag.moved({90, 90}, 1, turn), ArcDrag::Move::Vertical);
    EXPECT_EQ(turn, 0);
    EXPECT_TRUE(drag.vertical());
    EXPECT_EQ(drag.moved({40, 90}, 1, turn), ArcDrag::Move::None);
    EXPECT_FALSE(drag.ended());
}

TEST(ArcDrag, EdgePagesIgnoreAMoveTowardsTheirOutside) {
    struct Case {
        int page;
        float dx;
        ArcDrag::Move outcome;
    };
    const Case cases[] = {
        {0, 20, ArcDrag::Move::None},
        {0, -20, ArcDrag::Move::Started},
        {3, -20, ArcDrag::Move::None},
        {3, 20, ArcDrag::Move::Started},
    };
    for (const auto& one : cases) {
        ArcDrag drag;
        float turn = 0;
        drag.began({100, 100});
        EXPECT_EQ(drag.moved({100 + one.dx, 100}, one.page, turn), one.outcome) << one.page << " " << one.dx;
    }
    // An ignored move is ignored entirely, even a vertical one.
    ArcDrag drag;
    float turn = 0;
    drag.began({100, 100});
    EXPECT_EQ(drag.moved({120, 130}, 0, turn), ArcDrag::Move::None);
    EXPECT_FALSE(drag.vertical());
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
    for (const auto& one : cases) EXPECT_FLOAT_EQ(TreeShift::shiftFor(one.x, one.width), one.shift) << one.x;
}

TEST(TreeShift, SlidesThreeTenthsOfASecondPer320Points) {
    EXPECT_FLOAT_EQ(TreeShift::slideSeconds(320), 0.3F);
    EXPECT_FLOAT_EQ(TreeShift::slideSeconds(-128), 0.12F);
    EXPECT_FLOAT_EQ(TreeShift::slideSeconds(0), 0);
}

}  // namespace
