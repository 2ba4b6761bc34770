#include "config/TextFormat.h"

#include <cstdio>
#include <optional>

#include "engine/render/Font.h"

namespace {

constexpr std::string_view flagCharacters = "-+ #0";
constexpr std::string_view integerConversions = "diuoxXc";
constexpr std::string_view numberConversions = "fFeEgGaA";

struct Conversion {
    std::string flags;
    std::optional<int> width;
    std::optional<int> precision;
    char type = 0;
    bool tooWide = false;
};

// Reads digits at `at`; a value above the bound only marks the conversion, it is never used.
std::optional<int> readNumber(std::string_view format, std::size_t& at, bool& tooWide) {
    if (at >= format.size() || format[at] < '0' || format[at] > '9') return std::nullopt;
    int value = 0;
    while (at < format.size() && format[at] >= '0' && format[at] <= '9') {
        if (value <= maxTextWidth) value = value * 10 + (format[at] - '0');
        ++at;
    }
    if (value > maxTextWidth) tooWide = true;
    return value;
}

// Parses the conversion after the per-cent sign at `at`; leaves `at` after its last character.
Conversion readConversion(std::string_view format, std::size_t& at) {
    Conversion conversion;
    while (at < format.size() && flagCharacters.find(format[at]) != std::string_view::npos) {
        conversion.flags += format[at++];
    }
    conversion.width = readNumber(format, at, conversion.tooWide);
    if (at < format.size() && format[at] == '.') {
        ++at;
        conversion.precision = readNumber(format, at, conversion.tooWide).value_or(0);
    }
    // Length modifiers say nothing here: the argument itself knows its width.
    while (at < format.size() && std::string_view("hljztLq").find(format[at]) != std::string_view::npos) ++at;
    if (at < format.size()) conversion.type = format[at++];
    return conversion;
}

std::string printfDirective(const Conversion& conversion, std::string_view length) {
    std::string directive = "%" + conversion.flags;
    if (conversion.width) directive += std::to_string(*conversion.width);
    if (conversion.precision) directive += "." + std::to_string(*conversion.precision);
    directive += length;
    directive += conversion.type;
    return directive;
}

// The one place where a format is not a literal, and so the one place where the build's ban on such formats is
// lifted. It is safe: the directive is built here from pieces that were parsed and bounded (flags, a width and a
// precision of at most maxTextWidth, a length that we choose, one conversion letter), never taken from a text, and
// it is printed only after its conversion was matched against the value's type.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
template <typename Value>
std::string printValue(const std::string& directive, Value value) {
    const int size = std::snprintf(nullptr, 0, directive.c_str(), value);
    if (size < 0) return {};
    std::string result(static_cast<std::size_t>(size) + 1, '\0');
    std::snprintf(result.data(), result.size(), directive.c_str(), value);
    result.resize(static_cast<std::size_t>(size));
    return result;
}
#pragma GCC diagnostic pop

void pad(std::string& out, std::string piece, const Conversion& conversion) {
    const auto width = static_cast<std::size_t>(conversion.width.value_or(0));
    if (piece.size() < width) {
        const std::string spaces(width - piece.size(), ' ');
        piece = conversion.flags.find('-') != std::string::npos ? piece + spaces : spaces + piece;
    }
    out += piece;
}

bool appendCharacter(std::string& piece, std::uint64_t code) {
    if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    engine::appendUtf8(piece, static_cast<char32_t>(code));
    return true;
}

// As C would print an argument of the same width: the argument's own bits, read signed or unsigned.
bool appendInteger(std::string& out, const Conversion& conversion, const TextArg& arg) {
    const int bits = arg.bits();
    const std::uint64_t mask = bits >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << bits) - 1;
    const std::uint64_t raw = arg.integerBits() & mask;
    if (conversion.type == 'c') {
        std::string piece;
        if (!appendCharacter(piece, raw)) return false;
        pad(out, std::move(piece), conversion);
        return true;
    }
    if (conversion.type == 'd' || conversion.type == 'i') {
        std::uint64_t extended = raw;
        if (bits < 64 && (raw >> (bits - 1)) != 0) extended |= ~mask;
        out += printValue(printfDirective(conversion, "ll"), static_cast<long long>(extended));
    } else {
        out += printValue(printfDirective(conversion, "ll"), static_cast<unsigned long long>(raw));
    }
    return true;
}

void appendText(std::string& out, const Conversion& conversion, std::string_view text) {
    std::string piece(text);
    if (conversion.precision) cutOnCharacter(piece, static_cast<std::size_t>(*conversion.precision));
    pad(out, std::move(piece), conversion);
}

// False when the conversion cannot take the argument.
bool appendConversion(std::string& out, const Conversion& conversion, const TextArg& arg) {
    const bool isInteger = integerConversions.find(conversion.type) != std::string_view::npos;
    const bool isNumber = numberConversions.find(conversion.type) != std::string_view::npos;
    if (isInteger) return arg.kind() == TextArg::Kind::integer && appendInteger(out, conversion, arg);
    if (isNumber) {
        if (arg.kind() != TextArg::Kind::number) return false;
        out += printValue(printfDirective(conversion, ""), arg.number());
        return true;
    }
    if (arg.kind() != TextArg::Kind::text || arg.isNull()) return false;
    appendText(out, conversion, arg.text());
    return true;
}

}  // namespace

std::string formatText(std::string_view format, std::span<const TextArg> args) {
    std::string out;
    out.reserve(format.size());
    std::size_t next = 0;
    std::size_t at = 0;
    while (at < format.size()) {
        const auto percent = format.find('%', at);
        if (percent == std::string_view::npos) {
            out += format.substr(at);
            break;
        }
        out += format.substr(at, percent - at);
        at = percent + 1;
        if (at < format.size() && format[at] == '%') {
            out += '%';
            ++at;
            continue;
        }
        const auto conversion = readConversion(format, at);
        const auto written = format.substr(percent, at - percent);
        const bool known =
            conversion.type != 0 &&
            (integerConversions.find(conversion.type) != std::string_view::npos ||
             numberConversions.find(conversion.type) != std::string_view::npos || conversion.type == 's');
        // %n, unknown conversions and a missing argument take nothing.
        if (!known || next >= args.size()) {
            out += written;
            continue;
        }
        const auto& arg = args[next++];
        if (conversion.tooWide || !appendConversion(out, conversion, arg)) out += written;
    }
    return out;
}

void cutOnCharacter(std::string& text, std::size_t limit) {
    if (text.size() <= limit) return;
    std::size_t end = limit;
    // Back over continuation bytes to the first byte of the character that the limit splits.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    text.resize(end);
}
