#include "engine/render/TextLayout.h"

#include <algorithm>

namespace engine {
namespace {

constexpr char32_t kEllipsis = 0x2026;

// Ideographs, kana, Hangul and full-width forms: a line may break before or after each of them.
bool breaksAround(char32_t character) {
    return (character >= 0x2E80 && character <= 0x9FFF) || (character >= 0xAC00 && character <= 0xD7AF) ||
           (character >= 0xF900 && character <= 0xFAFF) || (character >= 0xFF00 && character <= 0xFFEF) ||
           (character >= 0x20000 && character <= 0x3FFFF);
}

bool isJoiner(char32_t character) {
    return character == TextLayout::kWordJoiner;
}

bool isSpace(char32_t character) {
    return character == ' ' || character == '\t' || character == 0x3000;
}

// Punctuation that closes: a line never starts with it, so it stays with what it follows.
bool isClosing(char32_t character) {
    static constexpr std::u32string_view closing =
        U"。，、；：！？）》」』】〕〉〗〙〛”’…‥・ー々〆ゝゞ．，：；！？）］｝｣％,.;:!?)]}%";
    return closing.find(character) != std::u32string_view::npos;
}

// Punctuation that opens: a line never ends with it, so it stays with what follows.
bool isOpening(char32_t character) {
    static constexpr std::u32string_view opening = U"（《「『【〔〈〖〘〚“‘（［｛｢([{";
    return opening.find(character) != std::u32string_view::npos;
}

// The text cut into the pieces that a line break may fall between: runs of blanks, words, and single CJK
// characters, with opening punctuation bound to what follows it and closing punctuation to what it follows. A word
// joiner binds the pieces on either side of it into one.
std::vector<std::u32string_view> breakUnits(std::u32string_view paragraph) {
    std::vector<std::u32string_view> units;
    std::size_t start = 0;
    while (start < paragraph.size()) {
        if (paragraph[start] == '\r') {
            ++start;
            continue;
        }
        std::size_t end = start;
        if (isSpace(paragraph[end])) {
            ++end;
        } else {
            do {
                while (end < paragraph.size() && (isOpening(paragraph[end]) || isJoiner(paragraph[end]))) ++end;
                if (end < paragraph.size() && !isSpace(paragraph[end]) && paragraph[end] != '\r') {
                    if (breaksAround(paragraph[end])) {
                        ++end;
                    } else {
                        while (end < paragraph.size() && !isSpace(paragraph[end]) && paragraph[end] != '\r' &&
                               !breaksAround(paragraph[end]) && !isJoiner(paragraph[end])) {
                            ++end;
                        }
                    }
                }
                while (end < paragraph.size() && isClosing(paragraph[end])) ++end;
            } while (end < paragraph.size() && isJoiner(paragraph[end]));
        }
        units.push_back(paragraph.substr(start, end - start));
        start = end;
    }
    return units;
}

bool isWord(std::u32string_view unit) {
    return std::none_of(unit.begin(), unit.end(), breaksAround);
}

// A single CJK character, with the punctuation bound to it.
bool isOneCharacter(std::u32string_view unit) {
    return std::count_if(unit.begin(), unit.end(),
                         [](char32_t c) { return breaksAround(c) && !isClosing(c) && !isOpening(c); }) == 1 &&
           std::all_of(unit.begin(), unit.end(),
                       [](char32_t c) { return breaksAround(c) || isClosing(c) || isOpening(c); });
}

struct LineBuilder {
    Font& font;
    float maxWidth;
    bool ellipsize;
    TextLayout& layout;
    TextLayout::Line line;
    float pen = 0;
    char32_t previous = 0;
    bool brokeInsideUnit = false;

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
    void breakLine() {
        // Blanks at the end of a broken line are dropped.
        while (!line.glyphs.empty() && isSpace(line.glyphs.back().character)) line.glyphs.pop_back();
        endLine();
    }
    float advanceOf(std::u32string_view unit) {
        float width = 0;
        char32_t before = previous;
        for (const char32_t character : unit) {
            if (isJoiner(character)) continue;
            if (before) width += font.kerning(before, character);
            width += font.glyph(character).advance;
            before = character;
        }
        return width;
    }
    void place(std::u32string_view unit) {
        for (const char32_t character : unit) {
            if (isJoiner(character)) continue;  // a hint to the breaker, never drawn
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
    // Whether the unit went on a new line.
    bool add(std::u32string_view unit, bool breakBefore) {
        if (isWord(unit) && !isSpace(unit.front())) {
            const char32_t saved = previous;
            previous = 0;
            layout.widestWord = std::max(layout.widestWord, advanceOf(unit));
            previous = saved;
        }
        if (maxWidth <= 0 || isSpace(unit.front())) {
            place(unit);
            return false;
        }
        bool broke = false;
        if (hasInk() && (breakBefore || pen + advanceOf(unit) > maxWidth)) {
            breakLine();
            broke = true;
        }
        if (pen + advanceOf(unit) <= maxWidth) {
            place(unit);
            return broke;
        }
        brokeInsideUnit = true;
        if (ellipsize && isWord(unit)) {
            // Too long for any line: as much of the word as fits, then an ellipsis.
            const std::u32string_view ellipsis(&kEllipsis, 1);
            std::size_t fits = 0;
            while (fits < unit.size() &&
                   pen + advanceOf(unit.substr(0, fits + 1)) + font.glyph(kEllipsis).advance <= maxWidth) {
                ++fits;
            }
            place(unit.substr(0, fits));
            place(ellipsis);
            return broke;
        }
        // Too long for any line: break it between characters.
        for (std::size_t i = 0; i < unit.size(); ++i) {
            if (hasInk() && pen + advanceOf(unit.substr(i, 1)) > maxWidth) endLine();
            place(unit.substr(i, 1));
        }
        return broke;
    }

    // Lays one paragraph out from a fresh line. A last line holding one CJK character alone takes one more from
    // the line above, so that no character stands alone under a full line.
    void paragraph(std::u32string_view text) {
        const std::vector<std::u32string_view> units = breakUnits(text);
        const std::size_t firstLine = layout.lines.size();
        std::size_t forcedBreak = units.size();
        for (int attempt = 0; attempt < 2; ++attempt) {
            std::size_t lastStart = 0;
            std::size_t lineBefore = 0;
            brokeInsideUnit = false;
            for (std::size_t i = 0; i < units.size(); ++i) {
                if (add(units[i], i == forcedBreak)) {
                    lineBefore = lastStart;
                    lastStart = i;
                }
            }
            if (attempt == 1 || brokeInsideUnit || lastStart == 0 || lastStart - 1 <= lineBefore) return;
            std::size_t inked = 0;
            for (std::size_t i = lastStart; i < units.size(); ++i) inked += isSpace(units[i].front()) ? 0 : 1;
            if (inked != 1 || !isOneCharacter(units[lastStart]) || !isOneCharacter(units[lastStart - 1])) return;
            layout.lines.resize(firstLine);
            line = {};
            pen = 0;
            previous = 0;
            forcedBreak = lastStart - 1;
        }
    }
};

}  // namespace

TextLayout TextLayout::make(Font& font, std::u32string_view text, float maxWidth, bool ellipsizeLongWords) {
    TextLayout layout;
    layout.lineHeight = font.getLineHeight();
    layout.ascent = font.getAscent();
    LineBuilder builder{font, maxWidth, ellipsizeLongWords, layout};
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        builder.paragraph(text.substr(start, end - start));
        if (end == text.size()) break;
        builder.endLine();
        start = end + 1;
    }
    builder.endLine();
    if (text.empty()) layout.lines.clear();
    return layout;
}

void TextLayout::LineMeasure::add(char32_t character) {
    if (character == '\r' || isJoiner(character)) return;
    // The same sums in the same order as a laid-out line, so that the widths agree to the last bit.
    if (m_previous) m_pen += m_font.kerning(m_previous, character);
    const float x = m_pen;
    const float advance = m_font.glyph(character).advance;
    m_pen += advance;
    m_previous = character;
    if (!isSpace(character)) m_width = std::max(m_width, x + advance);
}

bool TextLayout::mayBreakBetween(char32_t before, char32_t after) {
    if (isSpace(after) || after == '\r' || isClosing(after) || isOpening(before)) return false;
    if (isJoiner(before) || isJoiner(after)) return false;
    return isSpace(before) || breaksAround(before) || breaksAround(after);
}

bool TextLayout::isOneCharacter(std::u32string_view text) {
    return engine::isOneCharacter(text);
}

float TextLayout::width() const {
    float widest = 0;
    for (const Line& line : lines) widest = std::max(widest, line.width);
    return widest;
}

}  // namespace engine
