/*
 * Shows a table of all levels of one building type under a head with the name, level and
 * description of the player's own building. Opening the screen fills the head and sizes the list;
 * the table itself is built once, on the first frame update. It clones a header and a row template
 * chosen by the number of columns, lets them grow to fit wrapped text, and stacks them from the
 * top of the scroll area once their total height is known.
 */
#include "home/screens/BuildInfoDetailLayer.h"

#include <algorithm>
#include <array>
#include <vector>

#include "config/ItemManager.h"
#include "config/Localization.h"
#include "config/TextFormat.h"
#include "config/rows/BuildItem.h"
#include "config/rows/PropertyItem.h"
#include "config/rows/SoldierItem.h"
#include "core/util/NodeLayout.h"
#include "core/util/NumberFormat.h"
#include "engine/base/Color.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "home/state/BuildInfo.h"
#include "player/state/RoleProxy.h"

namespace {

constexpr int kFunctionSlots = BuildItem::kFunctionSlots;
// Building types from the first to the last, both included, get the table with a soldier name for
// each function slot.
constexpr int kFirstTraining = 102;
constexpr int kLastTraining = 105;
constexpr int kRadar = 107;
// Properties whose names serve as column titles where the title does not come from the slot's own
// function type.
constexpr int kAttrSoldierUnlock = 140;
constexpr int kAttrInvestLevelMax = 113;
// The two margins are added to a wrapped text's height when its header or row has to grow; the
// bottom room is left free below the last row.
constexpr float kHeaderMargin = 14;
constexpr float kRowMargin = 4;
constexpr float kBottomRoom = 30;
constexpr float kListGap = 6;
// The radar's description column takes room from its left neighbour.
constexpr float kRadarShift = 50;

std::string text(std::string_view key) {
    return Localization::getInstance()->getLocalization(key);
}

using Slot = BuildItem::FunctionSlot;

// An unknown property gives an empty title, which still takes its place, so later titles stay
// above their own columns.
std::string propertyName(int id) {
    const auto* property = ItemManager::getInstance()->getItem<PropertyItem>(Item::IT_property, id);
    return property ? text(property->m_Name) : std::string();
}

// The names of one layout's templates and cells, by its number of columns: the level first, the power last.
struct Columns {
    std::string_view header;
    std::string_view row;
    std::string_view background;
    std::vector<std::string_view> headerCells;
    std::vector<std::string_view> rowCells;
};

// The count is held between 2 and 6 and shifted to an index, so 3 columns give entry 1, the
// title_three layout. The table is static, which keeps the returned reference valid. In each
// layout the header and row lists have the same length, and their order is the order in which
// texts are filled in.
const Columns& columnsOf(int count) {
    static const std::array<Columns, 5> kLayouts = {{
        {"title_two",
         "numerical_value_two",
         "anime_base_map_two",
         {"word_title_two_1", "word_title_two_2"},
         {"word_numerical_two_1", "word_numerical_two_2"}},
        // The three-column layout numbers its cells 1, 2 and 4.
        {"title_three",
         "numerical_value_three",
         "anime_base_map_three",
         {"word_title_three_1", "word_title_three_2", "word_title_three_4"},
         {"word_numerical_three_1", "word_numerical_three_2", "word_numerical_three_4"}},
        {"title_four",
         "numerical_value_four",
         "anime_base_map_four",
         {"word_title_four_1", "word_title_four_2", "word_title_four_3", "word_title_four_4"},
         {"word_numerical_four_1", "word_numerical_four_2", "word_numerical_four_3", "word_numerical_four_4"}},
        {"title_five",
         "numerical_value_five",
         "anime_base_map_five",
         {"word_title_five_1", "word_title_five_2", "word_title_five_3", "word_title_five_4", "word_title_five_5"},
         {"word_numerical_five_1", "word_numerical_five_2", "word_numerical_five_3", "word_numerical_five_4",
          "word_numerical_five_5"}},
        {"title_six",
         "numerical_value_six",
         "anime_base_map_six",
         {"word_title_six_1", "word_title_six_2", "word_title_six_3", "word_title_six_4", "word_title_six_5",
          "word_title_six_6"},
         {"word_numerical_six_1", "word_numerical_six_2", "word_numerical_six_3", "word_numerical_six_4",
          "word_numerical_six_5", "word_numerical_six_6"}},
    }};
    return kLayouts[static_cast<std::size_t>(std::clamp(count, 2, 6) - 2)];
}

// Null when the parent is null, the name is unknown or the node is not a text.
engine::Text* textUnder(engine::Node* parent, std::string_view name) {
    return parent ? dynamic_cast<engine::Text*>(parent->findDescendant(name)) : nullptr;
}

}  // namespace

