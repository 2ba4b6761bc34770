// The screen's set-up, its tabs, the base tab and its once-a-second refresh, and the layer messages.
#include "guild/screens/GuildBuildingLayer.h"

#include <algorithm>

#include "config/ItemManager.h"
#include "config/Localization.h"
#include "config/TextFormat.h"
#include "config/rows/GuildBuildItem.h"
#include "config/rows/InitialItem.h"
#include "config/rows/ResPathItem.h"
#include "core/EventManager.h"
#include "core/TimerManager.h"
#include "core/message/LayerMessage.h"
#include "core/util/FigureText.h"
#include "core/util/ImageLookup.h"
#include "core/util/NumberFormat.h"
#include "core/util/StringUtils.h"
#include "core/util/TimeFormat.h"
#include "core/widget/TabBar.h"
#include "engine/scene/Actions.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "guild/state/GuildProxy.h"

namespace {

using Placed = DataStruct::GuildBuildWorldInfo;

constexpr float kSlideSeconds = 0.3f;
// Distance of the sideways slides: lists leave to x = -640 and the base list enters from x = 640.
constexpr float kDesignWidth = 640;
constexpr int kTopLevel = 5;
constexpr engine::Color kConstructColour{183, 243, 255};
constexpr engine::Color kRepairColour{147, 255, 255};
constexpr engine::Color kRed{255, 0, 0};
// The order must follow the tab numbers, because a button's place in this array is the index that
// eventOnTab switches on.
constexpr const char* kTabPanels[] = {"panel_base", "panel_flags", "panel_mines"};

std::string text(std::string_view key) {
    return Localization::getInstance()->getLocalization(key);
}

}  // namespace

const std::string& GuildBuildingLayer::getKey() {
    static const std::string key = "csd/GuildBuildingLayer.csb";
    return key;
}

GuildBuildingLayer::GuildBuildingLayer() : BaseLayer(getKey()) {}

// The timer callback captures this layer, and the table points to it as delegate and data source.
// Both ties are cut here so that neither calls into a destroyed layer.
GuildBuildingLayer::~GuildBuildingLayer() {
    stopTimer();
    if (m_tableView) {
        m_tableView->setDelegate(nullptr);
        m_tableView->setDataSource(nullptr);
    }
}

bool GuildBuildingLayer::init() {
    if (!BaseLayer::init()) return false;
    // The object's address gives each open layer an event name of its own.
    setEventName(Utils::getMemoryAddress(this), Broadcasts::yes);
    initPanel();
    return true;
}

// A key without a row reads as 0, so callers cannot tell a missing value from a stored zero.
int GuildBuildingLayer::initialValue(const char* key) {
    const auto* found = ItemManager::getInstance()->getItem<InitialItem>(Item::IT_initial, key);
    return found ? found->m_Value : 0;
}

std::int64_t GuildBuildingLayer::serverNow() {
    return TimerManager::getInstance()->getSeverTime();
}

const DataStruct::GuildInfo& GuildBuildingLayer::guild() const {
    return GuildProxy::getInstance()->m_guildInfo;
}

GuildBuildingRules::Holdings GuildBuildingLayer::holdings() const {
    const auto& base = guild().m_baseInfo;
    return {base.m_food, base.m_iron, base.m_crystal, base.m_score};
}

const GuildBuildItem* GuildBuildingLayer::row(int tableId) const {
    return ItemManager::getInstance()->getItem<GuildBuildItem>(Item::IT_alliancebuild, tableId);
}

// Matches through the entry's table row, so a building is found whatever its level; entries
// without a row are passed over. The pointer leads into the guild's own list and must not be kept
// once that list may change.
const DataStruct::GuildBuild* GuildBuildingLayer::entryOfType(int type) const {
    for (const auto& entry : guild().m_builds) {
        const GuildBuildItem* entryRow = row(static_cast<int>(entry.m_gbid));
        if (entryRow && entryRow->m_Type == type) return &entry;
    }
    return nullptr;
}

