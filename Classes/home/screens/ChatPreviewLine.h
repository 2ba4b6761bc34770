// The one-line preview of the newest chat message that the HUD's chat strip and the top banner show: the date,
// then a share or system text, or the sender with the message, cut to fit the line.
#pragma once

#include <cstddef>
#include <string>

namespace DataStruct {
struct ChatInfo;
}

namespace engine {
class Widget;
}

namespace ChatPreviewLine {

// Above this many bytes of name, date and text together, the text is cut.
inline constexpr std::size_t kFullLineBytes = 80;
// A cut text keeps this many characters less the name's and the date's bytes, then "...".
inline constexpr std::size_t kCutBudget = 77;

// The text part of a normal message: whole, or cut (never below no characters) and followed by "...".
std::string normalContent(const std::string& name, const std::string& date, const std::string& text);
// The text of a share or system message, by its kind; empty for a kind without one.
std::string shareText(const DataStruct::ChatInfo& info);
std::string systemText(const DataStruct::ChatInfo& info);
// "(short name)name", or the bare name without a guild short name.
std::string shownName(const DataStruct::ChatInfo& info);

// Empties the panel and, when the chat's current channel holds a message, puts the newest one in it as a line of
// that width.
void fill(engine::Widget& panel, float width);

}  // namespace ChatPreviewLine