const std::string& BuildInfoDetailLayer::getKey() {
    static const std::string key = "csd/ArchitectureDetailedLayer2.csb";
    return key;
}

BuildInfoDetailLayer::BuildInfoDetailLayer() : BaseLayer(getKey()) {}

namespace {

// Goes from the building type in the parameter to the player's record and from its build id to the
// config row, which describes the building at its present level. It is null when the player lacks
// the building or the row is missing, and both callers allow for that.
const BuildItem* currentRow(const Param* param) {
    int type = 0;
    if (param) param->getParam(type);
    const DataStruct::BuildInfo* info = RoleProxy::getInstance()->getBuildInfo(type);
    if (!info) return nullptr;
    return ItemManager::getInstance()->getItem<BuildItem>(Item::IT_build, static_cast<int>(info->m_buildId));
}

}  // namespace

bool BuildInfoDetailLayer::init() {
    if (!BaseLayer::init()) return false;
    // Without a row the head texts are blanked, so the layout's sample texts do not show.
    const BuildItem* row = currentRow(getParam());
    widget<engine::Text>("word_name").setString(row ? text(row->m_BuildName) : std::string());
    widget<engine::Text>("word_name_2").setString(row ? text(row->m_BuildName) : std::string());
    widget<engine::Text>("word_lv").setString(row ? std::to_string(row->m_BuildLevel) : std::string());
    widget<engine::Text>("word_explain").setString(row ? text(row->m_BuildDes) : std::string());
    auto& list = widget<engine::ScrollView>("panel_list");
    // The list fills the room between the bottom and the head, whatever the frame's height.
    const engine::Widget& head = widget("panel_headbox");
    // The head's height is taken from its y, so its position counts as its upper edge. With the
    // head at 800 and 150 high and the list at 40, the room is 800 - 150 - 40 - 6 = 604.
    const float room = head.getPosition().y - head.getContentSize().height - list.getPosition().y - kListGap;
    list.setContentSize({list.getContentSize().width, room});
    widget("img_list_back").setContentSize({list.getContentSize().width, room});
    list.setBounceEnabled(true);
    list.setClippingEnabled(true);
    list.setScrollBarEnabled(false);
    // Leaves building the table to the first update.
    scheduleUpdate();
    return true;
}

void BuildInfoDetailLayer::update(float /*dt*/) {
    // The flag is set before the work, so the table is tried only once, even if addDetailInfo
    // gives up early; later frames return here.
    if (m_built) return;
    m_built = true;
    addDetailInfo();
}

// Measures the text wrapped at the cell's width and enlarges what is too small; nothing is ever
// shrunk. A row 40 high with a margin of 4 and a text needing 60 grows to 64. Since each cell may
// raise the row further, the tallest text decides its final height.
void BuildInfoDetailLayer::updateWidget(engine::Widget* parent, std::string_view name, const std::string& key,
                                        float margin) {
    engine::Text* cell = textUnder(parent, name);
    if (!cell) return;
    // Titles, names and plain numbers alike pass through the localization here.
    const std::string shown = text(key);
    const engine::Size cellSize = cell->getContentSize();
    const engine::Size needed = Utils::calculateStringLabelSize(cell->getFontSize(), cellSize.width, shown);
    if (needed.height > cellSize.height) {
        const engine::Size room = parent->getContentSize();
        // A text can be too tall for its cell and still fit the row; then only the cell grows.
        if (room.height - margin < needed.height) parent->setContentSize({room.width, margin + needed.height});
        cell->setContentSize(needed);
    }
    cell->setString(shown);
}

