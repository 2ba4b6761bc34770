/*
 * Shows the guild storage's log in one table that two tabs share. Choosing a tab stores it in
 * m_tab, closes the open entry and asks GuildBagProxy for that log; the answer arrives as a
 * LayerMessage, after which updateTableView takes the row count and the cells read the entries
 * straight from the proxy. Because the tab changes before the answer comes, the entries are read
 * only after their index is checked against the current list. On the received tab, m_rows keeps
 * the touched row (selected) and the row whose cell carries the detail (expanded), and a blank row
 * ends the list.
 */
#include "guild/screens/GuildBagHistoryLayer.h"

#include <algorithm>
#include <string>

#include "battle/state/WorldBossProxy.h"
#include "config/ItemManager.h"
#include "config/rows/BossItem.h"
#include "config/rows/ResPathItem.h"
#include "core/SoundManager.h"
#include "core/message/LayerMessage.h"
#include "core/util/ImageLookup.h"
#include "core/util/TimeFormat.h"
#include "core/widget/TabBar.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "guild/screens/GuildBagScreens.h"
#include "guild/state/GuildBagProxy.h"

namespace {

constexpr const char* kChannel = "GuildBagHistoryLayer";
constexpr const char* kDesName = "desItem";
constexpr int kRowTag = 1;
constexpr float kTableGap = 10;
// Each value stands this far right of the end of its title.
constexpr float kValueGap = 15;
constexpr int kNamesPerLine = 2;
constexpr engine::Color kValueColor{149, 255, 227, 255};
// Hidden one by one on the spacer row instead of hiding the row itself, because the detail is a
// child of the row and must still be able to show there.
constexpr const char* kRowWidgets[] = {
    "nameTitleTxt", "assignedNameTitleTxt", "timeTitleTxt", "iconLayout", "nameTxt", "assignedNameTxt",
    "timeTxt",      "img_detail",           "frameBg",      "bg",         "line",    "line_0"};

}  // namespace

const std::string& GuildBagHistoryLayer::getKey() {
    static const std::string key = "csd/GuildBagHistoryLayer.csb";
    return key;
}

GuildBagHistoryLayer::GuildBagHistoryLayer() : BaseLayer(getKey()) {}

GuildBagHistoryLayer::~GuildBagHistoryLayer() {
    m_rows.close();
    if (m_tableView) {
        m_tableView->setDelegate(nullptr);
        m_tableView->setDataSource(nullptr);
        m_tableView->removeFromParent();
    }
}

bool GuildBagHistoryLayer::init() {
    if (!BaseLayer::init()) return false;
    setEventName(kChannel, Broadcasts::yes);
    initTableHeight();
    initTableView();
    initTabBar();
    return true;
}

void GuildBagHistoryLayer::initTableHeight() {
    const engine::Widget& list = widget("panel_list");
    const engine::Widget& bottom = widget("panel_bottom");
    m_tableHeight = GuildBagScreens::tableHeight(list, bottom, 0, kRowHeight);
}

void GuildBagHistoryLayer::initTableView() {
    // The templates are set before the table is made and reloaded, since the table asks this layer
    // for sizes and cells, which are measured and cloned from them.
    m_rowTemplate = &widget("panel_item");
    m_desTemplate = &widget("page_footing");
    m_roleTemplate = &widget("roleLayout");
    m_iconTemplate = &widget("iconItem");
    for (engine::Widget* hidden : {m_rowTemplate, m_desTemplate, m_roleTemplate, m_iconTemplate})
        hidden->setVisible(false);
    engine::Ref<engine::TableView> table =
        GuildBagScreens::makeTable(this, this, {kCellWidth, m_tableHeight}, widget("panel_bottom"), kTableGap);
    addChild(table);
    m_tableView = table;
    // Laid out at once, its first row at the top, so that what the answers keep of the offset is that.
    table->reloadData();
    setSwallowsTouches(true);
}

