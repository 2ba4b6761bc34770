// The HUD's chat strip: the preview line of the followed channel, its badge and markers, a tap that opens the
// chat, a swipe that switches between the world and the guild channel, and the private-chat button.
#include <cmath>

#include "base/ResourceNames.h"
#include "config/Localization.h"
#include "config/TextFormat.h"
#include "core/message/LayerMessage.h"
#include "core/message/LayerPush.h"
#include "core/util/ImageLookup.h"
#include "core/util/Popups.h"
#include "engine/input/Touch.h"
#include "engine/scene/Actions.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "guild/state/GuildProxy.h"
#include "home/screens/ChatPreviewLine.h"
#include "home/screens/TopAndBottomLayer.h"
#include "social/state/ChatProxy.h"

namespace {

// A touch that moves less than this both ways is a tap; one that moves this far sideways is a swipe.
constexpr float kTapSlop = 8;
// With fewer messages held the strip asks for older ones; with none, for the newest.
constexpr std::size_t kHistoryFill = 30;
constexpr float kBadgeFadeSeconds = 0.1f;
constexpr float kBadgeShowSeconds = 0.3f;

void openChatPopup() {
    Utils::createPopup(std::string(Res::path_ChatLayer), {}, nullptr, false, false, false,
                       LayerPush::kDefaultBannerType, LayerPush::M_popup, LayerPush::kDefaultZOrder, false, false);
}

// Channel 0 gets the world label and any other number the guild label.
std::string channelLabel(int channel) {
    return Localization::getInstance()->getLocalization(channel == 0 ? "world.main" : "guild.main");
}

}  // namespace

// Takes the channel from ChatProxy into the HUD. SetChildRemind goes the other way and writes the
// HUD's channel to the proxy when it flashes.
void TopAndBottomLayer::refreshChatPreview() {
    chatChannel = ChatProxy::getInstance()->currentChannel;
    ChatPreviewLine::fill(widget<engine::Widget>(&widget<engine::Widget>("panel_chat_layer"), "panel_display_layer"),
                          kHudChatWidth);
}

// With noFlash false, the HUD's channel becomes the current one, missing history is requested and
// the badge flashes. With noFlash true, the badge is hidden. Either way the badge picture, its
// label and the markers are redrawn for chatChannel, so set that first.
void TopAndBottomLayer::SetChildRemind(bool noFlash, bool /*unused*/) {
    auto& chatLayer = widget<engine::Widget>("panel_chat_layer");
    auto& badge = widget<engine::ImageView>(&chatLayer, "Image_chat_remind");
    if (!noFlash) {
        auto chat = ChatProxy::getInstance();
        // Must come before the count and the requests: neither takes a channel argument, so they
        // rely on the current one.
        chat->setCurrentChannel(chatChannel);
        // Example: 0 held asks for the newest, 29 asks for older ones, 30 asks for nothing.
        const std::size_t held = chat->getChatInfos().size();
        if (held == 0) {
            chat->requestMessage(true);
        } else if (held < kHistoryFill) {
            chat->requestMessage(false);
        }
        Utils::broadcastLayerMessage(LayerMessage::MT_chat_preview_refresh);
        // Ends a flash still running from an earlier switch; otherwise its closing Hide would cut
        // the new one short.
        badge.stopAllActions();
        badge.setVisible(true);
        badge.setOpacity(0);
        badge.runAction(engine::Sequence::create({engine::FadeIn::create(kBadgeFadeSeconds),
                                                  engine::DelayTime::create(kBadgeShowSeconds),
                                                  engine::FadeOut::create(kBadgeFadeSeconds), engine::Hide::create()}));
    } else {
        badge.setVisible(false);
    }
    badge.loadTexture(Utils::getImagePath(formatText("item_main_chat_remind_%d", chatChannel)),
                      engine::ImageSource::frame);
    widget<engine::Text>(&badge, "Text_chat_remind").setString(channelLabel(chatChannel));
    // With channel 1 followed, marker 1 shows item_main_chat_block_1 and the others the blank
    // picture. A marker absent from the layout is skipped.
    for (int channel = 0; channel < chatChannelCount; ++channel) {
        auto* marker = findWidget<engine::ImageView>(&chatLayer, formatText("Image_chat_block_%d", channel));
        if (!marker) continue;
        const std::string picture =
            channel == chatChannel ? formatText("item_main_chat_block_%d", channel) : "item_main_chat_blank.png";
        marker->loadTexture(Utils::getImagePath(picture), engine::ImageSource::frame);
    }
}

