// The guild buildings screen as the guild hall opens it, over a guild of level 2 that leads: the fortress standing
// at level 1 and damaged (the local server's own fortress, so that its answers keep to it), the depot not placed yet,
// two banners (one damaged, one under construction) and a super mine.
#include "config/Localization.h"
#include "core/TimerManager.h"
#include "core/message/LayerPush.h"
#include "core/util/Popups.h"
#include "guild/screens/GuildBuildingLayer.h"
#include "guild/state/GuildProxy.h"
#include "journeys/GallerySamples.h"

namespace {

DataStruct::GuildBuildWorldInfo placed(std::uint32_t id, int state, engine::Rect area, std::uint32_t hp) {
    DataStruct::GuildBuildWorldInfo one;
    one.m_pid = id;
    one.m_state = state;
    one.m_pos = area;
    one.m_hp = hp;
    return one;
}

void seedGuildBuildings() {
    auto& guild = GuildProxy::getInstance()->m_guildInfo;
    guild.clear();
    auto& base = guild.m_baseInfo;
    base.m_gid = 3001;
    base.m_name = "Nova Vanguard";
    base.m_shortName = "NVA";
    base.m_lv = 2;
    base.m_myPower = DataStruct::GR_leader;
    base.m_food = 50000;
    base.m_iron = 50000;
    base.m_crystal = 8000;
    base.m_score = 1000;
    const auto now = static_cast<std::uint32_t>(TimerManager::getInstance()->getSeverTime());
    auto& fortress = guild.m_builds.emplace_back();
    fortress.m_gbid = 20001;
    fortress.m_worldinfos.push_back(placed(1, DataStruct::GuildBuildWorldInfo::S_ok, {588, 606, 3, 3}, 7000));
    guild.m_builds.emplace_back().m_gbid = 20101;
    auto& banners = guild.m_builds.emplace_back();
    banners.m_gbid = 20601;
    banners.m_worldinfos.push_back(placed(2, DataStruct::GuildBuildWorldInfo::S_ok, {595, 609, 1, 1}, 1200));
    auto building = placed(3, DataStruct::GuildBuildWorldInfo::S_building, {604, 612, 1, 1}, 2000);
    building.m_timerDsttime = now + 245;
    banners.m_worldinfos.push_back(building);
    auto& mine = guild.m_supermine.emplace_back();
    mine.m_pos = {588, 614, 2, 2};
    mine.m_pid = 1;
    mine.m_gbid = 801;
    mine.m_hp = 1000;
    mine.m_holderNum = 3;
    DataStruct::SGuildBufferNode bannerBuff;
    bannerBuff.m_eType = 212;
    bannerBuff.m_val = 1;
    guild.m_buffers[212] = bannerBuff;
}

const GallerySample::Add kGuildBuildingSample{
    GuildBuildingLayer::getKey(), {[](Journey&) {
        seedGuildBuildings();
        Utils::createPopup(GuildBuildingLayer::getKey(),
                           Localization::getInstance()->getLocalization("GuildBuildLayer.layerTitle"), nullptr, false,
                           true, false, LayerPush::kDefaultBannerType, LayerPush::M_popup, LayerPush::kDefaultZOrder,
                           false, false);
    }}};

}  // namespace