void GuildBagHistoryLayer::initTabBar() {
    auto& received = widget("panel_get");
    auto& distributed = widget("panel_distribution");
    m_tabBar = std::make_unique<TabBar>();
    // The order gives the tab numbers handed to onTabClick: received first as 0, distributed
    // second as 1, matching the constants. Both panels use the same child names, so each lookup
    // starts from its own panel.
    m_tabBar->init(
        {&widget<engine::Button>(&received, "btn_goods"), &widget<engine::Button>(&distributed, "btn_goods")},
        {&widget(&received, "panel_mask"), &widget(&distributed, "panel_mask")});
    m_tabBar->addClickEventListener([this](int tab) { onTabClick(tab); });
    m_tabBar->setButtonEnabledByIndex(m_tab);
}

// Only the request goes out here; the rows are counted and reloaded when handleEvent gets the
// answer. The open entry is closed first because its row number refers to the list shown before.
void GuildBagHistoryLayer::onTabClick(int tab) {
    m_tab = tab;
    m_rows.close();
    auto bag = GuildBagProxy::getInstance();
    if (tab == kReceivedTab) {
        bag->requestGuildLogList(DataStruct::GuildLogData::et_guild_log_in, bag->m_lastInId);
    } else {
        bag->requestGuildLogList(DataStruct::GuildLogData::et_guild_log_out, bag->m_lastOutId);
    }
}

void GuildBagHistoryLayer::updateTableView(int tab) {
    auto bag = GuildBagProxy::getInstance();
    // The received tab gets one more row than it has entries: 4 entries give rows 0 to 4, with row
    // 4 as the spacer. With no entries it has just the spacer, while the distributed tab then has
    // no rows.
    m_rowCount =
        tab == kDistributedTab ? static_cast<int>(bag->m_outLogs.size()) : static_cast<int>(bag->m_inLogs.size()) + 1;
    if (m_tableView) m_tableView->reloadData();
}

float GuildBagHistoryLayer::detailHeight() const {
    return m_desTemplate ? m_desTemplate->getContentSize().height : 0;
}

std::ptrdiff_t GuildBagHistoryLayer::numberOfCellsInTableView(engine::TableView* /*table*/) {
    return m_rowCount;
}

engine::Size GuildBagHistoryLayer::tableCellSizeForIndex(engine::TableView* /*table*/, std::ptrdiff_t index) {
    // Rows of the distributed tab do not open and keep one height. On the other tab the height
    // depends on m_rows, so a change there needs a reloadData before the table shows it, as in
    // toggleRow.
    if (m_tab == kDistributedTab) return {kCellWidth, kRowHeight};
    return {kCellWidth, m_rows.rowHeight(static_cast<int>(index), m_rowCount, kRowHeight, detailHeight(), kDetailTrim)};
}

engine::Ref<engine::TableViewCell> GuildBagHistoryLayer::tableCellAtIndex(engine::TableView* table,
                                                                          std::ptrdiff_t index) {
    engine::Ref<engine::TableViewCell> cell = table->dequeueCell();
    if (!cell) {
        cell = engine::TableViewCell::create();
        engine::Ref<engine::Widget> row = m_rowTemplate->clone();
        row->setAnchorPoint({0, 0});
        row->setTag(kRowTag);
        row->setVisible(true);
        row->setPosition({(kCellWidth - row->getContentSize().width) / 2, 0});
        engine::Ref<engine::Widget> des = m_desTemplate->clone();
        des->setName(kDesName);
        des->setAnchorPoint({0, 0});
        des->setPosition({(row->getContentSize().width - des->getContentSize().width) / 2, kRowHeight});
        des->setVisible(false);
        des->setTouchEnabled(false);
        row->addChild(des);
        cell->addChild(row);
    }
    const int rowIndex = static_cast<int>(index);
    if (auto* row = dynamic_cast<engine::Widget*>(cell->getChildByTag(kRowTag))) {
        updateTableItem(row, rowIndex);
        if (auto* des = findWidget<engine::Widget>(row, kDesName)) updateDesItem(des, rowIndex);
    }
    return cell;
}

