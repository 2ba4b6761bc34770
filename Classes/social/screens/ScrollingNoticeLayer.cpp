#include "social/screens/ScrollingNoticeLayer.h"

#include <algorithm>
#include <ctime>

#include "base/ResourceNames.h"
#include "core/TimerManager.h"
#include "core/message/LayerMessage.h"
#include "core/util/SafeCast.h"
#include "engine/scene/Actions.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"

namespace {

constexpr int kHourWeight = 10000;
constexpr int kMinuteWeight = 100;
constexpr std::string_view kCoverCheckKey = "notice_covers";

}  // namespace

std::string ScrollingNoticeLayer::getKey() {
    return std::string(Res::path_ScrollingNoticeLayer);
}

ScrollingNoticeLayer::ScrollingNoticeLayer() : BaseLayer(getKey()) {
    setName(getKey());
}

bool ScrollingNoticeLayer::init() {
    if (!BaseLayer::init()) return false;
    widget<engine::Text>("noticeText");
    widget<engine::Panel>("Panel");
    widget<engine::ImageView>("noticeBg").setVisible(false);
    for (const NoticePlace face : {NoticePlace::homeFace, NoticePlace::worldFace})
        widget<engine::Widget>(std::string(placePanelOf(face)));
    listenToBroadcastsOnly();
    place(m_place);
    return true;
}

std::string_view ScrollingNoticeLayer::placePanelOf(NoticePlace place) {
    switch (place) {
        case NoticePlace::homeFace: return "place_home";
        case NoticePlace::worldFace: return "place_world";
        case NoticePlace::waiting: break;
    }
    return {};
}

void ScrollingNoticeLayer::place(NoticePlace place) {
    m_place = place;
    if (place != NoticePlace::waiting) {
        // The strip takes the face's box from the layout; the line goes on from where it is.
        const auto& box = widget<engine::Widget>(std::string(placePanelOf(place)));
        auto& strip = widget<engine::Panel>("panel_strip");
        auto& clip = widget<engine::Panel>("Panel");
        auto& label = widget<engine::Text>("noticeText");
        const engine::Size size = box.getContentSize();
        const float inset = clip.getPosition().x;
        strip.setAnchorPoint(box.getAnchorPoint());
        strip.setPosition(box.getPosition());
        strip.setContentSize(size);
        widget<engine::ImageView>("noticeBg").setContentSize(size);
        clip.setContentSize({std::max(0.0f, size.width - 2 * inset), size.height});
        label.setPosition({m_scrolling ? label.getPosition().x : clip.getContentSize().width, size.height / 2});
    }
    showOrWait();
}

void ScrollingNoticeLayer::waitBehind(engine::Node& popup) {
    m_covers.emplace_back(&popup);
    // A popup closes in many ways and tells no one: the strip looks each frame while one covers it.
    if (!isScheduled(kCoverCheckKey)) {
        schedule(
            [this](float) {
                dropClosedCovers();
                showOrWait();
            },
            0, std::string(kCoverCheckKey));
    }
    showOrWait();
}

bool ScrollingNoticeLayer::isWaiting() {
    if (m_place == NoticePlace::waiting) return true;
    // A cover in another scene (the face under a scene pushed from the cover) counts again once the strip is back
    // in its scene.
    return std::ranges::any_of(m_covers, [this](const engine::WeakRef<engine::Node>& cover) {
        return cover && cover->getParent() && cover->getRoot() == getRoot();
    });
}

void ScrollingNoticeLayer::dropClosedCovers() {
    std::erase_if(m_covers, [](const engine::WeakRef<engine::Node>& cover) { return !cover || !cover->getParent(); });
    if (m_covers.empty()) unschedule(kCoverCheckKey);
}

void ScrollingNoticeLayer::showOrWait() {
    const bool waiting = isWaiting();
    widget<engine::Panel>("panel_strip").setVisible(!waiting);
    // The line holds where it is and goes on when the face is back: the player reads it whole.
    auto& label = widget<engine::Text>("noticeText");
    if (waiting && !label.isPaused()) {
        label.pause();
    } else if (!waiting && label.isPaused()) {
        label.resume();
    }
}

int ScrollingNoticeLayer::sortKeyOf(int kind, long long serverSeconds) {
    const auto seconds = static_cast<std::time_t>(serverSeconds);
    std::tm local{};
    localtime_r(&seconds, &local);
    // The kind comes from the server and may be any number.
    return Utils::clampToInt(static_cast<std::int64_t>(kind) * kKindWeight + local.tm_hour * kHourWeight +
                             local.tm_min * kMinuteWeight + local.tm_sec);
}

void ScrollingNoticeLayer::handleEvent(BaseMessage& message) {
    const auto* layerMessage = message.as<LayerMessage>();
    if (!layerMessage || layerMessage->type != LayerMessage::MT_sys_notice) return;
    DataStruct::NoticeInfo notice;
    if (!Param::read(layerMessage->param.get(), notice)) return;
    notice.sortKey = sortKeyOf(notice.kind, TimerManager::getInstance()->getSeverTime());
    m_notices.push_back(std::move(notice));
    // Stable: notices of one key keep their arrival order.
    m_notices.sort(
        [](const DataStruct::NoticeInfo& a, const DataStruct::NoticeInfo& b) { return a.sortKey > b.sortKey; });
    // Each line takes seconds to cross: a server that sends faster than that would otherwise queue without end.
    while (m_notices.size() > kMostWaiting) m_notices.pop_back();
    checkIfNotice();
}

void ScrollingNoticeLayer::checkIfNotice() {
    if (m_notices.empty() || m_scrolling) return;
    m_scrolling = true;
    auto& label = widget<engine::Text>("noticeText");
    auto& panel = widget<engine::Panel>("Panel");
    label.setPosition({panel.getContentSize().width, label.getPosition().y});
    label.setString(getCurNotice());
    widget<engine::ImageView>("noticeBg").setVisible(true);
    const float labelWidth = label.getContentSize().width;
    const float seconds = (labelWidth + panel.getContentSize().width) / kScrollSpeed;
    label.runAction(engine::Sequence::create({engine::MoveTo::create(seconds, {-labelWidth, label.getPosition().y}),
                                              engine::CallFunc::create([this] { recheckIfNotice(); })}));
}

void ScrollingNoticeLayer::recheckIfNotice() {
    m_scrolling = false;
    widget<engine::ImageView>("noticeBg").setVisible(false);
    checkIfNotice();
}

std::string ScrollingNoticeLayer::getCurNotice() {
    if (m_notices.empty()) return {};
    std::string text = std::move(m_notices.front().text);
    m_notices.pop_front();
    return text;
}

void ScrollingNoticeLayer::clearNotices() {
    m_notices.clear();
    // The line that was crossing goes too: its end would otherwise cut short the next one.
    widget<engine::Text>("noticeText").stopAllActions();
    widget<engine::Text>("noticeText").setString({});
    widget<engine::ImageView>("noticeBg").setVisible(false);
    m_scrolling = false;
    m_covers.clear();
    unschedule(kCoverCheckKey);
    showOrWait();
}
