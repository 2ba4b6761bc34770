/*
 * Shows the help history held by HelpProxy in a table of reused cells. init() lays out an empty
 * table and asks for the history; the answer arrives as a layer message, upon which handleEvent()
 * takes the new row count and reloads. The table then calls back for sizes and cells, and
 * fillCell() reads each entry straight from the proxy, so the layer keeps no copy of the entries.
 */
#include "guild/screens/HelpHistoryLayer.h"

#include "base/ResourceNames.h"
#include "core/TimerManager.h"
#include "core/message/LayerMessage.h"
#include "core/util/TimeFormat.h"
#include "engine/ui/Text.h"
#include "guild/screens/AvatarIcon.h"
#include "guild/screens/HelpScreens.h"
#include "guild/state/HelpProxy.h"

namespace {

constexpr const char* kChannel = "HelpHistoryLayer";
constexpr int kCellTag = 1;
// The table stands centred on the 640-point screen.
constexpr float kScreenWidth = 640;

}  // namespace

const std::string& HelpHistoryLayer::getKey() {
    static const std::string key = std::string(Res::path_ReinforcementHistoryLayer);
    return key;
}

HelpHistoryLayer::HelpHistoryLayer() : BaseLayer(getKey()) {}

HelpHistoryLayer::~HelpHistoryLayer() {
    // The table was given this layer as delegate and data source. Both are cleared so that a table
    // still referenced elsewhere cannot call into a destroyed layer. The pointer is null if init()
    // stopped early.
    if (m_tableView) {
        m_tableView->setDelegate(nullptr);
        m_tableView->setDataSource(nullptr);
    }
}

bool HelpHistoryLayer::init() {
    if (!BaseLayer::init()) return false;
    setEventName(kChannel, Broadcasts::yes);
    auto& list = widget("panel_list");
    const auto& bottom = widget("panel_bottom");
    m_listHeight = HelpScreens::fitListHeight(list, bottom);
    list.setTouchEnabled(false);
    m_template = &widget("panel_items");
    m_template->setVisible(false);
    m_empty = &widget("word_nohelp");
    // The notice shows until an answer brings at least one row.
    m_empty->setVisible(true);
    engine::Ref<engine::TableView> table = engine::TableView::create(this, {kCellWidth, m_listHeight});
    table->setAnchorPoint({0, 0});
    table->setDirection(engine::TableView::Direction::vertical);
    table->setVerticalFillOrder(engine::TableView::FillOrder::topDown);
    // The side margin is (640 - 620) / 2 = 10 points.
    table->setPosition(
        {(kScreenWidth - kCellWidth) / 2, bottom.getPosition().y + bottom.getContentSize().height + kBottomGap});
    table->setDelegate(this);
    addChild(table);
    // This is a plain pointer; being a child of the layer is what keeps the table alive after the
    // local reference ends.
    m_tableView = table;
    table->reloadData();
    setSwallowsTouches(true);
    // The request goes out last, when the notice and the table that handleEvent() uses are already
    // set.
    HelpProxy::getInstance()->requestHelpHistory();
    return true;
}

void HelpHistoryLayer::handleEvent(BaseMessage& message) {
    const auto* note = message.as<LayerMessage>();
    if (!note || note->type != LayerMessage::MT_help_history) return;
    // The table is told this stored count, so it must be updated before reloadData() asks for it.
    m_rowCount = static_cast<int>(HelpProxy::getInstance()->m_history.size());
    m_empty->setVisible(m_rowCount < 1);
    m_tableView->reloadData();
}

std::ptrdiff_t HelpHistoryLayer::numberOfCellsInTableView(engine::TableView* /*table*/) {
    return m_rowCount;
}

engine::Size HelpHistoryLayer::tableCellSizeForIndex(engine::TableView* /*table*/, std::ptrdiff_t /*index*/) {
    return {kCellWidth, kCellHeight};
}

engine::Ref<engine::TableViewCell> HelpHistoryLayer::tableCellAtIndex(engine::TableView* table, std::ptrdiff_t index) {
    engine::Ref<engine::TableViewCell> cell = table->dequeueCell();
    engine::Widget* content = nullptr;
    if (cell) {
        content = dynamic_cast<engine::Widget*>(cell->getChildByTag(kCellTag));
    } else {
        cell = engine::TableViewCell::create();
    }
    // A new cell has no content yet and gets a copy of the template. The copy must be made visible
    // because the template itself is hidden, and its tag lets a later reuse find it again.
    if (!content) {
        engine::Ref<engine::Widget> clone = m_template->clone();
        clone->setAnchorPoint({0, 0});
        clone->setPosition({0, 0});
        clone->setTag(kCellTag);
        clone->setVisible(true);
        clone->setTouchEnabled(false);
        cell->addChild(clone);
        content = clone;
    }
    fillCell(*content, static_cast<int>(index));
    return cell;
}

void HelpHistoryLayer::fillCell(engine::Widget& cell, int index) {
    const auto& history = HelpProxy::getInstance()->m_history;
    // The row count dates from the last message, so the index is checked against the list as it is
    // now; outside it the cell is left as it stands.
    if (index < 0 || index >= static_cast<int>(history.size())) return;
    const auto& entry = history[static_cast<std::size_t>(index)];
    widget<engine::Text>(&cell, "word_name").setString(entry.m_name);
    widget<engine::Text>(&cell, "word_amount").setString(std::to_string(entry.m_num));
    // A negative time would wrap to a huge value in the unsigned cast, so it is raised to 0 first.
    const auto now = static_cast<std::uint64_t>(std::max<std::int64_t>(0, TimerManager::getInstance()->getSeverTime()));
    widget<engine::Text>(&cell, "word_time").setString(Utils::convertTimeTip(now, entry.m_time));
    auto& icon = widget(&cell, "panel_icon");
    // A reused cell still holds the picture of its previous entry.
    icon.removeAllChildren();
    AvatarIcon::put(icon, entry.m_avatar);
}
