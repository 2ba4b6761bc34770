/*
 * Pure functions over their arguments, with no state and no engine calls. The search decision
 * measures the text through the UTF-16 count, which walks the bytes by the length each lead byte
 * announces; the other two turn guild facts into what a button or a popup shows.
 */
#include "guild/screens/GuildSearchRules.h"

namespace GuildSearchRules {

namespace {

constexpr unsigned char kContinuationMask = 0xC0;
constexpr unsigned char kContinuation = 0x80;

// The length of the sequence that a lead byte starts: 1 for ASCII and for a byte that starts none.
std::size_t sequenceLength(unsigned char lead) {
    // Bytes 0x80 to 0xC1 are continuation bytes or overlong leads, and past 0xF4 lies beyond
    // Unicode's last code point.
    if (lead < 0xC2 || lead > 0xF4) return 1;
    if (lead < 0xE0) return 2;
    if (lead < 0xF0) return 3;
    return 4;
}

}  // namespace

std::size_t utf16Length(std::string_view text) {
    constexpr std::size_t kBeyondThePlane = 4;
    std::size_t units = 0;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t length = sequenceLength(static_cast<unsigned char>(text[i]));
        for (std::size_t k = 1; k < length; ++k) {
            // A sequence cut short falls back to one byte, so the scan resumes at the very next
            // byte and `i` still advances.
            if (i + k >= text.size() ||
                (static_cast<unsigned char>(text[i + k]) & kContinuationMask) != kContinuation) {
                length = 1;
                break;
            }
        }
        // Only four-byte sequences need a surrogate pair: "a" followed by an emoji of four bytes
        // gives 1 + 2 = 3.
        units += length == kBeyondThePlane ? 2 : 1;
        i += length;
    }
    return units;
}

Search searchFor(std::string_view text, int nameMax) {
    if (text.empty()) return Search::nothing;
    // The limit itself is allowed. Testing for a positive limit first keeps a negative one from
    // becoming a huge unsigned number.
    if (nameMax > 0 && utf16Length(text) > static_cast<std::size_t>(nameMax)) return Search::tooLong;
    return Search::send;
}

JoinButton joinButton(bool inGuild, bool approval, std::uint32_t members, std::uint32_t maxMembers, bool asked) {
    JoinButton button;
    if (inGuild) return button;
    button.shown = true;
    button.caption = approval ? "joinguild.quest" : "fastjoinguild.quest";
    button.enabled = members < maxMembers && !asked;
    return button;
}

float quickJoinBackHeight(std::size_t guilds) {
    return guilds > 0 ? kQuickBackWithGuilds : kQuickBackWithout;
}

}  // namespace GuildSearchRules
