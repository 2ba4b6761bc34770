// A colour of 8 bits a channel, with straight (not premultiplied) alpha.
#pragma once

#include <cstdint>

namespace engine {

// Three values in braces leave alpha at 255, so such a colour is opaque.
struct Color {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;

    // From 0xRRGGBB.
    static constexpr Color fromRgb(std::uint32_t rgb) {
        // The casts keep the low 8 bits: 0xFF8000 gives 255, 128, 0, and bits above the lowest 24
        // are dropped.
        return {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                static_cast<std::uint8_t>(rgb)};
    }

    constexpr Color withAlpha(std::uint8_t alpha) const { return {r, g, b, alpha}; }

    // This colour tinted by another.
    constexpr Color operator*(Color tint) const {
        // Multiplies as int, so 255 * 255 does not overflow, and rounds down: 166 by 166 gives
        // 108. White changes nothing. Alpha is scaled the same way, so two half-transparent
        // colours give a fainter one.
        constexpr auto mix = [](int one, int other) { return static_cast<std::uint8_t>(one * other / 255); };
        return {mix(r, tint.r), mix(g, tint.g), mix(b, tint.b), mix(a, tint.a)};
    }

    bool operator==(const Color&) const = default;
};

namespace colors {
inline constexpr Color kWhite{255, 255, 255};
inline constexpr Color kBlack{0, 0, 0};
inline constexpr Color kGrey{166, 166, 166};
inline constexpr Color kRed{255, 0, 0};
inline constexpr Color kGreen{0, 255, 0};
inline constexpr Color kBlue{0, 0, 255};
inline constexpr Color kYellow{255, 255, 0};
inline constexpr Color kClear{0, 0, 0, 0};
}  // namespace colors

}  // namespace engine
