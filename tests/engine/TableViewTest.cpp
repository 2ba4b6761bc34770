/*
 * Drives a table view through offsets, reloads, insertions and touches, and checks which cells it
 * shows, reuses and reports. Rows is both its data source and its delegate: it fills the cells and
 * records what the table and the cell widgets call back. The Tables fixture joins the two in a
 * running scene and works out the visible rows a second time from the heights alone, as a
 * reference. A test sets the row count before the reload that should see it, and steps frames
 * after a drag so that the content can settle.
 */
#include "engine/ui/TableView.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "SceneFixture.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/input/TouchListener.h"
#include "engine/ui/Widget.h"

using namespace engine;
using ::testing::ElementsAre;

namespace {

constexpr float kRow = 40;
constexpr Size kView{300, 400};

// Rows of 40 points, every seventh of them 0 high; each new cell holds a touchable widget over its whole row.
class Rows : public TableViewDataSource, public TableViewDelegate {
public:
    std::ptrdiff_t count = 1000;
    int made = 0;
    // Null means that nothing is recorded. A test that cares about the order of touches points it
    // at a vector of its own.
    std::vector<std::string>* journal = nullptr;
    int tops = 0;
    int bottoms = 0;
    // The index of the cell last touched, or -1 for none; a test sets it back to -1 to see that no
    // further touch is reported.
    int touched = -1;
    bool clickDragged = false;
    int clicks = 0;

    // Rows 3, 10, 17 and so on have no height, so seven rows in a row take 6 * 40 = 240 points. A
    // thousand rows hold 143 of them and are 857 * 40 = 34280 points high.
    static float height(std::ptrdiff_t index) { return index % 7 == 3 ? 0 : kRow; }

    std::ptrdiff_t numberOfCellsInTableView(TableView*) override { return count; }
    Size tableCellSizeForIndex(TableView*, std::ptrdiff_t index) override { return {kView.width, height(index)}; }
    Ref<TableViewCell> tableCellAtIndex(TableView* table, std::ptrdiff_t index) override {
        // A used cell is asked for first, so `made` counts just the cells that reuse could not
        // supply.
        Ref<TableViewCell> cell = table->dequeueCell();
        if (!cell) {
            ++made;
            cell = TableViewCell::create();
            auto widget = Widget::create();
            widget->setName("row");
            widget->setAnchorPoint({0, 0});
            widget->setContentSize({kView.width, kRow});
            widget->setTouchEnabled(true);
            // Without this the widget would keep the touch to itself, and the table behind it
            // could neither scroll nor highlight the cell.
            widget->setSwallowTouches(false);
            widget->addTouchEventListener([this](Widget*, TouchEventType type) {
                if (journal != nullptr && type == TouchEventType::began) journal->push_back("widget began");
            });
            widget->addClickEventListener([this](Widget* sender) {
                ++clicks;
                // Read inside the callback, because the dragged state belongs to the touch that is
                // ending and the next touch starts without it.
                clickDragged = sender->isScrollingParentDragged();
            });
            cell->addChild(widget);
        }
        // Set for reused cells as well as new ones: a cell that still carries the tag of its
        // former row shows that the table skipped the data source.
        cell->getChildren().front()->setTag(static_cast<int>(index));
        return cell;
    }
    void tableCellHighlight(TableView*, TableViewCell*) override {
        if (journal != nullptr) journal->push_back("table began");
    }
    void tableCellTouched(TableView*, TableViewCell* cell) override { touched = static_cast<int>(cell->getIdx()); }
    void tableToTop(TableView*) override { ++tops; }
    void tableToBottom(TableView*) override { ++bottoms; }
};

// SetUp leaves the table without a reload, so a test can still change the row count or the journal
// before the first cells are asked for.
class Tables : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        scene = runScene();
        table = TableView::create(&rows, kView);
        table->setDelegate(&rows);
        table->setVerticalFillOrder(TableView::FillOrder::topDown);
        scene->addChild(table);
    }

    TouchDispatcher& touches() { return director().getTouchDispatcher(); }
    void frames(int count) {
        for (int i = 0; i < count; ++i) director().stepFrame(1.f / 60, false);
    }
    // A drag of the first finger by `by`, in steps of 10 points, released where it ends.
    void drag(Vec2 from, Vec2 by) {
        touches().touchBegan(1, from);
        // The extra step keeps the divisor above zero for a drag of no length. 100 points give 10
        // + 1 = 11 moves of about 9 points, and the last move lands exactly on the end point.
        const int steps = static_cast<int>(by.length() / 10) + 1;
        for (int i = 1; i <= steps; ++i) touches().touchMoved(1, from + by * (static_cast<float>(i) / steps));
        touches().touchEnded(1, from + by);
    }

    // The indices that the view shows at `offset`, worked out from the row heights alone.
    std::vector<std::ptrdiff_t> expectedVisible() const {
        float total = 0;
        for (std::ptrdiff_t i = 0; i < rows.count; ++i) total += Rows::height(i);
        // `low` and `high` are distances from the top of the list downwards, for rows filled top
        // down. At the first offset, 400 - 34280 = -33880, they come to 0 and 400; at offset 0
        // they are 33880 and 34280.
        const float low = total - (-table->getContentOffset().y + kView.height);
        const float high = total - (-table->getContentOffset().y);
        std::vector<std::ptrdiff_t> shown;
        float start = 0;
        for (std::ptrdiff_t i = 0; i < rows.count; ++i) {
            const float end = start + Rows::height(i);
            // A row with height has to overlap the view by more than an edge. A row without height
            // has no overlap to test, so it counts when it stands at `low` or below it but before
            // `high`. With 0 and 400 that gives rows 0 to 11: ten with height, plus rows 3 and 10.
            if (start < high && (end > low || (end == start && start >= low))) shown.push_back(i);
            start = end;
        }
        return shown;
    }
    std::vector<std::ptrdiff_t> shownIndices() const {
        std::vector<std::ptrdiff_t> shown;
        for (TableViewCell* cell : table->getVisibleCells()) shown.push_back(cell->getIdx());
        return shown;
    }

    Scene* scene = nullptr;
    Rows rows;
    Ref<TableView> table;
};

