#include "home/screens/BuildInfoDetailLayer.h"

#include <algorithm>
#include <array>
#include <vector>

#include "config/ItemManager.h"
#include "config/Localization.h"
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
constexpr int kFirstTraining = 102;
constexpr int kLastTraining = 105;
constexpr int kRadar = 107;
constexpr int kAttrSoldierUnlock = 140;
constexpr int kAttrInvestLevelMax = 113;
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

std::string propertyName(int id) {
    const auto* property = ItemManager::getInstance()->getItem<PropertyItem>(Item::IT_property, id);
    return property ? text(property->m_Name) : std::string();
}

// The names of one layout's templates and cells, by its number of columns.
struct Columns {
    std::string header;
    std::string row;
    std::string background;
    std::vector<std::string> headerCells;
    std::vector<std::string> rowCells;
};

Columns columnsOf(int count) {
    static constexpr std::array<std::string_view, 7> kWords = {"", "", "two", "three", "four", "five", "six"};
    const std::string word(kWords[static_cast<std::size_t>(std::clamp(count, 2, 6))]);
    Columns columns{"title_" + word, "numerical_value_" + word, "anime_base_map_" + word, {}, {}};
    // The three-column layout numbers its cells 1, 2 and 4.
    const std::vector<int> numbers = word == "three" ? std::vector<int>{1, 2, 4} : [count] {
        std::vector<int> all;
        for (int i = 1; i <= count; ++i) all.push_back(i);
        return all;
    }();
    for (const int n : numbers) {
        columns.headerCells.push_back("word_title_" + word + "_" + std::to_string(n));
        columns.rowCells.push_back("word_numerical_" + word + "_" + std::to_string(n));
    }
    return columns;
}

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
    const BuildItem* row = currentRow(getParam());
    widget<engine::Text>("word_name").setString(row ? text(row->m_BuildName) : std::string());
    widget<engine::Text>("word_name_2").setString(row ? text(row->m_BuildName) : std::string());
    widget<engine::Text>("word_lv").setString(row ? std::to_string(row->m_BuildLevel) : std::string());
    widget<engine::Text>("word_explain").setString(row ? text(row->m_BuildDes) : std::string());
    auto& list = widget<engine::ScrollView>("panel_list");
    // The list fills the room between the bottom and the head, whatever the frame's height.
    const engine::Widget& head = widget("panel_headbox");
    const float room = head.getPosition().y - head.getContentSize().height - list.getPosition().y - kListGap;
    list.setContentSize({list.getContentSize().width, room});
    widget("img_list_back").setContentSize({list.getContentSize().width, room});
    list.setBounceEnabled(true);
    list.setClippingEnabled(true);
    list.setScrollBarEnabled(false);
    scheduleUpdate();
    return true;
}

void BuildInfoDetailLayer::update(float /*dt*/) {
    if (m_built) return;
    m_built = true;
    addDetailInfo();
}

void BuildInfoDetailLayer::updateWidget(engine::Widget* parent, std::string_view name, const std::string& key,
                                        float margin) {
    engine::Text* cell = textUnder(parent, name);
    if (!cell) return;
    const std::string shown = text(key);
    const engine::Size cellSize = cell->getContentSize();
    const engine::Size needed = Utils::calculateStringLabelSize(cell->getFontSize(), cellSize.width, shown);
    if (needed.height > cellSize.height) {
        const engine::Size room = parent->getContentSize();
        if (room.height - margin < needed.height) parent->setContentSize({room.width, margin + needed.height});
        cell->setContentSize(needed);
    }
    cell->setString(shown);
}

void BuildInfoDetailLayer::updateChildPosition(engine::Node* row) {
    if (!row) return;
    const float middle = row->getContentSize().height * 0.5f;
    for (const auto& child : row->getChildren()) child->setPosition({child->getPosition().x, middle});
}