void GuildBagHistoryLayer::updateTableItem(engine::Widget* row, int rowIndex) {
    row->setTouchEnabled(false);
    widget(&widget(row, "iconLayout"), "panel_icon").removeAllChildren();
    for (const char* name : {"nameTxt", "assignedNameTxt", "timeTxt"}) {
        auto& value = widget<engine::Text>(row, name);
        // Emptied first, since the spacer row and a row past the end of the list are not filled
        // below and would keep a former entry's text.
        value.setString(std::string());
        value.setTextColor(kValueColor);
    }
    widget(row, "img_detail").setRotation(rowIndex == m_rows.selected ? 0 : -90);
    auto bag = GuildBagProxy::getInstance();
    if (m_tab == kDistributedTab) {
        // All the parts are shown first because the cell may last have been a spacer; img_detail
        // is hidden only after that, as these entries have nothing to open.
        for (const char* name : kRowWidgets) widget(row, name).setVisible(true);
        widget(row, "img_detail").setVisible(false);
        widget<engine::Text>(row, "nameTitleTxt").setString(GuildBagScreens::text("distributor.guildBag"));
        widget<engine::Text>(row, "assignedNameTitleTxt").setString(GuildBagScreens::text("assigned.guildBag"));
        widget<engine::Text>(row, "timeTitleTxt").setString(GuildBagScreens::text("disTime.guildBag"));
        if (rowIndex >= 0 && rowIndex < static_cast<int>(bag->m_outLogs.size()))
            fillDistributed(row, bag->m_outLogs[rowIndex]);
    } else {
        const bool spacer = rowIndex == m_rowCount - 1;
        for (const char* name : kRowWidgets) widget(row, name).setVisible(!spacer);
        widget<engine::Text>(row, "nameTitleTxt").setString(GuildBagScreens::text("source.guildBag"));
        widget<engine::Text>(row, "assignedNameTitleTxt").setString(GuildBagScreens::text("killer.guildBag"));
        widget<engine::Text>(row, "timeTitleTxt").setString(GuildBagScreens::text("fallTime.guildBag"));
        if (rowIndex >= 0 && rowIndex < static_cast<int>(bag->m_inLogs.size()))
            fillReceived(row, bag->m_inLogs[rowIndex]);
    }
    const std::pair<const char*, const char*> pairs[] = {
        {"nameTitleTxt", "nameTxt"}, {"assignedNameTitleTxt", "assignedNameTxt"}, {"timeTitleTxt", "timeTxt"}};
    // Runs after the titles are set, because their widths depend on the text of the tab. A title
    // at x 40 and 120 wide puts its value at 40 + 120 + 15 = 175.
    for (const auto& [titleName, valueName] : pairs) {
        auto& title = widget<engine::Text>(row, titleName);
        widget(row, valueName).setPositionX(title.getPosition().x + title.getContentSize().width + kValueGap);
    }
}

void GuildBagHistoryLayer::fillDistributed(engine::Widget* row, const DataStruct::GuildLogData& entry) {
    widget<engine::Text>(row, "nameTxt").setString(entry.m_allotFrom.m_name);
    widget<engine::Text>(row, "assignedNameTxt").setString(entry.m_alloterTo.m_name);
    widget<engine::Text>(row, "timeTxt").setString(Utils::getDate(static_cast<long>(entry.m_time), true));
    GuildBagScreens::fillGoodsIcon(widget(&widget(row, "iconLayout"), "panel_icon"), entry.m_itemId, true);
}

void GuildBagHistoryLayer::fillReceived(engine::Widget* row, const DataStruct::GuildLogData& entry) {
    // The texts are set before the picture is looked up, so an entry with an unknown boss or
    // picture returns early but still shows its names and time.
    widget<engine::Text>(row, "nameTxt").setString(entry.m_from.m_name);
    widget<engine::Text>(row, "assignedNameTxt").setString(entry.m_killer.m_name);
    widget<engine::Text>(row, "timeTxt").setString(Utils::getDate(static_cast<long>(entry.m_time), true));
    // The monster's picture; a boss the tables do not know is shown without one.
    const BossItem* boss = WorldBossProxy::getInstance()->getBossItemByBossId(entry.m_from.m_id);
    if (!boss) return;
    const auto* picture = ItemManager::getInstance()->getItem<ResPathItem>(Item::IT_respath, boss->m_Picture);
    if (!picture) return;
    auto& panel = widget(&widget(row, "iconLayout"), "panel_icon");
    engine::Ref<engine::ImageView> image = Utils::createImageView(picture->m_Class, engine::ImageSource::file);
    const engine::Size size = panel.getContentSize();
    image->setPosition({size.width / 2, size.height / 2});
    panel.addChild(image);
}

