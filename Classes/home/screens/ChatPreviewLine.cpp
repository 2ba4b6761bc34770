/*
 * Rebuilds a panel as one formatted line taken from the newest entry of ChatProxy's message list.
 * fill() copies that entry, turns its content into display text and picks the wording by message
 * type: shareText() or systemText() for those two kinds, shownName() with normalContent() for the
 * rest. The wording comes back as plain strings, which textElement() wraps in coloured rich-text
 * pieces before the line is laid out and placed. Nothing is kept between calls, so a caller has to
 * run fill() again to show a newer message.
 */
#include "home/screens/ChatPreviewLine.h"

#include "config/Localization.h"
#include "config/TextFormat.h"
#include "core/util/FigureText.h"
#include "core/util/StringUtils.h"
#include "core/util/TimeFormat.h"
#include "engine/ui/Panel.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Utf8.h"
#include "social/state/ChatProxy.h"
#include "social/state/ChatRecords.h"

namespace ChatPreviewLine {

namespace {

constexpr float kFontSize = 16;
constexpr std::uint8_t kOpaque = 255;
constexpr float kLineHeight = 5;
constexpr float kLeftMargin = 10;
constexpr engine::Color kWhite{255, 255, 255, 255};
constexpr engine::Color kYellow{255, 214, 102, 255};
enum ElementTag : int { ET_date = 1, ET_content = 2, ET_name = 3 };

engine::RichText::Element textElement(ElementTag tag, engine::Color color, std::string text) {
    return engine::RichText::Element::makeText(tag, color, kOpaque, std::move(text), {}, kFontSize);
}

}  // namespace

// Lengths are counted in bytes. With a 10-byte name, a 16-byte date and a 60-byte text the sum is
// 86, above 80, so at most 77 - 26 = 51 characters of the text stay before the dots.
std::string normalContent(const std::string& name, const std::string& date, const std::string& text) {
    if (name.size() + date.size() + text.size() <= kFullLineBytes) return text;
    // A long name and date leave no room: only "..." follows the name then.
    const std::size_t taken = name.size() + date.size();
    // The sizes are unsigned, so subtracting a larger taken would wrap to a huge count and keep
    // the whole text.
    const std::size_t characters = taken < kCutBudget ? kCutBudget - taken : 0;
    return std::string(engine::utf8::prefix(text, characters)) + "...";
}

std::string shareText(const DataStruct::ChatInfo& info) {
    const auto texts = Localization::getInstance();
    switch (info.shareType) {
        case DataStruct::ChatInfo::SHK_bookmark:
            return texts->getLocalization("shareposition.chat", "%s", info.senderName, info.content);
        case DataStruct::ChatInfo::SHK_battle_report:
            return texts->getLocalization("sharewar.chat", "%s", info.senderName);
        case DataStruct::ChatInfo::SHK_scout_report:
            return texts->getLocalization("sharedetect.chat", "%s", info.senderName);
        case DataStruct::ChatInfo::SHK_team_fight:
            return texts->getLocalization("shareteamfight.chat", "%s", info.senderName);
        case DataStruct::ChatInfo::SHK_greeting: {
            // A greeting is its own content without the name markers: "<N Anna > hi" becomes "Anna
            // hi".
            std::string text = info.content;
            Utils::replace_all(text, "<N ", "");
            Utils::replace_all(text, " >", "");
            return text;
        }
        default: return {};
    }
}

std::string systemText(const DataStruct::ChatInfo& info) {
    const auto texts = Localization::getInstance();
    switch (info.systemType) {
        case DataStruct::ChatInfo::SK_joined_guild: return texts->getLocalization("addguild.chat", "%s", info.content);
        case DataStruct::ChatInfo::SK_left_guild: return texts->getLocalization("exitguid.chat", "%s", info.content);
        // This kind puts in the guild's short name, where the two above put in the message
        // content.
        case DataStruct::ChatInfo::SK_guild_short_name_changed:
            return texts->getLocalization("modifyshortname.chat", "%s", info.guildShortName);
        default: return {};
    }
}

std::string shownName(const DataStruct::ChatInfo& info) {
    return Utils::guildTaggedName(info.guildShortName, info.senderName);
}

void fill(engine::Widget& panel, float width) {
    if (auto* clipping = dynamic_cast<engine::Panel*>(&panel)) clipping->setClippingEnabled(true);
    // The old line goes before the check for messages, so an empty channel leaves a blank panel
    // and not a stale line.
    panel.removeAllChildren();
    const auto& messages = ChatProxy::getInstance()->getChatInfos();
    if (messages.empty()) return;
    // A copy, because the next step rewrites content and the proxy's own record has to stay as it
    // is.
    DataStruct::ChatInfo info = messages.back();
    info.content = DataStruct::shownChatText(info.content);

    engine::Ref<engine::RichText> line = engine::RichText::create();
    line->setSizeFollowsContent(false);
    line->setContentSize({width, kLineHeight});
    const std::string date = Utils::getDate(static_cast<long>(info.time), false);
    line->pushBackElement(textElement(ET_date, kWhite, formatText("%s  ", date)));
    if (info.messageType == DataStruct::ChatInfo::MK_share) {
        line->pushBackElement(textElement(ET_content, kYellow, shareText(info)));
    } else if (info.messageType == DataStruct::ChatInfo::MK_system) {
        line->pushBackElement(textElement(ET_content, kYellow, systemText(info)));
    } else {
        // The line shows no more of a name than a line holds; a longer one would only cost its layout.
        const std::string name(engine::utf8::prefix(shownName(info), kFullLineBytes));
        line->pushBackElement(textElement(ET_name, kYellow, formatText("%s:  ", name)));
        line->pushBackElement(
            textElement(ET_content, kWhite, formatText("%s", normalContent(info.senderName, date, info.content))));
    }
    line->formatText();

    const engine::Size panelSize = panel.getContentSize();
    const engine::Size textSize = line->getContentSize();
    float y = panelSize.height * 0.5f;
    // Text taller than the panel is lowered until its top meets the panel's top, so the overflow
    // is at the bottom: panel 20 and text 30 give y = 10 - 5 = 5, and 5 + 15 = 20.
    if (panelSize.height < textSize.height) y -= (textSize.height - panelSize.height) * 0.5f;
    line->setAnchorPoint({0.5f, 0.5f});
    line->setPosition({textSize.width * 0.5f + kLeftMargin, y});
    panel.addChild(line);
}

}  // namespace ChatPreviewLine
