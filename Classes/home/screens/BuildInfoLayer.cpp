/*
 * Fills a popup from the config row that matches the player's own record of a building. init goes
 * from the building type in the parameter chain to that record, then to the row, and shows either
 * the level text or value rows cloned from one hidden template. Each value passes through
 * buffBonus and functionText before it is drawn. m_showBuild links the two ends of the popup's
 * life: init stores in it what focusOnBuilding returns, and the destructor sends it.
 */
#include "home/screens/BuildInfoLayer.h"

#include <array>
#include <cmath>

#include "config/ItemManager.h"
#include "config/Localization.h"
#include "config/TextFormat.h"
#include "config/rows/BuildItem.h"
#include "config/rows/PropertyItem.h"
#include "core/EventManager.h"
#include "core/SoundManager.h"
#include "core/message/LayerPush.h"
#include "core/util/FigureText.h"
#include "core/util/NumberFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "home/screens/BuildingFocus.h"
#include "home/state/BuffProxy.h"
#include "home/state/HomeRecords.h"
#include "player/state/RoleProxy.h"

namespace {

constexpr float kRestoreSeconds = 0.3f;
constexpr int kFunctionSlots = BuildItem::kFunctionSlots;
constexpr double kPercentScale = 10000.0;
// The first row's figure gets a wider box, drawn a little further left.
constexpr engine::Size kFirstFigureArea{150, 26};
constexpr float kFirstFigureShift = 20;
// The gap between two function rows, as between the panels.
constexpr float kRowGap = 4;

std::string text(std::string_view key) {
    return Localization::getInstance()->getLocalization(key);
}

using Slot = BuildItem::FunctionSlot;

// What the player's buffs add to one function value.
int buffBonus(int attribute, int value) {
    auto buffs = BuffProxy::getInstance();
    int bonus = 0;
    if (const DataStruct::BuffValue* buff = buffs->getBuffVoByType(attribute)) {
        const double sign = buff->m_positive ? 1.0 : -1.0;
        if (BuffProxy::isJustUsePer(attribute)) {
            // A share of the value itself, in ten-thousandths and cut toward zero: 250 with a
            // percent of 1500 gives 37, not 37.5.
            bonus = static_cast<int>(std::trunc(value * sign * buff->m_percent / kPercentScale));
        } else if (buff->m_percent != 0) {
            // The percent scales the buff's own fixed amount, so the value plays no part: fixed 50
            // with a percent of 2000 gives 10.
            bonus = static_cast<int>(std::trunc(buff->m_fixed * sign * buff->m_percent / kPercentScale));
        } else {
            // With no percent the fixed amount stands in for the value, so the bonus is the
            // difference: for a positive buff, fixed 120 against a value of 100 gives 20.
            bonus = static_cast<int>(sign * (buff->m_fixed - value));
        }
    }
    // This part is added even when the attribute has no buff record.
    return bonus + buffs->getAllBuffValueByType(value, attribute, true);
}

}  // namespace

const std::string& BuildInfoLayer::getKey() {
    static const std::string key = "csd/ArchitectureDetailedLayer1.csb";
    return key;
}

// The value arrives already formatted, so nothing is summed here: "100" with bonus 3 and unit "s"
// reads "100+3/s", and with bonus 0 just "100/s".
std::string BuildInfoLayer::functionText(const std::string& value, int bonus, const std::string& unit) {
    if (bonus == 0) return unit.empty() ? value : formatText("%s/%s", value, unit);
    if (bonus > 0) return unit.empty() ? formatText("%s+%d", value, bonus) : formatText("%s+%d/%s", value, bonus, unit);
    // A negative bonus brings its own minus sign: "100-3", never "100+-3".
    return unit.empty() ? formatText("%s%d", value, bonus) : formatText("%s%d/%s", value, bonus, unit);
}

// These defaults are what the destructor sends if init stops before it reaches focusOnBuilding.
BuildInfoLayer::BuildInfoLayer() : BaseLayer(getKey()) {
    m_showBuild.action = ShowBuild::A_scroll_to;
    m_showBuild.duration = kRestoreSeconds;
    m_showBuild.zoom = 1.0f;
}

BuildInfoLayer::~BuildInfoLayer() {
    // The home-base screen wrote how to restore its view into the message.
    EventManager::getInstance()->dipatcherEvent("CastleBuild", m_showBuild);
}

