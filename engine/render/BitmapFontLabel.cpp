/*
 * Lays text out as lines in a bitmap font and draws them as quads, grouped by page texture.
 * setString filters the characters and stores each line's width; draw walks the pen over the same
 * lines again, so both must apply kerning and advance alike or the alignment goes wrong. The
 * alignment is read only in draw, so changing it needs no new layout.
 */
#include "engine/render/BitmapFontLabel.h"

#include <map>

#include "engine/render/Font.h"
#include "engine/render/GlyphQuad.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

Ref<BitmapFontLabel> BitmapFontLabel::create(std::string_view text, const std::string& fontFile) {
    Ref<BitmapFont> font = BitmapFont::get(fontFile);
    if (!font) return nullptr;
    Ref<BitmapFontLabel> label = make<BitmapFontLabel>();
    // The font is set before the text, because setString dereferences it.
    label->m_font = font;
    label->setString(text);
    return label;
}

void BitmapFontLabel::setString(std::string_view text) {
    m_text = text;
    // One line is always there, so back() is valid even for an empty text.
    m_lines.assign(1, {});
    for (const char32_t code : decodeUtf8(text)) {
        if (code == '\n') {
            m_lines.emplace_back();
            continue;
        }
        // Skipping unknown characters here is what lets the code below and draw dereference
        // character() without a test.
        if (m_font->character(code)) m_lines.back().characters.push_back(code);
    }
    float widest = 0;
    for (Line& line : m_lines) {
        float pen = 0;
        char32_t previous = 0;
        for (const char32_t code : line.characters) {
            if (previous) pen += m_font->kerning(previous, code);
            pen += m_font->character(code)->advance;
            previous = code;
        }
        line.width = pen;
        widest = std::max(widest, pen);
    }
    // "A\nB" at line height 20 is 40 high; an empty text has height 0 although it keeps one line.
    setContentSize({widest, m_text.empty() ? 0.f : m_font->getLineHeight() * static_cast<float>(m_lines.size())});
}

void BitmapFontLabel::draw(Renderer& renderer, const DrawState& state) {
    const Color color = Sprite::vertexColor(state);
    const Size size = getContentSize();
    std::map<Texture*, std::vector<Quad>> pages;
    for (std::size_t index = 0; index < m_lines.size(); ++index) {
        const Line& line = m_lines[index];
        float pen = 0;
        if (m_alignment == TextHAlignment::center) pen = (size.width - line.width) / 2;
        if (m_alignment == TextHAlignment::right) pen = size.width - line.width;
        // y grows upwards here, so the first line's top is the full height and each further line
        // sits one line height lower.
        const float top = size.height - m_font->getLineHeight() * static_cast<float>(index);
        char32_t previous = 0;
        for (const char32_t code : line.characters) {
            const BitmapFont::Character& glyph = *m_font->character(code);
            if (previous) pen += m_font->kerning(previous, code);
            previous = code;
            Texture* texture = m_font->page(glyph.page);
            // A character without pixels, such as a space, draws nothing but still moves the pen.
            if (texture && glyph.pixels.size.width > 0 && glyph.pixels.size.height > 0) {
                const Vec2 topLeft(pen + glyph.offset.x, top - glyph.offset.y);
                const Quad quad = glyphQuad(*texture, glyph.pixels, topLeft, state.toWorld, color);
                pages[texture].push_back(quad);
            }
            pen += glyph.advance;
        }
    }
    for (const auto& [texture, quads] : pages) renderer.drawQuads({texture}, quads);
}

}  // namespace engine
