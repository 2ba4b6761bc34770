// What other screens and the world-map state ask of the world map on its channel: moves of the view, recalls, march
// lines and bars, the placement and gank frames and their confirmations.
#include <Protocol/MsgDefine.pb.h>

#include <string>

#include "battle/state/WorldBossProxy.h"
#include "config/Item.h"
#include "config/ItemManager.h"
#include "config/Localization.h"
#include "config/rows/GuildBuildItem.h"
#include "core/Param.h"
#include "core/UIManager.h"
#include "core/message/BaseMessage.h"
#include "core/message/BigMapAction.h"
#include "core/message/LayerMessage.h"
#include "core/message/Request.h"
#include "core/popup/AlertData.h"
#include "core/util/Alerts.h"
#include "core/util/MapMath.h"
#include "engine/tilemap/TileMap.h"
#include "guild/state/GuildProxy.h"
#include "home/state/CityBuffProxy.h"
#include "player/state/CastleInfo.h"
#include "player/state/RoleProxy.h"
#include "progress/state/NewGuideProxy.h"
#include "progress/state/TalentSkillProxy.h"
#include "world/screens/BigMapLayer.h"
#include "world/screens/CampaignLineLayer.h"
#include "world/screens/CampaignTimeLayer.h"
#include "world/state/BigMapProxy.h"
#include "world/state/CampaignManager.h"

namespace {

constexpr int kGankSkill = 4011;
// Guild buildings of this type must stand inside an active territory of the own guild to work.
constexpr int kTerritoryBuildingType = 206;
constexpr float kMessageSeconds = 1.0f;

// This is a reference into the role's live record, not a copy, so a call made after the city has
// moved gives the new place.
const engine::Rect& ownCityRect() {
    return RoleProxy::getInstance()->m_roleInfo.m_castle.m_rect;
}

std::string text(std::string_view key) {
    return Localization::getInstance()->getLocalization(key);
}

// The march line of the army, or null.
CampaignLineLayer* lineOf(int armyId) {
    // The cast also gives null when the layer found for the army is of another kind, so callers
    // have a single null check to make.
    return dynamic_cast<CampaignLineLayer*>(CampaignManager::getInstance()->getCampaignLineLayer(armyId));
}

}  // namespace

// Takes two kinds of message, map actions first and then layer messages, and lets others pass
// without effect.
void BigMapLayer::handleEvent(BaseMessage& message) {
    if (const auto* action = message.as<BigMapAction>()) {
        handleMapAction(action->action, action->rect, action->id);
        return;
    }
    if (const auto* layerMessage = message.as<LayerMessage>())
        handleLayerMessage(layerMessage->type, layerMessage->param);
}

void BigMapLayer::handleMapAction(int action, const engine::Rect& rect, int id) {
    switch (action) {
        case BigMapAction::A_centre: {
            moveToPosition(rect, false);
            // The conversion to screen coordinates has to follow the move, which is made without
            // animation: taken before it, the point would belong to the old view, and the two
            // frames would be placed away from the tile now in the middle.
            const engine::Vec2 screen =
                m_tiledMap ? m_tiledMap->convertToWorldSpace(getElementCenterPosition(rect)) : engine::Vec2();
            updateTrasferCityMove(screen, {0, 0});
            updateGankRangeFrameMove(screen, {0, 0});
            break;
        }
        case BigMapAction::A_army_home:
            // The army may have come home or been removed since the message was sent, so the
            // recall goes out only for a march the role still has.
            if (RoleProxy::getInstance()->isCampaignExist(id)) {
                MsgProto::MsgC2SReqArmyBackHome request;
                request.set_m_armyid(static_cast<std::uint32_t>(id));
                sendRequest(std::move(request));
            }
            break;
        case BigMapAction::A_centre_march:
            if (CampaignLineLayer* line = lineOf(id)) {
                // A march stands at a map point, not on an element, so the tile under it is
                // wrapped in a one by one rectangle to suit moveToPosition.
                moveToPosition({getTilePositionAt(line->getArmyPosition()), {1, 1}}, false);
            }
            break;
        default: break;
    }
}

