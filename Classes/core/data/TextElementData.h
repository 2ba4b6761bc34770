// One styled run of rich text, as the rich-text markup describes it; a marker run stands for a line break.
#pragma once

#include <cstdint>
#include <string>

#include "base/BaseData.h"
#include "engine/base/Color.h"

namespace DataStruct {

struct TextElementData : BaseData {
    static constexpr int kDefaultFontSize = 20;

    int tag = -1;  // tag of the rich-text element made from the run
    int fontSize = kDefaultFontSize;
    bool bold = false;                             // read from the markup and kept; no builder draws it yet
    engine::Color color = engine::colors::kWhite;  // only red, green and blue count; see opacity
    std::uint8_t opacity = 255;
    std::string hyperlink;  // read from the markup and kept; no builder uses it yet
    std::string text;
    bool lineBreak = false;
};

}  // namespace DataStruct
