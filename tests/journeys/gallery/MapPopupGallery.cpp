// The gallery's samples of the world popups: the planet beside the player's city with explorations left, the relic
// fight in its second wave, and the mini map with a member, the leader and two guild buildings.
#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgStruct.pb.h>

#include <string>

#include "core/Param.h"
#include "core/TimerManager.h"
#include "core/message/LayerPush.h"
#include "core/util/Popups.h"
#include "journeys/GallerySamples.h"
#include "player/state/RoleProxy.h"
#include "world/screens/PlanetExploreInfoLayer.h"
#include "world/screens/RelicInspireLayer.h"
#include "world/screens/SmallMapLayer.h"
#include "world/state/BigMapProxy.h"
#include "world/state/RelicProxy.h"
#include "world/state/SmallMapProxy.h"

namespace {

constexpr std::uint32_t kOwnCity = 9501;

// A popup over the map as its openers push it, under its banner unless it opens bare.
void popup(const std::string& key, engine::Ref<Param> param, bool banner = true) {
    Utils::createPopup(key, "", param.get(), false, banner, false, LayerPush::kDefaultBannerType, LayerPush::M_popup,
                       LayerPush::kDefaultZOrder, false, false);
}

void placeOwnCity() {
    auto& castle = RoleProxy::getInstance()->m_roleInfo.m_castle;
    castle.m_cityId = kOwnCity;
    castle.m_rect = engine::Rect(600, 600, 2, 2);
    BigMapProxy::getInstance()->m_mapSize = engine::Size(1200, 1200);
}

// A planet with two explorations left, resting for two hours after the last one, as the window answer brings it.
void seedPlanet() {
    placeOwnCity();
    MsgProto::MsgS2CAckDstView answer;
    auto* planet = answer.add_m_planets();
    auto* view = planet->mutable_m_pos();
    view->mutable_m_pos_from()->set_m_x(590);
    view->mutable_m_pos_from()->set_m_y(596);
    view->mutable_m_pos_to()->set_m_x(591);
    view->mutable_m_pos_to()->set_m_y(597);
    planet->set_m_tableid(2);
    planet->set_m_hp(2);
    const auto now = static_cast<std::uint32_t>(TimerManager::getInstance()->getSeverTime());
    planet->mutable_m_time()->set_m_dsttime(now + 2 * 3600 + 14 * 60);
    auto map = BigMapProxy::getInstance();
    map->onRefreshNode = [](int, const engine::Vec2&) {};
    const std::string bytes = answer.SerializeAsString();
    map->handlesgS2CAckDstView(reinterpret_cast<const unsigned char*>(bytes.data()),
                               static_cast<unsigned short>(bytes.size()));
    map->onRefreshNode = nullptr;
}

const GallerySample::Add kPlanet{PlanetExploreInfoLayer::getKey(), {[](Journey&) {
                                     seedPlanet();
                                     popup(PlanetExploreInfoLayer::getKey(), Param::createParam(2, 590, 596));
                                 }}};

// Thirty seconds into a fight of three waves, inspired once in the first.
const GallerySample::Add kInspire{RelicInspireLayer::getKey(), {[](Journey&) {
                                      auto relic = RelicProxy::getInstance();
                                      const std::int64_t now = TimerManager::getInstance()->getSeverTime();
                                      relic->m_startTime = now - 30;
                                      relic->m_level = 3;
                                      relic->m_inspireCount = 4;
                                      relic->m_lastInspireTime = static_cast<std::uint64_t>(now - 25);
                                      popup(RelicInspireLayer::getKey(), nullptr, false);
                                  }}};

void addNode(MsgProto::MsgS2CAckMiniMap& answer, MsgProto::SMiniMap::GetState kind, std::uint32_t id, std::uint32_t x,
             std::uint32_t y, std::uint32_t power) {
    auto* node = answer.add_m_nodes();
    node->set_m_etyp(kind);
    node->set_m_id(id);
    node->mutable_m_pos()->set_m_x(x);
    node->mutable_m_pos()->set_m_y(y);
    node->set_m_power(power);
}

const GallerySample::Add kMiniMap{SmallMapLayer::getKey(), {[](Journey&) {
                                      placeOwnCity();
                                      BigMapProxy::getInstance()->m_windowOrigin = engine::Vec2(520, 640);
                                      popup(SmallMapLayer::getKey(), nullptr);
                                      // A guild spread over the world as guilds are: the leader and a member some
                                      // hundreds of tiles from the player, the fortress and a beacon further out.
                                      MsgProto::MsgS2CAckMiniMap answer;
                                      addNode(answer, MsgProto::SMiniMap::e_member, kOwnCity, 600, 600, 0);
                                      addNode(answer, MsgProto::SMiniMap::e_member, 9510, 622, 919, 2);
                                      addNode(answer, MsgProto::SMiniMap::e_member, 9511, 520, 253, 0);
                                      addNode(answer, MsgProto::SMiniMap::e_guild_build, 20001, 974, 796, 0);
                                      addNode(answer, MsgProto::SMiniMap::e_guild_build, 20101, 118, 341, 0);
                                      const std::string bytes = answer.SerializeAsString();
                                      SmallMapProxy::getInstance()->handleMsgS2CAckMiniMap(
                                          reinterpret_cast<const unsigned char*>(bytes.data()),
                                          static_cast<unsigned short>(bytes.size()));
                                  }}};

}  // namespace
