/*
 * Asks RoleProxy for the events on opening and fills the list when the activity-changed message
 * arrives, so the list is empty until then. Each row's tag is its event's index in the proxy's
 * m_events, and both the countdown refresh and the tap find the event through it. The refresh
 * rewrites the countdowns, removes rows that are hidden by now and asks for the events again when
 * one opens or a stage ends; the message that follows rebuilds the rows and their tags.
 */
#include "commerce/screens/EventLayer.h"

#include <utility>

#include "base/ResourceNames.h"
#include "commerce/screens/EventRules.h"
#include "config/ItemManager.h"
#include "config/Localization.h"
#include "config/rows/EventBaseItem.h"
#include "config/rows/ResPathItem.h"
#include "config/rows/WeeklyActivityItem.h"
#include "config/rows/WeeklychildItem.h"
#include "core/Param.h"
#include "core/TimerManager.h"
#include "core/message/LayerMessage.h"
#include "core/message/LayerPush.h"
#include "core/util/ImageLookup.h"
#include "core/util/Popups.h"
#include "core/util/TimeFormat.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "player/state/RoleProxy.h"

namespace {

constexpr int kBannerType = 1;

std::string text(std::string_view key) {
    return Localization::getInstance()->getLocalization(key);
}

// The part of a row that both event tables share: icons is the id of a ResPathItem row, while name
// and description are localization keys that initList() resolves.
struct RowTexts {
    int icons = 0;
    std::string name;
    std::string description;
};

// The configuration of a listed event; none when its row is missing.
std::optional<RowTexts> rowOf(const DataStruct::EventData& event) {
    auto items = ItemManager::getInstance();
    // The two kinds keep their rows in separate tables, so the id means something only together
    // with the event type.
    if (event.m_eventType == DataStruct::EventData::ET_weekly) {
        const auto* row =
            items->getItem<WeeklyActivityItem>(Item::IT_weeklyactivity, static_cast<int>(event.m_eventId));
        if (!row) return std::nullopt;
        return RowTexts{row->m_Icons, row->m_name, row->m_DesSimple};
    }
    const auto* row = items->getItem<EventBaseItem>(Item::IT_eventbase, static_cast<int>(event.m_eventId));
    if (!row) return std::nullopt;
    return RowTexts{row->m_Icons, row->m_Name, row->m_DesSimple};
}

// Opens a weekly activity's screen under the shared banner; title is a localization key, and the
// event id travels as an int parameter for the opened screen to read.
void openWithBanner(const std::string& key, const char* title, std::uint32_t eventId) {
    Utils::createPopup(key, text(title), Param::createParam(static_cast<int>(eventId)), false, true, false, kBannerType,
                       LayerPush::M_popup, LayerPush::kDefaultZOrder, false, false);
}

}  // namespace

const std::string& EventLayer::getKey() {
    static const std::string key(Res::path_EventLayer);
    return key;
}

EventLayer::EventLayer() : BaseLayer(getKey()) {}

EventLayer::~EventLayer() {
    // The refresh callback captures this, so it must be gone before the layer is.
    TimerManager::getInstance()->removeCallBack(this);
}

bool EventLayer::init() {
    if (!BaseLayer::init()) return false;
    listenToBroadcastsOnly();
    auto& list = widget<engine::ListView>("panel_list");
    engine::Widget& model = widget("panel_item");
    // The list builds its rows from this clone, so the panel's own item can be hidden; initList()
    // makes each new row visible itself.
    engine::Ref<engine::Widget> rowModel = model.clone();
    model.setVisible(false);
    list.removeAllItems();
    list.setItemModel(rowModel);
    list.setScrollBarEnabled(false);
    list.setClippingEnabled(true);
    list.setBounceEnabled(true);
    // Starts the first refresh's span at the opening. Left at 0, the span would reach back over
    // openings long past and count them as new.
    m_refreshedAt = TimerManager::getInstance()->getSeverTime();
    RoleProxy::getInstance()->getActivityInfo();
    return true;
}

