/*
 * Runs a dialog tied to one march: a time bar fed by the march's timer above a list of goods to
 * use or buy. Init reads the army id and the timer key, builds the list, reads the march's state,
 * lets the subclass pick the goods and then starts watching the timer. Bag changes refill the rows
 * here, while other layer messages go to the subclass. When the timer has run out or is gone, the
 * screen closes once, and m_closing makes later ticks and messages do nothing.
 */
#include "player/screens/MarchGoodsLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "config/ItemManager.h"
#include "config/Localization.h"
#include "config/rows/GoodsItem.h"
#include "config/rows/PictureItem.h"
#include "config/rows/ShopItem.h"
#include "core/TimerItem.h"
#include "core/TimerManager.h"
#include "core/message/LayerMessage.h"
#include "core/util/IconBuilder.h"
#include "core/util/ImageLookup.h"
#include "core/util/NodeLayout.h"
#include "core/util/Popups.h"
#include "core/util/StringUtils.h"
#include "core/util/TimeFormat.h"
#include "engine/base/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "player/state/BagProxy.h"
#include "player/state/PlayerRecords.h"
#include "player/state/RoleProxy.h"
#include "world/state/CampaignArmy.h"

namespace {

// Tag of a price label whose goods have no shop row; being negative, it stays distinct from a
// price of 0.
constexpr int kNoPrice = -1;
constexpr engine::Size kListSize{540, 400};
constexpr float kPercent = 100;
constexpr engine::Color kPriceTooHigh{255, 92, 108};

}  // namespace

// Drops the last character of the key, so "abc2" gives "abc". An empty key stays empty, since
// size() - 1 wraps to the largest value and substr cuts the count to the string's length.
MarchGoodsLayer::MarchGoodsLayer(const std::string& key, std::string channel)
    : BaseLayer(key.substr(0, key.size() - 1)), m_channel(std::move(channel)) {}

MarchGoodsLayer::~MarchGoodsLayer() = default;

bool MarchGoodsLayer::init() {
    if (!BaseLayer::init()) return false;
    m_armyState = kStateUnseen;
    if (const Param* chain = getParam()) chain->getParam(m_armyId, m_timerKey);
    // Without a timer key or a running timer the screen still counts as initialised, but the list
    // is not set up, nothing is watched and no event name is set. m_list then stays null, which
    // refreshListItem checks.
    if (m_timerKey.empty()) return true;
    DataStruct::TimerItem* timer = TimerManager::getInstance()->getTimerItem(m_timerKey);
    if (!timer) return true;
    setUI();
    // The state is read before the goods are chosen, so that a subclass can base its choice on it.
    updCampaignArmyState();
    refreshListItemId();
    // Fills the bar at once instead of leaving it blank until the timer's first report.
    updateTimingBar(*timer);
    watchTimer();
    setEventName(m_channel, Broadcasts::yes);
    return true;
}

void MarchGoodsLayer::watchTimer() {
    // The callback captures this, so the subscription is kept in a member and cancelled in
    // closeSelf.
    m_timerWatch =
        TimerManager::getInstance()->watchTimer(m_timerKey, Utils::getMemoryAddress(this),
                                                [this](const DataStruct::TimerItem& item) { updateTimingBar(item); });
}

void MarchGoodsLayer::setUI() {
    widget<engine::Text>("word_time");
    widget<engine::LoadingBar>("bar_time");
    m_list = &widget<engine::ListView>("panel_list");
    // The base stretches a list to the screen's height; this one stays inside its dialog.
    m_list->setContentSize(kListSize);
    // The template cell is the list's first item; the list keeps a copy as its model.
    if (engine::Widget* model = m_list->getItem(0)) {
        // The screen's own reference keeps the template alive when removeAllItems takes it out of
        // the list below.
        m_itemModel = model;
        m_list->setItemModel(model);
    }
    m_list->removeAllItems();
}

bool MarchGoodsLayer::updCampaignArmyState() {
    const auto& armies = RoleProxy::getInstance()->m_roleInfo.m_castle.m_armies;
    const auto found = armies.find(m_armyId);
    // A march that is not held reads as state 0. From the initial 6, a first look at a march in
    // state 2 returns true, a second look false, and a look after the march has gone true again.
    int state = kStateAbsent;
    if (found != armies.end()) {
        // The subclass gets the record on each look that finds the army, even when the state turns
        // out unchanged.
        noteArmy(found->second);
        state = found->second.m_state;
    }
    if (state == m_armyState) return false;
    m_armyState = state;
    return true;
}

bool MarchGoodsLayer::isMarchHeld() const {
    return RoleProxy::getInstance()->m_roleInfo.m_castle.m_armies.contains(m_armyId);
}

bool MarchGoodsLayer::isOffered(int goodsId) const {
    return std::find(m_itemIds.begin(), m_itemIds.end(), goodsId) != m_itemIds.end();
}

bool MarchGoodsLayer::isAboutThisArmy(const LayerMessage& message) const {
    int armyId = 0;
    // A message without a parameter, or whose parameter yields no army id, is not about this
    // march.
    return message.param && message.param->getParam(armyId) && armyId == m_armyId;
}

void MarchGoodsLayer::refreshListItem() {
    if (!m_list || !m_list->getItemModel()) return;
    while (m_list->getItemCount() < m_itemIds.size()) m_list->pushBackDefaultItem();
    // Cells are reused by position. With 3 cells and 5 goods, two are added and all five filled;
    // with 2 goods, two are refilled and the third is removed afterwards.
    for (std::size_t i = 0; i < m_itemIds.size(); ++i) setListViewItem(*m_list->getItem(i), m_itemIds[i]);
    while (m_list->getItemCount() > m_itemIds.size()) m_list->removeLastItem();
}

