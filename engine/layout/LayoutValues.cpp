/*
 * Turns attribute texts into numbers, lengths, vectors, colours and edges, without throwing or
 * logging. The compound readers cut a text at its commas and hand each part to readNumber or
 * readLength, and one bad part makes the whole text fail. Blanks and tabs round a text or a part
 * are dropped. A reader accepts a text only when it is used up to its last character, so "12px" is
 * no number.
 */
#include "engine/layout/LayoutValues.h"

#include <charconv>
#include <string>
#include <vector>

namespace engine::layout {
namespace {

std::string_view trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// Keeps empty parts, so that a caller's count of the parts catches stray commas: "1,2," gives
// three parts, the last one empty, and an empty text gives one. The parts are views into the given
// text and live no longer than it does.
std::vector<std::string_view> splitCommas(std::string_view text) {
    std::vector<std::string_view> parts;
    while (true) {
        const auto comma = text.find(',');
        parts.push_back(trim(text.substr(0, comma)));
        if (comma == std::string_view::npos) return parts;
        text.remove_prefix(comma + 1);
    }
}

// "100%-124" is cut at the mark: "-124" gives the offset -124 and "100" the value. "50%" leaves
// nothing after the mark, so its offset stays 0.
std::optional<Length> readLength(std::string_view text) {
    Length length;
    if (const auto mark = text.find('%'); mark != std::string_view::npos) {
        length.percent = true;
        std::string_view points = trim(text.substr(mark + 1));
        text = text.substr(0, mark);
        if (!points.empty()) {
            // Only a sign and a plain number may follow the mark.
            const bool minus = points.front() == '-';
            if (!minus && points.front() != '+') return std::nullopt;
            points.remove_prefix(1);
            const auto offset = readNumber(points);
            // The sign has been taken off already, and readNumber would accept another one; this
            // turns down "100%--5".
            if (!offset || points.empty() || points.front() == '-' || points.front() == '+') return std::nullopt;
            length.offset = minus ? -*offset : *offset;
        }
    }
    const auto number = readNumber(text);
    if (!number) return std::nullopt;
    length.value = *number;
    return length;
}

}  // namespace

std::optional<float> readNumber(std::string_view text) {
    text = trim(text);
    // from_chars takes a leading minus but no plus.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    float value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A number out of float's range is an error here too, not a clamped value.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Unlike readNumber it takes no leading plus, and "1.5" fails because the parse stops at the
// point.
std::optional<int> readInteger(std::string_view text) {
    text = trim(text);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<bool> readBoolean(std::string_view text) {
    text = trim(text);
    if (text == "true" || text == "1") return true;
    if (text == "false" || text == "0") return false;
    return std::nullopt;
}

std::optional<LengthPair> readLengthPair(std::string_view text) {
    const auto parts = splitCommas(text);
    if (parts.size() != 2) return std::nullopt;
    const auto x = readLength(parts[0]);
    const auto y = readLength(parts[1]);
    if (!x || !y) return std::nullopt;
    return LengthPair{*x, *y};
}

std::optional<Vec2> readVec2(std::string_view text) {
    const auto parts = splitCommas(text);
    if (parts.size() != 2) return std::nullopt;
    const auto x = readNumber(parts[0]);
    const auto y = readNumber(parts[1]);
    if (!x || !y) return std::nullopt;
    return Vec2(*x, *y);
}

std::optional<Vec2> readScale(std::string_view text) {
    // For "2,3" readNumber stops at the comma and gives nothing, so the text goes on to be read as
    // a pair.
    if (const auto both = readNumber(text)) return Vec2(*both, *both);
    return readVec2(text);
}

std::optional<Color> readColor(std::string_view text) {
    text = trim(text);
    if (text.empty() || text.front() != '#' || (text.size() != 7 && text.size() != 9)) return std::nullopt;
    std::uint32_t value = 0;
    const char* first = text.data() + 1;
    // Parsing begins after the '#'. Eight hex digits just fill the 32 bits, so the value cannot
    // overflow.
    const auto [end, error] = std::from_chars(first, text.data() + text.size(), value, 16);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (text.size() == 7) return Color::fromRgb(value);
    // "#FF000080" reads as 0xFF000080: the shift leaves 0xFF0000 for the colour, and the cast
    // keeps the low byte, 0x80, as alpha.
    return Color::fromRgb(value >> 8).withAlpha(static_cast<std::uint8_t>(value));
}

std::optional<Edges> readEdges(std::string_view text) {
    if (const auto all = readNumber(text)) return Edges{*all, *all, *all, *all};
    const auto parts = splitCommas(text);
    if (parts.size() != 4) return std::nullopt;
    float values[4];
    for (std::size_t i = 0; i < 4; ++i) {
        const auto number = readNumber(parts[i]);
        if (!number) return std::nullopt;
        values[i] = *number;
    }
    return Edges{values[0], values[1], values[2], values[3]};
}

}  // namespace engine::layout