// Matches the exact table id, unlike entryOfType. When a building's entry moves to another row, an
// item tagged with the old id finds nothing until the tab is rebuilt.
const DataStruct::GuildBuild* GuildBuildingLayer::entryOfTableId(int tableId) const {
    for (const auto& entry : guild().m_builds) {
        if (static_cast<int>(entry.m_gbid) == tableId) return &entry;
    }
    return nullptr;
}

// Caches the building rows and the player's right to manage, then turns the designed items into
// list models. The tab bar comes last because opening a tab uses the lists and rows prepared here.
void GuildBuildingLayer::initPanel() {
    m_rows.clear();
    for (const Item* item : ItemManager::getInstance()->getSortedTableWithId(Item::IT_alliancebuild)) {
        if (const auto* buildRow = dynamic_cast<const GuildBuildItem*>(item)) m_rows.push_back(buildRow);
    }
    // A cached copy: handleEvent has to renew it when the player's rank changes.
    m_mayManage = guild().m_baseInfo.m_myPower < DataStruct::GR_member;

    auto& list = widget<engine::ListView>("panel_list");
    m_baseList = &list;
    list.removeAllItems();
    list.setScrollBarEnabled(false);
    list.setClippingEnabled(true);
    list.setBounceEnabled(true);
    auto& baseItem = widget("panel_item_base");
    // The reference is taken before the item leaves its parent, since the parent may hold the last
    // other reference and removal would then free the widget.
    engine::Ref<engine::Widget> model(&baseItem);
    baseItem.removeFromParent(false);
    list.setItemModel(model);
    list.setCascadeOpacityEnabled(true);
    // The list starts transparent; openBaseBuild fades it in.
    list.setOpacity(0);

    auto& buffItem = widget("Panel_buffer_item");
    m_buffTemplate = &buffItem;
    m_buffPanel = &widget("Panel_buffer");
    auto& buffList = widget<engine::ListView>(m_buffPanel, "ListView_buff_detail");
    m_buffList = &buffList;
    buffList.removeAllItems();
    buffList.setScrollBarEnabled(false);
    buffList.setClippingEnabled(true);
    buffList.setBounceEnabled(true);
    // The same order as for the base item: hold the widget first, then detach it.
    engine::Ref<engine::Widget> buffModel(&buffItem);
    buffItem.removeFromParent(false);
    buffList.setItemModel(buffModel);

    m_buffTitle = &widget("Panel_title");
    m_buffTitle->setTouchEnabled(true);
    m_buffTitle->setSwallowTouches(true);
    // The title shares the base items' touch handler, so that handler must cope with a sender that
    // is not a list item.
    m_buffTitle->addTouchEventListener(
        [this](engine::Widget* sender, engine::TouchEventType type) { OnBaseItemTouch(*sender, type); });

    auto& controls = widget("Panel_control_btn");
    const engine::Vec2 at = controls.getPosition();
    // Moves the buttons down by half the space left under the buff list: with the list at y 200
    // and 160 high, that is 20.
    controls.setPosition({at.x, at.y - 0.5f * (buffList.getPosition().y - buffList.getContentSize().height)});

    initTabBar();
}

