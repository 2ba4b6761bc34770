// The troop grid of an army row (the stationed armies and the team-fight room): a touch on the row that stays
// within a few points of where it began unfolds the row into a grid of the army's soldier kinds, and a second one
// folds it again. The arithmetic is plain so that it can be tested without a screen.
#pragma once

#include <vector>

#include "engine/base/Geometry.h"
#include "engine/ui/Widget.h"

namespace DataStruct {
struct SoldierInfo;
}

namespace TroopGrid {

// A finger that moves this far from where it began scrolls the list instead of unfolding the row.
constexpr float kTapSlop = 8;

// Columns of cells `cellWidth` wide that fit `panelWidth`; at least one, so that a template wider than the panel
// (or without a width) still gives a grid.
int columns(float panelWidth, float cellWidth);
// Rows of `columns` cells that hold `entries` cells, rounded up; 0 without entries.
int rows(int entries, int columns);
// Where the cell of entry `index` stands (its anchor, the cell's upper left corner) in a grid of `rows` rows of
// `columns` cells: rows fill from the left, the first row at the top.
engine::Vec2 cellPosition(int index, int columns, int rows, engine::Size cell);

// The arming of a tap on a row: armed on touch down, disarmed by a move of kTapSlop points or more.
class Tap {
public:
    void began() { m_armed = true; }
    void moved(engine::Vec2 start, engine::Vec2 now);
    // True when the touch counts as a tap; disarms.
    bool ended();
    void cancelled() { m_armed = false; }
    bool armed() const { return m_armed; }

    // Follows one touch of the row: `ended` when it ended (the row's sound plays then), `tapped` when it ended as a
    // tap.
    enum class Touch { none, ended, tapped };
    Touch follow(const engine::Widget& row, engine::TouchEventType type);

private:
    bool m_armed = false;
};

// What the two screens' rows differ in.
struct Style {
    // A row counts as folded while its height is within this of the base height.
    float foldedTolerance = 0;
    // The room's rows also have a frame ("image_back_frame", kept this much lower than the row) and a back
    // ("img_back") shown only while unfolded, an arrow ("image_arrow_down") and a level badge in each cell
    // ("img_level").
    bool backFrame = false;
    bool arrow = false;
    bool levelBadge = false;
};
constexpr float kBackFrameInset = 6;

bool isFolded(float height, float base, const Style& style);
// Unfolds the row: the cells of `cellTemplate` (one per soldier entry) go into its "panel_troops", and the row grows
// by the grid's height, which is given back.
float unfold(engine::Widget& row, const engine::Widget& cellTemplate,
             const std::vector<DataStruct::SoldierInfo>& soldiers, float base, const Style& style);
void fold(engine::Widget& row, float base, const Style& style);

}  // namespace TroopGrid
