/*
 * Folds and unfolds an army row and tells taps from drags. Tap::follow() turns touch events into a
 * result, and the caller then uses isFolded() to choose between unfold() and fold(). unfold()
 * derives columns, lines and extra height from the panel, the cell template and the soldier list,
 * then resizes the row's parts and fills the grid. No open flag is stored: the row's height is the
 * state, so the same base height must be passed to all three functions.
 */
#include "guild/screens/TroopGrid.h"

#include <cmath>
#include <string>

#include "config/ItemManager.h"
#include "config/rows/SoldierItem.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "guild/screens/AvatarIcon.h"
#include "player/state/PlayerRecords.h"

namespace TroopGrid {

namespace {

// A soldier's head fills a cell's 43-point holder from a 60-point picture.
constexpr float kHeadScale = 43.0f / 60.0f;
constexpr const char* kLevelBadge = "img_levels_";

// Gives null when the name is missing or belongs to another widget type. Callers check for this or
// pass the result to setHeight() and moveTo(), which ignore null, so rows may lack some parts.
template <typename T = engine::Widget>
T* part(engine::Node& parent, std::string_view name) {
    return dynamic_cast<T*>(parent.findDescendant(name));
}

void setHeight(engine::Widget* widget, float height) {
    if (!widget) return;
    widget->setContentSize({widget->getContentSize().width, height});
}

void moveTo(engine::Widget* widget, float y) {
    if (widget) widget->setPosition({widget->getPosition().x, y});
}

void fillCell(engine::Widget& cell, const DataStruct::SoldierInfo& entry, bool levelBadge) {
    if (auto* amount = part<engine::Text>(cell, "word_amount")) amount->setString(std::to_string(entry.m_count));
    const auto* row =
        ItemManager::getInstance()->getItem<SoldierItem>(Item::IT_soldier, static_cast<int>(entry.m_soldierId));
    // Stays null when the style has no badges, which leaves a badge in the template untouched.
    auto* level = levelBadge ? part<engine::ImageView>(cell, "img_level") : nullptr;
    if (auto* icon = part(cell, "panel_icon")) {
        icon->removeAllChildren();
        // A soldier id without a config row still shows its amount, but its icon stays empty and
        // its badge is hidden.
        if (row) AvatarIcon::putMasked(*icon, AvatarIcon::imagePath(row->getHeadIcon()), kHeadScale);
    }
    if (level) {
        level->setVisible(row != nullptr);
        if (row)
            level->loadTexture(AvatarIcon::imagePath(kLevelBadge + std::to_string(row->m_Level)),
                               engine::ImageSource::frame);
    }
}

}  // namespace

int columns(float panelWidth, float cellWidth) {
    // Written as negated comparisons so that NaN is caught along with zero and negative widths,
    // before the division.
    if (!(cellWidth > 0) || !(panelWidth > 0)) return 1;
    return std::max(1, static_cast<int>(std::floor(panelWidth / cellWidth)));
}

int rows(int entries, int columns) {
    if (entries <= 0) return 0;
    const int perRow = std::max(1, columns);
    // Adding perRow - 1 rounds up: 7 entries in 3 columns give (7 + 2) / 3 = 3 rows.
    return (entries + perRow - 1) / perRow;
}

engine::Vec2 cellPosition(int index, int columns, int rows, engine::Size cell) {
    const int perRow = std::max(1, columns);
    const int column = index % perRow;
    const int row = index / perRow;
    // The y axis points up, so the first row has the greatest y. With 3 columns, 2 rows and cells
    // of 100 by 80, index 0 stands at (0, 160) and index 4 at (100, 80).
    return {static_cast<float>(column) * cell.width, static_cast<float>(rows - row) * cell.height};
}

void Tap::moved(engine::Vec2 start, engine::Vec2 now) {
    // Once disarmed, the touch stays disarmed even if the finger returns to its start; a new touch
    // has to arm it.
    if (m_armed && std::hypot(now.x - start.x, now.y - start.y) >= kTapSlop) m_armed = false;
}

bool Tap::ended() {
    const bool tap = m_armed;
    m_armed = false;
    return tap;
}

Tap::Touch Tap::follow(const engine::Widget& row, engine::TouchEventType type) {
    switch (type) {
        case engine::TouchEventType::began: began(); break;
        case engine::TouchEventType::moved: moved(row.getTouchBeganPosition(), row.getTouchMovePosition()); break;
        case engine::TouchEventType::ended: return ended() ? Touch::tapped : Touch::ended;
        case engine::TouchEventType::cancelled: cancelled(); break;
    }
    return Touch::none;
}

bool isFolded(float height, float base, const Style& style) {
    // An army without soldiers grows by 0 when unfolded and so goes on counting as folded.
    return std::fabs(height - base) <= style.foldedTolerance;
}

float unfold(engine::Widget& row, const engine::Widget& cellTemplate,
             const std::vector<DataStruct::SoldierInfo>& soldiers, float base, const Style& style) {
    auto* troops = part(row, "panel_troops");
    auto* back = part(row, "img_back");
    const engine::Size cell = cellTemplate.getContentSize();
    // Without a troop panel the width is 0 and the grid is reckoned with one column; the row still
    // grows, but no cells are made.
    const int perRow = columns(troops ? troops->getContentSize().width : 0, cell.width);
    const int lines = rows(static_cast<int>(soldiers.size()), perRow);
    const float extra = static_cast<float>(lines) * cell.height;
    // With a base of 100, 5 soldiers in 4 columns and cells 60 high, there are 2 lines, 120 extra
    // points and a height of 220. The grid takes the lower 120, leaving the upper 100 for the
    // row's usual content.
    const float height = base + extra;
    if (style.arrow) {
        if (auto* arrow = part(row, "image_arrow_down")) arrow->setVisible(true);
    }
    setHeight(troops, height);
    setHeight(&row, height);
    setHeight(back, height);
    if (style.backFrame) setHeight(part(row, "image_back_frame"), height - kBackFrameInset);
    if (style.backFrame && back) back->setVisible(true);
    // These panels are placed by the row's height, so they must move up with its new top edge.
    moveTo(troops, height);
    moveTo(part(row, "panel_items"), height);
    if (troops) {
        // Clears cells of an earlier unfolding, which would otherwise lie under the new ones.
        troops->removeAllChildren();
        for (std::size_t i = 0; i < soldiers.size(); ++i) {
            engine::Ref<engine::Widget> clone = cellTemplate.clone();
            clone->setVisible(true);
            clone->setPosition(cellPosition(static_cast<int>(i), perRow, lines, cell));
            fillCell(*clone, soldiers[i], style.levelBadge);
            troops->addChild(clone);
        }
    }
    auto margin = row.getLayoutMargin();
    // fold() sets this margin back to 0; a change to one function needs its counterpart in the
    // other.
    margin.bottom = extra;
    row.setLayoutMargin(margin);
    return extra;
}

void fold(engine::Widget& row, float base, const Style& style) {
    auto* troops = part(row, "panel_troops");
    auto* back = part(row, "img_back");
    if (style.arrow) {
        if (auto* arrow = part(row, "image_arrow_down")) arrow->setVisible(false);
    }
    if (style.backFrame && back) back->setVisible(false);
    // Undoes each size and position that unfold() sets. Since the values come from the base and
    // not from the current height, folding a row that is already folded, or a newly made one,
    // gives the same result.
    setHeight(&row, base);
    setHeight(back, base);
    if (style.backFrame) setHeight(part(row, "image_back_frame"), base - kBackFrameInset);
    if (troops) troops->removeAllChildren();
    setHeight(troops, base);
    moveTo(troops, base);
    moveTo(part(row, "panel_items"), base);
    auto margin = row.getLayoutMargin();
    margin.bottom = 0;
    row.setLayoutMargin(margin);
}

}  // namespace TroopGrid
