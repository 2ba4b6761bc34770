// The world popups as their callers open them: the recall of a team fight's march on its way out, without its goods.
#include <string>

#include "config/Localization.h"
#include "core/TimerItem.h"
#include "core/TimerKeys.h"
#include "core/TimerManager.h"
#include "core/message/LayerPush.h"
#include "core/util/Popups.h"
#include "journeys/GallerySamples.h"
#include "player/state/RoleProxy.h"
#include "world/screens/ReBackMarchLayer.h"
#include "world/state/CampaignArmy.h"

namespace {

using March = DataStruct::CampaignArmy;

void countdown(const std::string& key, int seconds, int total) {
    DataStruct::TimerItem item;
    item.m_time = seconds;
    item.m_total = total;
    item.m_lastSecond = seconds + 1;
    TimerManager::getInstance()->addTimer(key, item);
}

// A popup under the banner, titled, that a touch beside does not close.
void openUnderBanner(const std::string& key, const char* title, engine::Ref<Param> param) {
    Utils::createPopup(key, Localization::getInstance()->getLocalization(title), param.get(), false, true, false,
                       LayerPush::kDefaultBannerType, LayerPush::M_popup, LayerPush::kDefaultZOrder, false, false);
}

const GallerySample::Add kRecallSample{ReBackMarchLayer::getKey(), {[](Journey&) {
                                           constexpr int kArmy = 42;
                                           auto& role = RoleProxy::getInstance()->m_roleInfo;
                                           role.m_gold = 150;
                                           March& march = role.m_castle.m_armies[kArmy];
                                           march.m_armyId = kArmy;
                                           march.m_state = March::E_MoveTo;
                                           march.m_moveType = March::mt_teamfight;
                                           countdown(TimerKeys::of(TK_march, kArmy), 240, 600);
                                           openUnderBanner(ReBackMarchLayer::getKey(), "RebackMarch.layerTitle",
                                                           Param::createParam(kArmy, TimerKeys::of(TK_march, kArmy)));
                                       }}};

}  // namespace
