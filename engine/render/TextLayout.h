// Where the glyphs of a text go: lines broken at explicit newlines and, within a width, between words or
// between CJK characters, never before closing punctuation nor after opening punctuation, never at a word joiner,
// and with no CJK character left alone on a paragraph's last line. A word longer than the width breaks anywhere,
// or ends in an ellipsis when asked. Metrics only; no GL.
#pragma once

#include <string_view>
#include <vector>

#include "engine/render/Font.h"

namespace engine {

struct TextLayout {
    // Written between two characters, it keeps them on one line (a Chinese word that must not be split); it takes
    // no room and is never drawn.
    static constexpr char32_t kWordJoiner = 0x2060;

    struct Placed {
        char32_t character = 0;
        float x = 0;  // from the start of the line
    };
    struct Line {
        std::vector<Placed> glyphs;
        float width = 0;  // without trailing blanks
    };
    std::vector<Line> lines;
    float lineHeight = 0;
    float ascent = 0;
    // The widest run of letters without a break opportunity, whatever the width.
    float widestWord = 0;

    // `maxWidth` 0 means no wrapping.
    static TextLayout make(Font& font, std::u32string_view text, float maxWidth, bool ellipsizeLongWords = false);
    float width() const;
    float height() const { return lineHeight * static_cast<float>(lines.size()); }

    // The rules of make() for texts laid out in pieces elsewhere: whether a line may break between two characters
    // (after a blank, or before or after a CJK character, but never before closing nor after opening punctuation),
    // and whether a text is one CJK character with its punctuation, which a last line should not hold alone.
    static bool mayBreakBetween(char32_t before, char32_t after);
    static bool isOneCharacter(std::u32string_view text);

    // The width of one line that make() leaves unwrapped, grown a character at a time: a caller looking for how
    // much of a text fits a width measures each character once, instead of laying out every candidate anew.
    class LineMeasure {
    public:
        explicit LineMeasure(Font& font) : m_font(font) {}
        // A carriage return takes no room, as in make().
        void add(char32_t character);
        // Without trailing blanks, as a line's width.
        float width() const { return m_width; }

    private:
        Font& m_font;
        float m_pen = 0;
        float m_width = 0;
        char32_t m_previous = 0;
    };
};

}  // namespace engine
