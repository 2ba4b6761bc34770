/*
 * Builds one flat list out of hidden templates: for each side a title, then per army a header row
 * followed by one row per soldier type. init either draws the report it was given or registers a
 * callback, asks for the report and draws once the answer arrives; both ways end in refresh, which
 * empties the list and adds the attackers before the defenders. The m_pve flag set in init later
 * decides how the defender is drawn and whether the destructor has a callback to take back.
 */
#include "battle/screens/WarDetailLayer.h"

#include "base/ResourceNames.h"
#include "battle/screens/ReportRules.h"
#include "battle/screens/ReportScreenKit.h"
#include "battle/state/IntelligenceProxy.h"
#include "config/ItemManager.h"
#include "config/TextFormat.h"
#include "config/rows/MonsterItem.h"
#include "config/rows/SoldierItem.h"
#include "core/util/ImageLookup.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "world/screens/WorldPopupHeads.h"

namespace {

constexpr float kArmyScale = 0.55f;
constexpr float kSoldierScale = 0.4f;

}  // namespace

const std::string& WarDetailLayer::getKey() {
    static const std::string key(Res::path_PvpReportArmyDetailLayer);
    return key;
}

WarDetailLayer::WarDetailLayer() : BaseLayer(getKey()) {}

WarDetailLayer::~WarDetailLayer() {
    // The callback captures this, so it must not outlive the screen. It is cleared only when this
    // screen set it, which leaves the callback alone after showing a ready report.
    if (m_pve) IntelligenceProxy::getInstance()->m_fightReportCallBack = nullptr;
}

bool WarDetailLayer::init() {
    if (!BaseLayer::init()) return false;
    m_list = &widget<engine::ListView>("panel_list");
    engine::Widget& model = widget("panel_entry");
    model.setVisible(false);
    m_list->setItemModel(&model);
    m_list->setScrollBarEnabled(false);
    m_list->setClippingEnabled(true);
    m_list->setBounceEnabled(true);
    // These stay in the layout as templates for addSide. Their clones start hidden too, which is
    // why each clone is made visible before it is added.
    for (const char* name : {"panel_title", "item_name", "panel_none"}) widget(name).setVisible(false);

    DataStruct::FightReportInfo report;
    DataStruct::BriefReportType kind = DataStruct::BRT_pve;
    int id = 0;
    // A kind and id pair is tried first, then a whole report. With neither, the list stays empty.
    if (Param::probe(getParam(), kind, id)) {
        m_pve = true;
        auto store = IntelligenceProxy::getInstance();
        // Set before the request goes out, so that the answer finds its receiver however soon it
        // comes.
        store->m_fightReportCallBack = [this](const DataStruct::FightReportInfo& answer) { refresh(answer); };
        store->getReportDetail(kind, id, 0);
    } else if (Param::read(getParam(), report)) {
        refresh(report);
    }
    return true;
}

void WarDetailLayer::refresh(const DataStruct::FightReportInfo& report) {
    m_list->removeAllItems();
    addSide(report, true);
    addSide(report, false);
    m_list->refreshView();
}

void WarDetailLayer::addSide(const DataStruct::FightReportInfo& report, bool attacking) {
    using namespace ReportScreenKit;
    engine::Ref<engine::Widget> title = widget("panel_title").clone();
    title->setVisible(true);
    widget<engine::Text>(title.get(), "word_state")
        .setString(text(attacking ? "attacker.WarDetailLayer" : "defer.WarDetailLayer"));
    widget(title.get(), "img_titlebg_atk").setVisible(attacking);
    widget(title.get(), "img_titlebg_def").setVisible(!attacking);
    m_list->pushBackCustomItem(title);

    const DataStruct::FightInfo& side = attacking ? report.m_attacker : report.m_defender;
    const std::string avatar = avatarPath(side.m_avatar);
    // A side without an avatar picture is shown with the picture of the report's turret; if that
    // is missing too, the path is empty and putMasked leaves the icon alone.
    const std::string picture = avatar.empty() ? turretPath(report.m_towerId) : avatar;
    const bool monster = m_pve && !attacking;
    const auto* monsterRow =
        monster ? ItemManager::getInstance()->getItem<MonsterItem>(Item::IT_monster, report.m_pve.m_monsterId)
                : nullptr;

    const auto& armies = attacking ? report.m_attackerArmies : report.m_defenderArmies;
    if (armies.empty()) {
        engine::Ref<engine::Widget> none = widget("panel_none").clone();
        none->setVisible(true);
        m_list->pushBackCustomItem(none);
    }
    for (const DataStruct::SoldierFightInfo& army : armies) {
        engine::Ref<engine::Widget> row = widget("item_name").clone();
        row->setVisible(true);
        engine::Widget& icon = widget(row.get(), "panel_icon");
        auto& name = widget<engine::Text>(row.get(), "word_name");
        // Every army of a PVE defender carries the monster's name and picture instead of its own.
        // An unknown monster id keeps the template's name and icon.
        if (monster) {
            if (monsterRow) name.setString(text(monsterRow->m_Name));
            putMasked(icon, monsterPath(report.m_pve.m_monsterId), kArmyScale);
        } else {
            name.setString(ReportRules::nameWithTag(army.m_name, army.m_guildShortName));
            putMasked(icon, picture, kArmyScale);
        }
        widget(row.get(), "img_iconbg_atk").setVisible(attacking);
        widget(row.get(), "img_iconbg_def").setVisible(!attacking);
        m_list->pushBackCustomItem(row);

        for (const auto& [soldierId, figures] : army.m_soldiers) {
            m_list->pushBackDefaultItem();
            // The default item is a copy of the model and goes in at the end, so the last index is
            // the new entry.
            engine::Widget* entry = m_list->getItem(m_list->getItemCount() - 1);
            entry->setVisible(true);
            const auto* soldier = ItemManager::getInstance()->getItem<SoldierItem>(Item::IT_soldier, soldierId);
            // An unknown soldier type gets an empty name and no new icon or level, but its figures
            // are still shown.
            widget<engine::Text>(entry, "word_soldier").setString(soldier ? text(soldier->m_SoldierName) : "");
            if (soldier) {
                putMasked(widget(entry, "soldier_icon"), WorldPopupHeads::soldierHeadPath(soldierId), kSoldierScale);
                widget<engine::ImageView>(entry, "img_levels")
                    .loadTexture(Utils::getImagePath(formatText("img_levels_%d", soldier->m_Level)),
                                 engine::ImageSource::frame);
            }
            // The order must match the layout's columns: the first value goes to item_war_data_1,
            // the last to item_war_data_4.
            const int values[] = {figures.m_survivors, figures.m_dead, figures.m_kills, figures.m_wounded};
            for (int i = 0; i < 4; ++i)
                widget<engine::Text>(&widget(entry, formatText("item_war_data_%d", i + 1)), "word_date")
                    .setString(formatText("%d", values[i]));
            widget(entry, "fram_arms_atk").setVisible(attacking);
            widget(entry, "img_line_atk").setVisible(attacking);
            widget(entry, "fram_arms_def").setVisible(!attacking);
            widget(entry, "img_line_def").setVisible(!attacking);
        }
    }
}