// The three locals are shared by the cases below, which fill them from the message's parameter.
// Where that read fails, the case ends before it has changed anything.
void BigMapLayer::handleLayerMessage(int type, Param* param) {
    int id = 0;
    engine::Vec2 first;
    engine::Vec2 second;
    switch (type) {
        case LayerMessage::MT_guide_state_changed:
            // The state is asked of the guide itself, so this case needs no parameter.
            switchNewGuideState(NewGuideProxy::getInstance()->isNewGuideActive());
            break;
        case LayerMessage::MT_march_line_remove:
            if (!Param::read(param, id)) break;
            // The line on the map and the march's record are held in two places, and both must go,
            // or one would outlast the other.
            CampaignManager::getInstance()->removeCampaignLine(id);
            BigMapProxy::getInstance()->removeCampaign(id);
            break;
        case LayerMessage::MT_march_time_update: {
            if (!Param::read(param, id)) break;
            const auto bar = m_campaignTimes.find(id);
            if (bar == m_campaignTimes.end()) break;
            // The bar is taken off its parent while the iterator is still valid; the erase ends
            // that. The remaining bars are stacked anew last, when the removed one no longer
            // counts.
            bar->second->removeFromParent();
            m_campaignTimes.erase(bar);
            restackTimeBars();
            break;
        }
        case LayerMessage::MT_goto_world_boss:
            moveToPosition(WorldBossProxy::getInstance()->m_targetRect, false);
            break;
        case LayerMessage::MT_role_info_answered: {
            // Asks for the window now shown once more although the view has not moved; a scroll
            // would ask only after a shift of at least one tile.
            const engine::Rect window = getMapCurrentRect();
            BigMapProxy::getInstance()->refreshBigMap(window.origin, window.size);
            break;
        }
        case LayerMessage::MT_goto_guild_building: openPlacementFrame(false); break;
        case LayerMessage::MT_tile_hud_close: removeTileHud(); break;
        case LayerMessage::MT_world_map_scroll_by:
            if (Param::read(param, first)) scrollMapBy(first);
            break;
        case LayerMessage::MT_follow_march:
            if (!Param::read(param, id)) break;
            if (CampaignLineLayer* line = lineOf(id)) {
                // The move comes before the follow is opened, because moveToPosition closes the
                // current follow. The other way round, the new follow would end at once.
                moveToPosition({getTilePositionAt(line->getArmyPosition()), {1, 1}}, false);
                CampaignManager::getInstance()->openFollowCampaign(id);
            }
            break;
        case LayerMessage::MT_guide_world_target: {
            if (!Param::read(param, first)) break;
            // Waiting refreshes are kept under the tile key of getZ. One that is no longer waiting
            // is passed over.
            const auto queued = m_refreshNodes.find(getZ(first));
            if (queued == m_refreshNodes.end()) break;
            // The entry is copied because the erase destroys it, and it leaves the queue before
            // the refresh runs, so the refresh no longer finds it waiting.
            const RefreshData entry = queued->second;
            m_refreshNodes.erase(queued);
            refreshMapElement(entry.kind, entry.tile);
            break;
        }
        case LayerMessage::MT_world_transfer_done: openWorldSearch(); break;
        case LayerMessage::MT_city_cover_removed: removeCityCoverAnimation(ownCityRect()); break;
        case LayerMessage::MT_city_transferred:
            removeTrasferCityAnimation();
            moveToPosition(ownCityRect(), false);
            break;
        case LayerMessage::MT_transfer_frame_add: {
            int mode = 0;
            int a = 0;
            if (!Param::read(param, mode, a)) break;
            // The frame starts from the map point of the last tap that onTouchEnded stored.
            addTrasferCityAnimation(m_touchPoint, mode, a, 0);
            break;
        }
        case LayerMessage::MT_transfer_frame_remove: removeTrasferCityAnimation(); break;
        case LayerMessage::MT_transfer_frame_move:
            if (!Param::read(param, first, second)) break;
            // The message carries its two points in the opposite order to the parameters of the
            // update, hence the swap.
            updateTrasferCityMove(second, first);
            break;
        case LayerMessage::MT_transfer_city_request:
            if (!Param::read(param, first, id)) break;
            // The point arrives in screen coordinates and becomes a tile under the present scroll
            // and zoom, so it must be converted now and not kept for later.
            BigMapProxy::getInstance()->trasferCity(id, screenToTile(first));
            break;
        case LayerMessage::MT_gank_confirm:
            if (!Param::read(param, first)) break;
            useGankSkill(first);
            break;
        case LayerMessage::MT_transfer_confirm:
            if (!Param::read(param, first, id)) break;
            confirmGuildBuilding(first, id);
            break;
        case LayerMessage::MT_transfer_city: {
            int a = 0;
            if (!Param::read(param, first, a, id)) break;
            GuildProxy::getInstance()->GuildBuildMoveTo(id, screenToTile(first));
            removeTrasferCityAnimation();
            break;
        }
        case LayerMessage::MT_gank_frame_add: {
            // The frame opens on the tile under the middle of the view. The view is then moved so
            // that this tile's centre, where the frame goes, is exactly in the middle.
            const engine::Rect tile(getTilePositionAt(getMapCenterPosition()), {1, 1});
            moveToPosition(tile, false);
            addGankRangeFrame(getElementCenterPosition(tile));
            break;
        }
        case LayerMessage::MT_gank_frame_remove: removeGankRangeFrame(); break;
        case LayerMessage::MT_gank_frame_move:
            if (!Param::read(param, first, second)) break;
            updateGankRangeFrameMove(second, first);
            break;
        case LayerMessage::MT_relic_info_synced: {
            // The loop runs over a copy, sorted by army id. Calls in it may thus add or drop
            // armies in the castle's own container without upsetting the iteration, and what they
            // change in the march they are given stays in the copy.
            std::map<int, DataStruct::CampaignArmy> own(RoleProxy::getInstance()->m_roleInfo.m_castle.m_armies.begin(),
                                                        RoleProxy::getInstance()->m_roleInfo.m_castle.m_armies.end());
            for (auto& [armyId, march] : own) {
                checkRelicCampaignArmy(march);
                addCampaignTime(march);
            }
            break;
        }
        default: break;
    }
}

