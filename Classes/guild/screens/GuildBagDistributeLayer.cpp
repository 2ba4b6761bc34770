/*
 * Lists the guild's members three to a row and lets the player pick one to receive a single piece
 * of the goods whose id came in the popup's parameter. A touch on a member sets m_selected, which
 * enables the distribute button; that button opens the tips panel, whose confirm button sends the
 * request through GuildBagProxy. The result comes back to handleEvent as a LayerMessage, which
 * hides the panel, counts the storage again and closes the popup when none are left. Rows,
 * selection and tips text all index the same m_members copy, so m_selected has meaning only
 * against that copy.
 */
#include "guild/screens/GuildBagDistributeLayer.h"

#include <algorithm>
#include <string_view>

#include "config/Localization.h"
#include "config/rows/GoodsItem.h"
#include "core/Param.h"
#include "core/SoundManager.h"
#include "core/message/LayerMessage.h"
#include "core/util/Popups.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "guild/screens/ExpandingRows.h"
#include "guild/screens/GuildBagScreens.h"
#include "guild/state/GuildBagProxy.h"
#include "guild/state/GuildProxy.h"

namespace {

constexpr const char* kChannel = "GuildBagDistributeLayer";
constexpr const char* kPromptKey = "csd/PromptLayer.csb";
constexpr float kPromptSeconds = 1.8f;
constexpr int kRowTag = 1;
constexpr float kTableGap = 100;
constexpr engine::Color kChosenName{255, 226, 146, 255};
constexpr engine::Color kName{149, 255, 227, 255};

// A child of that name directly under `parent`, or null: two widgets of the layout share some names.
engine::Widget* directChild(const engine::Node& parent, std::string_view name) {
    for (const auto& child : parent.getChildren()) {
        // The first child with the name decides: if it is not a Widget the cast gives null, and
        // later children are not tried.
        if (child->getName() == name) return dynamic_cast<engine::Widget*>(child.get());
    }
    return nullptr;
}

}  // namespace

const std::string& GuildBagDistributeLayer::getKey() {
    static const std::string key = "csd/GuildBagDistributeLayer.csb";
    return key;
}

GuildBagDistributeLayer::GuildBagDistributeLayer() : BaseLayer(getKey()) {}

// The table keeps pointers to this layer as delegate and data source, so both are cleared before
// it is removed; a table that something else still holds then cannot call into a destroyed layer.
GuildBagDistributeLayer::~GuildBagDistributeLayer() {
    m_selected = -1;
    if (m_tableView) {
        m_tableView->setDelegate(nullptr);
        m_tableView->setDataSource(nullptr);
        m_tableView->removeFromParent();
    }
}

// The order matters: the item id is read before the two steps that draw the goods, the height is
// worked out before the table is made with it, and initTableView sets m_tips, which
// initDistributeTipsPopup searches. Without a parameter m_itemId stays 0.
bool GuildBagDistributeLayer::init() {
    if (!BaseLayer::init()) return false;
    setEventName(kChannel, Broadcasts::yes);
    if (const Param* chain = getParam()) {
        int itemId = 0;
        if (chain->tryGetParam(itemId)) m_itemId = itemId;
    }
    m_members = GuildProxy::getInstance()->m_guildInfo.m_members;
    initTableHeight();
    initTableView();
    updateTableView();
    initDistributeTipsPopup();
    showGoods();
    return true;
}

void GuildBagDistributeLayer::initTableHeight() {
    const engine::Widget& list = widget("panel_list");
    const engine::Widget& bottom = widget("panel_bottom");
    m_tableHeight = GuildBagScreens::tableHeight(list, bottom, kTableGap, kRowHeight);
    m_rowCount = GuildBagRows::initialRows(m_tableHeight, kRowHeight) - 1;
}

void GuildBagDistributeLayer::initTableView() {
    auto& distribute = widget<engine::Button>("distributeBtn");
    distribute.setEnabled(m_selected >= 0);
    onClick(distribute, [this] { distributeBtnClickHandler(); });
    // The row template of the list, not the goods' panel of the same name inside the tips panel.
    if (const engine::Node* root = getRootPanel()) m_rowTemplate = directChild(*root, "panel_item");
    if (!m_rowTemplate) m_rowTemplate = &widget("panel_item");
    m_rowTemplate->setVisible(false);
    engine::Ref<engine::TableView> table =
        GuildBagScreens::makeTable(this, this, {kCellWidth, m_tableHeight}, widget("panel_bottom"), kTableGap);
    addChild(table);
    m_tableView = table;
    setSwallowsTouches(true);
    // The tips panel stands over everything, on the popup itself.
    auto& tips = widget("distributeTipsPopup");
    m_tips = &tips;
    tips.setVisible(false);
    // Holds a reference while the panel has no parent; otherwise removeFromParent could free it
    // before addChild takes it over.
    engine::Ref<engine::Widget> held(&tips);
    tips.removeFromParent();
    addChild(held, 10);
    tips.setPosition({0, 0});
    onClick(widget(&tips, "bg"), [this] { exitBtnClickHandler(); });
}

