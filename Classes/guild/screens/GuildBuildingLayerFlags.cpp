// The banner and mine tabs: the banner panel with its price, limit and repair cost over a table of the placed
// banners, and the table of the guild's super mines.
#include "config/ItemManager.h"
#include "config/Localization.h"
#include "config/TextFormat.h"
#include "config/rows/GuildBuildItem.h"
#include "config/rows/InitialItem.h"
#include "config/rows/ResourceItem.h"
#include "core/TimerManager.h"
#include "core/util/StringUtils.h"
#include "core/util/TemplateCell.h"
#include "core/util/TimeFormat.h"
#include "engine/scene/Actions.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "guild/screens/GuildBuildingLayer.h"
#include "guild/state/GuildProxy.h"
#include "player/state/RoleProxy.h"

namespace {

using Placed = DataStruct::GuildBuildWorldInfo;

constexpr float kSlideSeconds = 0.3f;
// Panels and tables start at this x and slide left to 0.
constexpr float kDesignWidth = 640;
constexpr float kPanelTop = 790;
constexpr float kMineCellGap = 10;
constexpr int kCellTag = 1;
constexpr int kBannerLimitAttribute = 212;
constexpr engine::Color kWhite{255, 255, 255};
constexpr engine::Color kRed{255, 0, 0};

}  // namespace

// Null has two causes: no banner row has been picked yet, which is the job of refreshFlags, or the
// guild has no entry of that type. Callers treat both as no banners.
const DataStruct::GuildBuild* GuildBuildingLayer::bannerEntry() const {
    return m_bannerRow ? entryOfType(m_bannerRow->m_Type) : nullptr;
}

int GuildBuildingLayer::bannerCount() const {
    const DataStruct::GuildBuild* banners = bannerEntry();
    return banners ? static_cast<int>(banners->m_worldinfos.size()) : 0;
}

// checkIfCanBuild may ask for the price while m_bannerRow is still null, so the row is then
// searched for by the same rule as in refreshFlags. For the same reason the count is taken from
// the entry of that row and not from bannerCount, which would give 0 without m_bannerRow.
int GuildBuildingLayer::currentBannerPrice() const {
    const GuildBuildItem* banner = m_bannerRow;
    if (!banner) {
        for (const GuildBuildItem* candidate : m_rows) {
            if (candidate->m_Show_Type == 2) {
                banner = candidate;
                break;
            }
        }
    }
    if (!banner) return 0;
    const DataStruct::GuildBuild* banners = entryOfType(banner->m_Type);
    const int placed = banners ? static_cast<int>(banners->m_worldinfos.size()) : 0;
    return GuildBuildingRules::bannerPrice(banner->m_Alliancescore, initialValue("Beacon_Price_Amplification"),
                                           initialValue("Beacon_Price_Max"), placed);
}

void GuildBuildingLayer::UpdateFlagLimit() {
    if (!m_bannerRow) return;
    // The limit is the row's own plus what the guild's buffs add: 10 in the row and 5 from the
    // buffs make the text end in "/15".
    const int limit = GuildProxy::getInstance()->GetGuildBufferVal(kBannerLimitAttribute) + m_bannerRow->m_Count_limit;
    widget<engine::Text>(&widget("panel_banner_flags"), "word_cnt")
        .setString(formatText("%d/%d", GuildBuildingRules::shownBannerCount(bannerCount(), limit), limit));
}

void GuildBuildingLayer::showBannerPrice() {
    auto& cost = widget<engine::Text>(&widget("panel_banner_flags"), "word_cost");
    const int price = currentBannerPrice();
    cost.setString(std::to_string(price));
    // Red means the guild cannot pay. A price equal to the score stays white, so 500 against a
    // score of 500 is affordable.
    cost.setTextColor(static_cast<std::int64_t>(price) > guild().m_baseInfo.m_score ? kRed : kWhite);
}