// The opening parameters are tried from the fullest form to the barest: a tab with a typed
// purpose, a tab with the purpose as a plain number, a tab alone. If none fits, the base tab
// opens.
void GuildBuildingLayer::initTabBar() {
    int tab = T_base;
    const Param* chain = getParam();
    DataStruct::E_OPEN_GUILD_BUILDING_FOR purpose = DataStruct::EOGB_NEW_AT_CITY;
    int purposeNumber = DataStruct::EOGB_NEW_AT_CITY;
    if (Param::probe(chain, tab, purpose)) {
        m_openedFor = purpose;
    } else if (Param::probe(chain, tab, purposeNumber)) {
        m_openedFor = static_cast<DataStruct::E_OPEN_GUILD_BUILDING_FOR>(purposeNumber);
    } else if (!Param::probe(chain, tab)) {
        // Set again so that the result does not depend on what the failed probes did to the
        // variable.
        tab = T_base;
    }
    std::vector<engine::Button*> buttons;
    std::vector<engine::Node*> masks;
    for (const char* name : kTabPanels) {
        auto& panel = widget(name);
        // The three panels use the same child names, so the button is looked up inside its own
        // panel.
        auto& button = widget<engine::Button>(&panel, "btn_title");
        buttons.push_back(&button);
        masks.push_back(&widget(button.getParent(), "panel_mask"));
    }
    m_tabBar = std::make_unique<TabBar>();
    m_tabBar->init(buttons, masks);
    // The listener is in place before the starting tab is marked, so a click raised by the marking
    // already reaches eventOnTab.
    m_tabBar->addClickEventListener([this](int index) { eventOnTab(index); });
    m_tabBar->setButtonEnabledByIndex(tab, false);
}

// Puts the node back at x = 0 first, so a slide that was cut short does not start from halfway.
// With removeAfter the node is taken off its parent once the move has ended, not before.
void GuildBuildingLayer::slideOut(engine::Node& node, bool removeAfter) {
    node.stopAllActions();
    node.setPosition({0, node.getPosition().y});
    std::vector<engine::Ref<engine::ActionInterval>> steps{
        engine::MoveTo::create(kSlideSeconds, {-kDesignWidth, node.getPosition().y})};
    if (removeAfter) steps.push_back(engine::RemoveSelf::create());
    node.runAction(engine::Sequence::create(std::move(steps)));
}

// Clears away the old tab before opening the new one: buff panel, timer, table, base list and flag
// banner, in that order. The same path serves a rebuild of the tab that is already open, so
// everything here must also work when the old and new tab are equal.
void GuildBuildingLayer::eventOnTab(int tab) {
    ResetBuffPan();
    stopTimer();
    if (m_tableView) {
        // The table stays on screen for another 0.3 seconds while it slides out, so it is cut off
        // from this layer before the pointer is dropped.
        m_tableView->setDelegate(nullptr);
        m_tableView->setDataSource(nullptr);
        slideOut(*m_tableView, true);
        m_tableView = nullptr;
    }
    if (m_baseList->getItemCount() > 0) {
        m_baseList->stopAllActions();
        m_baseList->setPosition({0, m_baseList->getPosition().y});
        engine::ListView* list = m_baseList;
        // The items are removed after the slide so that they stay visible during it. The action
        // runs on the list itself, so the captured pointer is valid whenever the callback fires.
        m_baseList->runAction(
            engine::Sequence::create({engine::MoveTo::create(kSlideSeconds, {-kDesignWidth, list->getPosition().y}),
                                      engine::CallFunc::create([list] { list->removeAllItems(); })}));
    }
    // Stops touches on a list that is leaving; openBaseBuild turns them on again.
    m_baseList->setTouchEnabled(false);
    // Tests the tab being left, so it has to come before m_currentTab is overwritten.
    if (m_currentTab == T_flags) {
        auto& flags = widget("panel_banner_flags");
        flags.stopAllActions();
        flags.setPosition({0, 790});
        flags.runAction(engine::MoveTo::create(kSlideSeconds, {-kDesignWidth, 790}));
    }
    m_currentTab = tab;
    switch (tab) {
        case T_base: openBaseBuild(); break;
        case T_flags: openFlagsBuild(); break;
        case T_mines: openMinesBuild(); break;
        default: break;
    }
}

