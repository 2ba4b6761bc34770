// A text widget over the engine's label: font, size, colour, alignment, a wrapping area, outline, shadow and
// underline. Its size is right as soon as the text is set, in a scene or not. Strings pass through the label, so
// the text-table hook that turns keys into texts applies here too.
#pragma once

#include <string>

#include "engine/ui/Widget.h"

namespace engine {

class Label;

class Text : public Widget {
public:
    enum class HAlign { left, center, right };
    enum class VAlign { top, center, bottom };

    static Ref<Text> create() { return make<Text>(); }
    // An empty font name takes the label's default font.
    static Ref<Text> create(const std::string& text, const std::string& font, float size);

    void setString(const std::string& text);
    // What is shown, after the text-table hook.
    const std::string& getString() const;
    // Counted in characters, not bytes.
    std::size_t getStringLength() const;
    void setFontName(const std::string& font);
    const std::string& getFontName() const { return m_font; }
    void setFontSize(float size);
    float getFontSize() const { return m_fontSize; }
    void setTextColor(Color color);
    Color getTextColor() const { return m_textColor; }
    void setTextHorizontalAlignment(HAlign align);
    HAlign getTextHorizontalAlignment() const { return m_hAlign; }
    void setTextVerticalAlignment(VAlign align);
    VAlign getTextVerticalAlignment() const { return m_vAlign; }
    // Text wraps at the area's width; a height of 0 grows with the lines. A zero area: one line, as wide as it is.
    // Setting an area stops the size from following the text and makes it the area (with the grown height).
    void setTextAreaSize(Size area);
    Size getTextAreaSize() const { return m_area; }

    void enableOutline(Color color, float width);
    void enableShadow(Color color, Vec2 offset);
    void enableUnderline();
    // See Label::setShrinkToFit: on by default.
    void setShrinkToFit(bool shrinks);
    void disableEffects();

    // The size of the text as laid out, whatever the widget's size.
    Size getTextSize() const;
    // The height of one line at the current font and size.
    float getLineHeight() const;

    void setSizeFollowsContent(bool follows) override;
    // A size set by hand replaces the text area: the text is aligned and wrapped within it.
    void setContentSize(Size size) override;
    void draw(Renderer& renderer, const DrawState& state) override;

protected:
    template <typename>
    friend class Ref;
    Text();
    ~Text() override;

    Ref<Widget> createCloneInstance() const override { return Text::create(); }
    void copySpecialProperties(const Widget& source) override;
    void onSizeChanged() override;

private:
    void refresh();

    Ref<Label> m_label;
    std::string m_font;
    float m_fontSize = kDefaultSize;
    Color m_textColor = colors::kWhite;
    HAlign m_hAlign = HAlign::left;
    VAlign m_vAlign = VAlign::top;
    Size m_area;
    bool m_outline = false;
    Color m_outlineColor;
    float m_outlineWidth = 0;
    bool m_shadow = false;
    Color m_shadowColor;
    Vec2 m_shadowOffset;
    bool m_underline = false;
    static constexpr float kDefaultSize = 20;
};

}  // namespace engine
