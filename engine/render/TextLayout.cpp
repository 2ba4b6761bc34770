#include "engine/render/TextLayout.h"

namespace engine {
namespace {

// Ideographs, kana, Hangul and full-width forms: a line may break before or after each of them.
bool breaksAround(char32_t character) {
    return (character >= 0x2E80 && character <= 0x9FFF) || (character >= 0xAC00 && character <= 0xD7AF) ||
           (character >= 0xF900 && character <= 0xFAFF) || (character >= 0xFF00 && character <= 0xFFEF) ||
           (character >= 0x20000 && character <= 0x3FFFF);
}

bool isSpace(char32_t character) {
    return character == ' ' || character == '\t' || character == 0x3000;
}

struct LineBuilder {
    Font& font;
    float maxWidth;
    TextLayout& layout;
    TextLayout::Line line;
    float pen = 0;
    char32_t previous = 0;

    void endLine() {
        line.width = 0;
        for (const TextLayout::Placed& placed : line.glyphs) {
            if (!isSpace(placed.character)) {
                line.width = std::max(line.width, placed.x + font.glyph(placed.character).advance);
            }
        }
        layout.lines.push_back(std::move(line));
        line = {};
        pen = 0;
        previous = 0;
    }
    float advanceOf(std::u32string_view unit) {
        float width = 0;
        char32_t before = previous;
        for (const char32_t character : unit) {
            if (before) width += font.kerning(before, character);
            width += font.glyph(character).advance;
            before = character;
        }
        return width;
    }
    void place(std::u32string_view unit) {
        for (const char32_t character : unit) {
            if (previous) pen += font.kerning(previous, character);
            line.glyphs.push_back({character, pen});
            pen += font.glyph(character).advance;
            previous = character;
        }
    }
    bool hasInk() const {
        return std::any_of(line.glyphs.begin(), line.glyphs.end(),
                           [](const TextLayout::Placed& placed) { return !isSpace(placed.character); });
    }
    void add(std::u32string_view unit) {
        if (maxWidth <= 0 || isSpace(unit.front())) return place(unit);
        if (hasInk() && pen + advanceOf(unit) > maxWidth) {
            // Blanks at the end of a broken line are dropped.
            while (!line.glyphs.empty() && isSpace(line.glyphs.back().character)) line.glyphs.pop_back();
            endLine();
        }
        if (pen + advanceOf(unit) <= maxWidth) return place(unit);
        // Too long for any line: break it between characters.
        for (std::size_t i = 0; i < unit.size(); ++i) {
            if (hasInk() && pen + advanceOf(unit.substr(i, 1)) > maxWidth) endLine();
            place(unit.substr(i, 1));
        }
    }
};

}  // namespace

TextLayout TextLayout::make(Font& font, std::u32string_view text, float maxWidth) {
    TextLayout layout;
    layout.lineHeight = font.getLineHeight();
    layout.ascent = font.getAscent();
    LineBuilder builder{font, maxWidth, layout};
    std::size_t start = 0;
    while (start < text.size()) {
        const char32_t first = text[start];
        std::size_t end = start + 1;
        if (first == '\n') {
            builder.endLine();
            start = end;
            continue;
        }
        if (first == '\r') {
            start = end;
            continue;
        }
        if (!isSpace(first) && !breaksAround(first)) {
            while (end < text.size() && text[end] != '\n' && text[end] != '\r' && !isSpace(text[end]) &&
                   !breaksAround(text[end])) {
                ++end;
            }
        }
        builder.add(text.substr(start, end - start));
        start = end;
    }
    builder.endLine();
    if (text.empty()) layout.lines.clear();
    return layout;
}

void TextLayout::LineMeasure::add(char32_t character) {
    if (character == '\r') return;
    // The same sums in the same order as a laid-out line, so that the widths agree to the last bit.
    if (m_previous) m_pen += m_font.kerning(m_previous, character);
    const float x = m_pen;
    const float advance = m_font.glyph(character).advance;
    m_pen += advance;
    m_previous = character;
    if (!isSpace(character)) m_width = std::max(m_width, x + advance);
}

float TextLayout::width() const {
    float widest = 0;
    for (const Line& line : lines) widest = std::max(widest, line.width);
    return widest;
}

}  // namespace engine
