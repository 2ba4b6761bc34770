#include "player/screens/AccelerateMarchLayer.h"

#include <algorithm>
#include <cmath>

#include "commerce/state/ShoppingProxy.h"
#include "config/ItemManager.h"
#include "config/Localization.h"
#include "config/rows/GoodsItem.h"
#include "config/rows/PictureItem.h"
#include "config/rows/ShopItem.h"
#include "core/SoundManager.h"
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

namespace {

constexpr const char* kChannel = "AccelerateMarchLayer";
// The march speed-up goods offered, in this order.
constexpr int kMarchGoodsSmall = 103001;
constexpr int kMarchGoodsLarge = 103002;
// BagProxy::useItem's target type for a march (dt_army_move).
constexpr int kTargetMarch = 0;
constexpr int kNoPrice = -1;
constexpr engine::Size kListSize{540, 400};
constexpr float kPercent = 100;
constexpr engine::Color kPriceTooHigh{255, 92, 108};

}  // namespace

const std::string& AccelerateMarchLayer::getKey() {
    static const std::string key = "csd/UseLiftingSpeedLayer.csb1";
    return key;
}

// The march recall screen shares the layout, under a key of its own: the layout is the key without its last mark.
AccelerateMarchLayer::AccelerateMarchLayer() : BaseLayer(getKey().substr(0, getKey().size() - 1)) {}

AccelerateMarchLayer::~AccelerateMarchLayer() = default;

bool AccelerateMarchLayer::init() {
    if (!BaseLayer::init()) return false;
    m_armyState = kStateUnseen;
    if (const Param* chain = getParam()) chain->getParam(m_armyId, m_timerKey);
    if (m_timerKey.empty()) return true;
    DataStruct::TimerItem* timer = TimerManager::getInstance()->getTimerItem(m_timerKey);
    if (!timer) return true;
    setUI();
    updCampaignArmyState();
    refreshListItemId();
    updateTimingBar(*timer);
    watchTimer();
    setEventName(kChannel, Broadcasts::yes);
    return true;
}

void AccelerateMarchLayer::watchTimer() {
    m_timerWatch =
        TimerManager::getInstance()->watchTimer(m_timerKey, Utils::getMemoryAddress(this),
                                                [this](const DataStruct::TimerItem& item) { updateTimingBar(item); });
}

void AccelerateMarchLayer::setUI() {
    widget<engine::Text>("word_time");
    widget<engine::LoadingBar>("bar_time");
    m_list = &widget<engine::ListView>("panel_list");
    // The base stretches a list to the screen's height; this one stays inside its dialog.
    m_list->setContentSize(kListSize);
    // The template cell is the list's first item; the list keeps a copy as its model.
    if (engine::Widget* model = m_list->getItem(0)) {
        m_itemModel = model;
        m_list->setItemModel(model);
    }
    m_list->removeAllItems();
}

bool AccelerateMarchLayer::updCampaignArmyState() {
    const auto& armies = RoleProxy::getInstance()->m_roleInfo.m_castle.m_armies;
    const auto found = armies.find(m_armyId);
    const int state = found == armies.end() ? kStateAbsent : found->second.m_state;
    if (state == m_armyState) return false;
    m_armyState = state;
    return true;
}

bool AccelerateMarchLayer::isMarchHeld() const {
    return RoleProxy::getInstance()->m_roleInfo.m_castle.m_armies.contains(m_armyId);
}

void AccelerateMarchLayer::refreshListItemId() {
    m_itemIds = {kMarchGoodsSmall, kMarchGoodsLarge};
    refreshListItem();
}

void AccelerateMarchLayer::refreshListItem() {
    if (!m_list || !m_list->getItemModel()) return;
    while (m_list->getItemCount() < m_itemIds.size()) m_list->pushBackDefaultItem();
    for (std::size_t i = 0; i < m_itemIds.size(); ++i) setListViewItem(*m_list->getItem(i), m_itemIds[i]);
    while (m_list->getItemCount() > m_itemIds.size()) m_list->removeLastItem();
}