void EventLayer::handleEvent(BaseMessage& message) {
    const auto* layerMessage = message.as<LayerMessage>();
    if (!layerMessage || layerMessage->type != LayerMessage::MT_activity_changed) return;
    initList();
    // initList() removes the callback registered for this layer, so the new one must be added
    // after it. In the other order the countdowns would stop, and without the removal each message
    // would add another callback.
    TimerManager::getInstance()->addCallBack([this](float elapsed, void*) { updateItemTime(elapsed); }, this);
}

void EventLayer::initList() {
    const auto events = RoleProxy::getInstance()->m_events;
    auto& list = widget<engine::ListView>("panel_list");
    list.removeAllItems();
    TimerManager::getInstance()->removeCallBack(this);
    for (std::size_t i = 0; i < events.size(); ++i) {
        const auto row = rowOf(events[i]);
        // An event this build has no row for is left out.
        if (!row) continue;
        list.pushBackDefaultItem();
        engine::Widget* item = list.getItem(list.getItemCount() - 1);
        item->setVisible(true);
        // The index in m_events, not the row's place in the list, since skipped events and removed
        // rows make the two differ. If event 1 of three has no configuration row, the list's rows
        // 0 and 1 carry the tags 0 and 2.
        item->setTag(static_cast<int>(i));
        std::string icon;
        if (const auto* picture = ItemManager::getInstance()->getItem<ResPathItem>(Item::IT_respath, row->icons))
            icon = picture->m_Icon;
        widget<engine::ImageView>(item, "img_icon").loadTexture(Utils::getImagePath(icon), engine::ImageSource::frame);
        widget<engine::Text>(item, "word_name").setString(text(row->name));
        widget<engine::Text>(item, "word_des").setString(text(row->description));
        item->setTouchEnabled(true);
        item->addTouchEventListener(
            [this](engine::Widget* sender, engine::TouchEventType phase) { onTouch(sender, phase); });
    }
    // Fills the countdowns at once, as the timer callback is not registered again until this
    // method has returned.
    updateItemTime(0);
}

void EventLayer::updateItemTime(float) {
    // A copy, so the whole pass works on one state of the events even though the check below may
    // ask for new ones.
    const auto events = RoleProxy::getInstance()->m_events;
    auto& list = widget<engine::ListView>("panel_list");
    const std::int64_t now = TimerManager::getInstance()->getSeverTime();
    // Each span begins where the previous one ended, so no second is left out between refreshes.
    // The call from initList() moves the mark forward too.
    const std::int64_t since = std::exchange(m_refreshedAt, now);
    // Must run before the loop below: it looks at the events that still have a row, and a removed
    // row would no longer be checked.
    askIfAnEventOpenedOrAStageEnded(since, now);
    auto texts = Localization::getInstance();
    for (std::size_t index = 0; index < list.getItemCount(); ++index) {
        engine::Widget* item = list.getItem(index);
        const int tag = item->getTag();
        // The tags date from the last rebuild, so a tag can lie past the end when the proxy's list
        // has become shorter since.
        if (tag < 0 || tag >= static_cast<int>(events.size())) continue;
        const auto& event = events[static_cast<std::size_t>(tag)];
        auto& timeLeft = widget<engine::Text>(item, "word_timeleft");
        switch (EventRules::listState(event, now)) {
            case EventRules::ListState::hidden:
                // One row goes a second; the rows after it keep their text until the next one.
                list.removeItem(index);
                return;
            case EventRules::ListState::running:
                timeLeft.setString(texts->getLocalization(
                    "leftclosetime.EventLayer", "%s",
                    Utils::getTimeFormt(static_cast<int>(EventRules::secondsUntil(event.m_overTime, now)))));
                break;
            case EventRules::ListState::announced:
                timeLeft.setString(texts->getLocalization(
                    "leftopentime.EventLayer", "%s",
                    Utils::getTimeFormt(static_cast<int>(EventRules::secondsUntil(event.m_openTime, now)))));
                break;
        }
    }
}