void BuildInfoDetailLayer::addDetailInfo() {
    const BuildItem* current = currentRow(getParam());
    if (!current) return;
    const int buildType = current->m_BuildType;
    const bool training = buildType >= kFirstTraining && buildType <= kLastTraining;
    const bool radar = buildType == kRadar;
    int used = 0;
    for (int k = 1; k <= kFunctionSlots; ++k) used += current->functionSlot(k).type != 0 ? 1 : 0;
    const int count = training ? 6 : radar ? 3 : 2 + used;
    const Columns columns = columnsOf(count);

    // The header: level, the function columns, power.
    std::vector<std::string> titles;
    titles.push_back("level.BuildDetail");
    if (training) {
        for (int k = 1; k <= kFunctionSlots; ++k) titles.push_back(propertyName(kAttrSoldierUnlock));
    } else if (radar) {
        titles.push_back(propertyName(kAttrInvestLevelMax));
    } else {
        for (int k = 1; k <= kFunctionSlots; ++k) {
            const Slot slot = current->functionSlot(k);
            if (slot.type != 0) titles.push_back(propertyName(slot.type));
        }
    }
    titles.push_back("power.BuildDetail");
    // The radar's description takes the cell numbered 4 and its power the one numbered 2.
    if (radar) std::swap(titles[1], titles[2]);

    auto widen = [radar](engine::Node* parent, const std::string& name) {
        if (!radar) return;
        if (engine::Text* cell = textUnder(parent, name)) {
            cell->setPosition({cell->getPosition().x - kRadarShift, cell->getPosition().y});
            const engine::Size size = cell->getContentSize();
            cell->setContentSize({size.width + kRadarShift, size.height});
        }
    };

    engine::Widget* headerModel = findWidget<engine::Widget>(columns.header);
    engine::Widget* rowModel = findWidget<engine::Widget>(columns.row);
    if (!headerModel || !rowModel) return;
    engine::Ref<engine::Widget> header = headerModel->clone();
    widen(header.get(), columns.headerCells.back());
    for (std::size_t i = 0; i < titles.size() && i < columns.headerCells.size(); ++i)
        updateWidget(header.get(), columns.headerCells[i], titles[i], kHeaderMargin);
    updateChildPosition(header.get());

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
            for (int k = 1; k <= kFunctionSlots; ++k) {
                const Slot slot = level->functionSlot(k);
                const auto* soldier =
                    slot.type != 0 ? ItemManager::getInstance()->getItem<SoldierItem>(Item::IT_soldier, slot.value)
                                   : nullptr;
                cells.push_back(slot.type == 0 ? std::string(" ")
                                : soldier      ? text(soldier->m_SoldierName)
                                               : std::string());
            }
        } else if (radar) {
            cells.push_back(level->m_FunctionType1 != 0
                                ? Localization::getInstance()->getLocalization(
                                      "radar" + std::to_string(level->m_BuildLevel) + ".LevelDes")
                                : std::string(" "));
        } else {
            for (int k = 1; k <= used; ++k) {
                const Slot slot = level->functionSlot(k);
                cells.push_back(Utils::createValueString(slot.valueType, slot.value, true));
            }
        }
        cells.push_back(std::to_string(level->m_BuildPower));
        if (radar) std::swap(cells[1], cells[2]);
        widen(line.get(), columns.rowCells.back());
        for (std::size_t i = 0; i < cells.size() && i < columns.rowCells.size(); ++i)
            updateWidget(line.get(), columns.rowCells[i], cells[i], kRowMargin);

        if (auto* background = dynamic_cast<engine::Widget*>(line->findDescendant(columns.background))) {
            if (background->getContentSize().height < line->getContentSize().height)
                background->setContentSize(line->getContentSize());
            // Every second row is striped; the player's level stands out in yellow.
            background->setVisible(index % 2 != 0);
            if (!locked && level->m_BuildLevel == current->m_BuildLevel) {
                background->setVisible(true);
                background->setColor(engine::colors::kYellow);
            }
        }
        updateChildPosition(line.get());
        total += line->getContentSize().height;
        rows.push_back(std::move(line));
        ++index;
    }

    auto& list = widget<engine::ScrollView>("panel_list");
    const float headerHeight = header->getContentSize().height;
    const float height = std::max(headerHeight + total + kBottomRoom, list.getContentSize().height);
    engine::Node* inner = list.getInnerContainer();
    float y = height - headerHeight;
    header->setPosition({0, y});
    header->setVisible(true);
    inner->addChild(header);
    for (auto& line : rows) {
        y -= line->getContentSize().height;
        line->setPosition({0, y});
        inner->addChild(line);
    }
    list.setInnerContainerSize({list.getInnerContainerSize().width, height});
    list.setInnerContainerPosition({0, 0});
    list.jumpToTop();
}
