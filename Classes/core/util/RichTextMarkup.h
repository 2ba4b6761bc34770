// The rich-text markup of alert texts, the version notice, guide tips and highlighted numbers, and the widgets
// built from it. A markup text is a row of segments "<value:" header ">" body "<value/>"; the header holds tags
// such as "<font-size:24>", "<font-color:F9D88BFF>" (RRGGBB or RRGGBBAA), "<font-weight:bold>" and
// "<hyperlink:...>"; each line break in a body starts a new run. Anything outside segments is ignored, and nothing
// in the markup is an error. Chat texts use a second markup: "<N name >" and "<P position >".
#pragma once

#include <string>
#include <vector>

#include "core/data/TextElementData.h"
#include "engine/base/Geometry.h"
#include "engine/base/Object.h"

namespace engine {
class Panel;
class RichText;
}  // namespace engine

namespace Utils {

// The space left under the lowest line of a createRichTextLayout.
inline constexpr float kRichTextBottomMargin = 14;
// An empty line of a createRichTextLayout is this many times its font size high.
inline constexpr float kRichTextEmptyLineFactor = 1.2f;

// Appends the runs of every segment, in markup order.
void createRichTextElementsDatas(std::string markup, std::vector<DataStruct::TextElementData>& out);
// Reads one segment's inner text (header and body) into `current`, appending every finished run and line-break
// marker to `out`; the caller appends `current`, the last run, itself.
void initiallizeRichTextElement(std::string text, DataStruct::TextElementData& current,
                                std::vector<DataStruct::TextElementData>& out);
// A rich-text widget of that size (its height becomes that of its lines) holding the runs in the default font;
// line breaks make no new line here.
engine::Ref<engine::RichText> createRichText(engine::Size size, std::string markup);
// A panel `width` wide holding one rich-text widget per line, the first line at the top and the last one
// kRichTextBottomMargin above the bottom; the panel is exactly as tall as its lines plus that margin.
engine::Ref<engine::Panel> createRichTextLayout(float width, engine::Vec2 anchor, std::string markup);
engine::Ref<engine::Panel> createRichTextLayout(float width, std::string markup);
// "<N text >" for kind "N", "<P text >" for kind "P", else the text as it stands. A blank inside the text becomes
// a no-break space, so that a name of several words stays one tag.
std::string createLabelString(const std::string& kind, const std::string& text);

}  // namespace Utils