void GuildBuildingLayer::openBaseBuild() {
    auto& list = *m_baseList;
    // When the base tab is reopened, eventOnTab has just queued a slide that ends in
    // removeAllItems. Without this stop, that callback would wipe the new items 0.3 seconds later.
    list.stopAllActions();
    list.removeAllItems();
    list.setTouchEnabled(true);
    for (const GuildBuildItem* listed : GuildBuildingRules::baseItemRows(m_rows)) {
        const DataStruct::GuildBuild* entry = entryOfType(listed->m_Type);
        const GuildBuildItem* shown = listed;
        if (entry) {
            // The listed row stands in for its building type; if the guild has an entry of that
            // type, the row of the entry's id is shown instead. A listed level 1 row thus gives
            // way to the level 3 row when the entry points there.
            if (const GuildBuildItem* current = row(static_cast<int>(entry->m_gbid))) shown = current;
        }
        list.pushBackDefaultItem();
        // The new item is appended at the end, so the last index finds it.
        engine::Widget* item = list.getItem(list.getItemCount() - 1);
        if (item) fillBaseItem(*item, *shown);
    }
    // Starts one screen width to the right and slides in while fading, which replaces whatever
    // position the slide-out had reached.
    list.setPosition({kDesignWidth, list.getPosition().y});
    list.setOpacity(0);
    list.runAction(engine::Spawn::create(
        {engine::MoveTo::create(kSlideSeconds, {0, list.getPosition().y}), engine::FadeIn::create(kSlideSeconds)}));
    // Run once by hand so that the countdowns show their values at once and do not wait for the
    // first tick.
    updateTimer(0);
    if (!m_timerRunning) {
        // The layer's address is the key under which stopTimer removes the callback, and
        // m_timerRunning keeps it from being registered twice.
        TimerManager::getInstance()->addCallBack([this](float elapsed, void*) { updateTimer(elapsed); }, this);
        m_timerRunning = true;
    }
}

void GuildBuildingLayer::stopTimer() {
    if (!m_timerRunning) return;
    TimerManager::getInstance()->removeCallBack(this);
    m_timerRunning = false;
}

