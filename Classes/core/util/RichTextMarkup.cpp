/*
 * Turns markup into runs of styled text, and runs into widgets. createRichTextElementsDatas cuts
 * out each segment and hands its inside to initiallizeRichTextElement, which eats the text from
 * the front, feeds tags to applyAttribute and pushes the finished text and a marker at a newline;
 * the last run comes back through `current`. createRichText puts the runs into one widget in
 * order, while createRichTextLayout walks them backwards and takes the markers as line ends.
 * createLabelString stands apart and writes the chat tags.
 */
#include "core/util/RichTextMarkup.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "engine/ui/Panel.h"
#include "engine/ui/RichText.h"

namespace Utils {
namespace {

using DataStruct::TextElementData;

constexpr std::string_view kSegmentOpen = "<value:";
constexpr std::string_view kSegmentClose = "<value/>";
constexpr std::string_view kFontSize = "font-size";
constexpr std::string_view kFontWeight = "font-weight";
constexpr std::string_view kFontColor = "font-color";
constexpr std::string_view kHyperlink = "hyperlink";
constexpr std::string_view kBold = "bold";
constexpr std::size_t kRgbDigits = 6;
constexpr std::size_t kRgbaDigits = 8;

bool isDigits(std::string_view value) {
    return !value.empty() && std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Accepts the empty text, unlike isDigits; the caller checks the length.
bool isHexDigits(std::string_view value) {
    return std::all_of(value.begin(), value.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    });
}

// Nothing is checked here: the caller must already know that two hexadecimal digits stand at `at`.
// "F9" gives 249.
std::uint8_t hexByte(std::string_view value, std::size_t at) {
    unsigned byte = 0;
    std::from_chars(value.data() + at, value.data() + at + 2, byte, 16);
    return static_cast<std::uint8_t>(byte);
}

// Applies one header tag, spaces already removed: "word:value". Anything else changes nothing.
void applyAttribute(std::string_view tag, TextElementData& run) {
    // Only the first colon splits, so a value may itself hold colons.
    const std::size_t colon = tag.find(':');
    if (colon == std::string_view::npos) return;
    const std::string_view word = tag.substr(0, colon);
    const std::string_view value = tag.substr(colon + 1);
    if (word == kFontSize) {
        int size = 0;
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), size);
        // from_chars alone would take a minus sign and stop quietly at a letter, so "-5" and
        // "24px" are refused by these tests, and a number too large for an int by `error`. The run
        // then keeps the size it had.
        if (isDigits(value) && error == std::errc() && end == value.data() + value.size()) run.fontSize = size;
    } else if (word == kFontWeight) {
        // Any value other than "bold" switches bold off.
        run.bold = value == kBold;
    } else if (word == kFontColor) {
        if ((value.size() != kRgbDigits && value.size() != kRgbaDigits) || !isHexDigits(value)) return;
        run.color = {hexByte(value, 0), hexByte(value, 2), hexByte(value, 4)};
        // Six digits leave the opacity as it was. "F9D88B80" gives the colour 249, 216, 139 and
        // the opacity 128.
        if (value.size() == kRgbaDigits) run.opacity = hexByte(value, 6);
    } else if (word == kHyperlink) {
        run.hyperlink = std::string(value);
    }
}

engine::RichText::Element textElement(const TextElementData& run) {
    return engine::RichText::Element::makeText(run.tag, run.color, run.opacity, run.text, {},
                                               static_cast<float>(run.fontSize));
}

engine::Ref<engine::RichText> lineWidget(float width) {
    auto line = engine::RichText::create();
    line->setAnchorPoint({0.5f, 0});
    // A fixed width that does not follow the text: the lines wrap at it and the height becomes theirs.
    line->setContentSize({width, 0});
    return line;
}

}  // namespace

void createRichTextElementsDatas(std::string markup, std::vector<TextElementData>& out) {
    std::size_t open = markup.find(kSegmentOpen);
    std::size_t close = markup.find(kSegmentClose);
    // A closing mark that stands before the next opening one ends the walk, and segments after it
    // are not read.
    while (open != std::string::npos && close != std::string::npos && open < close) {
        const std::size_t innerStart = open + kSegmentOpen.size();
        // A fresh run for each segment, so that no style carries over from the one before.
        TextElementData current;
        initiallizeRichTextElement(markup.substr(innerStart, close - innerStart), current, out);
        out.push_back(current);
        const std::size_t rest = close + kSegmentClose.size();
        if (rest >= markup.size()) break;
        // Both searches below start from the front again, so the segment just read has to be gone
        // by then.
        markup.erase(0, rest);
        open = markup.find(kSegmentOpen);
        close = markup.find(kSegmentClose);
    }
}