TEST_F(Tables, ReuseABoundedSetOfCellsAndShowEachIndexOnceWhileScrolling) {
    table->reloadData();
    const Vec2 top = table->firstCellOffset();
    ASSERT_EQ(top, table->minContainerOffset());
    std::set<std::ptrdiff_t> everShown;
    // Steps of 13 points are shorter than a row, so no row is jumped over, and 13 shares no factor
    // with 40, so the view's edges cut the rows at changing places.
    for (float y = top.y; y <= 0; y += 13) {
        table->setContentOffset({0, y});
        const auto shown = shownIndices();
        ASSERT_EQ(shown, expectedVisible()) << "at offset " << y;
        for (TableViewCell* cell : table->getVisibleCells()) {
            // Each cell stands where its row is and holds what the data source filled in for it.
            ASSERT_EQ(cell->getChildren().front()->getTag(), cell->getIdx());
            ASSERT_EQ(cell->getParent(), table->getContainer());
        }
        everShown.insert(shown.begin(), shown.end());
    }
    EXPECT_EQ(everShown.size(), 1000u) << "zero-high rows are shown too";
    // A view of 400 points holds at most 11 rows of 40 and the zero-high rows between them.
    EXPECT_LE(rows.made, 16);
    // No cell gets lost: those that are not on screen wait in the table for reuse.
    EXPECT_EQ(table->getHeldCellCount(), static_cast<std::size_t>(rows.made));
}

TEST_F(Tables, OffsetZeroShowsTheLowerEnd) {
    table->reloadData();
    EXPECT_EQ(shownIndices().front(), 0);
    table->setContentOffset({0, 0});
    EXPECT_EQ(shownIndices().back(), 999);

    // Bottom up, row 0 stands at the container's origin, so the same offset 0 that showed the last
    // row now shows the first.
    table->setVerticalFillOrder(TableView::FillOrder::bottomUp);
    table->reloadData();
    EXPECT_EQ(table->getContentOffset(), Vec2(0, 0));
    EXPECT_EQ(shownIndices().front(), 0);
    EXPECT_EQ(table->cellAtIndex(0)->getPosition(), Vec2(0, 0));
}

