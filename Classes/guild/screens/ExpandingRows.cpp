/*
 * Works out which entry is open, how tall each row is and where the container must stand. The
 * growth returned by toggle is the `shift` that lift and containerY expect, and lift's result goes
 * into containerY.
 */
#include "guild/screens/ExpandingRows.h"

#include <algorithm>
#include <cmath>

namespace GuildBagRows {

namespace {

// The arrow's step from item to item, and where it stands under the first.
constexpr float kArrowStep = 127;
constexpr float kArrowStart = 68;

}  // namespace

float ExpandingRows::toggle(int entry, int row, float detailHeight) {
    if (entry == selected) {
        close();
        return -detailHeight;
    }
    // Moving an open detail leaves the total height unchanged; only opening from nothing adds to
    // it.
    const float shift = expanded < 0 ? detailHeight : 0;
    expanded = row + 1;
    selected = entry;
    return shift;
}

float ExpandingRows::rowHeight(int row, int rowCount, float height, float detailHeight, float trim) const {
    const bool spacer = row == rowCount - 1;
    if (row != expanded) return spacer ? 0 : height;
    return (spacer ? detailHeight : height + detailHeight) - trim;
}

float lift(float rowBottom, float shift, float tableBottom) {
    return std::max(0.0f, tableBottom - (rowBottom - shift));
}

float containerY(float offset, float shift, float lift) {
    return std::min(0.0f, offset - shift + lift);
}

int gridRows(int items, int perRow) {
    if (items <= 0 || perRow <= 0) return 0;
    return (items + perRow - 1) / perRow;
}

int initialRows(float tableHeight, float rowHeight) {
    if (tableHeight <= 0 || rowHeight <= 0) return 1;
    // Fractions are dropped first: a table of 500 with rows of 120 gives 4, plus 1 for the rest,
    // plus the spacer, so 6.
    const auto whole = static_cast<long>(tableHeight);
    const auto step = static_cast<long>(rowHeight);
    return static_cast<int>(whole / step + (whole % step != 0 ? 1 : 0) + 1);
}

int raisedRows(int rows, int goods, int perRow) {
    return std::max(rows, gridRows(goods, perRow) + 1);
}

float arrowX(int index, int perRow) {
    // Index 5 with 4 per row is column 1, so 127 + 68 = 195.
    return static_cast<float>(std::max(0, index) % std::max(1, perRow)) * kArrowStep + kArrowStart;
}

}  // namespace GuildBagRows
