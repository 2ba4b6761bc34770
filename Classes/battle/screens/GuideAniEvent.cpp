/*
 * Reads a step's value as the type its kind needs: std::visit converts whichever alternative is
 * held, and a mismatched one gives a default instead of an exception.
 */
#include "battle/screens/GuideAniEvent.h"

#include <type_traits>

int guideValueInt(const GuideAniValue& value) {
    return std::visit(
        [](const auto& held) -> int {
            using T = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<T, std::string>) {
                return 0;
            } else {
                // The cast drops the fraction, so 2.9 gives 2, and a flag gives 0 or 1.
                return static_cast<int>(held);
            }
        },
        value);
}

float guideValueFloat(const GuideAniValue& value) {
    return std::visit(
        [](const auto& held) -> float {
            using T = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<T, std::string>) {
                return 0;
            } else {
                return static_cast<float>(held);
            }
        },
        value);
}

bool guideValueBool(const GuideAniValue& value) {
    // Testing the float form keeps fractions: 0.5 is true here, although guideValueInt reads it as
    // 0.
    return guideValueFloat(value) != 0;
}

std::string guideValueText(const GuideAniValue& value) {
    const auto* text = std::get_if<std::string>(&value);
    return text ? *text : std::string();
}
