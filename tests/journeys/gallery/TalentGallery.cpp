// The talent screens as their callers open them: the level-up popup of talent type 1101 over a player with
// points (the tree itself opens as a plain popup, on its first page).
#include "config/Localization.h"
#include "core/message/LayerPush.h"
#include "core/util/Popups.h"
#include "journeys/GallerySamples.h"
#include "player/state/RoleProxy.h"
#include "progress/screens/TalentLayer.h"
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

}  // namespace
