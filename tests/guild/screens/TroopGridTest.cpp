// The troop grid of the reinforcement and team-fight rows: its columns (never fewer than one), rows and cell
// places, the 8-point tap, a row unfolded and folded again, and an army's power rounded per soldier entry.
#include <gtest/gtest.h>

#include "config/ItemManager.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "guild/screens/ArmyPower.h"
#include "guild/screens/TroopGrid.h"
#include "player/state/PlayerRecords.h"

namespace {

// Checks the grid's geometry, its tap and its folding, then the army power shown for the same
// soldier lists. The geometry functions are static and take plain sizes; unfolding combines them,
// turning a soldier list and a cell template into columns, rows, placed children and a taller row,
// which folding undoes. The power tests need attack values from the soldier table, so only the
// last fixture loads it, and the others use ids without a row.
TEST(TroopGrid, ColumnsRowsAndCellPlaces) {
    struct Case {
        float panel;
        float cell;
        int columns;
    };
    // A template wider than the panel, or one without a width, still gives one column.
    const Case cases[] = {{600, 200, 3}, {599, 200, 2}, {600, 700, 1}, {600, 0, 1}, {0, 200, 1}, {-5, 200, 1}};
    for (const Case& one : cases) {
        SCOPED_TRACE(one.panel);
        SCOPED_TRACE(one.cell);
        EXPECT_EQ(TroopGrid::columns(one.panel, one.cell), one.columns);
    }
    // Rows are rounded up: 7 cells in 3 columns need 3. A column count of 0 is treated as one,
    // which avoids dividing by zero.
    EXPECT_EQ(TroopGrid::rows(7, 3), 3);
    EXPECT_EQ(TroopGrid::rows(5, 4), 2);
    EXPECT_EQ(TroopGrid::rows(6, 3), 2);
    EXPECT_EQ(TroopGrid::rows(0, 3), 0);
    EXPECT_EQ(TroopGrid::rows(3, 0), 3);
    // Left to right, the first row at the top of a grid of 3 rows.
    const engine::Size cell{200, 70};
    // The y axis points up, so y is the rows left, counting this one, times the cell height: 3 *
    // 70 = 210 for the first row and 70 for the last. Index 6 in 3 columns is row 2, column 0.
    EXPECT_EQ(TroopGrid::cellPosition(0, 3, 3, cell), (engine::Vec2{0, 210}));
    EXPECT_EQ(TroopGrid::cellPosition(2, 3, 3, cell), (engine::Vec2{400, 210}));
    EXPECT_EQ(TroopGrid::cellPosition(3, 3, 3, cell), (engine::Vec2{0, 140}));
    EXPECT_EQ(TroopGrid::cellPosition(6, 3, 3, cell), (engine::Vec2{0, 70}));
}

// The straight distance counts, not each axis: (6, 6) is about 8.5 points away and fails though
// both parts are below 8. Exactly 8 already fails.
TEST(TroopGrid, OnlyATouchThatStaysWithinEightPointsIsATap) {
    struct Case {
        engine::Vec2 to;
        bool tap;
    };
    const Case cases[] = {{{7, 0}, true}, {{0, -7.9f}, true}, {{8, 0}, false}, {{6, 6}, false}, {{0, 20}, false}};
    for (const Case& one : cases) {
        SCOPED_TRACE(one.to.x);
        TroopGrid::Tap tap;
        tap.began();
        tap.moved({100, 100}, {100 + one.to.x, 100 + one.to.y});
        // Coming back does not arm it again.
        tap.moved({100, 100}, {100, 100});
        // Ending reports the tap and disarms it in the same call, so one touch cannot count twice.
        EXPECT_EQ(tap.ended(), one.tap);
        EXPECT_FALSE(tap.armed());
    }
    TroopGrid::Tap cancelled;
    cancelled.began();
    cancelled.cancelled();
    EXPECT_FALSE(cancelled.ended());
}

// The tolerance works both ways and includes its end: around 120, a tolerance of 5 accepts 115 to
// 125. The default style accepts only the exact height.
TEST(TroopGrid, FoldedWithinTheStylesTolerance) {
    const TroopGrid::Style exact{};
    const TroopGrid::Style room{5, true, true, true};
    EXPECT_TRUE(TroopGrid::isFolded(120, 120, exact));
    EXPECT_FALSE(TroopGrid::isFolded(121, 120, exact));
    EXPECT_TRUE(TroopGrid::isFolded(125, 120, room));
    EXPECT_TRUE(TroopGrid::isFolded(115, 120, room));
    EXPECT_FALSE(TroopGrid::isFolded(126, 120, room));
}

// A small row with the named parts that unfolding and folding resize. The names and the parent
// link matter, since the grid receives only the row and has to find the parts in it. The cell
// stays outside the row: it is the template for the soldier cells, and its text carries the name
// under which the amount is looked up.
struct GridRow {
    static constexpr float kBase = 120;
    engine::Ref<engine::Panel> row = engine::Panel::create();
    engine::Ref<engine::Panel> troops = engine::Panel::create();
    engine::Ref<engine::Panel> items = engine::Panel::create();
    engine::Ref<engine::Panel> back = engine::Panel::create();
    engine::Ref<engine::Panel> frame = engine::Panel::create();
    engine::Ref<engine::Panel> cell = engine::Panel::create();

