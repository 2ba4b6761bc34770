/*
 * Lists the goods that give the chosen resource and leads their use and purchase through the batch
 * popup. The tab index m_resTab runs from 0 while resource kinds run from 1, so calls that take a
 * kind pass m_resTab + 1. Choosing a tab loads m_resGoods and reloads the table, whose cells are
 * filled from that list. A tap on a card passes the level check and opens the popup; a purchase
 * also leaves its goods id in m_buyPending. The shop's answer for that id then uses the goods from
 * the bag.
 */
#include "player/screens/UseResLayer.h"

#include <algorithm>

#include "config/Localization.h"
#include "config/TextFormat.h"
#include "config/rows/GoodsItem.h"
#include "core/Param.h"
#include "core/SoundManager.h"
#include "core/message/LayerMessage.h"
#include "core/message/LayerPush.h"
#include "core/util/NumberFormat.h"
#include "core/util/Popups.h"
#include "core/util/TemplateCell.h"
#include "core/widget/TabBar.h"
#include "engine/base/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "net/connection/ErrorManager.h"
#include "player/screens/BatchUseItemPopup.h"
#include "player/screens/ItemScreens.h"
#include "player/state/BagProxy.h"
#include "player/state/BatchUsePopupData.h"
#include "player/state/RoleProxy.h"
#include "world/state/ResProxy.h"

namespace {

constexpr const char* kChannel = "UseResLayer";
// The three resource tabs, numbered from 1.
constexpr const char* kTabName = "panel_res_%d";
// A bag count.
constexpr const char* kCountText = "x%d";
// The tag handed to Utils::templateCell together with the hidden template card.
constexpr int kCellTag = 1;
constexpr float kDesignWidth = 640;
constexpr float kTableGap = 10;
// The price colour while the player holds less gold than the goods cost.
constexpr engine::Color kTooDear{255, 92, 108};

}  // namespace

const std::string& UseResLayer::getKey() {
    static const std::string key = "csd/UseItemLayer.csb";
    return key;
}

UseResLayer::UseResLayer() : BaseLayer(getKey()) {}

// The table holds this layer as delegate and data source, so both are taken back here. A table
// that something else still kept alive would otherwise call into a destroyed layer.
UseResLayer::~UseResLayer() {
    if (m_tableView) {
        m_tableView->setDelegate(nullptr);
        m_tableView->setDataSource(nullptr);
    }
}

bool UseResLayer::init() {
    if (!BaseLayer::init()) return false;
    setEventName(kChannel, Broadcasts::yes);
    // Opened without a resource (as from the HUD's counters) it shows food.
    int resource = ResProxy::RK_food;
    // A parameter that holds no resource leaves the food default standing.
    Param::probe(getParam(), resource);
    // Turns the kind into a tab index and keeps it within the three tabs: kind 3 gives tab 2,
    // while 0 gives tab 0 and 7 gives tab 2.
    m_resTab = std::clamp(resource - 1, 0, kTabCount - 1);
    // The height must be known first, because initTableView creates the table with it.
    initTableHeight();
    initTableView();
    initTabBar();
    updateResCount();
    return true;
}

void UseResLayer::initTableHeight() {
    engine::Widget& list = widget("panel_list");
    m_tableHeight = list.getContentSize().height;
    // The list is fitted to the frame's height; on a frame taller than the layout it must still end below the tabs.
    if (const engine::Panel* top = getTopPanel()) {
        // Both edges are taken in world space, since the tab panel and the list may have different
        // parents. With the panel's origin at 900 and the list at 100, the table may be at most
        // 900 - 100 - 10 = 790 high; a shorter list keeps its own height.
        const float topEdge = top->convertToWorldSpace({0, 0}).y;
        const engine::Node* parent = list.getParent();
        const float listY = parent ? parent->convertToWorldSpace(list.getPosition()).y : list.getPosition().y;
        m_tableHeight = std::min(m_tableHeight, topEdge - listY - kTableGap);
    }
}

