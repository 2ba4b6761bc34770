// The talent screens as their callers open them: the level-up popup of talent type 1101 over a player with
// points (the tree itself opens as a plain popup, on its first page), and the skill popup as the HUD's skill
// button opens it, over a player whose talents grant two of the skills.
#include "config/Localization.h"
#include "core/message/LayerPush.h"
#include "core/util/Popups.h"
#include "journeys/GallerySamples.h"
#include "player/state/RoleProxy.h"
#include "progress/screens/TalentLayer.h"
#include "progress/screens/TalentSkillLayer.h"
#include "progress/screens/TalentUpPopupLayer.h"
#include "support/Journey.h"

namespace {

constexpr int kTalentType = 1101;
constexpr int kPoints = 3;

const GallerySample::Add kLevelUpSample{
    TalentUpPopupLayer::getKey(), {[](Journey&) {
        RoleProxy::getInstance()->m_roleInfo.m_talent.m_point = kPoints;
        Utils::createPopup(TalentUpPopupLayer::getKey(), std::string(),
                           Param::createParam(kTalentType, engine::WeakRef<engine::Node>(), 0.0F).get(), false, false,
                           false, LayerPush::kDefaultBannerType, LayerPush::M_popup, LayerPush::kDefaultZOrder, false,
                           false);
    }}};

// Talents that grant the skills 1 and 4011 (the gank).
constexpr int kFirstSkillTalent = 110401;
constexpr int kGankTalent = 130301;

const GallerySample::Add kSkillSample{
    TalentSkillLayer::getKey(),
    {[](Journey&) {
         auto& talents = RoleProxy::getInstance()->m_roleInfo.m_talent.m_talents;
         for (int id : {kFirstSkillTalent, kGankTalent}) talents[id].m_talentId = static_cast<std::uint32_t>(id);
         Utils::createPopup(TalentSkillLayer::getKey(), std::string(), nullptr, false, false, false,
                            LayerPush::kDefaultBannerType, LayerPush::M_popup, LayerPush::kDefaultZOrder, false, false);
     },
     {},
     // The cells, the name and the button grow in for about two seconds.
     std::chrono::seconds(3)}};

}  // namespace
