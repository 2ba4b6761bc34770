// The gallery's samples of the world map's signs, scout popup and boss marker: a small seeded neighbourhood (the
// own city, a scouted enemy city, a falling guild building, a gathered super mine and a resting planet) handed to
// the world-map model as a window answer, then each screen opened as the world map opens it.
#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgStruct.pb.h>

#include <string>

#include "core/Param.h"
#include "core/TimerManager.h"
#include "core/UIFactory.h"
#include "core/message/LayerPush.h"
#include "core/util/Popups.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "journeys/GallerySamples.h"
#include "player/state/RoleProxy.h"
#include "support/Journey.h"
#include "world/screens/BossLayer.h"
#include "world/screens/BuildingSignLayer.h"
#include "world/screens/InvestigatePopupLayer.h"
#include "world/state/BigMapProxy.h"
#include "world/state/WorldRecords.h"

namespace {

constexpr std::uint32_t kOwnCity = 9501;
constexpr std::uint32_t kScoutReport = 70012;

void setView(MsgProto::WorldView* view, std::uint32_t x, std::uint32_t y, std::uint32_t size) {
    view->mutable_m_pos_from()->set_m_x(x);
    view->mutable_m_pos_from()->set_m_y(y);
    view->mutable_m_pos_to()->set_m_x(x + size - 1);
    view->mutable_m_pos_to()->set_m_y(y + size - 1);
}

// The neighbourhood of the own city at (600, 600), as the server's window answer brings it.
void seedNeighbourhood() {
    auto& castle = RoleProxy::getInstance()->m_roleInfo.m_castle;
    castle.m_cityId = kOwnCity;
    castle.m_rect = engine::Rect(600, 600, 2, 2);
    const auto now = static_cast<std::uint32_t>(TimerManager::getInstance()->getSeverTime());

    MsgProto::MsgS2CAckDstView answer;
    auto* own = answer.add_m_citys();
    setView(own->mutable_m_pos(), 600, 600, 2);
    own->set_m_ucityid(kOwnCity);
    own->set_m_strname("Commander Vega");
    own->set_m_owner(MsgProto::E_self);
    own->set_m_slevel(12);
    auto* enemy = answer.add_m_citys();
    setView(enemy->mutable_m_pos(), 606, 608, 2);
    enemy->set_m_ucityid(9502);
    enemy->set_m_uroleid(200101);
    enemy->set_m_strname("Nova Reyes");
    enemy->set_m_guild_short_name("ORB");
    enemy->set_m_owner(MsgProto::E_enermy);
    enemy->set_m_slevel(18);
    enemy->set_m_headicon(5);
    // Scouted 25 minutes ago.
    enemy->set_m_reportid(kScoutReport);
    enemy->mutable_m_invest_time()->set_m_leftsecond(7200 - 1500);
    enemy->mutable_m_invest_time()->set_m_dsttime(now);
    enemy->set_m_invest_result(true);
    auto* build = answer.add_m_build();
    setView(build->mutable_m_pos(), 610, 600, 3);
    build->set_m_bid(31);
    build->set_m_tid(20001);
    build->set_m_owner_id(44);
    build->set_m_cur_bval(6200);
    build->set_m_hp_speed(-3);
    build->set_m_friend_type(MsgProto::E_enermy);
    build->set_m_holder_type(MsgProto::E_enermy);
    build->set_m_guild_short_name("ORB");
    auto* mine = answer.add_m_mines();
    setView(mine->mutable_m_pos(), 596, 604, 1);
    mine->set_m_umineid(812);
    mine->set_m_utableid(101);
    mine->set_m_etype(MsgProto::WorldMine::E_Holde);
    mine->set_m_owner(MsgProto::E_guild_mem);
    mine->set_m_str_owner("Lyra Chen");
    mine->set_m_guild_short_name("SOL");
    mine->set_m_hp(2400);
    auto* planet = answer.add_m_planets();
    setView(planet->mutable_m_pos(), 590, 596, 2);
    planet->set_m_tableid(1);
    planet->mutable_m_time()->set_m_dsttime(now + 2 * 3600 + 14 * 60);

    auto map = BigMapProxy::getInstance();
    map->m_mapSize = engine::Size(1200, 1200);
    // The model takes window answers only while a screen listens; this one listens just for the answer.
    map->onRefreshNode = [](int, const engine::Vec2&) {};
    const std::string bytes = answer.SerializeAsString();
    map->handlesgS2CAckDstView(reinterpret_cast<const unsigned char*>(bytes.data()),
                               static_cast<unsigned short>(bytes.size()));
    map->onRefreshNode = nullptr;
}

// A screen that is no popup, hung in the middle of the scene at the size the map shows it.
template <typename Layer>
Layer* hang(const std::string& key, engine::Vec2 at, float scale) {
    engine::Ref<BaseLayer> layer = UIFactory::getInstance()->createLayer(key);
    auto* typed = dynamic_cast<Layer*>(layer.get());
    if (!typed) return nullptr;
    typed->setName(key);
    typed->setAnchorPoint({0.5f, 0.5f});
    typed->setPosition(at);
    typed->setScale(scale);
    engine::Director::get().getRunningScene()->addChild(typed);
    return typed;
}

// A column of signs: the own city, the scouted enemy city, the falling guild building, the held mine, the planet.
const GallerySample::Add kSigns{
    BuildingSignLayer::getKey(), {[](Journey&) {
        seedNeighbourhood();
        const engine::Vec2 tiles[] = {{600, 600}, {606, 608}, {610, 600}, {596, 604}, {590, 596}};
        float y = 900;
        for (const auto& tile : tiles) {
            auto* sign = hang<BuildingSignLayer>(BuildingSignLayer::getKey(), {320, y}, 1.6f);
            if (sign) sign->updateInfo(tile);
            y -= 140;
        }
    }}};

const GallerySample::Add kScout{InvestigatePopupLayer::getKey(), {[](Journey&) {
                                    seedNeighbourhood();
                                    Utils::createPopup(InvestigatePopupLayer::getKey(), "",
                                                       Param::createParam(engine::Vec2(606, 608)).get(), false, false,
                                                       false, LayerPush::kDefaultBannerType, LayerPush::M_popup,
                                                       LayerPush::kDefaultZOrder, false, false);
                                }}};

// The first boss at a third of its life, as large as its three tiles on the map.
const GallerySample::Add kBoss{BossLayer::getKey(), {[](Journey&) {
                                   auto* marker = hang<BossLayer>(BossLayer::getKey(), {320, 440}, 1.2f);
                                   if (!marker) return;
                                   DataStruct::BossInfo boss;
                                   boss.m_tid = 1;
                                   boss.m_hp = 333000;
                                   boss.m_isLive = true;
                                   marker->updateInfo(boss);
                                   marker->addBossAnimation(1);
                               }}};

}  // namespace
