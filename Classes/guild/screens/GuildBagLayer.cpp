/*
 * Shows the goods of the guild storage as a grid in which a touched item opens a description with
 * its action buttons. Opening the layer requests the storage; the answer, and later a finished
 * allotment, reaches handleEvent, which has the proxy's goods copied into m_goods and the table
 * reloaded. Grid slots, touches and the description all use indices into that copy, and m_rows
 * holds the open item's index together with the row that carries its description. The last row is
 * a spacer without goods, where a description can still hang.
 */
#include "guild/screens/GuildBagLayer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "config/rows/GoodsItem.h"
#include "core/Param.h"
#include "core/SoundManager.h"
#include "core/message/LayerMessage.h"
#include "core/message/LayerPush.h"
#include "core/util/Popups.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "guild/screens/GuildBagScreens.h"
#include "guild/state/GuildBagProxy.h"
#include "net/connection/ErrorManager.h"
#include "player/state/BagProxy.h"
#include "player/state/RoleProxy.h"

namespace {

constexpr const char* kChannel = "GuildBagLayer";
constexpr const char* kHistoryKey = "csd/GuildBagHistoryLayer.csb";
constexpr const char* kDistributeKey = "csd/GuildBagDistributeLayer.csb";
constexpr const char* kDesName = "desItem";
constexpr int kRowTag = 1;
// The table stands this far above the bottom panel.
constexpr float kTableGap = 100;
constexpr float kRowX = 20;
// The description hangs this far into the row above its own (or under the spacer's top).
constexpr float kDesOverlap = 10;
// The red-point tag of new goods in the bag: touching storage goods counts as having seen them.
constexpr int kNewGoodsTag = 6;

}  // namespace

const std::string& GuildBagLayer::getKey() {
    static const std::string key = "csd/GuildBagLayer.csb";
    return key;
}

GuildBagLayer::GuildBagLayer() : BaseLayer(getKey()) {}

GuildBagLayer::~GuildBagLayer() {
    m_rows.close();
    m_selectedItemId = -1;
    if (m_tableView) {
        m_tableView->setDelegate(nullptr);
        m_tableView->setDataSource(nullptr);
        m_tableView->removeFromParent();
    }
}

bool GuildBagLayer::init() {
    if (!BaseLayer::init()) return false;
    setEventName(kChannel, Broadcasts::yes);
    initTableHeight();
    initTableView();
    // Sent last, when the channel is set and the table exists, so handleEvent can take the answer;
    // until then the grid shows empty slots.
    GuildBagProxy::getInstance()->requestGuildBag();
    return true;
}

void GuildBagLayer::initTableHeight() {
    const engine::Widget& list = widget("panel_list");
    const engine::Widget& bottom = widget("panel_bottom");
    m_tableHeight = GuildBagScreens::tableHeight(list, bottom, kTableGap, kRowHeight);
    m_rowCount = GuildBagRows::initialRows(m_tableHeight, kRowHeight);
}

void GuildBagLayer::initTableView() {
    onClick("historyBtn", [this] { historyBtnBtnClick(); });
    m_rowTemplate = &widget("panel_item");
    m_desTemplate = &widget("page_footing");
    m_rowTemplate->setVisible(false);
    m_desTemplate->setVisible(false);
    engine::Ref<engine::TableView> table =
        GuildBagScreens::makeTable(this, this, {kCellWidth, m_tableHeight}, widget("panel_bottom"), kTableGap);
    addChild(table);
    m_tableView = table;
    // Laid out at once, its first row at the top, so that what the answers keep of the offset is that.
    table->reloadData();
    setSwallowsTouches(true);
}

void GuildBagLayer::updateTableView() {
    m_goods = GuildBagProxy::getInstance()->m_goods;
    // The new count builds on the present one and includes the spacer, which the cell code
    // recognises as row m_rowCount - 1.
    m_rowCount = GuildBagRows::raisedRows(m_rowCount, static_cast<int>(m_goods.size()), kItemsPerRow);
    if (m_tableView) m_tableView->reloadData();
}

float GuildBagLayer::detailHeight() const {
    return m_desTemplate ? m_desTemplate->getContentSize().height : 0;
}

// An index outside the list, -1 included, and an entry with a count of 0 both read as an empty
// slot.
bool GuildBagLayer::holdsGoods(int index) const {
    return index >= 0 && index < static_cast<int>(m_goods.size()) && m_goods[index].m_second > 0;
}

std::ptrdiff_t GuildBagLayer::numberOfCellsInTableView(engine::TableView* /*table*/) {
    return m_rowCount;
}