// Fills one item from its table row and then from the guild's entry. There are three stages: no
// entry, an entry not yet placed on the map, and a placed building whose state decides which
// buttons and timers appear. The item's tag keeps the table id, by which updateTimer finds the
// entry again.
void GuildBuildingLayer::fillBaseItem(engine::Widget& item, const GuildBuildItem& shownRow) {
    const int id = shownRow.m_id;
    item.setVisible(true);
    item.setTag(id);
    item.setTouchEnabled(true);
    item.addTouchEventListener(
        [this](engine::Widget* sender, engine::TouchEventType type) { OnBaseItemTouch(*sender, type); });

    auto& place = widget<engine::Button>(&item, "btn_place");
    auto& replace = widget<engine::Button>(&item, "btn_replace");
    auto& upgrade = widget<engine::Button>(&item, "btn_upgrade");
    auto& repair = widget<engine::Button>(&item, "btn_repair");
    auto& coordinates = widget(&item, "panel_cood");
    for (engine::Widget* tagged :
         {static_cast<engine::Widget*>(&place), static_cast<engine::Widget*>(&replace),
          static_cast<engine::Widget*>(&upgrade), static_cast<engine::Widget*>(&repair), &coordinates}) {
        // The click handlers receive just the sender, so the table id travels on the widget's tag.
        tagged->setTag(id);
    }
    place.addClickEventListener([this](engine::Widget* sender) { onPlaceClick(*sender); });
    replace.addClickEventListener([this](engine::Widget* sender) { onRePlaceBuildClick(*sender); });
    upgrade.addClickEventListener([this](engine::Widget* sender) { onUpgradeClick(*sender); });
    repair.addClickEventListener([this](engine::Widget* sender) { onRepairClick(*sender); });
    coordinates.setTouchEnabled(true);
    coordinates.addTouchEventListener(
        [this](engine::Widget* sender, engine::TouchEventType type) { onTouch(*sender, type); });

    auto& construct = widget(&item, "panel_construct");
    auto& repairPanel = widget(&item, "panel_repair");
    // Everything that depends on the state is hidden first; the branches below then reveal what
    // applies.
    for (const char* hidden : {"panel_cood", "panel_construct", "panel_repair", "repair_timer_root", "build_timer_root",
                               "upgrade_timer_root"}) {
        widget(&item, hidden).setVisible(false);
    }
    auto texts = Localization::getInstance();
    widget<engine::Text>(&item, "word_building_name").setString(texts->getLocalization(shownRow.m_Name));
    widget<engine::Text>(&item, "word_lv").setString(Utils::levelText(shownRow.m_Level));
    auto& stats = widget<engine::Text>(&item, "word_stats");
    stats.setString("");
    if (const auto* picture = ItemManager::getInstance()->getItem<ResPathItem>(Item::IT_respath, shownRow.m_Pic_id)) {
        widget<engine::ImageView>(&item, "icon_building")
            .loadTexture(Utils::getImagePath(picture->m_Icon), engine::ImageSource::frame);
    }

    auto& hp = widget<engine::Text>(&item, "word_hp");
    auto& coordinate = widget<engine::Text>(&item, "word_coordinate");
    auto& info = widget(&item, "building_info_root");
    // The info block's x depends on which of the two panels is visible, so this must run after
    // their visibility is settled, on the early returns too.
    const auto placeInfo = [&] {
        info.setPosition(
            {GuildBuildingRules::infoRootX(construct.isVisible(), repairPanel.isVisible()), info.getPosition().y});
    };
    const DataStruct::GuildBuild* entry = entryOfType(shownRow.m_Type);
    if (!entry) {
        placeInfo();
        return;
    }
    // The guild has the building but has not placed it: the panel shows this row's own costs, and
    // the condition building merely has to be among the guild's entries.
    if (entry->m_worldinfos.empty()) {
        hp.setString("");
        coordinate.setString("");
        construct.setVisible(true);
        upgrade.setVisible(false);
        showCosts(construct, shownRow, 0, false);
        // A negative required level is raised to 0 before the cast; -1 would otherwise become
        // 4294967295, a level no guild reaches. Resources are not tested here, as a shortage shows
        // in the red costs.
        place.setEnabled(m_mayManage && conditionMet(shownRow, false) &&
                         guild().m_baseInfo.m_lv >= static_cast<std::uint32_t>(std::max(0, shownRow.m_ConditionLv)));
        placeInfo();
        return;
    }
    const Placed& placed = entry->m_worldinfos.front();
    hp.setString(formatText("%d/%d", static_cast<int>(placed.m_hp), shownRow.m_BuildValue));
    coordinate.setString(formatText("X:%0.f,Y:%0.f", placed.m_pos.origin.x, placed.m_pos.origin.y));
    // Damaged means below full health with no repair running. With 800 of 1000 points at time 600,
    // a repair that ended at 500 gives -100 and counts as damaged, while one ending at 650 gives
    // 50 and does not. The signed casts let the difference fall below zero.
    const bool damaged = static_cast<int>(placed.m_hp) < shownRow.m_BuildValue &&
                         static_cast<std::int64_t>(placed.m_repairTimerDsttime) - serverNow() < 0;
    switch (placed.m_state) {
        // A building under construction is not offered for repair and cannot be moved, even if its
        // health is below full.
        case Placed::S_building:
            stats.setString(text("isbuilding.GuildBuildingLayer"));
            widget(&item, "build_timer_root").setVisible(true);
            coordinates.setVisible(true);
            replace.setEnabled(false);
            break;
        case Placed::S_levelup:
            stats.setString(text("isupgrading.GuildBuildingLayer"));
            widget(&item, "upgrade_timer_root").setVisible(true);
            if (damaged) fillRepairPanel(item, shownRow);
            break;
        case Placed::S_ok: {
            if (damaged) {
                stats.setString(text("needrepair.GuildBuildingLayer"));
                fillRepairPanel(item, shownRow);
            }
            // The construct panel is used again for upgrading: the place button gives way to the
            // upgrade button, and the costs come from the next level's row, not from the one
            // shown.
            construct.setVisible(true);
            place.setVisible(false);
            // At level 5 the button is hidden altogether; below that it stays visible but disabled
            // for members who may not manage.
            upgrade.setVisible(shownRow.m_Level != kTopLevel);
            upgrade.setEnabled(m_mayManage);
            if (const GuildBuildItem* next = GuildBuildingRules::nextLevelRow(m_rows, shownRow)) {
                showCosts(construct, *next, 0, false);
            }
            coordinates.setVisible(true);
            replace.setEnabled(m_mayManage);
            break;
        }
        default: break;
    }
    placeInfo();
}

