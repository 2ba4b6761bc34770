// The client's chat records: one message of a channel or a private conversation, and one private chat partner.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/BaseData.h"
#include "engine/ui/Utf8.h"

namespace DataStruct {

struct ChatInfo : BaseData {
    // The channel: the protocol's TalkType.
    enum TalkType : int { TT_world = 0, TT_guild = 1, TT_private = 2 };
    enum MessageKind : int { MK_normal = 0, MK_system = 1, MK_share = 2 };
    enum SystemKind : int { SK_none = 0, SK_joined_guild = 1, SK_left_guild = 2, SK_guild_short_name_changed = 3 };
    enum ShareKind : int {
        SHK_none = 0,
        SHK_bookmark = 1,
        SHK_battle_report = 2,
        SHK_scout_report = 3,
        SHK_team_fight = 4,
        SHK_greeting = 5,
    };

    std::int32_t type = TT_world;
    // Within a channel each new message has the next id.
    std::uint32_t id = 0;
    std::uint32_t senderId = 0;
    std::uint32_t senderAvatar = 0;
    std::uint32_t receiverId = 0;
    std::uint32_t receiverAvatar = 0;
    // Server seconds.
    std::uint32_t time = 0;
    // The window shows a time line above this message.
    bool showTime = false;
    std::string senderName;
    std::string receiverName;
    std::string guildShortName;
    std::string receiverGuildShortName;
    // Blocked words of a received text are already masked.
    std::string content;
    std::int32_t messageType = MK_normal;
    std::int32_t systemType = SK_none;
    std::int32_t shareType = SHK_none;
};

struct PrivateChatterInfo : BaseData {
    std::uint32_t roleId = 0;
    // An avatar id.
    std::uint32_t headIcon = 0;
    std::string name;
    // Unread messages from this partner.
    bool hasNew = false;
};

// A received text shows at most this many characters, four times the 120 a player can type, and at most four bytes
// to a character (the most a character takes in UTF-8), so that no line another player sends costs much more to lay
// out than one that could be typed.
inline constexpr std::size_t kShownTextLength = 480;
inline constexpr std::size_t kShownTextBytes = 4 * kShownTextLength;

// A sender's name, with its guild's tag, shows at most this many characters, four times the 16 of the longest name
// a player may take, and as many bytes to a character: its line cuts it long before, but only once it is laid out.
inline constexpr std::size_t kShownNameLength = 64;
inline constexpr std::size_t kShownNameBytes = 4 * kShownNameLength;

// `text` whole, or cut to that many characters and four times as many bytes and followed by "...".
inline std::string shownChatCut(std::string_view text, std::size_t characters) {
    const std::string_view kept = engine::utf8::prefix(text, characters).substr(0, 4 * characters);
    if (kept.size() == text.size()) return std::string(text);
    return std::string(kept) + "...";
}

// `text` as the chat screens show it: whole, or cut to those bounds and followed by "...".
inline std::string shownChatText(std::string_view text) {
    return shownChatCut(text, kShownTextLength);
}
inline std::string shownChatName(std::string_view name) {
    return shownChatCut(name, kShownNameLength);
}

}  // namespace DataStruct