bool BuildInfoLayer::init() {
    if (!BaseLayer::init()) return false;
    int type = 0;
    if (const Param* chain = getParam()) chain->getParam(type);
    const BuildItem* row = nullptr;
    // The record holds the id of the row for the current level. Without a record the row stays
    // null, the texts are emptied and no values are drawn.
    if (const DataStruct::BuildInfo* info = RoleProxy::getInstance()->getBuildInfo(type)) {
        row = ItemManager::getInstance()->getItem<BuildItem>(Item::IT_build, static_cast<int>(info->m_buildId));
    }

    // The building's name and level head the popup, as on the upgrade screen.
    if (auto* name = findWidget<engine::Text>("word_name"))
        name->setString(row ? text(row->m_BuildName) : std::string());
    if (auto* level = findWidget<engine::Text>("word_lv")) {
        level->setString(row ? Utils::levelText(row->m_BuildLevel) : std::string());
    }
    auto& explain = widget<engine::Text>("word_explain");
    explain.setString(row ? text(row->m_BuildDes) : std::string());
    auto& levelText = widget<engine::Text>("word_explain_2");
    levelText.setVisible(false);
    engine::Widget& model = widget("item_individu");
    // The template itself stays hidden; a clone copies that state and has to be shown again.
    model.setVisible(false);

    // A level description takes the place of the function values, so a row with m_ShowLevelDes
    // draws none of them.
    if (row && row->m_ShowLevelDes) {
        levelText.setString(text(row->m_LevelDes));
        levelText.setVisible(true);
    } else if (row) {
        const std::array<engine::Widget*, kFunctionSlots> panels = {&widget("panel_1"), &widget("panel_2"),
                                                                    &widget("panel_3"), &widget("panel_2")};
        const float rowHeight = model.getContentSize().height + kRowGap;
        // Slot 4 shares slot 2's panel; when both are used it stands one row below, and the rows under it make room.
        const bool shared = row->m_FunctionType2 != 0 && row->m_FunctionType4 != 0;
        // With a template 30 high, rowHeight is 34, and a third panel at y 100 moves to 66.
        if (shared) {
            engine::Widget& third = widget("panel_3");
            third.setPosition({third.getPosition().x, third.getPosition().y - rowHeight});
        }
        for (int k = 1; k <= kFunctionSlots; ++k) {
            const Slot slot = row->functionSlot(k);
            // An empty slot is skipped rather than ending the loop, so a later slot can still be
            // in use.
            if (slot.m_FunctionType == 0) continue;
            const auto* property =
                ItemManager::getInstance()->getItem<PropertyItem>(Item::IT_property, slot.m_FunctionType);
            if (!property) continue;
            engine::Ref<engine::Widget> item = model.clone();
            item->setVisible(true);
            item->setAnchorPoint({0, 0});
            // Positions are relative to the panel and y grows upward, so the minus puts slot 4
            // under slot 2.
            item->setPosition({0, k == kFunctionSlots && shared ? -rowHeight : 0.0f});
            const std::string value = Utils::createValueString(slot.m_ValueType, slot.m_FunctionValue, true);
            if (auto* name = dynamic_cast<engine::Text*>(item->findDescendant("word_text_explain")))
                name->setString(text(property->m_Name));
            if (auto* figure = dynamic_cast<engine::Text*>(item->findDescendant("word_numerical"))) {
                if (k == 1) {
                    figure->setTextAreaSize(kFirstFigureArea);
                    figure->setPosition({figure->getPosition().x - kFirstFigureShift, figure->getPosition().y});
                }
                figure->setString(
                    functionText(value, buffBonus(slot.m_FunctionType, slot.m_FunctionValue), property->m_Unity));
            }
            // Slots count from 1, the array from 0.
            engine::Widget* panel = panels[static_cast<std::size_t>(k - 1)];
            panel->addChild(item);
            panel->setVisible(true);
        }
    }

    auto& next = widget<engine::Button>("btn_next");
    next.addClickEventListener([this](engine::Widget* sender) { onClick(sender); });

    // The type is passed on even when no row was found for it.
    m_showBuild = focusOnBuilding(type, findWidget<engine::Node>("note_building"));
    return true;
}

void BuildInfoLayer::onClick(engine::Widget* /*sender*/) {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    // The type was local to init, so it is read from the chain again and handed on in a new one.
    int type = 0;
    if (const Param* chain = getParam()) chain->getParam(type);
    LayerPush push{std::string("csd/ArchitectureDetailedLayer2.csb")};
    push.mode = LayerPush::M_new_scene;
    push.bannerType = LayerPush::kDefaultBannerType;
    push.closeOnOutsideTouch = false;
    push.title = text("BuildInfoDetail.layerTitle");
    push.param = Param::createParam(type);
    EventManager::getInstance()->dipatcherEvent(EventManager::kUiChannel, push);
}