// Rank alone enables the button. The costs are the shown row's, cut to the percentage in the
// initial table, and are coloured without blocking the click.
void GuildBuildingLayer::fillRepairPanel(engine::Widget& item, const GuildBuildItem& shownRow) {
    auto& repairPanel = widget(&item, "panel_repair");
    repairPanel.setVisible(true);
    widget<engine::Button>(&item, "btn_repair").setEnabled(m_mayManage);
    showCosts(repairPanel, shownRow, initialValue("Repair_Recovery_Resources_Per"), true);
}

// Shows three costs against what the guild holds; percent has no effect unless forRepair is set,
// so the other callers pass 0.
void GuildBuildingLayer::showCosts(engine::Widget& panel, const GuildBuildItem& costRow, int percent, bool forRepair) {
    const auto guildHolds = holdings();
    const std::int64_t costs[] = {
        forRepair ? GuildBuildingRules::repairAmount(costRow.m_Food, percent) : costRow.m_Food,
        forRepair ? GuildBuildingRules::repairAmount(costRow.m_Iron, percent) : costRow.m_Iron,
        forRepair ? GuildBuildingRules::repairAmount(costRow.m_Crystal, percent) : costRow.m_Crystal};
    // Costs, holdings and panel names are matched by index, so all three arrays must keep the
    // order food, iron, crystal.
    const std::uint64_t held[] = {guildHolds.food, guildHolds.iron, guildHolds.crystal};
    const char* panels[] = {"panel_res_1", "panel_res_2", "panel_res_3"};
    for (int i = 0; i < 3; ++i) {
        auto& label = widget<engine::Text>(&widget(&panel, panels[i]), "word_res");
        // A negative cost counts as 0; cast directly, it would turn into a huge number and always
        // show red.
        const std::uint64_t cost = costs[i] > 0 ? static_cast<std::uint64_t>(costs[i]) : 0;
        label.setString(Utils::convertNum(cost));
        // Holding exactly the cost is enough: 5000 against 5000 keeps the normal colour, 4999
        // turns red.
        label.setTextColor(held[i] >= cost ? (forRepair ? kRepairColour : kConstructColour) : kRed);
    }
}

// Id 0 means there is no condition, while an id without a row fails. The entry is compared by
// type, so its level plays no part. Without mustStand it is enough that the guild has the entry,
// placed or not.
bool GuildBuildingLayer::conditionMet(const GuildBuildItem& checked, bool mustStand) const {
    if (checked.m_ConditionId == 0) return true;
    const GuildBuildItem* condition = row(checked.m_ConditionId);
    if (!condition) return false;
    const DataStruct::GuildBuild* entry = entryOfType(condition->m_Type);
    if (!entry) return false;
    if (!mustStand) return true;
    if (entry->m_worldinfos.empty()) return false;
    const int state = entry->m_worldinfos.front().m_state;
    // A building being upgraded still counts as standing; one under first construction does not.
    return state == Placed::S_levelup || state == Placed::S_ok;
}