TEST_F(Tables, ReloadFillsTheViewFromTheTopOrKeepingTheOffset) {
    table->reloadData();
    table->setContentOffset({0, -2000});
    const auto before = shownIndices();

    // Cleared so that the count below covers the reload alone and not the first fill.
    rows.made = 0;
    table->reloadData(TableView::Reload::keepOffset);
    EXPECT_EQ(table->getContentOffset(), Vec2(0, -2000));
    EXPECT_EQ(shownIndices(), before);
    EXPECT_EQ(rows.made, 0) << "the cells are reused";

    table->reloadData(TableView::Reload::fromTop);
    EXPECT_EQ(table->getContentOffset(), table->firstCellOffset());
    EXPECT_NE(table->cellAtIndex(0), nullptr);

    // A shorter list keeps the offset within its new limits, and a short one sits at the top of the view.
    table->setContentOffset({0, -30000});
    // Rows 3, 10 and 17 have no height, so 17 * 40 = 680 points remain and the lowest offset is
    // 400 - 680 = -280, far above the -30000 set before.
    rows.count = 20;
    table->reloadData(TableView::Reload::keepOffset);
    EXPECT_EQ(table->getContentOffset(), table->minContainerOffset());
    EXPECT_EQ(shownIndices(), expectedVisible());
    // Three rows are 120 points high in a view of 400. The upper edge of the first one must still
    // meet the view's upper edge instead of the rows resting at the bottom.
    rows.count = 3;
    table->reloadData(TableView::Reload::keepOffset);
    EXPECT_EQ(table->cellAtIndex(0)->convertToWorldSpace({0, kRow}).y, kView.height);
}

TEST_F(Tables, AReloadKeepingTheOffsetKeepsTheRowAtTheStartOfTheViewWhereItStands) {
    // The first row shown and where it stands on the screen.
    const auto startRow = [this] {
        // Index and height on the screen are taken together: the offset itself may change with the
        // number of rows, while what the user sees must not.
        const TableViewCell* first = table->getVisibleCells().front();
        return std::pair(first->getIdx(), table->getContainer()->convertToWorldSpace(first->getPosition()).y);
    };
    const struct {
        const char* what;
        TableView::FillOrder order;
        bool atTop;
        std::ptrdiff_t count;
    } cases[] = {
        {"top down, at the top, rows added", TableView::FillOrder::topDown, true, 1010},
        {"top down, at the top, rows taken away", TableView::FillOrder::topDown, true, 990},
        {"top down, down the list, rows added", TableView::FillOrder::topDown, false, 1200},
        {"top down, down the list, rows taken away", TableView::FillOrder::topDown, false, 900},
        {"bottom up, down the list, rows added", TableView::FillOrder::bottomUp, false, 1200},
        {"bottom up, down the list, rows taken away", TableView::FillOrder::bottomUp, false, 900},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        rows.count = 1000;
        table->setVerticalFillOrder(each.order);
        table->reloadData();
        // Down the list: some way in, ten points into a row.
        if (!each.atTop) {
            // Going down the list raises the offset when filled top down and lowers it when filled
            // bottom up, hence the sign.
            const float inwards = each.order == TableView::FillOrder::topDown ? 1.f : -1.f;
            // 600 rows with height are 24000 points and end just before index 700, so row 700 is
            // the first one shown, ten points in. It exists with 900 rows as well as with 1200.
            table->setContentOffset(table->firstCellOffset() + Vec2(0, inwards * (600 * kRow + 10)));
        }
        const auto before = startRow();
        rows.count = each.count;
        table->reloadData(TableView::Reload::keepOffset);
        EXPECT_EQ(startRow(), before);
    }
    // A row that is gone leaves the list at its start.
    table->setVerticalFillOrder(TableView::FillOrder::topDown);
    rows.count = 1000;
    table->reloadData();
    table->setContentOffset({0, -2000});
    // At offset -2000 the first row shown was 930, which a list of 20 no longer has.
    rows.count = 20;
    table->reloadData(TableView::Reload::keepOffset);
    EXPECT_EQ(table->getContentOffset(), table->firstCellOffset());
}

TEST_F(Tables, ACellWidgetScrolledOutOfTheViewTakesNoTouch) {
    std::vector<std::string> journal;
    rows.journal = &journal;
    table->reloadData();
    // The first row half out over the view's top edge, where something else of the screen stands.
    table->setContentOffset(table->firstCellOffset() + Vec2(0, kRow / 2));
    // The first row now spans 380 to 420 on the screen. The touch at 410 hits the part above the
    // view, the one at 390 the part inside it.
    touches().touchBegan(1, {150, kView.height + kRow / 4});
    touches().touchCancelled(1);
    EXPECT_TRUE(journal.empty());
    touches().touchBegan(1, {150, kView.height - kRow / 4});
    touches().touchCancelled(1);
    EXPECT_THAT(journal, ElementsAre("widget began", "table began"));
}