void initiallizeRichTextElement(std::string text, TextElementData& current, std::vector<TextElementData>& out) {
    // Each time a rest of the text is to be read afresh, the walk starts over on that rest with nothing
    // remembered, as a nested reading of it would.
    bool again = true;
    while (again) {
        again = false;
        std::size_t lt = std::string::npos;
        std::size_t gt = std::string::npos;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const char c = text[i];
            if (c == '<') {
                lt = i;
            } else if (c == '>') {
                gt = i;
            } else if (c == '\n') {
                // A break at the very start has no text before it and gives only a marker, so a
                // body "A\n\nB" comes out as A, marker, marker, B.
                if (i > 0) {
                    TextElementData before = current;
                    before.text = text.substr(0, i);
                    before.lineBreak = false;
                    out.push_back(std::move(before));
                }
                TextElementData marker;
                // createRichTextLayout takes the height of an empty line from this size.
                marker.fontSize = current.fontSize;
                marker.lineBreak = true;
                out.push_back(std::move(marker));
                text.erase(0, i + 1);
                current.text = text;
                again = true;
                break;
            }
            // A '>' with no '<' before it is the end of the segment's header once its tags have
            // been eaten: "<font-size:24>>Hi" becomes ">Hi" and then "Hi".
            if (lt == std::string::npos && gt != std::string::npos) {
                text.erase(0, gt + 1);
                current.text = text;
                again = true;
                break;
            }
            if (lt != std::string::npos && gt != std::string::npos && gt > lt) {
                std::string tag = text.substr(lt + 1, gt - lt - 1);
                tag.erase(std::remove(tag.begin(), tag.end(), ' '), tag.end());
                applyAttribute(tag, current);
                if (gt + 1 < text.size()) {
                    text.erase(0, gt + 1);
                    current.text = text;
                    again = true;
                    break;
                }
            }
        }
    }
}

engine::Ref<engine::RichText> createRichText(engine::Size size, std::string markup) {
    auto widget = engine::RichText::create();
    widget->setContentSize(size);
    std::vector<TextElementData> runs;
    createRichTextElementsDatas(std::move(markup), runs);
    // A marker run stays an empty text here, as the widget's callers expect one line of runs.
    for (const auto& run : runs) widget->pushBackElement(textElement(run));
    widget->formatText();
    return widget;
}

engine::Ref<engine::Panel> createRichTextLayout(float width, engine::Vec2 anchor, std::string markup) {
    auto layout = engine::Panel::create();
    layout->setAnchorPoint(anchor);
    std::vector<TextElementData> runs;
    createRichTextElementsDatas(std::move(markup), runs);

    // Lines are stacked upwards from the bottom margin, so the runs are read from the last one back.
    float y = kRichTextBottomMargin;
    auto line = lineWidget(width);
    const auto place = [&](engine::RichText* widget) {
        // Lines are anchored at their bottom centre, so y is the line's lower edge here and must
        // grow only after the line is placed.
        widget->setPosition({width * 0.5f, y});
        layout->addChild(widget);
        y += widget->getContentSize().height;
    };
    // For the runs A, marker, marker, B at size 24, with B's line h high: B is placed at 14, the
    // empty line adds 1.2 * 24 = 28.8, and A is placed at 42.8 + h.
    for (auto run = runs.rbegin(); run != runs.rend(); ++run) {
        if (!run->lineBreak) {
            // Runs arrive last first, so inserting at the front restores the reading order within
            // the line.
            line->insertElement(textElement(*run), 0);
            continue;
        }
        line->formatText();
        // The height is known only after formatText. Zero means an empty line: the same widget is
        // used on for the next line up, and only y grows.
        if (line->getContentSize().height == 0) {
            y += kRichTextEmptyLineFactor * static_cast<float>(run->fontSize);
            continue;
        }
        place(line);
        line = lineWidget(width);
    }
    // The topmost line has no marker before it to close it, so it is placed after the loop, even
    // when there are no runs. After that, y is the full height of the panel.
    line->formatText();
    place(line);
    layout->setContentSize({width, y});
    return layout;
}

engine::Ref<engine::Panel> createRichTextLayout(float width, std::string markup) {
    return createRichTextLayout(width, {0.5f, 0.5f}, std::move(markup));
}

namespace {

// A tag's value ends at the next blank, so a value of several words keeps them apart with no-break spaces, which
// show as blanks.
std::string tagValue(const std::string& text) {
    constexpr std::string_view kNoBreakSpace = "\xC2\xA0";
    std::string value;
    value.reserve(text.size());
    for (const char c : text) {
        if (c == ' ') {
            value += kNoBreakSpace;
        } else {
            value += c;
        }
    }
    return value;
}

}  // namespace

std::string createLabelString(const std::string& kind, const std::string& text) {
    // The blank before ">" ends the value, and the no-break spaces from tagValue keep "Sir Bob"
    // from ending at "Sir". Other kinds return the text with its blanks unchanged.
    if (kind == "N") return "<N " + tagValue(text) + " >";
    if (kind == "P") return "<P " + tagValue(text) + " >";
    return text;
}

}  // namespace Utils
