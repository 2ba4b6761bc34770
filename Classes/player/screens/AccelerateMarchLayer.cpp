#include "player/screens/AccelerateMarchLayer.h"

#include "commerce/state/ShoppingProxy.h"
#include "core/SoundManager.h"
#include "core/TimerItem.h"
#include "core/TimerManager.h"
#include "core/message/LayerMessage.h"
#include "engine/ui/Widget.h"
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

}  // namespace

const std::string& AccelerateMarchLayer::getKey() {
    static const std::string key = "csd/UseLiftingSpeedLayer.csb1";
    return key;
}

// The march recall screen shares the layout, under a key of its own.
AccelerateMarchLayer::AccelerateMarchLayer() : MarchGoodsLayer(getKey(), kChannel) {}

AccelerateMarchLayer::~AccelerateMarchLayer() = default;

void AccelerateMarchLayer::refreshListItemId() {
    m_itemIds = {kMarchGoodsSmall, kMarchGoodsLarge};
    refreshListItem();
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

void AccelerateMarchLayer::onLayerMessage(const LayerMessage& message) {
    switch (message.type) {
        case LayerMessage::MT_soldier_changed: {
            if (!isAboutThisArmy(message)) return;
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
            if (!message.param || !message.param->getParam(goodsId) || !isOffered(goodsId)) return;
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
