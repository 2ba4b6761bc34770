// The one formatter for table texts. A text is data that a hot update can replace, so its conversions are matched
// against the arguments' types instead of being trusted: a conversion whose argument is missing or of the wrong
// kind, %n, and anything unknown stay in the result as written.
#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

// One argument of a formatted text: an integer of any width (enumerations included), a floating-point number, or a
// text. Integers fit every integer conversion (d i u o x X c), numbers every floating one (f F e E g G a A), texts %s.
class TextArg {
public:
    enum class Kind { integer, number, text };

    template <typename T>
        requires(std::integral<T> || std::is_enum_v<T>)
    TextArg(T value) : m_kind(Kind::integer) {  // NOLINT: arguments convert as printf's would
        using Integer =
            typename std::conditional_t<std::is_enum_v<T>, std::underlying_type<T>, std::type_identity<T>>::type;
        const auto integer = static_cast<Integer>(value);
        m_signed = std::is_signed_v<Integer>;
        m_bits = static_cast<int>(sizeof(Integer) * 8);
        m_integer = static_cast<std::uint64_t>(integer);
    }
    template <std::floating_point T>
    TextArg(T value) : m_kind(Kind::number), m_number(static_cast<double>(value)) {}  // NOLINT
    TextArg(std::string_view text) : m_kind(Kind::text), m_text(text) {}              // NOLINT
    TextArg(const std::string& text) : m_kind(Kind::text), m_text(text) {}            // NOLINT
    // A null pointer is no text: its conversion stays as written.
    TextArg(const char* text) : m_kind(Kind::text), m_isNull(!text) {  // NOLINT
        if (text) m_text = text;
    }

    Kind kind() const { return m_kind; }
    bool isNull() const { return m_isNull; }
    bool isSigned() const { return m_signed; }
    int bits() const { return m_bits; }
    // The integer's bits, sign-extended from its own width.
    std::uint64_t integerBits() const { return m_integer; }
    double number() const { return m_number; }
    std::string_view text() const { return m_text; }

private:
    Kind m_kind;
    bool m_isNull = false;
    bool m_signed = false;
    int m_bits = 0;
    std::uint64_t m_integer = 0;
    double m_number = 0;
    std::string_view m_text;
};

// Widths and precisions above this keep their conversion as written, so no text can ask for a huge result.
inline constexpr int maxTextWidth = 128;

// Formats `format` printf-style over the arguments, each conversion taking the next one. %% gives a per-cent
// sign; a conversion that cannot take its argument stays as written and the argument is used up all the same.
std::string formatText(std::string_view format, std::span<const TextArg> args);

template <typename... Args>
std::string formatText(std::string_view format, const Args&... args) {
    const std::array<TextArg, sizeof...(Args)> list{TextArg(args)...};
    return formatText(format, std::span<const TextArg>(list));
}

// Cuts the text to at most `limit` bytes without splitting a UTF-8 character.
void cutOnCharacter(std::string& text, std::size_t limit);
