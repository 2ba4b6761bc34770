/*
 * Turns numbers into display text: short counts with a unit letter, comma-grouped counts, trimmed
 * decimals and values stored in hundredths. The formatters keep no state and build their text in a
 * local buffer; the last function makes a label from text that is already formatted.
 */
#include "core/util/NumberFormat.h"

#include <cstdio>

#include "base/ResourceNames.h"
#include "engine/render/BitmapFontLabel.h"

namespace Utils {
namespace {

constexpr std::uint64_t kThousand = 1000;
constexpr std::uint64_t kMillion = 1000000;
constexpr std::uint64_t kBillion = 1000000000;
// A group's first digit, the one decimal that a short count shows.
constexpr std::uint64_t kFirstDigit = 100;
constexpr float kTenth = 0.1f;
constexpr std::size_t kTextBuffer = 64;
// At most this many characters are cut off the end of "%.2f": two zeros and the point.
constexpr int kMaxTrimmed = 3;
constexpr float kIconNumberScale = 0.8f;

std::string shortCount(std::uint64_t whole, std::uint64_t next, char unit) {
    // The decimal is cut, not rounded: 1999 has whole 1 and next 999, and 999 / 100 = 9 gives
    // "1.9K".
    const float value = static_cast<float>(whole) + static_cast<float>(next / kFirstDigit) * kTenth;
    char text[kTextBuffer];
    std::snprintf(text, sizeof text, "%0.1f%c", static_cast<double>(value), unit);
    return text;
}

}  // namespace

std::string convertNum(std::uint64_t count) {
    const std::uint64_t billions = count / kBillion;
    const std::uint64_t millions = (count / kMillion) % kThousand;
    const std::uint64_t thousands = (count / kThousand) % kThousand;
    const std::uint64_t units = count % kThousand;
    // The largest non-zero group picks the unit, and the group below it gives the decimal: 1234567
    // has millions 1 and thousands 234, so "1.2M".
    if (billions > 0) return shortCount(billions, millions, 'B');
    if (millions != 0) return shortCount(millions, thousands, 'M');
    if (thousands != 0) return shortCount(thousands, units, 'K');
    return std::to_string(units);
}

std::string convertNumFormat(std::uint64_t count) {
    std::string result;
    while (true) {
        const std::uint64_t rest = count % kThousand;
        count /= kThousand;
        char group[kTextBuffer];
        // The count is already divided here, so non-zero means that more groups follow on the left
        // and this one needs its leading zeros: 1005 gives "005", then "1", joined as "1,005".
        // Zero takes one pass and gives "0".
        std::snprintf(group, sizeof group, count != 0 ? "%03u" : "%u", static_cast<unsigned>(rest));
        result.insert(0, group);
        if (count == 0) break;
        result.insert(0, ",");
    }
    return result;
}

std::string convert2FloatFormat(float value) {
    char text[kTextBuffer];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    std::string result = text;
    // The limit protects zeros before the point: "10.00" loses two zeros and the point and stays
    // "10". "12.50" stops at the 5 and gives "12.5".
    for (int cut = 0; cut < kMaxTrimmed && !result.empty(); ++cut) {
        if (result.back() != '0' && result.back() != '.') break;
        result.pop_back();
    }
    return result;
}

std::string createValueString(int kind, int value, bool percent) {
    char text[kTextBuffer];
    if (kind == 0) {
        std::snprintf(text, sizeof text, "%d", value);
        return text;
    }
    // Other kinds hold hundredths, shown with no needless zeros: 1200 gives "12", 1250 gives
    // "12.5" and 1234 gives "12.34".
    const int decimals = value % 100 == 0 ? 0 : value % 10 == 0 ? 1 : 2;
    std::snprintf(text, sizeof text, "%.*f%s", decimals, value * 0.01, percent ? "%" : "");
    return text;
}

engine::Ref<engine::BitmapFontLabel> setIconNumString(const std::string& text) {
    auto label = engine::BitmapFontLabel::create(text, std::string(Res::folder_fonts) + "tinyfonts.fnt");
    // A label that could not be created is handed back as null, so callers have to test for it.
    if (!label) return label;
    label->setAlignment(engine::TextHAlignment::left);
    label->setAnchorPoint({0.5f, 0.5f});
    label->setScale(kIconNumberScale);
    return label;
}

}  // namespace Utils
