// The guide's steps on the world map: following the player's march (key 102) and the newbie dungeon's sign (1201).
#include "core/EventManager.h"
#include "core/Param.h"
#include "core/UIManager.h"
#include "core/data/SceneLocation.h"
#include "core/message/BigMapAction.h"
#include "core/message/LayerMessage.h"
#include "engine/scene/Scene.h"
#include "player/state/RoleProxy.h"
#include "progress/screens/GuideStepCatalogue.h"
#include "progress/state/GuideStepCtl.h"
#include "world/screens/BigMapLayer.h"
#include "world/screens/BuildingSignLayer.h"
#include "world/state/CampaignArmy.h"

namespace {

constexpr const char* kBigMapChannel = "BigMapLayer";
// A march that is under way, not one that gathers, camps or returns.
constexpr int kMarchingAction = 0;

}  // namespace

// Looks for an army of the player's own that is marching. With none there is nothing to follow, so
// the controller is moved on at once, and dress is false to keep this call from dressing the
// overlay after that.
GuideStepCatalogue::Presented GuideStepCatalogue::presentMarch(GuideStepCtl& controller, const GuideStep& step) {
    auto role = RoleProxy::getInstance();
    const DataStruct::CampaignArmy* army = role->getCampaignArmyByAction(role->m_roleInfo.m_roleId, kMarchingAction);
    if (!army) {
        controller.startNextStep(step.key);
        return {false, nullptr};
    }
    Utils::sendLayerMessage(kBigMapChannel, LayerMessage::MT_follow_march,
                            Param::createParam(static_cast<int>(army->m_armyId)));
    // The default result still dresses the overlay, with no target.
    return {};
}

GuideStepCatalogue::Presented GuideStepCatalogue::presentWorldSign(const GuideStep&) {
    auto ui = UIManager::getInstance();
    engine::Scene* scene = ui->getCurrentScene();
    if (ui->getCurSceneLocal() != DataStruct::SL_big_map || !scene) return {};
    auto* map = scene->findDescendantAs<BigMapLayer>(BigMapLayer::getKey());
    if (!map) return {};
    auto role = RoleProxy::getInstance();
    // A search rectangle with a width above 0 wins; with width 0 the role's dungeon rectangle is
    // used. The same rectangle then centres the map, finds the sign and gives the origin for the
    // fallback message.
    const engine::Rect rect =
        role->m_guideSearchRect.size.width > 0 ? role->m_guideSearchRect : role->m_roleInfo.m_guideDungeonRect;
    BigMapAction action;
    action.action = BigMapAction::A_centre;
    action.rect = rect;
    action.id = 0;
    EventManager::getInstance()->dipatcherEvent(kBigMapChannel, action);
    map->switchNewGuideState(true);
    BuildingSignLayer* sign = map->getBuildingSign(rect);
    // The second lookup follows the message directly, so it finds a sign only if the map has
    // handled the message by the time the send returns. Otherwise the target is null and the step
    // is dressed without one.
    if (!sign) {
        Utils::sendLayerMessage(kBigMapChannel, LayerMessage::MT_guide_world_target, Param::createParam(rect.origin));
        sign = map->getBuildingSign(rect);
    }
    return {true, sign};
}
