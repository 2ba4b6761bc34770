#include "commerce/screens/EventWeekWarmLayer.h"

#include "base/ResourceNames.h"
#include "commerce/screens/EventRules.h"
#include "commerce/screens/EventWeekSections.h"
#include "config/Localization.h"
#include "core/TimerManager.h"
#include "core/util/TimeFormat.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

const std::string& EventWeekWarmLayer::getKey() {
    static const std::string key(Res::path_EventWeekWarmLayer);
    return key;
}

EventWeekWarmLayer::EventWeekWarmLayer() : BaseLayer(getKey()) {}

EventWeekWarmLayer::~EventWeekWarmLayer() {
    TimerManager::getInstance()->removeCallBack(this);
}

bool EventWeekWarmLayer::init() {
    if (!BaseLayer::init()) return false;
    listenToBroadcastsOnly();
    m_event = EventRules::openedActivity(getParam());
    initPanel();
    return true;
}

void EventWeekWarmLayer::initPanel() {
    auto& scroll = widget<engine::ScrollView>("panel_list");
    engine::Widget& detail = widget("panel_detail");
    EventWeek::mountDetail(scroll, detail);
    float y = 10;
    engine::Widget& total = widget("total_rank_reward");
    EventWeek::placeBottomAt(total, y);
    y += EventWeek::buildRankSection(*this, total, EventWeek::kTotalRanking, "totalRankDes.EventWeekLayer", "Image_25");
    EventWeek::stack(widget("total_rank_reward_title"), y);
    EventWeek::stack(widget("panel_title"), y);
    EventWeek::setDetailHeight(scroll, detail, y);
    for (const auto& [name, tag] : {std::pair{"btn_rranking_history", 0}, std::pair{"btn_rewards_total", 2}}) {
        engine::Widget& button = widget(name);
        button.setTag(tag);
        onClick(button, [this, &button] { onClick(&button); });
    }
    m_timeText = &widget<engine::Text>("word_time");
    updateItemTime(0);
    TimerManager::getInstance()->addCallBack([this](float elapsed, void*) { updateItemTime(elapsed); }, this);
}

void EventWeekWarmLayer::updateItemTime(float) {
    if (!m_timeText) return;
    const std::int64_t remaining =
        EventRules::secondsUntil(m_event.m_openTime, TimerManager::getInstance()->getSeverTime());
    auto texts = Localization::getInstance();
    m_timeText->setString(remaining < 1 ? texts->getLocalization("eventisopened.EventWeekWarmLayer")
                                        : texts->getLocalization("leftopentime.EventLayer", "%s",
                                                                 Utils::getTimeFormt(static_cast<int>(remaining))));
}

void EventWeekWarmLayer::handleEvent(BaseMessage&) {}

void EventWeekWarmLayer::onClick(engine::Widget* sender) {
    if (sender) EventWeek::openRankings(sender->getTag());
}