void UseResLayer::initTableView() {
    // The template card stays hidden in the layout: cells are made from it, and showLock reads the
    // original places of its children.
    m_template = &widget("panel_items_item");
    m_template->setVisible(false);
    auto& list = widget("panel_list");
    list.setTouchEnabled(false);
    engine::Ref<engine::TableView> table = engine::TableView::create(this, {kCellWidth, m_tableHeight});
    table->setDirection(engine::TableView::Direction::vertical);
    table->setVerticalFillOrder(engine::TableView::FillOrder::topDown);
    // Over the list panel, at its place: the layer's touches reach the cells' buttons directly.
    table->setPosition({(kDesignWidth - kCellWidth) / 2, list.getPosition().y});
    table->setDelegate(this);
    addChild(table);
    m_tableView = table;
    setSwallowsTouches(true);
}

// Gathers buttons and masks in the same order, so index 0 in both lists belongs to panel_res_1.
// The listener's index goes straight into m_resTab and must therefore count from 0 as well.
void UseResLayer::initTabBar() {
    std::vector<engine::Button*> buttons;
    std::vector<engine::Node*> masks;
    for (int tab = 1; tab <= kTabCount; ++tab) {
        auto& panel = widget(formatText(kTabName, tab));
        buttons.push_back(&widget<engine::Button>(&panel, "btn_res"));
        masks.push_back(&widget(&panel, "panel_mask"));
    }
    m_tabBar = std::make_unique<TabBar>();
    m_tabBar->init(buttons, masks);
    m_tabBar->addClickEventListener([this](int tab) { onTabClick(tab); });
    m_tabBar->setButtonEnabledByIndex(m_resTab);
}

void UseResLayer::onTabClick(int tab) {
    m_resTab = tab;
    updateTableView(tab);
}

// Loads the goods of the tab and redraws. An index outside the tabs keeps the goods loaded before
// and still refreshes the table and the counts.
void UseResLayer::updateTableView(int tab) {
    if (tab >= 0 && tab < kTabCount) m_resGoods = ResProxy::getInstance()->getResList(tab + 1);
    if (m_tableView) m_tableView->reloadData();
    updateResCount();
}

void UseResLayer::updateResCount() {
    const auto& castle = RoleProxy::getInstance()->m_roleInfo.m_castle;
    // The order must match the tabs: food, iron, crystal.
    const std::uint64_t stock[kTabCount] = {castle.m_food, castle.m_iron, castle.m_crystal};
    for (int tab = 0; tab < kTabCount; ++tab) {
        auto& panel = widget(formatText(kTabName, tab + 1));
        widget<engine::Text>(&panel, "word_res").setString(Utils::convertNum(stock[tab]));
    }
    auto res = ResProxy::getInstance();
    // The lower counters belong to the shown tab alone, so they change with m_resTab, unlike the
    // three stocks above.
    widget<engine::Text>(&widget("img_icon_normal"), "word_res")
        .setString(Utils::convertNum(res->getRoleResCount(m_resTab + 1)));
    widget<engine::Text>(&widget("img_icon_binding"), "word_res").setString(Utils::convertNum(0));
    widget<engine::Text>(&widget("img_icon_item"), "word_res")
        .setString(Utils::convertNum(res->getResOpenCount(m_resTab + 1)));
}

std::ptrdiff_t UseResLayer::numberOfCellsInTableView(engine::TableView* /*table*/) {
    return static_cast<std::ptrdiff_t>(m_resGoods.size());
}

// The lock depends on the tab and not on the goods, so all rows share one height: 130 when open,
// 130 + 40 = 170 when locked. It must agree with the lift that showLock gives the card.
engine::Size UseResLayer::tableCellSizeForIndex(engine::TableView* /*table*/, std::ptrdiff_t /*index*/) {
    return {kCellWidth, kCellHeight + (lockedUntilLevel() > 0 ? kLockHintHeight : 0)};
}

engine::Ref<engine::TableViewCell> UseResLayer::tableCellAtIndex(engine::TableView* table, std::ptrdiff_t index) {
    const Utils::TemplateCell made = Utils::templateCell(*table, *m_template, kCellTag);
    if (made.row) updateTableItem(made.row, static_cast<int>(index));
    return made.cell;
}

