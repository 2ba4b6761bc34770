/*
 * Finds a goods slot by its place in the bag's shown list, then names its row's cell and returns a
 * path to the panel in it.
 */
#include "support/BagSlots.h"

#include <algorithm>

#include "engine/ui/TableView.h"
#include "player/screens/BagLayer.h"

namespace {

constexpr const char* kRowUnderTest = "row_under_test";

}  // namespace

std::string bagSlotOf(BagLayer& bag, int goodsId) {
    const auto& shown = bag.getShownGoods();
    const auto found =
        std::find_if(shown.begin(), shown.end(), [goodsId](const auto& entry) { return entry.m_first == goodsId; });
    if (found == shown.end()) return "no slot";
    const int index = static_cast<int>(found - shown.begin());
    // With two rows of that name, the path could lead to the wrong one.
    for (engine::TableViewCell* cell : bag.getTableView()->getVisibleCells()) {
        if (cell->getName() == kRowUnderTest) cell->setName("");
    }
    engine::TableViewCell* cell = bag.getTableView()->cellAtIndex(index / BagLayer::kSlotsPerRow);
    if (!cell) return "no cell";
    cell->setName(kRowUnderTest);
    // Panels count from 1: at four slots a row, index 5 is row 1, panel_item2.
    return std::string(kRowUnderTest) + ">panel_item" + std::to_string(index % BagLayer::kSlotsPerRow + 1);
}
