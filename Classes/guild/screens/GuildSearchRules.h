// The plain rules of finding and joining a guild: how long a typed name is, what the search button does with the
// box's text, the detail's join button, and the height of the quick-join popup's back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace GuildSearchRules {

// The length of UTF-8 text in UTF-16 code units: one for a character of the basic multilingual plane, two for one
// beyond it. A byte that starts no well-formed sequence counts as one.
std::size_t utf16Length(std::string_view text);

// What the search button does with the box's text: nothing for an empty text, the "too long" message past
// `nameMax` code units (0 or less: no limit known), else the search.
enum class Search { nothing, tooLong, send };
Search searchFor(std::string_view text, int nameMax);

// The detail's join button: hidden for a player in a guild; its caption says whether the guild needs approval;
// it takes a touch only while the guild has room and the player has not asked to join it yet.
struct JoinButton {
    bool shown = false;
    const char* caption = "";
    bool enabled = false;
};
JoinButton joinButton(bool inGuild, bool approval, std::uint32_t members, std::uint32_t maxMembers, bool asked);

// The quick-join popup's back is taller while it lists guilds.
inline constexpr float kQuickBackWithGuilds = 710;
inline constexpr float kQuickBackWithout = 500;
float quickJoinBackHeight(std::size_t guilds);

}  // namespace GuildSearchRules