void EventLayer::askIfAnEventOpenedOrAStageEnded(std::int64_t since, std::int64_t now) {
    const auto& events = RoleProxy::getInstance()->m_events;
    auto& list = widget<engine::ListView>("panel_list");
    for (std::size_t index = 0; index < list.getItemCount(); ++index) {
        const int tag = list.getItem(index)->getTag();
        if (tag < 0 || tag >= static_cast<int>(events.size())) continue;
        const auto& event = events[static_cast<std::size_t>(tag)];
        // The running test leaves out an event that has already ended by this refresh, even if its
        // opening falls within the span.
        const bool opened = EventRules::listState(event, now) == EventRules::ListState::running &&
                            EventRules::secondAfterCameSince(event.m_openTime, since, now);
        // A child id of 0 means the event has no current stage, and its stage time is then not
        // looked at.
        const bool stageEnded =
            event.m_child.m_childId != 0 && EventRules::secondAfterCameSince(event.m_childTime.dsttime, since, now);
        // Several rows can qualify in one pass; askOncePerSecond() turns them into a single
        // request.
        if (opened || stageEnded) askOncePerSecond(now);
    }
}

// An answer rebuilds the list, which runs the same check again, so this gate keeps one second's
// answers from causing further requests. The mark starts at the lowest value, which lets the first
// request through; the request made by init() does not set it.
void EventLayer::askOncePerSecond(std::int64_t now) {
    if (m_askedAt == now) return;
    m_askedAt = now;
    RoleProxy::getInstance()->getActivityInfo();
}

void EventLayer::onTouch(engine::Widget* sender, engine::TouchEventType phase) {
    if (!sender || !m_tap.onTouch(*sender, phase)) return;
    openEvent(sender->getTag());
}

// A weekly activity opens by its phase. With a preTime of 100, an openTime of 200 and an overTime
// of 300, a tap at 90 does nothing, at 150 it opens the warm-up screen, from 200 to 299 the
// activity's own screen, and from 300 on nothing again. An ordinary event is opened without a look
// at its times.
void EventLayer::openEvent(int index) {
    const auto& events = RoleProxy::getInstance()->m_events;
    if (index < 0 || index >= static_cast<int>(events.size())) return;
    const auto event = events[static_cast<std::size_t>(index)];
    auto items = ItemManager::getInstance();
    if (event.m_eventType == DataStruct::EventData::ET_weekly) {
        const std::int64_t now = TimerManager::getInstance()->getSeverTime();
        const bool announced = EventRules::secondsUntil(event.m_preTime, now) <= 0;
        const bool open = EventRules::secondsUntil(event.m_openTime, now) <= 0;
        if (!announced && !open) return;
        if (announced && !open) {
            openWithBanner(Res::path_EventWeekWarmLayer.data(), "EventWeekWarmLayer.layerTitle", event.m_eventId);
            return;
        }
        const auto* row =
            items->getItem<WeeklyActivityItem>(Item::IT_weeklyactivity, static_cast<int>(event.m_eventId));
        // The activity's own screen also needs a configured current stage; without that row the
        // tap does nothing.
        const bool stage =
            items->getItem<WeeklychildItem>(Item::IT_weeklychild, static_cast<int>(event.m_child.m_childId)) != nullptr;
        if (row && stage && EventRules::secondsUntil(event.m_overTime, now) > 0)
            openWithBanner(row->m_Uiid, "EventWeekLayer.layerTitle", event.m_eventId);
        return;
    }
    const auto* row = items->getItem<EventBaseItem>(Item::IT_eventbase, static_cast<int>(event.m_eventId));
    if (!row) return;
    // The row names the screen to open, so events of this kind can have different screens without
    // a change here; the title is left empty.
    Utils::createPopup(row->m_Uiid, std::string(), Param::createParam(static_cast<int>(event.m_eventId)), true, false,
                       false, LayerPush::kDefaultBannerType, LayerPush::M_popup, LayerPush::kDefaultZOrder, false,
                       false);
}