// Works out the remaining times anew from the server clock and ignores the elapsed time passed in,
// so late or skipped ticks do not add up to an error.
void GuildBuildingLayer::updateTimer(float) {
    if (m_currentTab != T_base) return;
    const std::int64_t at = serverNow();
    for (const auto& held : m_baseList->getItems()) {
        engine::Widget* item = held.get();
        const DataStruct::GuildBuild* entry = entryOfTableId(item->getTag());
        if (!entry) continue;
        auto* build = findWidget(item, "build_timer_root");
        auto* upgrade = findWidget(item, "upgrade_timer_root");
        auto* repair = findWidget(item, "repair_timer_root");
        // An item without the three timer panels is passed over, so the text lookups below run on
        // complete items.
        if (!build || !upgrade || !repair) continue;
        if (entry->m_worldinfos.empty()) {
            build->setVisible(false);
            upgrade->setVisible(false);
            repair->setVisible(false);
            continue;
        }
        const Placed& placed = entry->m_worldinfos.front();
        const std::int64_t remaining = static_cast<std::int64_t>(placed.m_timerDsttime) - at;
        // The last second shown is 1: with the end at 1000, time 999 still shows the timer and
        // time 1000 hides it. The rest of the item changes when the next update message rebuilds
        // the tab.
        if (remaining < 1) {
            build->setVisible(false);
            upgrade->setVisible(false);
        } else if (placed.m_state == Placed::S_building) {
            build->setVisible(true);
            widget<engine::Text>(item, "word_build_cd").setString(Utils::getTimeFormt(static_cast<int>(remaining)));
        } else if (placed.m_state == Placed::S_levelup) {
            upgrade->setVisible(true);
            widget<engine::Text>(item, "word_upgrade_cd").setString(Utils::getTimeFormt(static_cast<int>(remaining)));
        }
        // The repair timer is separate from the state's timer, so a building can show an upgrade
        // and a repair countdown together.
        const std::int64_t repairLeft = static_cast<std::int64_t>(placed.m_repairTimerDsttime) - at;
        auto& repairText = widget<engine::Text>(item, "word_repair_cd");
        if (repairLeft < 1) {
            repair->setVisible(false);
            repairText.setString("");
        } else {
            repair->setVisible(true);
            repairText.setString(Utils::getTimeFormt(static_cast<int>(repairLeft)));
        }
    }
}

// Rebuilds the list without losing the player's place. The offset is read first because eventOnTab
// empties the list, and it is put back after refreshView has laid out the new items, since before
// that the container would not yet have its new size.
void GuildBuildingLayer::rebuildBaseTab() {
    const engine::Vec2 offset = m_baseList->getInnerContainerPosition();
    eventOnTab(T_base);
    m_baseList->refreshView();
    m_baseList->setInnerContainerPosition(offset);
}

void GuildBuildingLayer::handleEvent(BaseMessage& message) {
    const auto* layerMessage = message.as<LayerMessage>();
    if (!layerMessage) return;
    switch (layerMessage->type) {
        case LayerMessage::MT_guild_building_updated:
            if (m_currentTab == T_base) {
                rebuildBaseTab();
            } else if (m_currentTab == T_flags) {
                // The mines tab has no branch here, so the message leaves it unchanged.
                refreshFlags();
            }
            break;
        case LayerMessage::MT_guild_my_rank_changed:
            // Renewed before any redraw, because fillBaseItem and the repair panel read the cached
            // flag. It is updated on the mines tab too, so a later switch to another tab finds the
            // right value.
            m_mayManage = guild().m_baseInfo.m_myPower < DataStruct::GR_member;
            if (m_currentTab == T_base) {
                rebuildBaseTab();
            } else if (m_currentTab == T_flags) {
                widget<engine::Button>(&widget("panel_banner_flags"), "btn_build").setEnabled(m_mayManage);
                // The cells are built again for the new rank while the scroll position stays where
                // it was.
                if (m_tableView) m_tableView->reloadData(engine::TableView::Reload::keepOffset);
            }
            break;
        case LayerMessage::MT_guild_buffs_changed:
            // On the other tabs nothing needs doing.
            if (m_currentTab == T_flags) UpdateFlagLimit();
            break;
        default: break;
    }
}
