#include "commerce/screens/EventWeekWarmLayer.h"

#include <algorithm>

#include "base/ResourceNames.h"
#include "commerce/screens/EventRules.h"
#include "commerce/screens/EventWeekSections.h"
#include "config/Localization.h"
#include "config/rows/WeeklyrankingItem.h"
#include "core/TimerManager.h"
#include "core/util/LineGrowth.h"
#include "core/util/TimeFormat.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

namespace {

// The height the layout is drawn for, and how much taller than drawn a prize row and the description grow on a
// taller frame, in shares of their drawn height.
constexpr float kLayoutHeight = 960;
constexpr float kMostRowGrowth = 0.5f;
constexpr float kMostDescriptionGrowth = 1;
// The chat strip over the view's foot, and the foot of what the view holds.
constexpr float kChatStrip = 40;
constexpr float kDetailFoot = 10;

}  // namespace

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
    EventWeek::mountDetail(scroll, widget("panel_detail"));
    const float built = stackDetail(0);
    // The scroll view runs down under the chat strip; what it holds keeps above it.
    const float room = scroll.getContentSize().height - kChatStrip;
    if (getSize().height > kLayoutHeight && built < room) spreadDetail(room - built);
    for (const auto& [name, tag] : {std::pair{"btn_rranking_history", 0}, std::pair{"btn_rewards_total", 2}}) {
        engine::Widget& button = widget(name);
        button.setTag(tag);
        onClick(button, [this, &button] { onClick(&button); });
    }
    m_timeText = &widget<engine::Text>("word_time");
    updateItemTime(0);
    TimerManager::getInstance()->addCallBack([this](float elapsed, void*) { updateItemTime(elapsed); }, this);
}

// From the bottom up: the total ranking's first-place prizes under their heading, its title, the preview's
// description; `gap` apart between the title and the description. Returns the height they take.
float EventWeekWarmLayer::stackDetail(float gap) {
    float y = kDetailFoot;
    engine::Widget& total = widget("total_rank_reward");
    EventWeek::placeBottomAt(total, y);
    y += EventWeek::buildRankSection(*this, total, EventWeek::kTotalRanking, "totalRankDes.EventWeekLayer", "Image_25");
    EventWeek::stack(widget("total_rank_reward_title"), y);
    y += gap;
    EventWeek::stack(widget("panel_title"), y);
    EventWeek::setDetailHeight(widget<engine::ScrollView>("panel_list"), widget("panel_detail"), y);
    return y;
}

// The preview holds the table's first-place prizes, so on a frame taller than the layout's it never fills the
// view: there the prize rows grow, up to half as tall again, and the description up to twice as tall, what they
// hold kept in their middle; what is left parts the description from the prizes and stands above and under the
// button to all the prizes, in three even shares.
void EventWeekWarmLayer::spreadDetail(float extra) {
    engine::Widget& total = widget("total_rank_reward");
    engine::Widget& row = widget(&total, "panel_item");
    const WeeklyrankingItem* prizes = EventWeek::firstPlaceRow(EventWeek::kTotalRanking);
    const float rows = prizes ? static_cast<float>(prizes->m_rewardid.size()) : 0;
    const float rowGrowth = rows > 0 ? std::min(row.getContentSize().height * kMostRowGrowth, extra / 3 / rows) : 0;
    extra -= rowGrowth * rows;
    Utils::growKeepingMiddle(row, rowGrowth);
    growBack(widget(&row, "img_back"), rowGrowth);

    engine::Widget& description = widget("panel_title");
    const float descriptionGrowth = std::min(description.getContentSize().height * kMostDescriptionGrowth, extra / 3);
    extra -= descriptionGrowth;
    Utils::growKeepingMiddle(description, descriptionGrowth);
    growBack(widget(&description, "img_title"), descriptionGrowth);

    const float share = extra / 3;
    Utils::growKeepingMiddle(widget(&total, "button_root"), 2 * share);
    stackDetail(share);
}

void EventWeekWarmLayer::growBack(engine::Widget& back, float grown) {
    const engine::Size size = back.getContentSize();
    back.setContentSize({size.width, size.height + grown});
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
