// The chat markup that both chat windows read: a name written "<N name >" and a world position "<P x:y >" inside
// a message's text. A typed text gets its first coordinate pair wrapped in a position tag; a text is cut into
// segments of plain text, names and positions; a position segment gives the map tile a tap jumps to.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ChatMarkup {

// The kinds of a segment.
enum SegmentKind : int { SK_plain = 0, SK_name = 1, SK_position = 2 };
// One piece of a text: its kind and its text.
using MarkupSegment = std::map<int, std::string>;

// The map's tiles run from 0 to this on both axes.
inline constexpr int kLastTile = 1199;

// Wraps the first pair of digit runs joined by ':' in a position tag ("12:34" -> "<P 12:34 >"); only the first
// pair, and a colon with digits on one side only is left alone.
void insertLabel(std::string& text);
// Appends the segments of the text: plain runs, and the tags of three words ("<N", value, ">") as names and
// positions; any other tag, or a '<' without a '>', stays plain text.
void splitContentString(std::vector<MarkupSegment>& segments, const std::string& text);

// A number typed by another player, read as the C library reads one (leading blanks, a sign, the digits up to the
// first other byte; nothing read is 0) but saturating at the int limits instead of overflowing.
int readNumber(std::string_view text);
// The tile that the message's text points at: its positions' numbers split at ':', the first two, each clamped to
// 0..kLastTile; nothing when there are fewer than two.
std::optional<std::pair<int, int>> positionOf(const std::string& content);
// The report id that a shared report's text carries, saturating at the int maximum.
int reportIdOf(const std::string& content);

}  // namespace ChatMarkup