// Builds the table both tabs share, at its resting place. The caller must set the cell size and
// count before it reloads, and must then run the slide and the fade.
engine::TableView& GuildBuildingLayer::addTableView(float height) {
    engine::Ref<engine::TableView> table =
        engine::TableView::create(this, {m_baseList->getContentSize().width, height});
    table->setAnchorPoint({0, 0});
    table->setDirection(engine::TableView::Direction::vertical);
    // The table is anchored at its bottom left and fills the list's area from below. With a list
    // 700 high it starts at 790 - 700 = 90; a banner table shortened by a 200 high panel ends at
    // 590, leaving the room above it for that panel.
    table->setPosition({0, kPanelTop - m_baseList->getContentSize().height});
    table->setVerticalFillOrder(engine::TableView::FillOrder::topDown);
    table->setDelegate(this);
    // The container starts fully transparent, and cascading lets its opacity reach the cells.
    // Without the FadeIn that both callers run, the table would stay invisible.
    if (engine::Node* container = table->getContainer()) {
        container->setCascadeOpacityEnabled(true);
        container->setOpacity(0);
    }
    // The parent keeps the table alive once the local reference ends; m_tableView is a plain
    // pointer and owns nothing.
    widget("panel_top").addChild(table);
    m_tableView = table;
    return *table;
}

void GuildBuildingLayer::openFlagsBuild() {
    auto& panel = widget("panel_banner_flags");
    // A slide still running from an earlier switch would go on moving and fading the panel against
    // the new one.
    panel.stopAllActions();
    panel.setPosition({kDesignWidth, kPanelTop});
    panel.setOpacity(0);
    panel.runAction(engine::Spawn::create(
        {engine::MoveTo::create(kSlideSeconds, {0, kPanelTop}), engine::FadeIn::create(kSlideSeconds)}));
    auto& build = widget<engine::Button>(&panel, "btn_build");
    build.setEnabled(m_mayManage);
    build.addClickEventListener([this](engine::Widget* sender) { onConstructClick(*sender); });

    // The size, and the count and banner row from refreshFlags, have to be in place before the new
    // table's reloadData, which asks for them through the data source methods.
    m_cellSize = widget("panel_item_flags").getContentSize();
    refreshFlags();
    if (m_bannerRow) {
        widget<engine::Text>(&panel, "word_explain")
            .setString(Localization::getInstance()->getLocalization(m_bannerRow->m_Des));
        widget<engine::Text>(&panel, "word_repair_cost")
            .setString(Localization::getInstance()->getLocalization(
                "repairebeacon.guildbuild", "%d",
                GuildBuildingRules::repairAmount(m_bannerRow->m_Alliancescore,
                                                 initialValue("Repair_Recovery_Resources_Per"))));
    }

    engine::TableView& table = addTableView(m_baseList->getContentSize().height - panel.getContentSize().height);
    table.reloadData();
    // addTableView leaves the table at x 0, so it is moved to the right edge here and slides in
    // over the same time as the panel.
    table.setPosition({kDesignWidth, table.getPosition().y});
    table.runAction(engine::MoveTo::create(kSlideSeconds, {0, table.getPosition().y}));
    if (engine::Node* container = table.getContainer()) container->runAction(engine::FadeIn::create(kSlideSeconds));
}

// Picks the banner row and count afresh, so a changed guild shows up in the button, limit, price
// and table together. The first row of show type 2 wins; without one the count stays 0 and the
// table is empty.
void GuildBuildingLayer::refreshFlags() {
    m_bannerRow = nullptr;
    m_cellCount = 0;
    for (const GuildBuildItem* candidate : m_rows) {
        if (candidate->m_Show_Type == 2) {
            m_bannerRow = candidate;
            break;
        }
    }
    if (m_bannerRow) {
        // onConstructClick reads this tag as the table id to build.
        widget(&widget("panel_banner_flags"), "btn_build").setTag(m_bannerRow->m_id);
        m_cellCount = bannerCount();
        UpdateFlagLimit();
        showBannerPrice();
    }
    // The table may not exist yet when the tab is being opened. On later refreshes, keeping the
    // offset stops the list from jumping back to the top.
    if (m_tableView) m_tableView->reloadData(engine::TableView::Reload::keepOffset);
}

void GuildBuildingLayer::openMinesBuild() {
    m_cellCount = static_cast<int>(guild().m_supermine.size());
    engine::TableView& table = addTableView(m_baseList->getContentSize().height);
    const engine::Size mine = widget("panel_item_mines").getContentSize();
    // The gap is part of the cell, since cells follow each other directly: a template 120 high
    // takes up 130.
    m_cellSize = {mine.width, mine.height + kMineCellGap};
    table.reloadData();
    table.setPosition({kDesignWidth, table.getPosition().y});
    table.runAction(engine::MoveTo::create(kSlideSeconds, {0, table.getPosition().y}));
    if (engine::Node* container = table.getContainer()) container->runAction(engine::FadeIn::create(kSlideSeconds));
}

