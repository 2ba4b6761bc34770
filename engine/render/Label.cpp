#include "engine/render/Label.h"

#include <algorithm>
#include <cmath>

#include "engine/render/GlyphQuad.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

[[clang::no_destroy]] Label::TextFilter textFilter;

// The underline's thickness and its distance below the baseline, as parts of the font size.
constexpr float kUnderlineThickness = 1.f / 16;
constexpr float kUnderlineDrop = 1.f / 8;
// How far a text may shrink to fit its longest word in its box: a share of its size, and a size in points that
// a phone drawing the design width at three quarters (480 pixels for 640 points) still shows at ten pixels.
constexpr float kShrinkFloor = 0.65f;
constexpr int kSmallestReadableSize = 14;
// The opacity of an outline in the text's own colour.
constexpr std::uint8_t kOwnColourOutlineAlpha = 90;

}  // namespace

Ref<Label> Label::create(std::string_view text, const std::string& fontFile, float fontSize) {
    Ref<Label> label = make<Label>();
    label->m_fontFile = fontFile;
    label->m_fontSize = fontSize;
    label->m_font = Font::get(fontFile, static_cast<int>(std::lround(fontSize)));
    label->setString(text);
    return label;
}

void Label::setTextFilter(TextFilter filter) {
    textFilter = std::move(filter);
}

void Label::setString(std::string_view text) {
    std::string filtered = textFilter ? textFilter(text) : std::string(text);
    if (filtered == m_text && isLaidOut()) return;
    m_text = std::move(filtered);
    relayout();
}

void Label::setFontFile(const std::string& file) {
    m_fontFile = file;
    m_font = Font::get(file, static_cast<int>(std::lround(m_fontSize)));
    relayout();
}

void Label::setFontSize(float size) {
    m_fontSize = size;
    m_font = Font::get(m_fontFile, static_cast<int>(std::lround(size)));
    relayout();
}

void Label::setDimensions(float width, float height) {
    const Size dimensions(std::max(0.f, width), std::max(0.f, height));
    if (dimensions == m_dimensions && isLaidOut()) return;
    m_dimensions = dimensions;
    relayout();
}

void Label::enableOutline(Color color, int width) {
    m_outlineColor = color;
    m_outlineWidth = std::max(0, width);
}

void Label::setShrinkToFit(bool shrinks) {
    if (shrinks == m_shrinkToFit) return;
    m_shrinkToFit = shrinks;
    relayout();
}

void Label::enableShadow(Color color, Vec2 offset) {
    m_shadow = true;
    m_shadowColor = color;
    m_shadowOffset = offset;
}

void Label::disableEffects() {
    m_outlineWidth = 0;
    m_shadow = false;
    m_underline = false;
}

bool Label::isLaidOut() const {
    return m_laidOut && getContentSize() == m_laidOutSize;
}

void Label::relayout() {
    m_laidOut = true;
    for (Pictures& kept : m_pictures) kept.valid = false;
    m_shownFont = m_font;
    if (!m_font) {
        m_layout = {};
        m_laidOutSize = m_dimensions;
        setContentSize(m_dimensions);
        return;
    }
    const std::u32string text = decodeUtf8(m_text);
    const float width = m_dimensions.width;
    const float height = m_dimensions.height;
    // Whether the text needs a smaller size: a word wider than the box, or wrapped lines taller than it.
    const auto overflows = [width, height](const TextLayout& layout) {
        return layout.widestWord > width || (height > 0 && layout.lines.size() > 1 && layout.height() > height);
    };
    m_layout = TextLayout::make(*m_font, text, width);
    if (m_shrinkToFit && width > 0 && overflows(m_layout)) {
        // A word is never cut in two and the lines stay in their box: the whole text gets smaller until it fits,
        // but no smaller than is still easy to read; a word that is too long even then ends in an ellipsis.
        const int size = m_font->getSize();
        const int readable =
            std::min(size, std::max(kSmallestReadableSize, static_cast<int>(std::ceil(size * kShrinkFloor))));
        int fitted = size;
        if (m_layout.widestWord > width) {
            fitted = std::clamp(static_cast<int>(std::floor(size * width / m_layout.widestWord)), readable, size);
        }
        while (true) {
            m_shownFont = Font::get(m_fontFile, fitted);
            if (!m_shownFont) m_shownFont = m_font;
            m_layout = TextLayout::make(*m_shownFont, text, width);
            if (!overflows(m_layout) || fitted <= readable) break;
            --fitted;
        }
        if (m_layout.widestWord > width) m_layout = TextLayout::make(*m_shownFont, text, width, true);
    }
    m_laidOutSize = {width > 0 ? width : m_layout.width(),
                     m_dimensions.height > 0 ? m_dimensions.height : m_layout.height()};
    setContentSize(m_laidOutSize);
}

