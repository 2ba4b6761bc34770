// The guild technology as the hall opens it: every line of the sample table, Economy recommended at level 2 and
// close to its next level, Defense learned with some progress, the others not learned yet, and the player's
// contribution cooling down.
#include <Protocol/MsgStruct.pb.h>

#include "config/Localization.h"
#include "core/TimerManager.h"
#include "core/message/LayerPush.h"
#include "core/util/Popups.h"
#include "guild/screens/CAllianceTechnologyLayer.h"
#include "guild/state/CAllianceTechProxy.h"
#include "guild/state/GuildProxy.h"
#include "journeys/GallerySamples.h"
#include "support/Journey.h"

namespace {

void seedTechnology() {
    auto& guild = GuildProxy::getInstance()->m_guildInfo;
    guild.m_baseInfo.m_gid = 3001;
    guild.m_baseInfo.m_myPower = DataStruct::GR_leader;
    guild.m_recommendTableid = 1;
    guild.m_techNodes.clear();
    struct Seed {
        int type;
        std::uint32_t row;
        std::uint32_t hp;
        bool locked;
    };
    for (const Seed& seed : {Seed{1, 102, 250, false}, Seed{5, 501, 0, true}, Seed{2, 202, 80, false},
                             Seed{6, 601, 0, true}, Seed{3, 301, 0, true}, Seed{4, 401, 0, true}}) {
        DataStruct::SGuildTechNode node;
        node.m_type = seed.type;
        node.m_tableid = seed.row;
        node.m_hp = seed.hp;
        node.m_isLv0Lock = seed.locked;
        guild.m_techNodes[seed.type] = node;
    }
    MsgProto::RoleGuildTechInfo record;
    record.set_m_guild_contrib(120);
    const auto now = static_cast<std::uint32_t>(TimerManager::getInstance()->getSeverTime());
    record.mutable_m_contrib_cd()->set_m_dsttime(now + 1500);
    CAllianceTechProxy::getInstance()->InitializeRoleAllianceTech(record);
}

const GallerySample::Add kTechnologySample{
    CAllianceTechnologyLayer::getKey(),
    {[](Journey&) {
         seedTechnology();
         Utils::createPopup(CAllianceTechnologyLayer::getKey(),
                            Localization::getInstance()->getLocalization("layerTile.GuildTechlayer"), nullptr, false,
                            true, false, LayerPush::kDefaultBannerType, LayerPush::M_popup, LayerPush::kDefaultZOrder,
                            false, false);
     },
     {},
     std::chrono::seconds(3)}};

}  // namespace