// Sets each child's y to half the row's height. It must run after the last updateWidget on that
// row, because a later growth would leave the children off the middle.
void BuildInfoDetailLayer::updateChildPosition(engine::Node* row) {
    if (!row) return;
    const float middle = row->getContentSize().height * 0.5f;
    for (const auto& child : row->getChildren()) child->setPosition({child->getPosition().x, middle});
}

// Builds header and rows completely before placing any of them, because positions count from the
// bottom and so depend on the total height. Without a config row or a template the list stays
// empty.
void BuildInfoDetailLayer::addDetailInfo() {
    const BuildItem* current = currentRow(getParam());
    if (!current) return;
    const int buildType = current->m_BuildType;
    const bool training = buildType >= kFirstTraining && buildType <= kLastTraining;
    const bool radar = buildType == kRadar;
    int used = 0;
    // Counted on the row of the player's present level, and this count then holds for the rows of
    // all levels.
    for (int k = 1; k <= kFunctionSlots; ++k) used += current->functionSlot(k).m_FunctionType != 0 ? 1 : 0;
    // Level and power always take two columns; a building with two used slots therefore gets 2 + 2
    // = 4.
    const int count = training ? 6 : radar ? 3 : 2 + used;
    const Columns& columns = columnsOf(count);

    // The header: level, the function columns, power.
    std::vector<std::string> titles;
    titles.push_back("level.BuildDetail");
    if (training) {
        // Every soldier column carries the same title, and unused slots keep theirs.
        for (int k = 1; k <= kFunctionSlots; ++k) titles.push_back(propertyName(kAttrSoldierUnlock));
    } else if (radar) {
        titles.push_back(propertyName(kAttrInvestLevelMax));
    } else {
        for (int k = 1; k <= kFunctionSlots; ++k) {
            const Slot slot = current->functionSlot(k);
            if (slot.m_FunctionType != 0) titles.push_back(propertyName(slot.m_FunctionType));
        }
    }
    titles.push_back("power.BuildDetail");
    // The radar's description takes the cell numbered 4 and its power the one numbered 2.
    if (radar) std::swap(titles[1], titles[2]);

    // For the radar only, shifts a cell to the left and widens it by the same amount. It is
    // applied to the last cell, which holds the description after the swap, and has to come before
    // updateWidget, which wraps the text at the cell's width.
    auto widen = [radar](engine::Node* parent, std::string_view name) {
        if (!radar) return;
        if (engine::Text* cell = textUnder(parent, name)) {
            cell->setPosition({cell->getPosition().x - kRadarShift, cell->getPosition().y});
            const engine::Size size = cell->getContentSize();
            cell->setContentSize({size.width + kRadarShift, size.height});
        }
    };

    // The templates are cloned and never filled themselves.
    engine::Widget* headerModel = findWidget<engine::Widget>(columns.header);
    engine::Widget* rowModel = findWidget<engine::Widget>(columns.row);
    if (!headerModel || !rowModel) return;
    engine::Ref<engine::Widget> header = headerModel->clone();
    widen(header.get(), columns.headerCells.back());
    // Stops at the shorter of the two lists, so a surplus text or cell is passed over.
    for (std::size_t i = 0; i < titles.size() && i < columns.headerCells.size(); ++i)
        updateWidget(header.get(), columns.headerCells[i], titles[i], kHeaderMargin);
    updateChildPosition(header.get());

    // For a locked building no row is marked as the present level.
    const bool locked = RoleProxy::getInstance()->isBuildLock(buildType);
    std::vector<engine::Ref<engine::Widget>> rows;
    float total = 0;
    int index = 0;
    for (const BuildItem* level : ItemManager::getInstance()->getBuildItems(buildType)) {
        engine::Ref<engine::Widget> line = rowModel->clone();
        line->setVisible(true);
        std::vector<std::string> cells;
        cells.push_back(std::to_string(level->m_BuildLevel));
        if (training) {
            // An unused slot gives a blank and an unknown soldier an empty text. Either way an
            // entry is added, so the power stays in the last column.
            for (int k = 1; k <= kFunctionSlots; ++k) {
                const Slot slot = level->functionSlot(k);
                const auto* soldier = slot.m_FunctionType != 0 ? ItemManager::getInstance()->getItem<SoldierItem>(
                                                                     Item::IT_soldier, slot.m_FunctionValue)
                                                               : nullptr;
                cells.push_back(slot.m_FunctionType == 0 ? std::string(" ")
                                : soldier                ? text(soldier->m_SoldierName)
                                                         : std::string());
            }
        } else if (radar) {
            cells.push_back(level->m_FunctionType1 != 0 ? formatText("radar%d.LevelDes", level->m_BuildLevel)
                                                        : std::string(" "));
        } else {
            // Reads slots 1 to used, which relies on the used slots coming first without gaps, in
            // step with the titles above.
            for (int k = 1; k <= used; ++k) {
                const Slot slot = level->functionSlot(k);
                cells.push_back(Utils::createValueString(slot.m_ValueType, slot.m_FunctionValue, true));
            }
        }
        cells.push_back(std::to_string(level->m_BuildPower));
        // The same exchange as in the header, so each value stays under its title.
        if (radar) std::swap(cells[1], cells[2]);
        widen(line.get(), columns.rowCells.back());
        for (std::size_t i = 0; i < cells.size() && i < columns.rowCells.size(); ++i)
            updateWidget(line.get(), columns.rowCells[i], cells[i], kRowMargin);

        // Done after the texts are in, when the row has its final height; a background lower than
        // the row would leave part of it uncovered.
        if (auto* background = dynamic_cast<engine::Widget*>(line->findDescendant(columns.background))) {
            if (background->getContentSize().height < line->getContentSize().height)
                background->setContentSize(line->getContentSize());
            // Every second row is striped; the player's level stands out in yellow.
            background->setVisible(index % 2 != 0);
            if (!locked && level->m_BuildLevel == current->m_BuildLevel) {
                // The line before hides the background on even indexes, so it has to be shown
                // again for the marked row.
                background->setVisible(true);
                background->setColor(engine::colors::kYellow);
            }
        }
        updateChildPosition(line.get());
        // Summed only now, since each row may have grown by a different amount.
        total += line->getContentSize().height;
        rows.push_back(std::move(line));
        ++index;
    }

    auto& list = widget<engine::ScrollView>("panel_list");
    const float headerHeight = header->getContentSize().height;
    // At least as high as the visible list, so that a short table still begins at the top. A
    // header of 60 and ten rows of 40 need 60 + 400 + 30 = 490; in a list 604 high the height is
    // 604, the header sits at 544 and the first row at 504.
    const float height = std::max(headerHeight + total + kBottomRoom, list.getContentSize().height);
    engine::Node* inner = list.getInnerContainer();
    float y = height - headerHeight;
    header->setPosition({0, y});
    header->setVisible(true);
    inner->addChild(header);
    for (auto& line : rows) {
        // Lowered before it is used, because y is the lower edge of the line being placed.
        y -= line->getContentSize().height;
        line->setPosition({0, y});
        inner->addChild(line);
    }
    // The size is set before the jump, as the top position depends on the inner height.
    list.setInnerContainerSize({list.getInnerContainerSize().width, height});
    list.setInnerContainerPosition({0, 0});
    list.jumpToTop();
}
