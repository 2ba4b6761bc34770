// The greeting and the guild settings as their callers open them: the greeting of the whole guild three days into
// the streak, not greeted today, with the main base's rewards; the settings under the banner, folded. The founding form
// needs nothing and opens as a plain popup.
#include "config/Localization.h"
#include "core/Param.h"
#include "core/message/LayerPush.h"
#include "core/util/Popups.h"
#include "guild/screens/GuildSayHiLayer.h"
#include "guild/screens/GuildSettingLayer.h"
#include "guild/state/GuildProxy.h"
#include "guild/state/GuildSayHiProxy.h"
#include "journeys/GallerySamples.h"
#include "support/HomeBaseSeed.h"
#include "support/Journey.h"

namespace {

constexpr int kMainBaseType = 100;
constexpr int kMainBaseLevel = 8;

const GallerySample::Add kGreetingSample{
    GuildSayHiLayer::getKey(), {[](Journey&) {
        home_test::seedBuilding(kMainBaseType, kMainBaseLevel);
        auto& role = RoleProxy::getInstance()->m_roleInfo;
        role.m_name = "Commander Vega";
        role.m_guildRewardMail = 1;
        auto& state = GuildSayHiProxy::getInstance()->m_sayhiInfo;
        state.m_isSaidHi = false;
        state.m_serialHiCnt = 3;
        Utils::createPopup(GuildSayHiLayer::getKey(), "",
                           Param::createParam(DataStruct::SayhiInfo::SAYHI_WHOLE_GUILD, 0), true, false, false,
                           LayerPush::kDefaultBannerType, LayerPush::M_popup, LayerPush::kDefaultZOrder, false, false);
    }}};

const GallerySample::Add kSettingSample{GuildSettingLayer::getKey(), {[](Journey&) {
                                            auto& base = GuildProxy::getInstance()->m_guildInfo.m_baseInfo;
                                            base.m_gid = 3001;
                                            base.m_name = "Nova Vanguard";
                                            base.m_shortName = "NVA";
                                            base.m_myPower = DataStruct::GR_leader;
                                            base.m_bApproval = true;
                                            Utils::createPopup(
                                                GuildSettingLayer::getKey(),
                                                Localization::getInstance()->getLocalization("GuildSetting.layerTitle"),
                                                nullptr, false, true, false, LayerPush::kDefaultBannerType,
                                                LayerPush::M_popup, LayerPush::kDefaultZOrder, false, false);
                                        }}};

}  // namespace
