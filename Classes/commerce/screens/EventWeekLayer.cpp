/*
 * Works in two steps: init copies the opened activity into m_event, and initPanel then shows the
 * stage name, starts the countdown and asks RoleProxy for the rank data. The points, levels and
 * sections are filled only when the answer is broadcast, through handleEvent and setDetailInfo,
 * which read RoleProxy's m_weeklyRank. Each further answer runs setDetailInfo again on the same
 * widgets, so its helpers must replace or reuse what an earlier run added. The timer callback and
 * the sprite sheet last as long as the layer and are given back in its destructor.
 */
#include "commerce/screens/EventWeekLayer.h"

#include "base/ResourceNames.h"
#include "commerce/screens/EventRules.h"
#include "commerce/screens/EventWeekSections.h"
#include "config/ItemManager.h"
#include "config/Localization.h"
#include "config/TextFormat.h"
#include "config/rows/WeeklychildItem.h"
#include "config/rows/WeeklyscoreItem.h"
#include "core/TimerManager.h"
#include "core/message/LayerMessage.h"
#include "core/util/TimeFormat.h"
#include "engine/render/ProgressSprite.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "player/state/RoleProxy.h"

namespace {

constexpr engine::Color kReachedColour{255, 185, 56, 255};
constexpr engine::Color kOpenColour{172, 172, 173, 255};
constexpr engine::Color kClosedColour{255, 0, 0, 255};
constexpr engine::Color kWhite{255, 255, 255, 255};
// The rule rows a build adds, replaced by the next build.
constexpr int kRuleRowTag = 7302;

}  // namespace

const std::string& EventWeekLayer::getKey() {
    static const std::string key(Res::path_EventWeekLayer);
    return key;
}

EventWeekLayer::EventWeekLayer() : BaseLayer(getKey()) {}

// Compares the stage's end with the server clock when the layer goes. An empty m_event has child
// id 0 and sends no request.
EventWeekLayer::~EventWeekLayer() {
    const std::int64_t now = TimerManager::getInstance()->getSeverTime();
    // A closed stage: the event list learns the next one.
    if (m_event.m_child.m_childId != 0 && EventRules::secondsUntil(m_event.m_childTime.dsttime, now) < 1)
        RoleProxy::getInstance()->getActivityInfo();
    // The callback registered in initPanel captures this layer, so it must be gone before the
    // layer is. It is still registered here whenever the countdown has not run out.
    TimerManager::getInstance()->removeCallBack(this);
    engine::SpriteFrameCache::shared().removeSpriteFramesFromFile(EventWeek::kSheet);
}

// The order matters: the sheet is loaded before a picture is taken from it, and m_event is set
// before initPanel, because stageRow looks up the stage by the id in m_event.
bool EventWeekLayer::init() {
    if (!BaseLayer::init()) return false;
    listenToBroadcastsOnly();
    engine::SpriteFrameCache::shared().addSpriteFramesWithFile(EventWeek::kSheet);
    m_event = EventRules::openedActivity(getParam());
    initPanel();
    return true;
}

// Null when the table has no row for the stage id, as for an empty record; callers test for that
// before they use the row.
const WeeklychildItem* EventWeekLayer::stageRow() const {
    return ItemManager::getInstance()->getItem<WeeklychildItem>(Item::IT_weeklychild,
                                                                static_cast<int>(m_event.m_child.m_childId));
}

void EventWeekLayer::initPanel() {
    const WeeklychildItem* stage = stageRow();
    // Without its stage the layout stays as it is: no countdown, no request.
    if (!stage) return;
    auto& scroll = widget<engine::ScrollView>("panel_list");
    widget<engine::Text>("word_states")
        .setString(EventRules::stagePosition(m_event) + Localization::getInstance()->getLocalization(stage->m_Name));
    m_timeText = &widget<engine::Text>("word_time");
    // Fills the text at once, so that the layout's own text does not stay until the first tick. It
    // needs m_timeText, which is set just above.
    updateItemTime(0);
    TimerManager::getInstance()->addCallBack([this](float elapsed, void*) { updateItemTime(elapsed); }, this);
    EventWeek::mountDetail(scroll, widget("panel_detail"));
    // Sent last, when the detail panel is already mounted, so that an answer finds the panel
    // inside the scroll view.
    RoleProxy::getInstance()->getWeeklyRankInfo();
}

