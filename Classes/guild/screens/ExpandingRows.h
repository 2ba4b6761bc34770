// The expanding rows of the storage screens: a list whose entries open a detail in the row below them, and whose
// last row is an empty spacer that carries the detail of the last entry. Plain arithmetic, so that the screens
// only draw.
#pragma once

namespace GuildBagRows {

// Which entry's detail is open, and the row that carries it; -1 for none.
struct ExpandingRows {
    int selected = -1;
    int expanded = -1;

    // The entry `entry`, shown in row `row`, was touched: a second touch closes it, another entry moves the detail
    // under its own row. Gives how much taller the content grew (negative when it shrank).
    float toggle(int entry, int row, float detailHeight);
    void close() { selected = expanded = -1; }
    // The height of row `row` of `rowCount`: the spacer (the last row) is 0 high unless it carries the detail; the
    // row carrying the detail grows by it, and both lose `trim`.
    float rowHeight(int row, int rowCount, float height, float detailHeight, float trim = 0) const;
};

// How far the list must move up so that a detail opening under a row whose lower edge stands at `rowBottom` (in
// world space, before the content grew by `shift`) stays above the table's lower edge `tableBottom`.
float lift(float rowBottom, float shift, float tableBottom);
// The container's new offset after a toggle: it keeps the touched row in place, moved up by `lift`, and never
// goes past the top.
float containerY(float offset, float shift, float lift);

// Rows of a grid of `perRow` items: the item count's rows, rounded up.
int gridRows(int items, int perRow);
// The storage grid's rows at set-up: enough to fill a table `tableHeight` high, and one more for the spacer.
int initialRows(float tableHeight, float rowHeight);
// After an answer: the rows the goods need plus the spacer, but never fewer than now.
int raisedRows(int rows, int goods, int perRow);
// Where the detail's arrow points at the `index`th item of its row.
float arrowX(int index, int perRow);

}  // namespace GuildBagRows