void MarchGoodsLayer::setListViewItem(engine::Widget& cell, int goodsId) {
    auto items = ItemManager::getInstance();
    const auto* row = items->getItem<GoodsItem>(Item::IT_item, goodsId);
    if (!row) {
        // The cell is hidden rather than removed, so that the remaining cells keep the same index
        // as their ids in m_itemIds. The last line of this method shows it again when it is reused
        // for goods with a row.
        cell.setVisible(false);
        return;
    }
    const DataStruct::PairData* entry = BagProxy::getInstance()->getGoodsById(goodsId);
    // The bag may hold an entry with a count of 0, which counts as not owned and offers the
    // purchase.
    const bool owned = entry && entry->m_second > 0;

    engine::Widget& iconPanel = widget(&cell, "panel_icon");
    // A reused cell still holds the icon of its former goods, which would otherwise stay under the
    // new one.
    iconPanel.removeAllChildren();
    const PictureItem* picture = Utils::getPicItem(row->m_Icon);
    engine::Ref<engine::Node> icon = Utils::createIcon(row->m_Level, picture ? picture->m_Icon : std::string());
    Utils::fillNode(icon.get(), &iconPanel, 0);

    auto texts = Localization::getInstance();
    widget<engine::Text>(&cell, "word_name").setString(texts->getLocalization(row->m_Name));
    widget<engine::Text>(&cell, "word_explain").setString(texts->getLocalization(row->m_Des));
    widget<engine::Text>(&cell, "word_number").setString(owned ? std::to_string(entry->m_second) : std::string());

    engine::Widget& usePanel = widget(&cell, "btn_use");
    engine::Widget& buyPanel = widget(&cell, "btn_buy");
    usePanel.setVisible(owned);
    buyPanel.setVisible(!owned);
    // The cells are copies of the template: each binds its own buttons.
    auto& use = widget<engine::Button>(&usePanel, "btn_use");
    // The tag carries the goods id to the click handler, which receives just the sender.
    use.setTag(goodsId);
    use.addClickEventListener([this](engine::Widget* sender) { useItemClicked(sender); });
    auto& buy = widget<engine::Button>(&buyPanel, "btn_use_2");
    buy.setTag(goodsId);
    buy.addClickEventListener([this](engine::Widget* sender) { buyItemByGoldClicked(sender); });

    if (!owned) {
        auto& price = widget<engine::Text>(&buyPanel, "word_gold");
        if (const auto* shop = items->getItem<ShopItem>(Item::IT_shop, goodsId)) {
            // Gold is compared as an unsigned number, so a negative price is raised to 0 first;
            // cast directly it would become a huge cost and colour the label as too high.
            const auto cost = static_cast<std::uint64_t>(shop->m_price > 0 ? shop->m_price : 0);
            price.setString(std::to_string(shop->m_price));
            price.setTextColor(RoleProxy::getInstance()->m_roleInfo.m_gold >= cost ? engine::colors::kWhite
                                                                                   : kPriceTooHigh);
            price.setTag(shop->m_price);
        } else {
            price.setString(std::string());
            price.setTag(kNoPrice);
        }
    }
    cell.setVisible(true);
}

// The reported item is ignored and the timer is looked up again by key. A timer that no longer
// exists leaves the defaults, 0 seconds and a full bar, and so closes the screen.
void MarchGoodsLayer::updateTimingBar(const DataStruct::TimerItem& /*timer*/) {
    if (m_closing) return;
    const DataStruct::TimerItem* timer = TimerManager::getInstance()->getTimerItem(m_timerKey);
    int left = 0;
    float elapsed = 1;
    if (timer) {
        const int whole = timer->m_curSecond;
        // A timer that counts up holds the seconds passed, one that counts down the seconds left.
        // With a total of 120 and a current second of 30, the first leaves 90 and fills 25
        // percent, the second leaves 30 and fills 75 percent. Rounding up keeps a last fraction of
        // a second from reading as 0 and closing early.
        left = timer->m_isCountUp ? static_cast<int>(std::ceil(timer->m_total - whole)) : whole;
        if (left < 0) left = 0;
        elapsed = 0;
        // A total of 0 or less would make the division meaningless, so the bar stays empty.
        if (timer->m_total > 0) {
            elapsed = static_cast<float>(timer->m_isCountUp ? whole / timer->m_total
                                                            : (timer->m_total - whole) / timer->m_total);
        }
    }
    widget<engine::LoadingBar>("bar_time").setPercent(elapsed * kPercent);
    widget<engine::Text>("word_time").setString(Utils::getTimeFormt(left));
    if (left == 0) closeSelf();
}

void MarchGoodsLayer::closeSelf() {
    if (m_closing) return;
    // Set before the popup is removed, so that a tick or message arriving meanwhile is ignored and
    // a second call does nothing.
    m_closing = true;
    m_timerWatch.cancel();
    // This screen goes, and only this one: a screen opened over it stays.
    Utils::removePopupSelf(this);
}

void MarchGoodsLayer::handleEvent(BaseMessage& message) {
    const auto* layerMessage = message.as<LayerMessage>();
    if (!layerMessage || m_closing) return;
    if (layerMessage->type == LayerMessage::MT_goods_changed) {
        // The rows are refilled for the ids already chosen, which updates counts and swaps the use
        // and buy buttons; the choice of goods itself is not made again here.
        refreshListItem();
        return;
    }
    onLayerMessage(*layerMessage);
}