// A tap on the card itself does nothing; its buttons and the lock's tap panel do the work.
void UseResLayer::tableCellTouched(engine::TableView* /*table*/, engine::TableViewCell* /*cell*/) {}

void UseResLayer::updateTableItem(engine::Widget* cell, int index) {
    // The index is checked against the current list, which may have become shorter than the table
    // expects.
    if (index < 0 || index >= static_cast<int>(m_resGoods.size())) return;
    const GoodsItem& goods = *m_resGoods[static_cast<std::size_t>(index)];
    widget<engine::Text>(cell, "word_time_name").setString(ItemScreens::text(goods.m_Name));
    widget<engine::Text>(cell, "word_item_info").setString(ItemScreens::text(goods.m_Des));
    ItemScreens::fillGoodsIcon(widget(cell, "panel_icon"), goods);
    const auto* entry = BagProxy::getInstance()->getGoodsById(goods.m_id);
    // Goods without a bag entry count as none held, which shows the buy button in place of the use
    // button.
    const int count = entry ? entry->m_second : 0;
    const int id = goods.m_id;
    auto& use = widget(cell, "btn_useitem");
    auto& buy = widget(cell, "btn_buyitem");
    onClick(use, [this, id] { useBtnClick(id); });
    onClick(buy, [this, id] { buyBtnClick(id); });
    // Stands in for the disabled button of a locked card. It leads to the same handler, whose
    // level check then shows the message.
    onClick(widget(cell, "panel_locked_tap"), [this, id, count] { count > 0 ? useBtnClick(id) : buyBtnClick(id); });
    use.setVisible(count > 0);
    buy.setVisible(count <= 0);
    showLock(*cell, lockedUntilLevel(), count > 0);
    auto& amount = widget<engine::Text>(cell, "word_item_amount");
    if (count > 0) {
        amount.setString(formatText(kCountText, count));
        return;
    }
    amount.setString("x0");
    const int price = ItemScreens::shopPrice(id);
    auto& gold = widget<engine::Text>(&buy, "word_gold");
    gold.setString(std::to_string(price));
    // Compared as long long, so that signed and unsigned amounts do not mix. The result sets just
    // the colour; a price too high does not disable the button.
    const bool affordable = static_cast<long long>(RoleProxy::getInstance()->m_roleInfo.m_gold) >= price;
    gold.setTextColor(affordable ? engine::colors::kWhite : kTooDear);
}

// With level 10 needed, a main base at level 7 gives 10 and one at level 10 gives 0. A resource
// that needs no level is open.
int UseResLayer::lockedUntilLevel() const {
    const int needed = ItemScreens::neededLevel(m_resTab + 1);
    return needed > 0 && ItemScreens::mainBaseLevel() < needed ? needed : 0;
}

// Sets both the locked and the open look in full, so a card filled again after the lock has
// changed keeps nothing of its earlier state.
void UseResLayer::showLock(engine::Widget& cell, int level, bool useShown) {
    const bool locked = level > 0;
    const float lift = locked ? kLockHintHeight : 0;
    // The template keeps the open card's places; a locked card lifts everything above its hint line.
    cell.setContentSize({m_template->getContentSize().width, m_template->getContentSize().height + lift});
    auto& hint = widget<engine::Text>(&cell, "word_lock_hint");
    // Places are computed from the template and not from the card's present ones, so repeated
    // calls do not add up the lift. Children are matched by name, and one without a namesake in
    // the template stays where it is. The hint is left out because it fills the room gained at the
    // foot.
    for (const auto& child : cell.getChildren()) {
        if (child.get() == &hint) continue;
        if (const engine::Node* placed = m_template->getChildByName(child->getName()))
            child->setPosition({placed->getPosition().x, placed->getPosition().y + lift});
    }
    hint.setVisible(locked);
    if (locked) {
        const char* key = useShown ? "useLevelLimit.res" : "buyLevelLimit.res";
        hint.setString(Localization::getInstance()->getLocalization(key, "%d", level));
    }
    widget(&cell, "btn_useitem").setEnabled(!locked);
    auto& buy = widget(&cell, "btn_buyitem");
    buy.setEnabled(!locked);
    // The price and its coin grey with the button's face.
    widget<engine::ImageView>(&buy, "img_gold").setGrey(locked);
    widget(&buy, "word_gold").setColor(locked ? engine::colors::kGrey : engine::colors::kWhite);
    widget(&cell, "panel_locked_tap").setVisible(locked);
}

