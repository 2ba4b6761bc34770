// The world-map popups of the army selection, the placement card and the coordinate search, as their callers open
// them: the army selection over a player with idle soldiers of three kinds, the card centred as it hangs under the
// placement frame.
#include "config/Localization.h"
#include "core/EventManager.h"
#include "core/UIManager.h"
#include "core/message/LayerPush.h"
#include "core/util/Popups.h"
#include "engine/scene/Director.h"
#include "home/state/BuffProxy.h"
#include "journeys/GallerySamples.h"
#include "player/state/RoleProxy.h"
#include "support/Journey.h"
#include "world/screens/ArmyAttackLayer.h"
#include "world/screens/TrasferCityConfimPopup.h"
#include "world/state/BigMapProxy.h"

namespace {

constexpr int kTroopLimitAttribute = 116;

void seedIdleSoldiers() {
    auto& city = RoleProxy::getInstance()->m_roleInfo.m_castle;
    city.m_soldiers.clear();
    for (const auto& [id, count] : {std::pair{1001, 120u}, std::pair{1002, 45u}, std::pair{4003, 30u}}) {
        DataStruct::SoldierInfo idle;
        idle.m_soldierId = static_cast<unsigned>(id);
        idle.m_count = count;
        city.m_soldiers[id] = idle;
    }
}

const GallerySample::Add kArmySample{
    ArmyAttackLayer::getKey(), {[](Journey&) {
        seedIdleSoldiers();
        // The own city a dozen tiles from the target, so the march time is the few minutes of a nearby attack.
        RoleProxy::getInstance()->m_roleInfo.m_castle.m_rect = engine::Rect(600, 600, 2, 2);
        // The march's troop limit, which the server hands over as a buffed attribute.
        DataStruct::BuffValue limit;
        limit.m_fixed = 150;
        BuffProxy::getInstance()->m_buffs.insert_or_assign(kTroopLimitAttribute, limit);
        BigMapProxy::getInstance()->m_selectedOrigin = {612, 598};
        // An attack from the tile menu: a popup under the banner, titled.
        Utils::createPopup(ArmyAttackLayer::getKey(), Localization::getInstance()->getLocalization("Army.layerTitle"),
                           Param::createParam(static_cast<int>(ArmyAttackLayer::A_attack)), false, true, false, 1, 1, 0,
                           false, false);
    }}};

const GallerySample::Add kWarpCardSample{TrasferCityConfimPopup::getKey(), {[](Journey&) {
                                             // The city move without the transfer item: the gold price beside the warp.
                                             LayerPush push(TrasferCityConfimPopup::getKey());
                                             push.showBanner = false;
                                             EventManager::getInstance()->dipatcherEvent(EventManager::kUiChannel,
                                                                                         push);
                                             for (BaseLayer* popup : UIManager::getInstance()->getPopups()) {
                                                 if (popup->getLayerKey() != TrasferCityConfimPopup::getKey()) continue;
                                                 const engine::Size screen = engine::Director::get().getVisibleSize();
                                                 popup->setAnchorPoint({0.5f, 0.5f});
                                                 popup->setPosition({screen.width * 0.5f, screen.height * 0.5f});
                                             }
                                         }}};

}  // namespace