// A move to the right goes one channel up and needs a guild; a move to the left goes one down and
// does not. The ends do not wrap, and dx of 0 changes nothing.
void TopAndBottomLayer::switchChatChannel(float dx) {
    if (dx > 0) {
        if (chatChannel < chatChannelCount - 1 && GuildProxy::getInstance()->hasGuild()) {
            ++chatChannel;
            SetChildRemind(false, false);
        }
    } else if (dx < 0) {
        if (chatChannel > 0) {
            --chatChannel;
            SetChildRemind(false, true);
        }
    }
}

// The two flags carry one touch from began to its end: it starts as a tap, and the first move past
// the slop settles whether it is a swipe or neither. Both are cleared at the end, so nothing
// carries over.
void TopAndBottomLayer::OnChatPanTouch(engine::Widget* sender, engine::TouchEventType type) {
    if (!sender) return;
    const engine::Vec2 begin = sender->getTouchBeganPosition();
    switch (type) {
        case engine::TouchEventType::began:
            m_chatTap = true;
            m_chatSwipe = false;
            break;
        case engine::TouchEventType::moved: {
            // The verdict is already made, so later moves cannot change it.
            if (!m_chatTap) break;
            const engine::Vec2 now = sender->getTouchMovePosition();
            const float dx = std::abs(begin.x - now.x);
            const float dy = std::abs(now.y - begin.y);
            // Only dx decides what follows: 3 across and 20 up is neither tap nor swipe, while 9
            // across is a swipe whatever dy is.
            if (dx < kTapSlop && dy < kTapSlop) break;
            m_chatTap = false;
            // A mostly upright move is neither.
            m_chatSwipe = dx >= kTapSlop;
            break;
        }
        case engine::TouchEventType::ended:
            if (m_chatTap) {
                openChatPopup();
            } else if (m_chatSwipe) {
                // The direction comes from where the finger lifts, not from where the swipe was
                // recognised, so a finger that returns past its start switches the other way.
                switchChatChannel(sender->getTouchEndPosition().x - begin.x);
            }
            m_chatTap = false;
            m_chatSwipe = false;
            break;
        case engine::TouchEventType::cancelled:
            // A cancelled swipe still switches, measured to the last move position; a cancelled
            // tap opens nothing.
            if (m_chatSwipe) switchChatChannel(sender->getTouchMovePosition().x - begin.x);
            m_chatTap = false;
            m_chatSwipe = false;
            break;
    }
}

// Announces the opening first, which a tap on the strip does not do in its own handler.
void TopAndBottomLayer::openChat() {
    Utils::broadcastLayerMessage(LayerMessage::MT_open_chat);
    openChatPopup();
}

void TopAndBottomLayer::openPrivateChat() {
    Utils::broadcastLayerMessage(LayerMessage::MT_open_chat);
    Utils::createPopup(std::string(Res::path_ChatMenuLayer),
                       Localization::getInstance()->getLocalization("layerTitle.PrivateChatLayer"), nullptr, false,
                       true, false, LayerPush::kDefaultBannerType, LayerPush::M_popup, LayerPush::kDefaultZOrder, false,
                       true);
}

// Restores visibility only. The panel's opacity is handled separately by the opening effect.
void TopAndBottomLayer::chatbackBgMoveComplete() {
    widget<engine::Widget>(&widget<engine::Widget>("panel_chat_layer"), "panel_display_layer").setVisible(true);
}
