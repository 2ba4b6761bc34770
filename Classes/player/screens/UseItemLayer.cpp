/*
 * Lists the goods that give one kind of city buff, lets the player use or buy them, and shows the
 * time left of a running buff. The buff row passed as the screen's parameter selects the goods,
 * the stored buff record and the countdown timer through its m_funtype. A tap stores the goods id
 * in m_actGoodsId, then acts at once or, while a buff runs, asks first; the confirmation handlers
 * read that id back. Buying takes two steps: startPurchase notes the awaited id, and handleEvent
 * uses the item once the shop's answer for it arrives. Each frame redraws the time bar from the
 * timer.
 */
#include "player/screens/UseItemLayer.h"

#include "commerce/state/ShoppingProxy.h"
#include "config/Localization.h"
#include "config/TextFormat.h"
#include "config/rows/CityBuffItem.h"
#include "config/rows/GoodsItem.h"
#include "core/Param.h"
#include "core/SoundManager.h"
#include "core/TimerKeys.h"
#include "core/TimerManager.h"
#include "core/message/LayerMessage.h"
#include "core/util/Alerts.h"
#include "core/util/Popups.h"
#include "core/util/TemplateCell.h"
#include "core/util/TimeFormat.h"
#include "engine/base/Color.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "home/state/CityBuffProxy.h"
#include "player/screens/ItemScreens.h"
#include "player/state/BagProxy.h"
#include "player/state/RoleProxy.h"

namespace {

constexpr const char* kChannel = "UseItemLayer";
// A bag count.
constexpr const char* kCountText = "x%d";
constexpr int kCellTag = 1;
constexpr float kTableMargin = 10;
constexpr float kDesignWidth = 640;
constexpr float kIconGap = 10;
constexpr float kFullBar = 100;
constexpr engine::Color kTooDear{255, 92, 108};

}  // namespace

const std::string& UseItemLayer::getKey() {
    static const std::string key = "csd/UseBuffLayer.csb";
    return key;
}

UseItemLayer::UseItemLayer() : BaseLayer(getKey()) {}

// The table was given this screen as delegate and data source, so both links are cut here; a table
// still referenced elsewhere would otherwise call into a destroyed object.
UseItemLayer::~UseItemLayer() {
    unscheduleUpdate();
    if (m_tableView) {
        m_tableView->setDelegate(nullptr);
        m_tableView->setDataSource(nullptr);
    }
}

// The order matters. Without a buff row init fails, as the later steps read m_buffRow unchecked.
// The height must be known before the table is created, and the table must exist before
// updateTableView can load it. Frame updates start last, when everything they read is in place.
bool UseItemLayer::init() {
    if (!BaseLayer::init()) return false;
    setEventName(kChannel, Broadcasts::yes);
    Param::probe(getParam(), m_buffRow);
    if (!m_buffRow) return false;
    fetchBuff();
    updateBar();
    initTableHeight();
    initTableView();
    updateTableView();
    scheduleUpdate();
    return true;
}

// Takes a copy of the record, so later changes reach the screen only when this runs again, as it
// does on MT_city_buff_changed. With no record m_buffInfo is empty, and the time display is not
// refreshed.
void UseItemLayer::fetchBuff() {
    const auto* record = CityBuffProxy::getInstance()->getItemBuffVoByFunType(m_buffRow->m_funtype);
    if (record) {
        m_buffInfo = *record;
    } else {
        m_buffInfo.reset();
    }
}

// A timer that exists but has reached 0 counts as not running, so no confirmation is asked then.
bool UseItemLayer::buffTimerRuns() const {
    const auto* timer = TimerManager::getInstance()->getTimerItem(TimerKeys::of(TK_city_buff, m_buffRow->m_funtype));
    return timer && timer->m_curSecond > 0;
}

// Hides the time display until updateItemBuffTimeTxt finds a timer, and sets the icon left of the
// time text. With the text at x 200 and an icon 30 wide, the icon goes to 200 - 30 - 10 = 160.
void UseItemLayer::updateBar() {
    for (const char* name : {"img_bar_map", "bar_time", "word_building_time", "baricon"})
        widget(name).setVisible(false);
    // The row holds a text key; a tip without a text shows as it is stored.
    widget<engine::Text>("word_des").setString(ItemScreens::text(m_buffRow->m_tips));
    auto& icon = widget("baricon");
    const engine::Vec2 at = icon.getPosition();
    icon.setPosition({widget("word_building_time").getPosition().x - icon.getContentSize().width - kIconGap, at.y});
}

