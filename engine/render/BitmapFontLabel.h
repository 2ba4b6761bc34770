// A node that shows one or more lines in a bitmap font, aligned left, centre or right within its widest line.
// Its content size is the text's size as soon as the text is set.
#pragma once

#include <string>
#include <string_view>

#include "engine/render/BitmapFont.h"
#include "engine/render/Label.h"
#include "engine/scene/Node.h"

namespace engine {

class BitmapFontLabel : public Node {
public:
    // Null, with one warning that names the file, when the font cannot be had.
    static Ref<BitmapFontLabel> create(std::string_view text, const std::string& fontFile);

    // Characters that the font lacks are skipped.
    void setString(std::string_view text);
    const std::string& getString() const { return m_text; }
    // Null when the font could not be had.
    const BitmapFont* getFont() const { return m_font.get(); }
    void setAlignment(TextHAlignment alignment) { m_alignment = alignment; }
    TextHAlignment getAlignment() const { return m_alignment; }

    void draw(Renderer& renderer, const DrawState& state) override;

protected:
    BitmapFontLabel() = default;
    template <typename>
    friend class Ref;

private:
    struct Line {
        std::u32string characters;
        float width = 0;
    };
    std::string m_text;
    Ref<BitmapFont> m_font;
    std::vector<Line> m_lines;
    TextHAlignment m_alignment = TextHAlignment::left;
};

}  // namespace engine