Vec2 Label::lineOrigin(std::size_t line) const {
    const Size size = getContentSize();
    const float block = m_layout.height();
    float top = size.height;
    if (m_vertical == TextVAlignment::center) top = (size.height + block) / 2;
    if (m_vertical == TextVAlignment::bottom) top = block;
    const float width = m_layout.lines[line].width;
    float x = 0;
    if (m_horizontal == TextHAlignment::center) x = (size.width - width) / 2;
    if (m_horizontal == TextHAlignment::right) x = size.width - width;
    return {std::round(x), std::round(top - m_layout.ascent - m_layout.lineHeight * static_cast<float>(line))};
}

Rect Label::getLineRect(std::size_t line) const {
    if (line >= m_layout.lines.size() || !m_shownFont) return {};
    float bottom = 0;
    float top = 0;
    bool inked = false;
    for (const TextLayout::Placed& placed : m_layout.lines[line].glyphs) {
        const Font::Glyph& glyph = m_shownFont->glyph(placed.character);
        if (glyph.inkTop <= glyph.inkBottom) continue;
        bottom = inked ? std::min(bottom, glyph.inkBottom) : glyph.inkBottom;
        top = inked ? std::max(top, glyph.inkTop) : glyph.inkTop;
        inked = true;
    }
    if (!inked) return {};
    const Vec2 baseline = lineOrigin(line);
    return {baseline.x, baseline.y + bottom, m_layout.lines[line].width, top - bottom};
}

const std::vector<Font::Picture>& Label::picturesFor(int outline) {
    Pictures& kept = m_pictures[outline == 0 ? 0 : 1];
    const unsigned atlases = Font::atlasesDropped();
    if (kept.valid && kept.outline == outline && kept.atlases == atlases) return kept.pictures;
    kept.pictures.clear();
    for (const TextLayout::Line& line : m_layout.lines) {
        for (const TextLayout::Placed& placed : line.glyphs) {
            kept.pictures.push_back(m_shownFont->picture(placed.character, outline));
        }
    }
    // Taking the pictures may have filled the atlas, but never drops it.
    kept.valid = true;
    kept.outline = outline;
    kept.atlases = atlases;
    return kept.pictures;
}

std::vector<Quad>& Label::pageQuads(Texture* page) {
    const auto found = std::ranges::lower_bound(m_pages, page, std::less<>{}, &Page::texture);
    if (found != m_pages.end() && found->texture == page) return found->quads;
    return m_pages.insert(found, Page{page, {}})->quads;
}

void Label::draw(Renderer& renderer, const DrawState& state) {
    if (!m_shownFont || m_layout.lines.empty()) return;
    const Color tint = Sprite::vertexColor(state);
    // Quads by atlas page, so that each pass draws in as few batches as the pages allow.
    const auto pass = [&](Vec2 shift, Color color, int outline) {
        for (Page& page : m_pages) page.quads.clear();
        const std::vector<Font::Picture>& pictures = picturesFor(outline);
        std::size_t next = 0;
        for (std::size_t index = 0; index < m_layout.lines.size(); ++index) {
            const Vec2 origin = lineOrigin(index) + shift;
            for (const TextLayout::Placed& placed : m_layout.lines[index].glyphs) {
                const Font::Picture& picture = pictures[next++];
                if (!picture.texture) continue;
                const Vec2 topLeft(origin.x + placed.x + picture.topLeft.x, origin.y + picture.topLeft.y);
                pageQuads(picture.texture)
                    .push_back(glyphQuad(*picture.texture, picture.pixels, topLeft, state.toWorld, color));
            }
        }
        for (const Page& page : m_pages) {
            if (!page.quads.empty()) renderer.drawQuads({page.texture}, page.quads);
        }
        if (!m_underline) return;
        const float thickness = std::max(1.f, std::round(m_fontSize * kUnderlineThickness)) + 2.f * outline;
        for (std::size_t index = 0; index < m_layout.lines.size(); ++index) {
            const Vec2 origin = lineOrigin(index) + shift;
            const float drop = std::round(m_fontSize * kUnderlineDrop) - outline;
            renderer.drawRect({origin.x - outline, origin.y - drop - thickness,
                               m_layout.lines[index].width + 2.f * outline, thickness},
                              state.toWorld, color);
        }
    };
    if (m_shadow) pass(m_shadowOffset, m_shadowColor * tint, 0);
    // The stroke goes under the glyphs. One in the text's own colour would fill the narrow gaps between the
    // strokes of a dense glyph (Chinese most of all): it is drawn faint, so that it thickens without joining.
    if (m_outlineWidth > 0) {
        Color outline = m_outlineColor;
        if (outline == m_textColor) outline = outline * Color{255, 255, 255, kOwnColourOutlineAlpha};
        pass({}, outline * tint, m_outlineWidth);
    }
    pass({}, m_textColor * tint, 0);
}

}  // namespace engine
