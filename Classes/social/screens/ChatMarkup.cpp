/*
 * Cuts a chat text into segments and reads a map tile out of it. positionOf ties the steps
 * together: it wraps a bare coordinate pair in a copy of the text, splits that copy into segments
 * and reads the numbers of the position segments. Nothing is kept between calls; an odd tag comes
 * out as plain text and a huge number is clamped.
 */
#include "social/screens/ChatMarkup.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <sstream>

namespace ChatMarkup {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The tag's words, split at blanks.
std::vector<std::string> wordsOf(const std::string& tag) {
    std::vector<std::string> words;
    std::istringstream in(tag);
    for (std::string word; std::getline(in, word, ' ');) {
        if (!word.empty()) words.push_back(word);
    }
    return words;
}

int kindOf(const std::string& word) {
    if (word == "N") return SK_name;
    if (word == "P") return SK_position;
    return SK_plain;
}

}  // namespace

void insertLabel(std::string& text) {
    std::size_t from = 0;
    for (;;) {
        const std::size_t colon = text.find(':', from);
        if (colon == std::string::npos) return;
        from = colon + 1;
        if (colon == 0) continue;
        std::size_t start = colon;
        while (start > 0 && isDigit(text[start - 1])) --start;
        // A colon with no digits before it is passed over and the search goes on, so "at:12:34"
        // becomes "at:<P 12:34 >".
        if (start == colon) continue;
        if (colon + 1 >= text.size()) return;
        std::size_t end = colon + 1;
        while (end < text.size() && isDigit(text[end])) ++end;
        if (end == colon + 1) continue;
        // The closing part goes in first: inserting at start would shift end by three characters.
        text.insert(end, " >");
        text.insert(start, "<P ");
        return;
    }
}

void splitContentString(std::vector<MarkupSegment>& segments, const std::string& text) {
    if (text.find('<') == std::string::npos) {
        segments.push_back({{SK_plain, text}});
        return;
    }
    std::size_t pos = 0;
    for (;;) {
        const std::size_t open = text.find('<', pos);
        if (open == std::string::npos) break;
        const std::size_t close = text.find('>', open);
        if (close == std::string::npos) {
            // Cut from pos, not from open, so the text before an unclosed '<' stays in one segment
            // with it.
            segments.push_back({{SK_plain, text.substr(pos)}});
            return;
        }
        if (pos < open) segments.push_back({{SK_plain, text.substr(pos, open - pos)}});
        const std::string tag = text.substr(open, close - open + 1);
        const std::vector<std::string> words = wordsOf(tag);
        // "<P 12:34 >" gives the words "<P", "12:34" and ">". Without the blank before '>' there
        // are two words and the tag stays plain as a whole; an unknown letter, as in "<X abc >",
        // leaves just "abc" as plain text.
        if (words.size() == 3) {
            segments.push_back({{kindOf(words[0].substr(1)), words[1]}});
        } else {
            segments.push_back({{SK_plain, tag}});
        }
        pos = close + 1;
    }
    if (pos < text.size()) segments.push_back({{SK_plain, text.substr(pos)}});
}

int readNumber(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || (text[at] >= '\t' && text[at] <= '\r'))) ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
    // Counted on the negative side, which holds one more value than the positive.
    constexpr long long kMin = std::numeric_limits<int>::min();
    constexpr long long kMax = std::numeric_limits<int>::max();
    long long value = 0;
    for (; at < text.size() && isDigit(text[at]); ++at) {
        value = value * 10 + (text[at] - '0');
        // Stopping here keeps value within long long however many digits follow. kMax + 1 itself
        // must pass, as it is the magnitude of kMin.
        if (value > kMax + 1) break;
    }
    if (negative) return static_cast<int>(std::max(-value, kMin));
    return static_cast<int>(std::min(value, kMax));
}

std::optional<std::pair<int, int>> positionOf(const std::string& content) {
    std::string text = content;
    insertLabel(text);
    std::vector<MarkupSegment> segments;
    splitContentString(segments, text);
    std::vector<int> numbers;
    for (const auto& segment : segments) {
        const auto found = segment.find(SK_position);
        if (found == segment.end()) continue;
        std::istringstream in(found->second);
        for (std::string part; std::getline(in, part, ':');) {
            if (!part.empty()) numbers.push_back(readNumber(part));
        }
    }
    if (numbers.size() < 2) return std::nullopt;
    // "5000:7" gives the tile 1199, 7.
    return std::pair{std::clamp(numbers[0], 0, kLastTile), std::clamp(numbers[1], 0, kLastTile)};
}

int reportIdOf(const std::string& content) {
    return readNumber(content);
}

}  // namespace ChatMarkup