// Reads the level anew at the tap, so the answer does not depend on when the card was drawn.
bool UseResLayer::passesLevelGate(const char* messageKey) const {
    const int needed = lockedUntilLevel();
    if (needed <= 0) return true;
    ErrorManager::getInstance()->showErrorPopup(Localization::getInstance()->getLocalization(messageKey, "%d", needed));
    return false;
}

void UseResLayer::useBtnClick(int goodsId) {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    if (!passesLevelGate("useLevelLimit.res")) return;
    // The bag is asked again, since the goods may have gone after the card was filled.
    if (BagProxy::getInstance()->hasGoods(goodsId)) openBatchPopup(goodsId, false);
}

void UseResLayer::buyBtnClick(int goodsId) {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    if (!passesLevelGate("buyLevelLimit.res")) return;
    // Set before the popup opens, because both its cancel callback and the shop's answer are
    // compared with this id.
    m_buyPending = goodsId;
    // Remembers whether new goods were already marked before the purchase; clearNewMarkOfPurchase
    // gets this value once the answer is in.
    m_hadNewGoods = BagProxy::getInstance()->m_hasNewGoods;
    openBatchPopup(goodsId, true);
}

void UseResLayer::openBatchPopup(int goodsId, bool buying) {
    const GoodsItem* goods = ItemScreens::goodsRow(goodsId);
    if (!goods) return;
    DataStruct::BatchUsePopupData data;
    data.m_goodsId = goodsId;
    data.m_quality = goods->m_Level;
    data.m_iconId = goods->m_Icon;
    data.m_isBuy = buying;
    if (buying) {
        // A purchase closed without buying has no answer to wait for.
        engine::WeakRef<UseResLayer> weak(this);
        // The popup may outlive the layer, hence the weak reference. The id is compared so that a
        // late cancel does not drop the wait for other goods.
        data.m_onCancel = [weak, goodsId] {
            UseResLayer* self = weak.get();
            if (self && self->m_buyPending == goodsId) self->m_buyPending = 0;
        };
    }
    Utils::createPopup(BatchUseItemPopup::getKey(), std::string(), Param::createParam(data), true, false, false,
                       LayerPush::kDefaultBannerType, LayerPush::M_popup, LayerPush::kDefaultZOrder, false, false);
}

void UseResLayer::handleEvent(BaseMessage& message) {
    const auto* layerMessage = message.as<LayerMessage>();
    if (!layerMessage) return;
    if (layerMessage->type == LayerMessage::MT_goods_changed) {
        updateResCount();
        updateTableView(m_resTab);
        return;
    }
    if (layerMessage->type != LayerMessage::MT_shop_buy_answered) return;
    int bought = 0;
    // Answers to purchases made elsewhere, or for other goods, leave the wait as it is.
    if (m_buyPending == 0 || !Param::probe(layerMessage->param, bought) || bought != m_buyPending) return;
    m_buyPending = 0;
    // The bag update with the bought goods comes first; without an entry there is nothing to use.
    const auto* entry = BagProxy::getInstance()->getGoodsById(bought);
    // Uses the whole stack. The buy button shows when none are held, so after buying 5 the entry
    // holds 5 and all 5 are used.
    if (entry && entry->m_second > 0) BagProxy::getInstance()->useItem(bought, entry->m_second, 0, 0);
    ItemScreens::clearNewMarkOfPurchase(m_hadNewGoods);
    m_hadNewGoods = false;
}
