#include "social/screens/ScrollingNoticeLayer.h"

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
    listenToBroadcastsOnly();
    return true;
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
    widget<engine::Text>("noticeText").setString({});
    widget<engine::ImageView>("noticeBg").setVisible(false);
    m_scrolling = false;
}