// Fits the list between its own top and the upper edge of the bottom panel. With the top at 700
// and a bottom panel at 0 that is 120 high, the list gets 580 and the table 570.
void UseItemLayer::initTableHeight() {
    engine::Widget& list = widget("panel_list");
    engine::Widget& bottom = widget("panel_bottom");
    const engine::Node* parent = list.getParent();
    const float top = parent ? parent->convertToWorldSpace(list.getPosition()).y : list.getPosition().y;
    const float height = top - (bottom.getPosition().y + bottom.getContentSize().height);
    list.setContentSize({list.getContentSize().width, height});
    m_tableHeight = height - kTableMargin;
}

void UseItemLayer::initTableView() {
    m_template = &widget("panel_item");
    m_template->setVisible(false);
    widget("panel_list").setTouchEnabled(false);
    engine::Ref<engine::TableView> table = engine::TableView::create(this, {kCellWidth, m_tableHeight});
    table->setDirection(engine::TableView::Direction::vertical);
    table->setVerticalFillOrder(engine::TableView::FillOrder::topDown);
    engine::Widget& bottom = widget("panel_bottom");
    table->setPosition({(kDesignWidth - kCellWidth) / 2, bottom.getPosition().y + bottom.getContentSize().height});
    table->setDelegate(this);
    addChild(table);
    m_tableView = table;
    setSwallowsTouches(true);
}

// The rows are replaced before the reload because the table's callbacks read m_goodsRows for both
// the count and the contents.
void UseItemLayer::updateTableView() {
    m_goodsRows = CityBuffProxy::getInstance()->getGoodsListByFunType(m_buffRow->m_funtype);
    if (m_tableView) m_tableView->reloadData();
}

std::ptrdiff_t UseItemLayer::numberOfCellsInTableView(engine::TableView* /*table*/) {
    return static_cast<std::ptrdiff_t>(m_goodsRows.size());
}

engine::Size UseItemLayer::tableCellSizeForIndex(engine::TableView* /*table*/, std::ptrdiff_t /*index*/) {
    return {kCellWidth, kCellHeight};
}

engine::Ref<engine::TableViewCell> UseItemLayer::tableCellAtIndex(engine::TableView* table, std::ptrdiff_t index) {
    const Utils::TemplateCell made = Utils::templateCell(*table, *m_template, kCellTag);
    if (made.row) updateTableItem(made.row, static_cast<int>(index));
    return made.cell;
}

void UseItemLayer::tableCellTouched(engine::TableView* /*table*/, engine::TableViewCell* /*cell*/) {}

void UseItemLayer::updateTableItem(engine::Widget* cell, int index) {
    if (index < 0 || index >= static_cast<int>(m_goodsRows.size())) return;
    const GoodsItem& goods = *m_goodsRows[static_cast<std::size_t>(index)];
    widget<engine::Text>(cell, "word_name").setString(ItemScreens::text(goods.m_Name));
    widget<engine::Text>(cell, "word_explain").setString(ItemScreens::text(goods.m_Des));
    auto& iconLayout = widget(cell, "iconLayout");
    ItemScreens::fillGoodsIcon(widget(&iconLayout, "panel_icon"), goods);
    const auto* entry = BagProxy::getInstance()->getGoodsById(goods.m_id);
    const int count = entry ? entry->m_second : 0;
    auto& usePanel = widget(cell, "btn_use");
    auto& buyPanel = widget(cell, "btn_buy");
    // The click handlers keep the goods id, not the index, since the rows may be replaced while a
    // cell is still on show.
    const int id = goods.m_id;
    onClick(widget(&usePanel, "btn_use"), [this, id] { useBtnClick(id); });
    onClick(widget(&buyPanel, "btn_use_2"), [this, id] { buyBtnClick(id); });
    auto& countText = widget<engine::Text>(&iconLayout, "word_count");
    // Exactly one of the two panels shows: use when the bag holds at least one, buy otherwise.
    // Both are set every time, so a row filled earlier for other goods keeps no old state.
    usePanel.setVisible(count > 0);
    buyPanel.setVisible(count <= 0);
    if (count > 0) {
        countText.setString(formatText(kCountText, count));
        return;
    }
    countText.setString("x0");
    const int price = ItemScreens::shopPrice(id);
    auto& gold = widget<engine::Text>(&buyPanel, "word_gold");
    gold.setString(std::to_string(price));
    // Gold equal to the price is enough: at a price of 100, 100 gold shows white and 99 shows
    // kTooDear. The colour only informs; the buy button stays active.
    const bool affordable = static_cast<long long>(RoleProxy::getInstance()->m_roleInfo.m_gold) >= price;
    gold.setTextColor(affordable ? engine::colors::kWhite : kTooDear);
}

