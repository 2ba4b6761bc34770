// The storage screens' expanding rows: which row carries the open detail, how tall each row is, how far the list
// moves to keep the touched row in view, and the grid's row counts.
#include <gtest/gtest.h>

#include "guild/screens/ExpandingRows.h"

namespace {

using GuildBagRows::ExpandingRows;

constexpr float kRow = 115;
constexpr float kDetail = 170;

TEST(GuildBagRows, TouchesOpenMoveAndCloseTheDetail) {
    struct Step {
        int entry;
        int row;
        int selected;
        int expanded;
        float grown;
    };
    // Open under row 2, move to row 0 (the content keeps its length), close by touching the same entry again,
    // then open again.
    const Step steps[] = {
        {13, 2, 13, 3, kDetail}, {2, 0, 2, 1, 0}, {2, 0, -1, -1, -kDetail},
        {4, 0, 4, 1, kDetail},   {3, 0, 3, 1, 0},  // another entry of the same row moves only the arrow
    };
    ExpandingRows rows;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.entry);
        EXPECT_EQ(rows.toggle(step.entry, step.row, kDetail), step.grown);
        EXPECT_EQ(rows.selected, step.selected);
        EXPECT_EQ(rows.expanded, step.expanded);
    }
}

TEST(GuildBagRows, RowHeightsWithTheSpacerAndTheTrim) {
    struct Case {
        int expanded;
        int row;
        float trim;
        float height;
    };
    // Six rows, the last the spacer.
    const Case cases[] = {
        {-1, 0, 0, kRow},                 // a plain row
        {-1, 5, 0, 0},                    // the spacer, closed
        {3, 3, 0, kRow + kDetail},        // carries the detail
        {3, 2, 0, kRow},                  // the touched row itself stays
        {5, 5, 0, kDetail},               // the spacer carries the last row's detail
        {5, 5, 20, kDetail - 20},         // the log's trim
        {2, 2, 20, kRow + kDetail - 20},  //
        {2, 5, 20, 0},                    // a closed spacer is not trimmed below 0
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(testing::Message() << one.expanded << " " << one.row << " " << one.trim);
        ExpandingRows rows;
        rows.expanded = one.expanded;
        EXPECT_EQ(rows.rowHeight(one.row, 6, kRow, kDetail, one.trim), one.height);
    }
}

TEST(GuildBagRows, TheListLiftsAnOpeningDetailAboveTheTablesEdgeAndStopsAtTheTop) {
    // Row bottom, growth, table bottom -> lift.
    EXPECT_EQ(GuildBagRows::lift(400, kDetail, 120), 0);   // room enough
    EXPECT_EQ(GuildBagRows::lift(200, kDetail, 120), 90);  // 30 above the edge, 170 to open
    EXPECT_EQ(GuildBagRows::lift(200, 0, 120), 0);         // moving within a grown list
    EXPECT_EQ(GuildBagRows::lift(100, -kDetail, 120), 0);  // closing never lifts
    // Offset, growth, lift -> new offset, never above 0.
    EXPECT_EQ(GuildBagRows::containerY(-500, kDetail, 0), -670);
    EXPECT_EQ(GuildBagRows::containerY(-500, kDetail, 90), -580);
    EXPECT_EQ(GuildBagRows::containerY(-100, -kDetail, 0), 0);
    EXPECT_EQ(GuildBagRows::containerY(0, 0, 40), 0);
}

TEST(GuildBagRows, GridRowCounts) {
    // A table 500 high: 5 rows fill it, and the spacer.
    EXPECT_EQ(GuildBagRows::initialRows(500, 115), 6);
    EXPECT_EQ(GuildBagRows::initialRows(460, 115), 5);     // exactly four rows high
    EXPECT_EQ(GuildBagRows::initialRows(460.7f, 115), 5);  // the fraction does not count
    EXPECT_EQ(GuildBagRows::raisedRows(6, 11, 5), 6);      // three filled rows and the spacer are fewer
    EXPECT_EQ(GuildBagRows::raisedRows(6, 40, 5), 9);      // eight and the spacer
    EXPECT_EQ(GuildBagRows::raisedRows(9, 3, 5), 9);       // never lowered
    EXPECT_EQ(GuildBagRows::gridRows(7, 3), 3);
    EXPECT_EQ(GuildBagRows::gridRows(6, 3), 2);
    EXPECT_EQ(GuildBagRows::gridRows(0, 3), 0);
    EXPECT_EQ(GuildBagRows::gridRows(5, 2), 3);  // five helpers: three name lines
    EXPECT_EQ(GuildBagRows::arrowX(13, 5), 449);
    EXPECT_EQ(GuildBagRows::arrowX(-1, 5), 68);
}

}  // namespace