engine::Size GuildBagLayer::tableCellSizeForIndex(engine::TableView* /*table*/, std::ptrdiff_t index) {
    return {kCellWidth, m_rows.rowHeight(static_cast<int>(index), m_rowCount, kRowHeight, detailHeight())};
}

engine::Ref<engine::TableViewCell> GuildBagLayer::tableCellAtIndex(engine::TableView* table, std::ptrdiff_t index) {
    engine::Ref<engine::TableViewCell> cell = table->dequeueCell();
    if (!cell) {
        cell = engine::TableViewCell::create();
        engine::Ref<engine::Widget> row = m_rowTemplate->clone();
        row->setAnchorPoint({0, 0});
        row->setTag(kRowTag);
        row->setVisible(true);
        row->setPosition({kRowX, 0});
        engine::Ref<engine::Widget> des = m_desTemplate->clone();
        des->setName(kDesName);
        des->setAnchorPoint({0, 0});
        des->setPosition({(row->getContentSize().width - des->getContentSize().width) / 2, kRowHeight - kDesOverlap});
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

void GuildBagLayer::tableCellTouched(engine::TableView* /*table*/, engine::TableViewCell* /*cell*/) {}

void GuildBagLayer::updateTableItem(engine::Widget* row, int rowIndex) {
    row->setTouchEnabled(false);
    const bool spacer = rowIndex == m_rowCount - 1;
    for (int slot = 0; slot < kItemsPerRow; ++slot) {
        // Panel names count from 1 and slots from 0, so slot 0 is panel_item1.
        auto* panel = findWidget<engine::Widget>(row, "panel_item" + std::to_string(slot + 1));
        if (!panel) continue;
        panel->setVisible(!spacer);
        // The spacer hides its panels but not the row, which must stay visible to carry the
        // description.
        if (spacer) continue;
        const int index = slot + kItemsPerRow * rowIndex;
        // itemClickHandler finds the touched panel by this tag, so it has to equal the index
        // passed there.
        panel->setTag(index);
        panel->setTouchEnabled(true);
        panel->setSwallowTouches(false);
        panel->addClickEventListener([this, index, rowIndex](engine::Widget* sender) {
            if (!sender || sender->isScrollingParentDragged() || !m_tableView) return;
            if (!GuildBagScreens::endedInView(*m_tableView, *sender)) return;
            itemClickHandler(index, rowIndex);
        });
        auto& count = widget<engine::Text>(panel, "word_count");
        count.setLocalZOrder(1);
        auto& icon = widget(panel, "panel_icon");
        auto& back = widget(panel, "img_wordback");
        // Hidden first and shown again only for a slot that holds goods; a reused cell would
        // otherwise keep the old icon and count.
        icon.setVisible(false);
        back.setVisible(false);
        count.setVisible(false);
        widget(panel, "img_selected").setVisible(index == m_rows.selected);
        icon.removeAllChildren();
        if (!holdsGoods(index)) continue;
        GuildBagScreens::fillGoodsIcon(icon, m_goods[index].m_first);
        back.setVisible(true);
        count.setVisible(true);
        icon.setVisible(true);
        count.setString(std::to_string(m_goods[index].m_second));
    }
}

// The text comes from m_rows.selected in whichever cell is being filled, but only the expanded row
// shows it.
void GuildBagLayer::updateDesItem(engine::Widget* des, int rowIndex) {
    const bool spacer = rowIndex == m_rowCount - 1;
    des->setPositionY(spacer ? -kDesOverlap : kRowHeight - kDesOverlap);
    des->setVisible(rowIndex == m_rows.expanded);
    widget(des, "arrow").setPositionX(GuildBagRows::arrowX(m_rows.selected, kItemsPerRow));
    // Without the right to allot, both buttons are disabled but not hidden.
    const bool allowed = GuildBagScreens::mayAllot();
    auto& roll = widget<engine::Button>(des, "rollBtn");
    auto& distribute = widget<engine::Button>(des, "distributeBtn");
    roll.setEnabled(allowed);
    distribute.setEnabled(allowed);
    onClick(distribute, [this] { distributeBtnClickHandler(); });
    onClick(roll, [this] { rollBtnClickHandler(); });
    auto& title = widget<engine::Text>(des, "word_title");
    auto& explain = widget<engine::Text>(des, "word_explain");
    // Emptied first, so that goods missing from the tables or no longer held leave no text of
    // another item.
    title.setString(std::string());
    explain.setString(std::string());
    if (!holdsGoods(m_rows.selected)) return;
    if (const GoodsItem* goods = GuildBagScreens::goodsRow(m_goods[m_rows.selected].m_first)) {
        title.setString(GuildBagScreens::text(goods->m_Name));
        explain.setString(GuildBagScreens::text(goods->m_Des));
    }
}

// Opens the description of a touched item, or closes it on a second touch. A touch on a slot past
// the end of the goods does nothing after the click sound.
void GuildBagLayer::itemClickHandler(int index, int row) {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    if (index < 0 || index >= static_cast<int>(m_goods.size())) return;
    // The id is kept beside the index because handleEvent must ask whether the storage still has
    // these goods after the list has changed.
    m_selectedItemId = m_goods[index].m_first;
    // The panel's position and the closing state are taken before toggle and reloadData change
    // them; if the cell, row or panel is not found, the position stays 0.
    float rowBottom = 0;
    if (engine::TableViewCell* cell = m_tableView ? m_tableView->cellAtIndex(row) : nullptr) {
        if (auto* rowWidget = cell->getChildByTag(kRowTag)) {
            if (auto* panel = rowWidget->getChildByTag(index)) rowBottom = GuildBagScreens::worldY(*panel);
        }
    }
    const bool closing = index == m_rows.selected;
    const float shift = m_rows.toggle(index, row, detailHeight());
    const float lift =
        closing || !m_tableView ? 0 : GuildBagRows::lift(rowBottom, shift, GuildBagScreens::worldY(*m_tableView));
    if (m_tableView) {
        // The old offset goes into the new one, so it is read before reloadData, and the result is
        // set afterwards, when the content has its new height.
        const float y = GuildBagRows::containerY(m_tableView->getContentOffset().y, shift, lift);
        m_tableView->reloadData();
        m_tableView->setContentOffset({0, y});
    }
    auto bag = BagProxy::getInstance();
    // The flag is lowered before the broadcast, so a listener that reads it sees the new state,
    // and further touches send nothing until it is raised again.
    if (bag->m_hasNewGoods) {
        bag->m_hasNewGoods = false;
        RoleProxy::getInstance()->sendMarkReadStateMsg(kNewGoodsTag, {}, true);
        Utils::broadcastLayerMessage(LayerMessage::MT_bag_remind_changed);
    }
}

void GuildBagLayer::historyBtnBtnClick() {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    Utils::createPopup(kHistoryKey, GuildBagScreens::text("guildBagHistory.layerTitle"), nullptr, false, true, false,
                       LayerPush::kDefaultBannerType, LayerPush::M_popup, LayerPush::kDefaultZOrder, false, false);
}

void GuildBagLayer::distributeBtnClickHandler() {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    // The selection may have been closed or the list shortened since the button was drawn, so the
    // index is checked. The item id goes along as the parameter that GuildBagDistributeLayer::init
    // reads.
    if (m_rows.selected < 0 || m_rows.selected >= static_cast<int>(m_goods.size())) return;
    Utils::createPopup(kDistributeKey, GuildBagScreens::text("distribute.layerTitle"),
                       Param::createParam(m_goods[m_rows.selected].m_first), false, true, false,
                       LayerPush::kDefaultBannerType, LayerPush::M_popup, LayerPush::kDefaultZOrder, false, false);
}

void GuildBagLayer::rollBtnClickHandler() {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    ErrorManager::getInstance()->showErrorPopup("rankNotOpen.rank");
}

void GuildBagLayer::handleEvent(BaseMessage& message) {
    const auto* layerMessage = message.as<LayerMessage>();
    if (!layerMessage) return;
    if (layerMessage->type != LayerMessage::MT_guild_storage_answered &&
        layerMessage->type != LayerMessage::MT_guild_bag_allotted)
        return;
    // Closed before the reload, so the rows are laid out without a description for goods that are
    // used up.
    if (!GuildBagProxy::getInstance()->hasGoods(m_selectedItemId)) m_rows.close();
    if (!m_tableView) return;
    const float kept = m_tableView->getContentOffset().y;
    updateTableView();
    const float content = m_tableView->getContainer() ? m_tableView->getContainer()->getContentSize().height : 0;
    // Keeps the view where it was, but within the content, which gets shorter when a description
    // closes. With a table 800 high and content of 1100 the overhang is 300: a kept -350 becomes
    // -300, 20 becomes 0 and -100 stays. Content of 700 fits, so the offset is 0.
    const float overhang = std::abs(content - m_tableHeight);
    float y = kept;
    if (y > 0 || m_tableHeight >= content) {
        y = 0;
    } else if (y < -overhang) {
        y = -overhang;
    }
    m_tableView->setContentOffset({0, y});
}
