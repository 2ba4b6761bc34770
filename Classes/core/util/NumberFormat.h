// Texts of counts and attribute values: short counts with K, M or B, thousands separators, trimmed decimals and
// hundredths, and the small bitmap-font label that shows a count on an icon.
#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Object.h"

namespace engine {
class BitmapFontLabel;
}

namespace Utils {

// "999", "12.3K", "1.9M", "1.2B": the decimal is the next group's first digit, cut, never rounded.
std::string convertNum(std::uint64_t count);
// "1,234,567".
std::string convertNumFormat(std::uint64_t count);
// Two decimals at most, with trailing zeros and a trailing point cut (at most three characters): "12.5", "12".
std::string convert2FloatFormat(float value);
// Kind 0: the value as it stands. Any other kind: the value is in hundredths, shown with as few as zero and as many
// as two decimals, followed by "%" when `percent` is set.
std::string createValueString(int kind, int value, bool percent);
// A new label in the tiny bitmap font, centred and at 0.8 scale, for a count on an icon; null when the font is
// missing (warned once by the engine).
engine::Ref<engine::BitmapFontLabel> setIconNumString(const std::string& text);

}  // namespace Utils
