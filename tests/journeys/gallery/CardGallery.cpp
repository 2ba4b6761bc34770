// The monthly card screens as the HUD opens them: the owned senior card with 70 points, its first chest taken and
// the second ready, five missions (the first done) and three weeks left; and the offer once its intro is over.
#include <chrono>
#include <string>

#include "commerce/screens/MonthlyCardInfoLayer.h"
#include "commerce/screens/MonthlyCardLayer.h"
#include "config/Localization.h"
#include "core/TimerManager.h"
#include "core/message/LayerPush.h"
#include "core/util/Popups.h"
#include "journeys/GallerySamples.h"
#include "player/state/RoleProxy.h"
#include "progress/state/TaskProxy.h"
#include "support/Journey.h"

namespace {

using namespace std::chrono_literals;

void seedCard() {
    auto& card = RoleProxy::getInstance()->m_roleInfo.m_monthlyCard;
    card = {};
    card.m_isActive = true;
    card.m_cardId = 103062;
    card.m_cardScore = 70;
    card.m_time.dsttime = static_cast<std::uint32_t>(TimerManager::getInstance()->getSeverTime() + 21 * 86400);
    card.m_scores[1].m_id = 1;
    card.m_scores[1].m_state = 2;
    card.m_scores[2].m_id = 2;
    card.m_scores[2].m_state = 1;
    auto tasks = TaskProxy::getInstance();
    for (int id = 6001; id <= 6005; ++id) {
        DataStruct::Task task;
        task.taskId = id;
        task.taskType = DataStruct::Task::TT_monthly_card;
        task.taskStatus = id == 6001 ? DataStruct::Task::TS_end : DataStruct::Task::TS_accept;
        tasks->pushTask(task);
    }
}

// With the banner and its title, as the HUD opens both.
void openWithBanner(const std::string& key, const char* title) {
    Utils::createPopup(key, Localization::getInstance()->getLocalization(title), nullptr, false, true, false,
                       LayerPush::kDefaultBannerType, LayerPush::M_popup, LayerPush::kDefaultZOrder, false, false);
}

const GallerySample::Add kCardInfoSample{MonthlyCardInfoLayer::getKey(),
                                         {[](Journey&) {
                                              seedCard();
                                              openWithBanner(MonthlyCardInfoLayer::getKey(),
                                                             "layerTitle.MonthlyCardInfoLayer");
                                          },
                                          {},
                                          2s}};

const GallerySample::Add kCardOfferSample{
    MonthlyCardLayer::getKey(),
    {[](Journey&) { openWithBanner(MonthlyCardLayer::getKey(), "layerTitle.MonthlyCardLayer"); }, {}, 2.5s}};

}  // namespace
