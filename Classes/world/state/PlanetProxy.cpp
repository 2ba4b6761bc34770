/*
 * Answers planet questions by passing them on to the world map's elements and the config tables,
 * and sends the exploration march. The march takes its target from the tile selected in
 * BigMapProxy and its ship from MotherShipProxy, so the selection must be set before the request.
 */
#include "world/state/PlanetProxy.h"

#include <Protocol/MsgDefine.pb.h>

#include "config/ItemManager.h"
#include "config/Localization.h"
#include "config/rows/PlanetItem.h"
#include "config/rows/PlanetRewardItem.h"
#include "core/UIManager.h"
#include "core/message/Request.h"
#include "player/state/RoleProxy.h"
#include "world/state/BigMapProxy.h"
#include "world/state/CampaignArmy.h"
#include "world/state/MotherShipProxy.h"

namespace {

constexpr float kPopMessageSeconds = 1.0f;

}  // namespace

void PlanetProxy::requestPlanetExplore() {
    auto role = RoleProxy::getInstance();
    // An exploration march of the player's own that is already listed ends the call here: a
    // message shows for one second and nothing is sent.
    if (role->getCampaignArmyByAction(role->m_roleInfo.m_roleId, DataStruct::CampaignArmy::mt_planet_explore)) {
        UIManager::getInstance()->showAutoPopMsg(
            Localization::getInstance()->getLocalization("onlyHasOneExplore.planet"), kPopMessageSeconds);
        return;
    }
    const auto& tile = BigMapProxy::getInstance()->m_selectedOrigin;
    MsgProto::MsgC2SReqMarch request;
    request.mutable_m_pos_to()->set_m_x(static_cast<std::uint32_t>(tile.x));
    request.mutable_m_pos_to()->set_m_y(static_cast<std::uint32_t>(tile.y));
    request.set_m_dsttype(MsgProto::MsgC2SReqMarch::dt_planet);
    // Flies with the default ship, not with m_chosenShipId; the id is 0 when no row is given to
    // every player.
    request.set_m_aircraft_id(static_cast<std::uint32_t>(MotherShipProxy::getInstance()->getDefaultMontherShipId()));
    sendRequest(std::move(request));
}

DataStruct::PlanetInfo* PlanetProxy::getPlanetInfoByPos(int x, int y) const {
    return BigMapProxy::getInstance()->getMapElement<DataStruct::PlanetInfo>(engine::Vec2(x, y));
}

const PlanetItem* PlanetProxy::getPlanetPoById(int id) const {
    return ItemManager::getInstance()->getItem<PlanetItem>(Item::IT_planet, id);
}

float PlanetProxy::getPlanetSize(int id) const {
    const auto* row = getPlanetPoById(id);
    // A row of size 75 gives 75 / 50 = 1.5.
    return row ? static_cast<float>(row->m_size) / kSizeScale : 0.0f;
}

std::vector<const PlanetRewardItem*> PlanetProxy::getRewardItemListByType(int type) const {
    std::vector<const PlanetRewardItem*> rows;
    for (const auto& [id, row] : ItemManager::getInstance()->getTableWithId(Item::IT_planetreward)) {
        const auto* reward = static_cast<const PlanetRewardItem*>(row);
        if (reward->m_type == type) rows.push_back(reward);
    }
    return rows;
}

const PlanetRewardItem* PlanetProxy::getRewardItemById(int type, int points) const {
    for (const auto* row : getRewardItemListByType(type)) {
        // Both ends count, so with ranges 0 to 10 and 10 to 20, 10 points take whichever row the
        // table yields first. Points in a gap between ranges fall through to null.
        if (row->m_pointmin <= points && points <= row->m_pointmax) return row;
    }
    return nullptr;
}