void AccelerateMarchLayer::setListViewItem(engine::Widget& cell, int goodsId) {
    auto items = ItemManager::getInstance();
    const auto* row = items->getItem<GoodsItem>(Item::IT_item, goodsId);
    if (!row) {
        cell.setVisible(false);
        return;
    }
    const DataStruct::PairData* entry = BagProxy::getInstance()->getGoodsById(goodsId);
    const bool owned = entry && entry->m_second > 0;

    engine::Widget& iconPanel = widget(&cell, "panel_icon");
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
    use.setTag(goodsId);
    use.addClickEventListener([this](engine::Widget* sender) { useItemClicked(sender); });
    auto& buy = widget<engine::Button>(&buyPanel, "btn_use_2");
    buy.setTag(goodsId);
    buy.addClickEventListener([this](engine::Widget* sender) { buyItemByGoldClicked(sender); });

    if (!owned) {
        auto& price = widget<engine::Text>(&buyPanel, "word_gold");
        if (const auto* shop = items->getItem<ShopItem>(Item::IT_shop, goodsId)) {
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

void AccelerateMarchLayer::updateTimingBar(const DataStruct::TimerItem& /*timer*/) {
    if (m_closing) return;
    const DataStruct::TimerItem* timer = TimerManager::getInstance()->getTimerItem(m_timerKey);
    int left = 0;
    float elapsed = 1;
    if (timer) {
        const int whole = timer->m_curSecond;
        left = timer->m_isCountUp ? static_cast<int>(std::ceil(timer->m_total - whole)) : whole;
        if (left < 0) left = 0;
        elapsed = 0;
        if (timer->m_total > 0) {
            elapsed = static_cast<float>(timer->m_isCountUp ? whole / timer->m_total
                                                            : (timer->m_total - whole) / timer->m_total);
        }
    }
    widget<engine::LoadingBar>("bar_time").setPercent(elapsed * kPercent);
    widget<engine::Text>("word_time").setString(Utils::getTimeFormt(left));
    if (left == 0) closeSelf();
}

void AccelerateMarchLayer::closeSelf() {
    if (m_closing) return;
    m_closing = true;
    m_timerWatch.cancel();
    // This screen goes, and only this one: a shop opened over it stays.
    Utils::removePopupSelf(this);
}

void AccelerateMarchLayer::useItemClicked(engine::Widget* sender) {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    if (!sender) return;
    BagProxy::getInstance()->useItem(sender->getTag(), 1, m_armyId, kTargetMarch);
}

void AccelerateMarchLayer::buyItemByGoldClicked(engine::Widget* sender) {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    if (!sender) return;
    m_hadNewGoods = BagProxy::getInstance()->m_hasNewGoods;
    ShoppingProxy::getInstance()->buy(sender->getTag(), 1);
}

void AccelerateMarchLayer::handleEvent(BaseMessage& message) {
    const auto* layerMessage = message.as<LayerMessage>();
    if (!layerMessage || m_closing) return;
    switch (layerMessage->type) {
        case LayerMessage::MT_goods_changed: refreshListItem(); break;
        case LayerMessage::MT_soldier_changed: {
            int armyId = 0;
            if (!layerMessage->param || !layerMessage->param->getParam(armyId) || armyId != m_armyId) return;
            if (DataStruct::TimerItem* timer = TimerManager::getInstance()->getTimerItem(m_timerKey)) {
                watchTimer();
                updateTimingBar(*timer);
            }
            if (!m_closing && updCampaignArmyState()) closeSelf();
            break;
        }
        case LayerMessage::MT_army_changed:
            // A march that is gone sends only this: the screen must not go on offering goods for it.
            if (!isMarchHeld()) closeSelf();
            break;
        case LayerMessage::MT_shop_buy_answered: {
            int goodsId = 0;
            if (!layerMessage->param || !layerMessage->param->getParam(goodsId)) return;
            if (std::find(m_itemIds.begin(), m_itemIds.end(), goodsId) == m_itemIds.end()) return;
            BagProxy::getInstance()->useItem(goodsId, 1, m_armyId, kTargetMarch);
            if (!m_hadNewGoods) {
                // The goods bought to be used at once leave no new-goods mark behind.
                BagProxy::getInstance()->m_hasNewGoods = false;
                RoleProxy::getInstance()->sendMarkReadStateMsg(DataStruct::RPT_items, {}, true);
                Utils::broadcastLayerMessage(LayerMessage::MT_bag_remind_changed);
            }
            m_hadNewGoods = false;
            break;
        }
        default: break;
    }
}