TEST_F(Tables, InsertAndRemoveMoveTheLaterCells) {
    rows.count = 5;
    table->reloadData();
    TableViewCell* third = table->cellAtIndex(2);
    // The new count is in place before the table hears of the insertion, and likewise before the
    // removal below.
    rows.count = 6;
    table->insertCellAtIndex(1);
    // The very same cell object moves from index 2 to 3, without being filled again. Row 3 has no
    // height, yet its cell stays among the visible ones.
    EXPECT_EQ(table->cellAtIndex(3), third);
    EXPECT_EQ(table->cellAtIndex(1)->getChildren().front()->getTag(), 1);
    EXPECT_THAT(shownIndices(), ElementsAre(0, 1, 2, 3, 4, 5));

    rows.count = 5;
    table->removeCellAtIndex(0);
    EXPECT_EQ(table->cellAtIndex(2), third);
    EXPECT_THAT(shownIndices(), ElementsAre(0, 1, 2, 3, 4));
}

TEST_F(Tables, PullEventsComeWhenADragEndsAtAnEnd) {
    table->reloadData();
    // Pulled down at the top: its first row.
    drag({150, 200}, {0, -100});
    // Two seconds at 60 frames a second, for the content to spring back.
    frames(120);
    EXPECT_EQ(rows.tops, 1);
    EXPECT_EQ(rows.bottoms, 0);
    EXPECT_EQ(table->getContentOffset(), table->firstCellOffset()) << "it settles back";

    table->setContentOffset(table->lastCellOffset());
    drag({150, 200}, {0, 100});
    frames(120);
    EXPECT_EQ(rows.bottoms, 1);
    EXPECT_EQ(rows.tops, 1);

    // In the middle nothing; and a tap at an end is no drag.
    table->setContentOffset({0, -2000});
    drag({150, 200}, {0, 30});
    frames(120);
    touches().touchBegan(1, {150, 200});
    touches().touchEnded(1, {150, 200});
    // Still the two events from before: neither the drag in the middle nor the tap added one.
    EXPECT_EQ(rows.tops + rows.bottoms, 2);

    // A list shorter than the view has no bottom to reach.
    rows.count = 3;
    table->reloadData();
    drag({150, 350}, {0, -50});
    frames(120);
    EXPECT_EQ(rows.tops, 2);
    drag({150, 350}, {0, 50});
    frames(120);
    EXPECT_EQ(rows.tops, 2);
    EXPECT_EQ(rows.bottoms, 1);
}

TEST_F(Tables, ATouchReachesTheCellWidgetTheTableAndTheLayerInThatOrder) {
    std::vector<std::string> journal;
    rows.journal = &journal;
    table->reloadData();
    auto layer = TouchListener::create();
    layer->onBegan = [&journal](const Touch&) {
        journal.push_back("layer began");
        return true;
    };
    touches().addListener(scene, layer);

    // 390 lies in row 0, which spans 360 to 400 at the top of the view. Since all three record the
    // touch, none of them may swallow it before the next.
    touches().touchBegan(1, {150, 390});
    touches().touchEnded(1, {150, 390});
    EXPECT_THAT(journal, ElementsAre("widget began", "table began", "layer began"));
    EXPECT_EQ(rows.touched, 0);
}

TEST_F(Tables, ACellClickArrivesAfterASmallMoveAndAfterADragReadsAsDragged) {
    table->reloadData();
    // Row 1 spans 320 to 360, so both 330 and 334 are in it, and the click and the touched cell
    // belong to that row.
    touches().touchBegan(1, {150, 330});
    touches().touchMoved(1, {150, 334});
    touches().touchEnded(1, {150, 334});
    EXPECT_EQ(rows.clicks, 1);
    EXPECT_FALSE(rows.clickDragged);
    EXPECT_EQ(rows.touched, 1);
    EXPECT_EQ(table->getContentOffset(), table->firstCellOffset()) << "a small move scrolls nothing";

    rows.touched = -1;
    // Released where it began, after the content went up and back.
    touches().touchBegan(1, {150, 330});
    touches().touchMoved(1, {150, 360});
    touches().touchMoved(1, {150, 345});
    touches().touchEnded(1, {150, 335});
    // The click still arrives after a drag, so it is up to the handler to ask
    // isScrollingParentDragged and ignore it.
    EXPECT_EQ(rows.clicks, 2);
    EXPECT_TRUE(rows.clickDragged);
    EXPECT_EQ(rows.touched, -1) << "a drag touches no cell";

    // The next touch begins undragged.
    touches().touchBegan(1, {150, 330});
    EXPECT_FALSE(table->isTouchDragged());
    touches().touchEnded(1, {150, 330});
}

}  // namespace