// The count and the cell size are shared by the banner and mine tables, so each tab has to set
// both before its table loads.
std::ptrdiff_t GuildBuildingLayer::numberOfCellsInTableView(engine::TableView* /*table*/) {
    return m_cellCount;
}

engine::Size GuildBuildingLayer::tableCellSizeForIndex(engine::TableView* /*table*/, std::ptrdiff_t /*index*/) {
    return m_cellSize;
}

// Taps are handled by the listeners that fillFlagCell and fillMineCell put on the widgets, which
// lead to onTouch.
void GuildBuildingLayer::tableCellTouched(engine::TableView* /*table*/, engine::TableViewCell* /*cell*/) {}

engine::Ref<engine::TableViewCell> GuildBuildingLayer::tableCellAtIndex(engine::TableView* table,
                                                                        std::ptrdiff_t index) {
    const bool flags = m_currentTab == T_flags;
    const Utils::TemplateCell made =
        Utils::templateCell(*table, widget(flags ? "panel_item_flags" : "panel_item_mines"), kCellTag);
    // Setup that does not depend on the index is done once per cell, while the filling below runs
    // every time because the table hands cells out again for other indexes.
    if (made.created) {
        made.cell->setCascadeOpacityEnabled(true);
        if (made.row) {
            made.row->setName("tableViewItem");
            // A touch that starts on a row must also reach the table, or dragging there would not
            // scroll it.
            made.row->setSwallowTouches(false);
        }
    }
    if (made.row) {
        if (flags) {
            fillFlagCell(*made.row, static_cast<int>(index));
        } else {
            fillMineCell(*made.row, static_cast<int>(index));
        }
    }
    return made.cell;
}

// The end is in server seconds. The first tick comes a second after the start, so the caller sets
// the opening text itself. With an end at 1000, the tick at 999 shows one second and the tick at
// 1000 hides the root and stops the timer.
void GuildBuildingLayer::startCountdown(engine::Text& text, engine::Widget& root, std::uint32_t endsAt) {
    // The text's address serves as the key, so the countdowns of different cells cannot share one.
    const std::string key = Utils::getMemoryAddress(&text);
    engine::Text* shown = &text;
    engine::Widget* timerRoot = &root;
    // The callback belongs to the text but holds plain pointers to both widgets, so the root has
    // to live as long as the text.
    text.schedule(
        [shown, timerRoot, endsAt](float) {
            const std::int64_t remaining = static_cast<std::int64_t>(endsAt) - serverNow();
            if (remaining < 1) {
                timerRoot->setVisible(false);
                shown->unscheduleAllCallbacks();
                return;
            }
            shown->setString(Utils::getTimeFormt(static_cast<int>(remaining)));
        },
        1.0f, key);
}

