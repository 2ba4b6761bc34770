// A node that shows a line of text or a wrapped paragraph in a TrueType font, with alignment, outline, shadow and
// underline. Its content size is right as soon as the text is set, without a scene or a GL context: the
// wrapping width (when set) or the widest line, by the height (when set) or the lines' height.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Font.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextLayout.h"
#include "engine/scene/Node.h"

namespace engine {

enum class TextHAlignment { left, center, right };
enum class TextVAlignment { top, center, bottom };

class Label : public Node {
public:
    static constexpr float kDefaultFontSize = 24;

    // An empty font name is the default face.
    static Ref<Label> create(std::string_view text = {}, const std::string& fontFile = {},
                             float fontSize = kDefaultFontSize);

    // Every text set on any label passes through the filter first; the game turns its text keys into texts.
    using TextFilter = std::function<std::string(std::string_view)>;
    static void setTextFilter(TextFilter filter);

    void setString(std::string_view text);
    const std::string& getString() const { return m_text; }

    // A missing font falls back to the default face, with one warning.
    void setFontFile(const std::string& file);
    const std::string& getFontFile() const { return m_fontFile; }
    void setFontSize(float size);
    float getFontSize() const { return m_fontSize; }
    void setTextColor(Color color) { m_textColor = color; }
    Color getTextColor() const { return m_textColor; }

    void setHorizontalAlignment(TextHAlignment alignment) { m_horizontal = alignment; }
    TextHAlignment getHorizontalAlignment() const { return m_horizontal; }
    void setVerticalAlignment(TextVAlignment alignment) { m_vertical = alignment; }
    TextVAlignment getVerticalAlignment() const { return m_vertical; }
    // The wrapping area: lines break within `width` (0: no wrapping); `height` 0 takes the lines' height.
    void setDimensions(float width, float height = 0);
    Size getDimensions() const { return m_dimensions; }

    void enableOutline(Color color, int width = 1);
    void enableShadow(Color color = {0, 0, 0, 128}, Vec2 offset = {2, -2});
    void enableUnderline(bool enabled = true) { m_underline = enabled; }
    // Whether a word wider than the wrapping width, or lines taller than the area, make the text smaller (the
    // default); typed text, which its field wraps and grows for, turns it off.
    void setShrinkToFit(bool shrinks);
    bool shrinksToFit() const { return m_shrinkToFit; }
    void disableEffects();
    bool isOutlined() const { return m_outlineWidth > 0; }
    bool hasShadow() const { return m_shadow; }
    bool isUnderlined() const { return m_underline; }

    std::size_t getLineCount() const { return m_layout.lines.size(); }
    float getLineHeight() const { return m_layout.lineHeight; }
    const TextLayout& getLayout() const { return m_layout; }
    // Where a laid-out line's ink stands in content space: from its start over its width, and from the lowest to
    // the highest reach of its glyphs (empty for a line of blanks).
    Rect getLineRect(std::size_t line) const;
    // The font the text is drawn in: the one asked for, or a smaller size of it where a word had to fit.
    Font* getFont() const { return m_shownFont; }

    void draw(Renderer& renderer, const DrawState& state) override;

protected:
    Label() = default;
    template <typename>
    friend class Ref;

private:
    void relayout();
    // Whether the last layout still stands for the text and size as they are, so that setting them again can
    // skip laying the text out.
    bool isLaidOut() const;
    // Where each line's baseline starts in content space.
    Vec2 lineOrigin(std::size_t line) const;
    // The glyphs' pictures of the layout in line order, with that outline; kept until the layout, the font or the
    // shared atlas changes, so that a frame does not look each glyph up again.
    const std::vector<Font::Picture>& picturesFor(int outline);
    // The quads of one pass on that atlas page, kept from frame to frame with the pages in the order of their
    // addresses, so that a pass draws them as a map by page would and without allocating again.
    std::vector<Quad>& pageQuads(Texture* page);

    std::string m_text;
    std::string m_fontFile;
    float m_fontSize = kDefaultFontSize;
    Ref<Font> m_font;
    Ref<Font> m_shownFont;
    Color m_textColor = colors::kWhite;
    TextHAlignment m_horizontal = TextHAlignment::left;
    TextVAlignment m_vertical = TextVAlignment::top;
    Size m_dimensions;
    TextLayout m_layout;
    struct Pictures {
        bool valid = false;
        int outline = 0;
        unsigned atlases = 0;
        std::vector<Font::Picture> pictures;
    };
    // The fill's and the outline's.
    Pictures m_pictures[2];
    struct Page {
        Texture* texture = nullptr;
        std::vector<Quad> quads;
    };
    std::vector<Page> m_pages;
    bool m_laidOut = false;
    Size m_laidOutSize;

    int m_outlineWidth = 0;
    Color m_outlineColor = colors::kBlack;
    bool m_shadow = false;
    Color m_shadowColor;
    Vec2 m_shadowOffset;
    bool m_underline = false;
    bool m_shrinkToFit = true;
};

}  // namespace engine