// Works out the rest from the end time and the server clock on each call instead of adding up the
// elapsed time, so late or skipped ticks cannot make the countdown drift.
void EventWeekLayer::updateItemTime(float) {
    if (!m_timeText) return;
    const std::int64_t remaining =
        EventRules::secondsUntil(m_event.m_childTime.dsttime, TimerManager::getInstance()->getSeverTime());
    // With an end time of 1000, the clock at 999 leaves 1 second and the countdown still shows; at
    // 1000 the rest is 0 and the stage reads as closed. The callback then ends itself, as the text
    // no longer changes.
    if (remaining < 1) {
        m_timeText->setString(Localization::getInstance()->getLocalization("eventclosed.EventWeekLayer"));
        m_timeText->setTextColor(kClosedColour);
        TimerManager::getInstance()->removeCallBack(this);
        return;
    }
    m_timeText->setString(Localization::getInstance()->getLocalization(
        "leftclosetime.EventWeekLayer", "%s", Utils::getTimeFormt(static_cast<int>(remaining))));
    m_timeText->setTextColor(kWhite);
}

// Messages of another class or type are dropped. The rank answer only signals that the data is
// there; the numbers are read from RoleProxy.
void EventWeekLayer::handleEvent(BaseMessage& message) {
    const auto* layerMessage = message.as<LayerMessage>();
    if (!layerMessage || layerMessage->type != LayerMessage::MT_weekly_rank_answered) return;
    setDetailInfo();
}

// Lays the detail panel out from its bottom edge to its top, with y as the height used so far. The
// sections therefore appear on screen in the reverse of the order in this method: the level
// rewards on top, the total ranking at the bottom.
void EventWeekLayer::setDetailInfo() {
    const WeeklychildItem* stage = stageRow();
    // A rank answer for a screen without its stage changes nothing.
    if (!stage) return;
    engine::Widget& detail = widget("panel_detail");
    float y = 10;
    engine::Widget& total = widget("total_rank_reward");
    // Placed without moving y, since the section's final height is known only from the build,
    // which returns it for the sum on the next line. The title, whose height is fixed, goes
    // through stack instead.
    EventWeek::placeBottomAt(total, y);
    y += EventWeek::buildRankSection(*this, total, EventWeek::kTotalRanking, "totalRankDes.EventWeekLayer", "Image_26");
    EventWeek::stack(widget("total_rank_reward_title"), y);
    engine::Widget& current = widget("cur_rank_reward_content");
    EventWeek::placeBottomAt(current, y);
    y += EventWeek::buildRankSection(*this, current, EventWeek::kStageRanking, "curRankDes.EventWeekLayer", "Image_25");
    EventWeek::stack(widget("cur_rank_reward_title"), y);
    engine::Widget& rules = widget("point_rule_content");
    EventWeek::placeBottomAt(rules, y);
    y += buildRules(rules);
    EventWeek::stack(widget("point_rule_title"), y);
    fillLevels(*stage);
    EventWeek::stack(widget("point_reward_content"), y);
    EventWeek::stack(widget("point_reward_title"), y);
    // Must follow the last stack call, because y is the full height of the content only then. It
    // also scrolls the list back to its top on each answer.
    EventWeek::setDetailHeight(widget<engine::ScrollView>("panel_list"), detail, y);
    int tag = 0;
    // The order of the names is a contract: the tags 0, 1 and 2 given here are the kinds that
    // openRankings takes and EventWeekRankingsLayer switches on.
    for (const char* name : {"btn_rranking_history", "btn_rewards_current", "btn_rewards_total"}) {
        engine::Widget& button = widget(name);
        button.setTag(tag++);
        onClick(button, [this, &button] { onClick(&button); });
    }
}

// Clones "panel_item" once for each rule of the stage's type and returns the height of the stacked
// rows, which setDetailInfo adds to y. With no matching rule the section gets height 0.
float EventWeekLayer::buildRules(engine::Widget& section) {
    while (engine::Node* old = section.getChildByTag(kRuleRowTag)) section.removeChild(old);
    engine::Widget& model = widget(&section, "panel_item");
    const auto rows = ItemManager::getInstance()->getSortedTableWithId(Item::IT_weeklyscore);
    float h = 0;
    // From the highest id down, so that the lowest ends on top.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        const auto* rule = dynamic_cast<const WeeklyscoreItem*>(*it);
        if (!rule || rule->m_type != static_cast<int>(m_event.m_child.m_funType)) continue;
        engine::Ref<engine::Widget> copy = model.clone();
        // The model is hidden at the end of a build, so a copy made by a later build has to be
        // shown explicitly.
        copy->setVisible(true);
        copy->setTag(kRuleRowTag);
        section.addChild(copy);
        // For rows 40 high the bottoms are 0, 40 and 80, and h ends at 120.
        EventWeek::stack(*copy, h);
        widget<engine::Text>(copy, "rule").setString(Localization::getInstance()->getLocalization(rule->m_des));
        widget<engine::Text>(copy, "reward_point").setString(EventRules::rulePoints(rule->m_value));
    }
    model.setVisible(false);
    section.setContentSize({section.getContentSize().width, h});
    return h;
}