    explicit GridRow(float cellWidth) {
        row->setContentSize({640, kBase});
        troops->setName("panel_troops");
        troops->setContentSize({600, kBase});
        items->setName("panel_items");
        items->setContentSize({640, kBase});
        back->setName("img_back");
        back->setContentSize({600, kBase});
        frame->setName("image_back_frame");
        // The frame starts out shorter than the back by the inset, the same relation that
        // unfolding and folding must keep.
        frame->setContentSize({600, kBase - TroopGrid::kBackFrameInset});
        for (engine::Panel* part : {troops.get(), items.get(), back.get(), frame.get()}) row->addChild(part);
        cell->setContentSize({cellWidth, 70});
        engine::Ref<engine::Text> amount = engine::Text::create();
        amount->setName("word_amount");
        cell->addChild(amount);
    }
};

// Counts rise in tens, so each cell can be recognised by its amount: the seventh holds 70, and
// four kinds add up to 10 + 20 + 30 + 40 = 100.
std::vector<DataStruct::SoldierInfo> soldiers(int kinds) {
    std::vector<DataStruct::SoldierInfo> list;
    for (int i = 0; i < kinds; ++i) {
        auto& entry = list.emplace_back();
        entry.m_soldierId = 900000 + static_cast<std::uint32_t>(i);  // no soldier row: cells without icons
        entry.m_count = 10 * static_cast<std::uint32_t>(i + 1);
    }
    return list;
}

// Cells 200 wide in a panel of 600 make 3 columns, so 7 kinds take 3 rows of 70. The extra 210 on
// the base of 120 gives 330 for the row, the troops and the back, and 324 for the frame. The
// returned extra is also the row's bottom margin. Folding has to undo all of this and remove the
// cells, or the next unfolding would add to them.
TEST(TroopGrid, SevenKindsInThreeColumnsUnfoldByThreeRowsAndFoldBack) {
    GridRow grid(200);
    const TroopGrid::Style room{5, true, true, true};
    const float extra = TroopGrid::unfold(*grid.row, *grid.cell, soldiers(7), GridRow::kBase, room);
    EXPECT_EQ(extra, 210);
    EXPECT_EQ(grid.row->getContentSize().height, 330);
    EXPECT_EQ(grid.troops->getContentSize().height, 330);
    EXPECT_EQ(grid.back->getContentSize().height, 330);
    EXPECT_EQ(grid.frame->getContentSize().height, 324);
    EXPECT_TRUE(grid.back->isVisible());
    EXPECT_EQ(grid.troops->getPosition().y, 330);
    EXPECT_EQ(grid.items->getPosition().y, 330);
    EXPECT_EQ(grid.row->getLayoutMargin().bottom, 210);
    ASSERT_EQ(grid.troops->getChildren().size(), 7u);
    // Index 4 is the middle cell of the middle row: one cell width to the right and two cell
    // heights up.
    EXPECT_EQ(grid.troops->getChildren()[4]->getPosition(), (engine::Vec2{200, 140}));
    auto* amount = dynamic_cast<engine::Text*>(grid.troops->getChildren()[6]->findDescendant("word_amount"));
    ASSERT_NE(amount, nullptr);
    EXPECT_EQ(amount->getString(), "70");

    TroopGrid::fold(*grid.row, GridRow::kBase, room);
    EXPECT_EQ(grid.row->getContentSize().height, GridRow::kBase);
    EXPECT_EQ(grid.frame->getContentSize().height, GridRow::kBase - TroopGrid::kBackFrameInset);
    EXPECT_FALSE(grid.back->isVisible());
    EXPECT_TRUE(grid.troops->getChildren().empty());
    EXPECT_EQ(grid.troops->getPosition().y, GridRow::kBase);
    EXPECT_EQ(grid.row->getLayoutMargin().bottom, 0);
}

// With a single column the three kinds stack: 3 * 70 = 210, and the last cell sits at y 70. A
// width of 0 must not reach the division that finds the columns.
TEST(TroopGrid, ATemplateWiderThanThePanelStillGivesOneColumn) {
    for (const float width : {700.0f, 0.0f}) {
        SCOPED_TRACE(width);
        GridRow grid(width);
        const float extra = TroopGrid::unfold(*grid.row, *grid.cell, soldiers(3), GridRow::kBase, {});
        EXPECT_EQ(extra, 210);
        ASSERT_EQ(grid.troops->getChildren().size(), 3u);
        EXPECT_EQ(grid.troops->getChildren()[2]->getPosition(), (engine::Vec2{0, 70}));
    }
}

// An entry's power is attack times count over 1000, cut down: 1500 * 3 = 4500 gives 4. A negative
// attack gives 0, which matters because the result is unsigned. The last case multiplies to 8 *
// 10^12 and gives a power that itself needs more than 32 bits.
TEST(ArmyPower, EachEntryIsRoundedDownOnItsOwn) {
    struct Case {
        std::int64_t attack;
        std::uint32_t count;
        std::uint64_t power;
    };
    const Case cases[] = {{1500, 1, 1}, {1500, 3, 4},  {999, 1, 0},
                          {0, 500, 0},  {-20, 500, 0}, {2000, 4000000000u, 8000000000u}};
    for (const Case& one : cases) {
        SCOPED_TRACE(one.count);
        EXPECT_EQ(ArmyPower::entryPower(one.attack, one.count), one.power);
    }
    // Two entries of 999 x 1 give 0, not the 1 of their sum.
    EXPECT_EQ(ArmyPower::entryPower(999, 1) + ArmyPower::entryPower(999, 1), 0u);
    EXPECT_EQ(ArmyPower::troops(soldiers(4)), 100u);
    // Soldiers without their rows add no power.
    EXPECT_EQ(ArmyPower::power(soldiers(4)), 0u);
}

// Over the sample soldier table: 1001 has an attack power of 1500, 1002 of 3000.
class ArmyPowerOverRows : public ::testing::Test {
protected:
    // Loads the table once for the suite. The search path has to be set before loading, since the
    // table is found through it.
    static void SetUpTestSuite() {
        engine::FileUtils::shared().setSearchPaths({"res"});
        ItemManager::getInstance()->loadData();
    }
    // The rows live in a singleton, so they are removed again to keep them from tests that count
    // on missing rows.
    static void TearDownTestSuite() { ItemManager::getInstance()->removeAllItem(); }

    // Builds the list from pairs of id and count. A repeated id stays a separate entry, which the
    // rounding case depends on.
    static std::vector<DataStruct::SoldierInfo> army(
        std::initializer_list<std::pair<std::uint32_t, std::uint32_t>> list) {
        std::vector<DataStruct::SoldierInfo> soldiers;
        for (const auto& [id, count] : list) {
            auto& entry = soldiers.emplace_back();
            entry.m_soldierId = id;
            entry.m_count = count;
        }
        return soldiers;
    }
};

TEST_F(ArmyPowerOverRows, TheRowsAttackPowerPerThousandRoundedPerEntry) {
    // Two entries of 1.5 each give 2, where their sum would give 3.
    EXPECT_EQ(ArmyPower::power(army({{1001, 1}, {1001, 1}})), 2u);
    // Entry by entry: 120 * 1500 / 1000 = 180 and 80 * 3000 / 1000 = 240.
    EXPECT_EQ(ArmyPower::power(army({{1001, 120}, {1002, 80}})), 180u + 240u);
    EXPECT_EQ(ArmyPower::power(army({{1001, 10}, {999999, 500}})), 15u) << "a soldier without its row adds nothing";
    EXPECT_EQ(ArmyPower::power({}), 0u);
}

}  // namespace