void GuildBagDistributeLayer::updateTableView() {
    // Takes a fresh copy, so the row count and the cells agree until the next call even if the
    // proxy's list changes in between.
    m_members = GuildProxy::getInstance()->m_guildInfo.m_members;
    m_rowCount = GuildBagRows::gridRows(static_cast<int>(m_members.size()), kMembersPerRow);
    if (m_tableView) m_tableView->reloadData();
}

std::ptrdiff_t GuildBagDistributeLayer::numberOfCellsInTableView(engine::TableView* /*table*/) {
    return m_rowCount;
}

engine::Size GuildBagDistributeLayer::tableCellSizeForIndex(engine::TableView* /*table*/, std::ptrdiff_t /*index*/) {
    return {kCellWidth, kRowHeight};
}

engine::Ref<engine::TableViewCell> GuildBagDistributeLayer::tableCellAtIndex(engine::TableView* table,
                                                                             std::ptrdiff_t index) {
    engine::Ref<engine::TableViewCell> cell = table->dequeueCell();
    // A row is cloned only when the table has no cell to reuse. In both cases updateTableItem then
    // fills it, so that method must reset what a former use left behind.
    if (!cell) {
        cell = engine::TableViewCell::create();
        engine::Ref<engine::Widget> row = m_rowTemplate->clone();
        row->setAnchorPoint({0, 0});
        row->setTag(kRowTag);
        row->setVisible(true);
        row->setPosition({0, 0});
        cell->addChild(row);
    }
    if (auto* row = dynamic_cast<engine::Widget*>(cell->getChildByTag(kRowTag)))
        updateTableItem(row, static_cast<int>(index));
    return cell;
}

void GuildBagDistributeLayer::tableCellTouched(engine::TableView* /*table*/, engine::TableViewCell* /*cell*/) {}

void GuildBagDistributeLayer::updateTableItem(engine::Widget* row, int rowIndex) {
    row->setTouchEnabled(false);
    for (int slot = 0; slot < kMembersPerRow; ++slot) {
        auto* panel = findWidget<engine::Widget>(row, "panel_items_" + std::to_string(slot));
        if (!panel) continue;
        // Members run left to right, then down: slot 1 of row 2 is 1 + 3 * 2 = 7. With 7 members,
        // indices 0 to 6, that slot is hidden while slot 0, index 6, is shown.
        const int index = slot + kMembersPerRow * rowIndex;
        const bool shown = index < static_cast<int>(m_members.size());
        panel->setTag(index);
        panel->setTouchEnabled(true);
        // The touch also goes on to the table, so a drag begun on a member can scroll it; the
        // listener below drops the click that ends such a drag.
        panel->setSwallowTouches(false);
        panel->setVisible(shown);
        panel->addClickEventListener([this, index](engine::Widget* sender) {
            if (!sender || sender->isScrollingParentDragged() || !m_tableView) return;
            if (!GuildBagScreens::endedInView(*m_tableView, *sender)) return;
            itemClickHandler(index);
        });
        const bool chosen = index == m_selected;
        auto& icon = widget(panel, "panel_icon");
        // A reused cell still has the former member's avatar here.
        icon.removeAllChildren();
        widget(panel, "selected").setVisible(chosen);
        widget(panel, "bg2").setVisible(chosen);
        widget(panel, "frameBg2").setVisible(chosen);
        widget(panel, "desBg2").setVisible(chosen);
        widget(panel, "frameBg1").setVisible(!chosen);
        widget(panel, "desBg1").setVisible(!chosen);
        auto& name = widget<engine::Text>(panel, "nameTxt");
        name.setTextColor(chosen ? kChosenName : kName);
        if (!shown) continue;
        const DataStruct::GuildMember& member = m_members[index];
        name.setString(member.m_name);
        widget<engine::Text>(panel, "lvTxt").setString(std::to_string(member.m_attackVal));
        GuildBagScreens::fillAvatar(icon, member.m_avatar);
    }
}