// The index is the banner's place in the entry's list, counted from 0 and shown from 1. All that
// depends on the banner's state is reset first, because a reused cell still carries the widgets of
// the previous one.
void GuildBuildingLayer::fillFlagCell(engine::Widget& cell, int index) {
    auto& repair = widget<engine::Button>(&cell, "btn_repair");
    auto& remove = widget<engine::Button>(&cell, "btn_remove");
    auto& repairRoot = widget(&cell, "repair_timer_root");
    auto& buildRoot = widget(&cell, "build_timer_root");
    auto& buildText = widget<engine::Text>(&cell, "word_build_cd");
    auto& repairText = widget<engine::Text>(&cell, "word_repair_cd");
    auto& touch = widget(&cell, "panel_touch");
    // A refilled cell may still count down the banner it showed before.
    buildText.unscheduleAllCallbacks();
    repairText.unscheduleAllCallbacks();
    repair.setTag(index);
    remove.setTag(index);
    repairRoot.setVisible(false);
    buildRoot.setVisible(false);
    repair.setVisible(false);
    touch.setSwallowTouches(false);
    const DataStruct::GuildBuild* banners = bannerEntry();
    const bool valid = banners && index >= 0 && index < static_cast<int>(banners->m_worldinfos.size());
    remove.setEnabled(valid && m_mayManage);
    touch.setTouchEnabled(valid);
    // An index past the end leaves an empty cell whose remove button and touch area are disabled.
    if (!valid) {
        widget<engine::Text>(&cell, "word_number").setString("");
        widget<engine::Text>(&cell, "word_cood").setString("");
        return;
    }
    const Placed banner = banners->m_worldinfos[static_cast<std::size_t>(index)];
    widget<engine::Text>(&cell, "word_number").setString(formatText("No.%d", index + 1));
    widget<engine::Text>(&cell, "word_cood")
        .setString(formatText("X:%0.f,Y:%0.f", banner.m_pos.origin.x, banner.m_pos.origin.y));
    // The time is read once, so the decision and the first text shown agree on the same second.
    const std::int64_t at = serverNow();
    if (banner.m_state == Placed::S_building && static_cast<std::int64_t>(banner.m_timerDsttime) - at > 0) {
        buildRoot.setVisible(true);
        buildText.setString(Utils::getTimeFormt(static_cast<int>(banner.m_timerDsttime - at)));
        startCountdown(buildText, buildRoot, banner.m_timerDsttime);
    } else if (banner.m_state == Placed::S_ok) {
        // Signed 64-bit arithmetic lets an end already passed come out negative: an end at 100 and
        // a clock at 160 give -60, which counts as no repair running.
        const std::int64_t repairLeft = static_cast<std::int64_t>(banner.m_repairTimerDsttime) - at;
        if (repairLeft > 0) {
            repairRoot.setVisible(true);
            repairText.setString(Utils::getTimeFormt(static_cast<int>(repairLeft)));
            startCountdown(repairText, repairRoot, banner.m_repairTimerDsttime);
        }
        // The timer and the button exclude each other. With 1000 as full hit points, a banner at
        // 400 shows the timer while 30 seconds are left and the button once none are.
        if (m_bannerRow && static_cast<int>(banner.m_hp) < m_bannerRow->m_BuildValue && repairLeft <= 0) {
            repair.setVisible(true);
            repair.setEnabled(m_mayManage);
        }
    }
    repair.addClickEventListener([this](engine::Widget* sender) { onRepairFlagClick(*sender); });
    remove.addClickEventListener([this](engine::Widget* sender) { onRemoveClick(*sender); });
    touch.setTag(index);
    touch.addTouchEventListener(
        [this](engine::Widget* sender, engine::TouchEventType type) { onTouch(*sender, type); });
}

void GuildBuildingLayer::fillMineCell(engine::Widget& cell, int index) {
    cell.setTouchEnabled(true);
    auto& name = widget<engine::Text>(&cell, "word_name");
    auto& holders = widget<engine::Text>(&cell, "txt_replace_0");
    auto& hp = widget<engine::Text>(&cell, "txt_replace_0_0");
    auto& distance = widget<engine::Text>(&cell, "txt_replace");
    auto& coordinate = widget<engine::Text>(&cell, "word_cood");
    // Emptied first, so that a reused cell keeps nothing of its former mine when the index is out
    // of range or the resource has no row.
    for (engine::Text* emptied : {&name, &holders, &hp, &distance, &coordinate}) emptied->setString("");
    const auto& mines = guild().m_supermine;
    if (index >= 0 && index < static_cast<int>(mines.size())) {
        const auto& mine = mines[static_cast<std::size_t>(index)];
        auto texts = Localization::getInstance();
        // For a mine, m_gbid is looked up among the resources and not among the guild buildings,
        // so its name is that of the resource.
        if (const auto* resource =
                ItemManager::getInstance()->getItem<ResourceItem>(Item::IT_resources, static_cast<int>(mine.m_gbid))) {
            name.setString(texts->getLocalization(resource->m_Name));
        }
        holders.setString(formatText("%d/5", static_cast<int>(mine.m_holderNum)));
        hp.setString(formatText("%d", static_cast<int>(mine.m_hp)));
        coordinate.setString(formatText("X:%0.f,Y:%0.f", mine.m_pos.origin.x, mine.m_pos.origin.y));
        // The distance runs from the player's own castle to the mine, so members of one guild see
        // different numbers for the same mine.
        const engine::Vec2 city = RoleProxy::getInstance()->m_roleInfo.m_castle.m_rect.origin;
        distance.setString(texts->getLocalization("range.stats") + ":" +
                           formatText("%d", GuildBuildingRules::tileDistance(mine.m_pos.origin.x, mine.m_pos.origin.y,
                                                                             city.x, city.y)));
    }
    // onTouch gets the index through this tag; the whole cell reacts here, not just a touch area
    // as in the banner cells.
    cell.setTag(index);
    cell.addTouchEventListener([this](engine::Widget* sender, engine::TouchEventType type) { onTouch(*sender, type); });
}