// Refills the panels that the layout already has, so unlike the rule rows nothing has to be
// removed before a new answer is shown.
void EventWeekLayer::fillLevels(const WeeklychildItem& stage) {
    const auto& weekly = RoleProxy::getInstance()->m_weeklyRank;
    const auto& levels = stage.m_score_lv;
    engine::Widget& section = widget("point_reward_content");
    engine::Widget& panels = widget(&section, "panel_points_items");
    for (std::size_t i = 0; i < levels.size(); ++i) {
        // A level the layout has no panel for is left out.
        auto* panel = findWidget<engine::Widget>(&panels, formatText("panel_reward_%d", static_cast<int>(i) + 1));
        if (!panel) continue;
        // The reward lists may be shorter than the list of levels; a level beyond their end gets
        // goods id 0 and count 0 instead of a read past the end.
        const int goods = i < stage.m_score_rewardid.size() ? stage.m_score_rewardid[i] : 0;
        const int count = i < stage.m_score_rewardcnt.size() ? stage.m_score_rewardcnt[i] : 0;
        EventWeek::fillRewardRow(*this, *panel, "word_reward", goods, count);
        auto& points = widget<engine::Text>(panel, "word_points");
        points.setString(formatText("%d", levels[i]));
        // The comparison is strict: for a level of 100, a score of 100 leaves the panel dark and
        // 101 lights it.
        const bool reached = EventRules::isReached(levels[i], weekly.m_dayScore);
        points.setTextColor(reached ? kReachedColour : kOpenColour);
        widget(panel, "img_pintsbg_dark").setVisible(!reached);
        widget(panel, "img_pintsbg_light").setVisible(reached);
    }
    engine::Widget& barPanel = widget(&section, "Panel_progress_timer");
    // The bar is made on the first answer and found again by its tag on later ones, so the panel
    // holds a single bar.
    auto* bar = dynamic_cast<engine::ProgressSprite*>(barPanel.getChildByTag(kBarTag));
    if (!bar) {
        if (auto sprite = engine::Sprite::createWithSpriteFrameName(EventWeek::kBarFrame)) {
            engine::Ref<engine::ProgressSprite> made = engine::ProgressSprite::create(sprite);
            made->setType(engine::ProgressSprite::Type::bar);
            // The rate changes the height only, and the midpoint lies at the bottom, so the bar
            // grows upwards with the percentage.
            made->setBarChangeRate({0, 1});
            made->setMidpoint({0, 0});
            made->setTag(kBarTag);
            made->setAnchorPoint({0, 0});
            made->setPosition({0, 0});
            barPanel.addChild(made);
            bar = made;
        }
    }
    const float percent = EventRules::progressOf(levels, weekly.m_dayScore).percent;
    // Without the sprite frame there is no bar, but the marker and the numbers below are still
    // set.
    if (bar) bar->setPercentage(percent);
    engine::Widget& marker = widget(&section, "Image_progress_point");
    // The marker follows the tip of the bar: with the panel at y 20, a height of 300 and 50
    // percent, it stands at 20 + 150 = 170.
    marker.setPosition({barPanel.getPosition().x + marker.getContentSize().width / 2 + 3,
                        barPanel.getPosition().y + percent * barPanel.getContentSize().height / 100});
    widget<engine::Text>(&section, "cur_point").setString(formatText("%d", weekly.m_dayScore));
    widget<engine::Text>(&section, "total_point").setString(formatText("%u", weekly.m_totalScore));
    widget<engine::Text>(&section, "cur_rank").setString(formatText("%u", weekly.m_dayRank));
    widget<engine::Text>(&section, "total_rank").setString(formatText("%u", weekly.m_totalRank));
}

// The tag set in setDetailInfo is the ranking kind to open.
void EventWeekLayer::onClick(engine::Widget* sender) {
    if (sender) EventWeek::openRankings(sender->getTag());
}