// A second touch on the chosen member sets the choice back to -1. The table is reloaded so that
// the highlight follows, since updateTableItem compares each slot with m_selected.
void GuildBagDistributeLayer::itemClickHandler(int index) {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    m_selected = index == m_selected ? -1 : index;
    widget<engine::Button>("distributeBtn").setEnabled(m_selected >= 0);
    if (!m_tableView) return;
    // Read before reloadData, which may move the table, and put back only when the rows are taller
    // than the table. Offsets above 0 are cut: a kept 12 becomes 0, a kept -150 stays.
    const float kept = m_tableView->getContentOffset().y;
    m_tableView->reloadData();
    const float content = m_tableView->getContainer() ? m_tableView->getContainer()->getContentSize().height : 0;
    if (content > m_tableHeight) m_tableView->setContentOffset({0, std::min(0.0f, kept)});
}

void GuildBagDistributeLayer::initDistributeTipsPopup() {
    auto& panel = widget(m_tips, "tips_panel");
    auto& goods = widget(&widget(&panel, "panel_item"), "panel_icon");
    // Opened without goods (or with goods the tables lack) the icon stays empty and nothing can be handed out.
    GuildBagScreens::fillGoodsIcon(goods, m_itemId);
    onClick(widget(&panel, "btn_exit"), [this] { exitBtnClickHandler(); });
    onClick(widget(&panel, "btn_confirm"), [this] { confirmBtnClickHandler(); });
}

void GuildBagDistributeLayer::showGoods() {
    auto& panel = widget("panel_goods");
    GuildBagScreens::fillGoodsIcon(widget(&panel, "panel_icon"), m_itemId);
    widget<engine::Text>(&panel, "word_goods").setString(goodsName());
    int held = 0;
    for (const DataStruct::PairData& goods : GuildBagProxy::getInstance()->m_goods) {
        // Entries with the same id add up: 2 and 3 pieces in two entries show as 5.
        if (goods.m_first == m_itemId) held += goods.m_second;
    }
    widget<engine::Text>(&panel, "word_held")
        .setString(Localization::getInstance()->getLocalization("inStorage.guildBag", "%d", held));
}

bool GuildBagDistributeLayer::validMember() const {
    return m_selected >= 0 && m_selected < static_cast<int>(m_members.size());
}

std::string GuildBagDistributeLayer::goodsName() const {
    const GoodsItem* goods = GuildBagScreens::goodsRow(m_itemId);
    return goods ? GuildBagScreens::text(goods->m_Name) : std::string();
}

void GuildBagDistributeLayer::distributeBtnClickHandler() {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    if (!validMember() || !m_tips || !GuildBagScreens::goodsRow(m_itemId)) return;
    m_tips->setVisible(true);
    updateDistributeTipsPopup();
}

// Indexes m_members without a check, so the caller must have passed validMember first, as
// distributeBtnClickHandler does.
void GuildBagDistributeLayer::updateDistributeTipsPopup() {
    auto& panel = widget(m_tips, "tips_panel");
    // The member's own head, directly under the tips panel; the goods' icon sits in its row panel.
    if (engine::Widget* head = directChild(panel, "panel_icon"))
        GuildBagScreens::fillAvatar(*head, m_members[m_selected].m_avatar);
    widget<engine::Text>(&panel, "desTxt")
        .setString(Localization::getInstance()->getLocalization("distributeDes.guildBag", "%s%s", goodsName(),
                                                                m_members[m_selected].m_name));
}

// The request names the member by m_rid, not by the place in the list, and asks for one piece. The
// panel stays open until handleEvent gets the answer.
void GuildBagDistributeLayer::confirmBtnClickHandler() {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    if (!validMember() || !GuildBagScreens::goodsRow(m_itemId)) return;
    GuildBagProxy::getInstance()->requestGuildItemAllot(m_itemId, static_cast<int>(m_members[m_selected].m_rid), 1);
}

void GuildBagDistributeLayer::exitBtnClickHandler() {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    if (m_tips) m_tips->setVisible(false);
}

// The storage is read anew through showGoods, while m_members is left as it was, so m_selected
// still leads to the member named in the prompt.
void GuildBagDistributeLayer::handleEvent(BaseMessage& message) {
    const auto* layerMessage = message.as<LayerMessage>();
    if (!layerMessage || layerMessage->type != LayerMessage::MT_guild_bag_allotted) return;
    if (m_tips) m_tips->setVisible(false);
    showGoods();
    if (validMember()) {
        const std::string prompt = Localization::getInstance()->getLocalization(
            "allotSuccess.guildBag", "%s%s", goodsName(), m_members[m_selected].m_name);
        Utils::createPopupAuto(kPromptKey, kPromptSeconds, Param::createParam(prompt), 0);
    }
    // Kept last because removing the popup may destroy this layer, and nothing here uses it
    // afterwards. While some goods are left the popup stays open with the same member chosen,
    // ready for another piece.
    if (!GuildBagProxy::getInstance()->hasGoods(m_itemId)) Utils::removePopupSelf(this);
}