void BigMapLayer::useGankSkill(engine::Vec2 screen) {
    const auto* city = BigMapProxy::getInstance()->getMapElement<DataStruct::CastleInfo>(screenToTile(screen));
    // Without a castle on the chosen tile nothing is cast, and no message is shown.
    if (!city) return;
    // A covered city ends in a short notice: the skill is not used, and the tile menu stays open.
    if (CityBuffProxy::getInstance()->getCityCoverBuff(city)) {
        UIManager::getInstance()->showAutoPopMsg(text("cityIsCoverCannotGank.Common"), kMessageSeconds);
        return;
    }
    TalentSkillProxy::getInstance()->useTalentSkill(kGankSkill, static_cast<int>(city->m_cityId));
    removeTileHud();
}

// Builds the question for placing a guild building and leaves the choice in the world-map state
// until the player confirms. An id below 1 or one without a config row opens no dialog.
void BigMapLayer::confirmGuildBuilding(engine::Vec2 screen, int buildingId) {
    const engine::Vec2 tile = screenToTile(screen);
    if (buildingId < 1) return;
    const auto* row = ItemManager::getInstance()->getItem<GuildBuildItem>(Item::IT_alliancebuild, buildingId);
    if (!row) return;
    std::string question = text("buildConfirmTips.alliancemap");
    if (row->m_Type == kTerritoryBuildingType) {
        engine::Rect power;
        const auto size = static_cast<float>(row->m_Size);
        Utils::GetBuildPowerRect(row, power, engine::Rect(tile, {size, size}));
        // The territory is widened by one tile on each side before the test: a range at (10, 20)
        // of 5 by 5 tiles is tested as (9, 19) with 7 by 7.
        const engine::Rect grown(power.origin - engine::Vec2(1, 1), {power.size.width + 2, power.size.height + 2});
        // An inactive place does not forbid the building; the warning is only put in front of the
        // usual question.
        if (!BigMapProxy::getInstance()->IsActivePowerRange(grown)) {
            question = text("inactivePowerRange.alliancemap") + ", " + question;
        }
    }
    // The confirm callback is given no arguments, so the id and tile are stored before the dialog
    // opens. A later call replaces the earlier choice.
    BigMapProxy::getInstance()->m_pendingGuildBuild = Param::createParam(buildingId, tile);
    // The dialog may outlive the screen (a scene switch while it is open).
    const auto confirm = [self = engine::WeakRef<BigMapLayer>(this)] {
        if (BigMapLayer* layer = self.get()) layer->BuildguildBuildHandle();
    };
    Utils::createAlertDialog("", question, DataStruct::AlertData::AT_confirm, confirm, nullptr, false, true, nullptr,
                             true, false, false);
}