// Fills the detail in the cell of the expanded row, but reads the entry of m_rows.selected, the
// row that was touched; the two are separate fields of m_rows.
void GuildBagHistoryLayer::updateDesItem(engine::Widget* des, int rowIndex) {
    const bool open = rowIndex == m_rows.expanded;
    // On the spacer, whose own parts are hidden, the detail sits at the bottom of the cell;
    // elsewhere it starts above the 200 that the row itself takes.
    des->setPositionY(rowIndex == m_rowCount - 1 ? 0 : kRowHeight);
    des->setVisible(open);
    widget(des, "arrow").setVisible(open);
    auto& names = widget<engine::ListView>(des, "nameList");
    auto& drops = widget<engine::ListView>(des, "dropList");
    // Cleared before the checks below, so a reused cell that is now closed keeps no names or goods
    // of another entry.
    names.removeAllItems();
    drops.removeAllItems();
    auto bag = GuildBagProxy::getInstance();
    if (!open || m_tab != kReceivedTab || m_rows.selected < 0 ||
        m_rows.selected >= static_cast<int>(bag->m_inLogs.size()))
        return;
    const DataStruct::GuildLogData& entry = bag->m_inLogs[m_rows.selected];
    const int helpers = static_cast<int>(entry.m_assists.size());
    for (int line = 0; line < GuildBagRows::gridRows(helpers, kNamesPerLine); ++line) {
        engine::Ref<engine::Widget> item = m_roleTemplate->clone();
        item->setName("roleItem_" + std::to_string(line));
        item->setTouchEnabled(true);
        item->setSwallowTouches(false);
        item->setVisible(true);
        const int first = line * kNamesPerLine;
        widget<engine::Text>(item, "name1Txt").setString(entry.m_assists[first].m_name);
        auto& second = widget<engine::Text>(item, "name2Txt");
        second.setString(first + 1 < helpers ? entry.m_assists[first + 1].m_name : std::string());
        names.pushBackCustomItem(item);
    }
    for (std::size_t i = 0; i < entry.m_drops.size(); ++i) {
        engine::Ref<engine::Widget> item = m_iconTemplate->clone();
        item->setName("iconItem_" + std::to_string(i));
        item->setVisible(true);
        widget<engine::Text>(item, "word_count").setString(std::to_string(entry.m_drops[i].m_second));
        GuildBagScreens::fillGoodsIcon(widget(item, "panel_icon"), entry.m_drops[i].m_first, true);
        drops.pushBackCustomItem(item);
    }
}

void GuildBagHistoryLayer::tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) {
    // A touch that moved was a scroll and not a choice, so it is dropped.
    if (m_tab != kReceivedTab || !cell || (table && table->isTouchMoved())) return;
    toggleRow(static_cast<int>(cell->getIdx()));
}

// Opens the row or, when it is the selected one, closes it. Whether it closes and where it stands
// must be read before toggle and reloadData change the state and the layout. A lift is worked out
// only on opening; a row for which the table gives no cell counts as standing at 0.
void GuildBagHistoryLayer::toggleRow(int row) {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    if (!m_tableView) return;
    const bool closing = row == m_rows.selected;
    float rowBottom = 0;
    if (engine::TableViewCell* cell = m_tableView->cellAtIndex(row)) rowBottom = GuildBagScreens::worldY(*cell);
    const float shift = m_rows.toggle(row, row, detailHeight());
    const float lift = closing ? 0 : GuildBagRows::lift(rowBottom, shift, GuildBagScreens::worldY(*m_tableView));
    const float y = GuildBagRows::containerY(m_tableView->getContentOffset().y, shift, lift);
    m_tableView->reloadData();
    const float content = m_tableView->getContainer() ? m_tableView->getContainer()->getContentSize().height : 0;
    // When the rows fit into the table there is nothing to scroll, so the offset that reloadData
    // left is kept.
    if (content > m_tableHeight) m_tableView->setContentOffset({0, y});
}

void GuildBagHistoryLayer::handleEvent(BaseMessage& message) {
    const auto* layerMessage = message.as<LayerMessage>();
    if (!layerMessage || layerMessage->type != LayerMessage::MT_guild_bag_history) return;
    // The tab is not taken from the message: the rows come from the one chosen at this moment.
    updateTableView(m_tab);
}