// Expects m_actGoodsId to be set already. The name is passed twice because the text has two places
// for it, and is empty when the goods have no row.
void UseItemLayer::warn(bool buying) {
    const GoodsItem* goods = ItemScreens::goodsRow(m_actGoodsId);
    const std::string name = goods ? ItemScreens::text(goods->m_Name) : std::string();
    // The dialog may outlast the screen, so it holds a weak reference and its confirmation does
    // nothing once the screen is gone.
    engine::WeakRef<UseItemLayer> weak(this);
    Utils::createAlertDialog(
        ItemScreens::text("useBuffTips.cityBuff"),
        Localization::getInstance()->getLocalization("useBuff.cityBuff", "%s%s", name, name),
        DataStruct::AlertData::AT_cancel_confirm,
        [weak, buying] {
            UseItemLayer* self = weak.get();
            if (!self) return;
            if (buying) {
                self->confirmBuyBtnClickHandler();
            } else {
                self->confirmUseBtnClickHandler();
            }
        },
        nullptr, false, true, nullptr, true, false, false);
}

void UseItemLayer::useBtnClick(int goodsId) {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    m_actGoodsId = goodsId;
    if (m_buffInfo && buffTimerRuns()) {
        warn(false);
        return;
    }
    BagProxy::getInstance()->useItem(m_actGoodsId, 1, 0, 0);
}

void UseItemLayer::buyBtnClick(int goodsId) {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    m_actGoodsId = goodsId;
    if (buffTimerRuns()) {
        warn(true);
        return;
    }
    startPurchase();
}

void UseItemLayer::confirmUseBtnClickHandler() {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    BagProxy::getInstance()->useItem(m_actGoodsId, 1, 0, 0);
}

void UseItemLayer::confirmBuyBtnClickHandler() {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    startPurchase();
}

// Sends the purchase and, if the shop will send it, records what to wait for. The new-goods flag
// is read before buying, so that it holds the state from before the purchase for
// clearNewMarkOfPurchase.
void UseItemLayer::startPurchase() {
    // A purchase the shop refuses gets no answer: nothing may wait for one.
    if (ItemScreens::shopWillSend(m_actGoodsId)) {
        m_buyPending = m_actGoodsId;
        m_hadNewGoods = BagProxy::getInstance()->m_hasNewGoods;
    } else {
        m_buyPending = 0;
    }
    ShoppingProxy::getInstance()->buy(m_actGoodsId, 1);
}

// Here an existing timer is enough to show the bar, even at 0 seconds, unlike in buffTimerRuns.
void UseItemLayer::updateItemBuffTimeTxt() {
    if (!findWidget<engine::Widget>("word_building_time") || !m_buffInfo) return;
    const auto* timer = TimerManager::getInstance()->getTimerItem(TimerKeys::of(TK_city_buff, m_buffRow->m_funtype));
    const bool runs = timer != nullptr;
    for (const char* name : {"img_bar_map", "bar_time", "word_building_time", "baricon"}) widget(name).setVisible(runs);
    if (!runs) return;
    const int left = std::max(0, timer->m_curSecond);
    const auto total = static_cast<int>(m_buffInfo->time.sumsecond);
    // A buff of no length shows an empty bar.
    const float share = total > 0 ? static_cast<float>(total - left) / static_cast<float>(total) * kFullBar : 0;
    widget<engine::LoadingBar>("bar_time").setPercent(std::clamp(share, 0.0f, kFullBar));
    widget<engine::Text>("word_building_time")
        .setString(
            Localization::getInstance()->getLocalization("buffTimeLeft.cityBuff", "%s", Utils::getTimeFormt(left)));
}

void UseItemLayer::update(float /*delta*/) {
    updateItemBuffTimeTxt();
}

void UseItemLayer::handleEvent(BaseMessage& message) {
    const auto* layerMessage = message.as<LayerMessage>();
    if (!layerMessage) return;
    switch (layerMessage->type) {
        case LayerMessage::MT_goods_changed: updateTableView(); break;
        case LayerMessage::MT_city_buff_changed:
            fetchBuff();
            updateItemBuffTimeTxt();
            break;
        case LayerMessage::MT_shop_buy_answered: {
            int bought = 0;
            // Only the answer for the awaited id goes on; answers to purchases not started here,
            // or for other goods, are ignored.
            if (m_buyPending == 0 || !Param::probe(layerMessage->param, bought) || bought != m_buyPending) break;
            // Cleared before the item is used, so a second answer for the same id cannot use
            // another one.
            m_buyPending = 0;
            BagProxy::getInstance()->useItem(bought, 1, 0, 0);
            ItemScreens::clearNewMarkOfPurchase(m_hadNewGoods);
            m_hadNewGoods = false;
            break;
        }
        default: break;
    }
}
