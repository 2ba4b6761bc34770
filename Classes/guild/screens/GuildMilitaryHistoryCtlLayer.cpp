/*
 * Keeps its own copy of the guild's finished battles and draws it through a table that calls back
 * into the page for the row count, the sizes and the cells. Opening copies what the proxy already
 * holds, builds the table and then asks for the first page. An answer with entries makes the page
 * copy the proxy's list again, reload and report its row count to the screen. Scrolling past the
 * end asks for the next page, with m_pending marking the time between a request and its answer.
 */
#include "guild/screens/GuildMilitaryHistoryCtlLayer.h"

#include "config/TextFormat.h"
#include "core/TimerManager.h"
#include "core/message/LayerMessage.h"
#include "core/util/TemplateCell.h"
#include "core/util/TimeFormat.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "guild/screens/GuildMilitaryRules.h"
#include "guild/state/GuildProxy.h"

engine::Ref<GuildMilitaryHistoryCtlLayer> GuildMilitaryHistoryCtlLayer::create(engine::Widget* layout,
                                                                               const GuildMilitaryLabel& label) {
    return createPage<GuildMilitaryHistoryCtlLayer>(layout, label);
}

// The table holds this page as data source and delegate, so it must forget the page before the
// page is gone. The reference is weak because the layout may already have taken the table with it.
GuildMilitaryHistoryCtlLayer::~GuildMilitaryHistoryCtlLayer() {
    detachTable(m_tableView.get());
}

bool GuildMilitaryHistoryCtlLayer::init(engine::Widget* layout, const GuildMilitaryLabel& label) {
    if (!GuildMilitaryCtl::init(layout, label)) return false;
    // Copied before the page is built, because buildPage ends in a reload that asks for the row
    // count.
    copyHistory();
    buildPage();
    // The known entries are shown at once, and the screen hears how many there are (the other page's empty text
    // would stay otherwise); the first page is asked for again all the same.
    updateCtl();
    m_pending = GuildProxy::getInstance()->tryReqGuildMilistaryHistroy(true);
    return true;
}

void GuildMilitaryHistoryCtlLayer::buildPage() {
    engine::Widget* root = getRootLayout();
    const engine::Size size = root->getContentSize();
    engine::Widget& title = widget(root, "panel_title");
    title.setPosition({size.width / 2, size.height});
    engine::Widget& big = widget(root, "panel_big");
    // The table gets the height the title leaves: a layout 600 high with a title of 80 gives 520.
    big.setContentSize({size.width, size.height - title.getContentSize().height});
    engine::Widget& entry = widget(&big, "panel_entry");
    entry.setPosition({0, 0});
    entry.setAnchorPoint({0, 0});
    // The reference is taken before the entry leaves its parent, which may hold the last one. It
    // must also be set before the reload below, which takes the row size from it.
    m_template = &entry;
    entry.removeFromParent();
    engine::TableView* table = addTable(*this, big);
    m_tableView = table;
    table->reloadData();
}

void GuildMilitaryHistoryCtlLayer::copyHistory() {
    m_history.clear();
    for (const auto& entry : GuildProxy::getInstance()->m_militaryHistory) m_history.push_back(*entry);
}

void GuildMilitaryHistoryCtlLayer::updateGuildCallBack(DataStruct::GuildCallBackType type, void* data) {
    if (type != DataStruct::gcb_military_history) return;
    // A null or zero count only ends the wait. m_pending drops after the reload, so a scroll
    // reported during the reload still counts as waiting.
    if (data && *static_cast<const int*>(data) >= 1) updateCtl();
    m_pending = false;
}

void GuildMilitaryHistoryCtlLayer::updateCtl() {
    // Read before the copy replaces the list; afterwards the first rows to arrive would look like
    // a list already pulled.
    const bool hadRows = !m_history.empty();
    copyHistory();
    // A list that had rows stays where it was pulled to, so that the older rows that came are next under the
    // finger; the first rows show from the top.
    if (engine::TableView* table = m_tableView.get())
        table->reloadData(hadRows ? engine::TableView::Reload::keepOffset : engine::TableView::Reload::fromTop);
    Utils::sendLayerMessage(kScreenChannel, LayerMessage::MT_guild_military_updated,
                            Param::createParam(static_cast<int>(m_history.size())));
}

std::ptrdiff_t GuildMilitaryHistoryCtlLayer::numberOfCellsInTableView(engine::TableView* /*table*/) {
    return static_cast<std::ptrdiff_t>(m_history.size());
}

engine::Size GuildMilitaryHistoryCtlLayer::tableCellSizeForIndex(engine::TableView* /*table*/,
                                                                 std::ptrdiff_t /*index*/) {
    return m_template ? m_template->getContentSize() : engine::Size{};
}

engine::Ref<engine::TableViewCell> GuildMilitaryHistoryCtlLayer::tableCellAtIndex(engine::TableView* table,
                                                                                  std::ptrdiff_t index) {
    Utils::TemplateCell made = Utils::templateCell(*table, *m_template, kRowTag);
    if (made.row && index >= 0 && index < static_cast<std::ptrdiff_t>(m_history.size()))
        fillRow(*made.row, m_history[static_cast<std::size_t>(index)]);
    return made.cell;
}

void GuildMilitaryHistoryCtlLayer::fillRow(engine::Widget& row, const DataStruct::GuildMilitaryHistoryInfo& entry) {
    widget<engine::Text>(&row, "word_name").setString(entry.m_gnameAtt);
    widget<engine::Text>(&row, "word_number").setString(formatText("x%d", static_cast<int>(entry.m_winAtt)));
    widget<engine::Text>(&row, "word_name_0").setString(entry.m_gnameDef);
    widget<engine::Text>(&row, "word_number_0").setString(formatText("x%d", static_cast<int>(entry.m_winDef)));
    // The age is worked out against server time when the row is filled, and stays as written until
    // the row is filled again.
    const auto now = static_cast<std::uint64_t>(TimerManager::getInstance()->getSeverTime());
    widget<engine::Text>(&row, "word_time").setString(Utils::convertTimeTip(now, entry.m_timer));
}

void GuildMilitaryHistoryCtlLayer::scrollViewDidScroll(engine::ZoomScrollView* /*view*/) {
    engine::TableView* table = m_tableView.get();
    if (!table) return;
    const auto rows = static_cast<int>(m_history.size());
    if (rows < 1) return;
    const engine::Vec2 offset = table->getContentOffset();
    const float maxY = table->maxContainerOffset().y;
    const float lastHeight = tableCellSizeForIndex(table, rows - 1).height;
    if (!GuildMilitaryRules::pullsNextPage(rows, m_pending, offset.y, maxY, lastHeight)) return;
    m_pending = GuildProxy::getInstance()->tryReqGuildMilistaryHistroy(false);
    // The list is held past its end only when the request went out; otherwise there is no answer
    // to wait for.
    if (m_pending && table->getContainer())
        table->getContainer()->setPosition({offset.x, GuildMilitaryRules::heldOffsetY(maxY, lastHeight)});
}
