/*
 * Decides which recall goods the list offers for the army on screen and turns their use or
 * purchase into one recall event for the world map. The army's state and a team fight flag, noted
 * from the army's record, choose the goods. Using them sends the event at once, while buying waits
 * for the shop's answer first.
 */
#include "world/screens/ReBackMarchLayer.h"

#include "commerce/state/ShoppingProxy.h"
#include "core/EventManager.h"
#include "core/SoundManager.h"
#include "core/message/BigMapAction.h"
#include "core/message/LayerMessage.h"
#include "engine/ui/Widget.h"
#include "world/screens/CampaignTimeLayer.h"
#include "world/state/CampaignArmy.h"

namespace {

constexpr const char* kChannel = "ReBackMarchLayer";
using March = DataStruct::CampaignArmy;

}  // namespace

const std::string& ReBackMarchLayer::getKey() {
    static const std::string key = "csd/UseLiftingSpeedLayer.csb2";
    return key;
}

ReBackMarchLayer::ReBackMarchLayer() : MarchGoodsLayer(getKey(), kChannel) {}

ReBackMarchLayer::~ReBackMarchLayer() = default;

std::vector<int> ReBackMarchLayer::recallGoodsFor(int state, bool teamFight) {
    // The list is either empty or holds exactly one id: a team fight's march on its way out gets
    // 103030, another march on its way out 103029.
    if (state != March::E_MoveTo) return {};
    return {teamFight ? kTeamFightRecallGoods : kRecallGoods};
}

void ReBackMarchLayer::noteArmy(const DataStruct::CampaignArmy& army) {
    // The flag also needs the outward state, so a team fight's army in another state reads false.
    // refreshListItemId depends on it being up to date.
    m_isTeamFight = army.m_state == March::E_MoveTo && army.m_moveType == March::mt_teamfight;
}

void ReBackMarchLayer::refreshListItemId() {
    m_itemIds = recallGoodsFor(m_armyState, m_isTeamFight);
    refreshListItem();
}

void ReBackMarchLayer::recall() {
    // The world map sends the recall, for a march the player still has; the server takes the goods.
    BigMapAction action;
    action.action = BigMapAction::A_army_home;
    action.id = m_armyId;
    EventManager::getInstance()->dipatcherEvent(CampaignTimeLayer::kMapChannel, action);
}

// The sender can be ignored, since at most one kind of goods is offered.
void ReBackMarchLayer::useItemClicked(engine::Widget* /*sender*/) {
    recall();
}

void ReBackMarchLayer::buyItemByGoldClicked(engine::Widget* sender) {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    if (!sender) return;
    ShoppingProxy::getInstance()->buy(sender->getTag(), 1);
}

void ReBackMarchLayer::onLayerMessage(const LayerMessage& message) {
    switch (message.type) {
        case LayerMessage::MT_soldier_changed:
            // The army is compared first, so news of another army neither refreshes the state nor
            // closes the screen.
            if (isAboutThisArmy(message) && updCampaignArmyState()) closeSelf();
            break;
        case LayerMessage::MT_shop_buy_answered: {
            // The goods bought here recall the march at once.
            int goodsId = 0;
            // Goods that are not offered here do not call the march home, and an answer without a
            // parameter is ignored.
            if (message.param && message.param->getParam(goodsId) && isOffered(goodsId)) recall();
            break;
        }
        default: break;
    }
}
