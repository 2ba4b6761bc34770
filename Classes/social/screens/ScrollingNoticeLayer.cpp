#include "social/screens/ScrollingNoticeLayer.h"

#include <algorithm>
#include <ctime>

#include "base/ResourceNames.h"
#include "core/TimerManager.h"
#include "core/message/LayerMessage.h"
#include "core/util/SafeCast.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Actions.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Panel.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "engine/ui/ZoomScrollView.h"

namespace {

constexpr int kHourWeight = 10000;
constexpr int kMinuteWeight = 100;
constexpr std::string_view kPopupCheckKey = "notice_popups";
// A text or a button that only touches the bar's edge is clear of it.
constexpr float kTouching = 2;
// Fainter than this, what a popup draws is not seen yet (it fades in) or no longer.
constexpr int kSeenOpacity = 40;
constexpr int kOpaque = 255;

engine::Rect overlap(const engine::Rect& one, const engine::Rect& other) {
    const float left = std::max(one.minX(), other.minX());
    const float bottom = std::max(one.minY(), other.minY());
    const float right = std::min(one.maxX(), other.maxX());
    const float top = std::min(one.maxY(), other.maxY());
    return {left, bottom, std::max(0.0f, right - left), std::max(0.0f, top - bottom)};
}

bool liesUnder(const engine::Rect& shown, const engine::Rect& bar) {
    const engine::Rect shared = overlap(shown, bar);
    return shared.size.width > kTouching && shared.size.height > kTouching;
}

// The block of a text's lines in its own box, aligned there as the text asks: a text's box may be far larger than
// its words (a wrapping area).
engine::Rect linesOf(const engine::Text& text) {
    const engine::Size box = text.getContentSize();
    const engine::Size lines = text.getTextSize();
    float left = 0;
    if (text.getTextHorizontalAlignment() == engine::Text::HAlign::center) left = (box.width - lines.width) / 2;
    if (text.getTextHorizontalAlignment() == engine::Text::HAlign::right) left = box.width - lines.width;
    float top = box.height;
    if (text.getTextVerticalAlignment() == engine::Text::VAlign::center) top = (box.height + lines.height) / 2;
    if (text.getTextVerticalAlignment() == engine::Text::VAlign::bottom) top = lines.height;
    return {left, top - lines.height, lines.width, lines.height};
}

// What the player reads or presses, drawn in the node's box.
bool isReadOrPressed(const engine::Node& node) {
    return dynamic_cast<const engine::Button*>(&node) || dynamic_cast<const engine::CheckBox*>(&node) ||
           dynamic_cast<const engine::RichText*>(&node) || dynamic_cast<const engine::TextField*>(&node) ||
           dynamic_cast<const engine::EditBox*>(&node);
}

// Whether a text or a button of the node's tree, as it is drawn now, lies under the bar (in world space). The
// parent hands down its transform and opacity, and what its clipping ancestors leave of the window.
bool showsUnder(const engine::Node& node, const engine::Transform& parentToWorld, int handedOpacity, engine::Rect clip,
                const engine::Rect& bar) {
    if (!node.isVisible()) return false;
    const engine::Transform toWorld = parentToWorld * node.getNodeToParentTransform();
    const int opacity = node.getOpacity() * handedOpacity / kOpaque;
    const engine::Rect box = toWorld.bounds({{0, 0}, node.getContentSize()});
    if (opacity >= kSeenOpacity) {
        if (const auto* text = dynamic_cast<const engine::Text*>(&node)) {
            if (text->getTextSize().width > 0 && liesUnder(overlap(toWorld.bounds(linesOf(*text)), clip), bar))
                return true;
        } else if (isReadOrPressed(node) && liesUnder(overlap(box, clip), bar)) {
            return true;
        }
    }
    if (const auto* widget = dynamic_cast<const engine::Widget*>(&node); widget && widget->isClippingChildren())
        clip = overlap(clip, box);
    if (const auto* table = dynamic_cast<const engine::ZoomScrollView*>(&node); table && table->isClippingToBounds())
        clip = overlap(clip, toWorld.bounds({{0, 0}, table->getViewSize()}));
    // Nothing further down shows under the bar: a list's rows scrolled away from it, say.
    if (!liesUnder(clip, bar)) return false;
    const int handed = node.isCascadeOpacityEnabled() ? opacity : kOpaque;
    return std::ranges::any_of(node.getChildren(), [&](const engine::Ref<engine::Node>& child) {
        return showsUnder(*child, toWorld, handed, clip, bar);
    });
}

bool showsUnder(engine::Node& popup, const engine::Rect& bar) {
    engine::Node* parent = popup.getParent();
    if (!parent || !popup.isShownInTree()) return false;
    return showsUnder(popup, parent->getNodeToWorldTransform(), kOpaque, bar, bar);
}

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

void ScrollingNoticeLayer::popupOpened(engine::Node& popup, bool titled) {
    m_popups.push_back({engine::WeakRef<engine::Node>(&popup), titled});
    // A popup closes in many ways and tells no one, and scales in or moves: the strip looks each frame while one is
    // open.
    if (!isScheduled(kPopupCheckKey)) {
        schedule(
            [this](float) {
                dropClosedPopups();
                showOrWait();
            },
            0, std::string(kPopupCheckKey));
    }
    showOrWait();
}

bool ScrollingNoticeLayer::isWaiting() {
    if (m_place == NoticePlace::waiting) return true;
    // Only a line that crosses or waits to can be in a popup's way; the bar's box is the face's.
    const bool hasLine = m_scrolling || !m_notices.empty();
    const engine::Rect bar = widget<engine::ImageView>("noticeBg").getWorldBoundingBox();
    // A popup in another scene (the face under a scene pushed from the popup) counts again once the strip is back
    // in its scene.
    engine::Node* scene = getRoot();
    return std::ranges::any_of(m_popups, [&](const Watched& watched) {
        engine::Node* popup = watched.popup.get();
        if (!popup || !popup->getParent() || popup->getRoot() != scene) return false;
        return watched.titled || (hasLine && showsUnder(*popup, bar));
    });
}

void ScrollingNoticeLayer::dropClosedPopups() {
    std::erase_if(m_popups, [](const Watched& watched) { return !watched.popup || !watched.popup->getParent(); });
    if (m_popups.empty()) unschedule(kPopupCheckKey);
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
    // A popup open under the bar's place holds the new line at once.
    showOrWait();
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
    m_popups.clear();
    unschedule(kPopupCheckKey);
    showOrWait();
}
