#include "engine/ui/Text.h"

#include "engine/render/Label.h"
#include "engine/ui/Utf8.h"

namespace engine {

namespace {

TextHAlignment toLabel(Text::HAlign align) {
    switch (align) {
        case Text::HAlign::left: return TextHAlignment::left;
        case Text::HAlign::center: return TextHAlignment::center;
        case Text::HAlign::right: return TextHAlignment::right;
    }
    return TextHAlignment::left;
}

TextVAlignment toLabel(Text::VAlign align) {
    switch (align) {
        case Text::VAlign::top: return TextVAlignment::top;
        case Text::VAlign::center: return TextVAlignment::center;
        case Text::VAlign::bottom: return TextVAlignment::bottom;
    }
    return TextVAlignment::top;
}

}  // namespace

Text::Text() : m_label(Label::create({}, {}, kDefaultSize)) {
    Widget::setSizeFollowsContent(true);
    m_label->setAnchorPoint({});
    refresh();
}

Text::~Text() = default;

Ref<Text> Text::create(const std::string& text, const std::string& font, float size) {
    Ref<Text> made = create();
    made->m_font = font;
    made->m_fontSize = size;
    made->m_label->setFontFile(font);
    made->m_label->setFontSize(size);
    made->setString(text);
    return made;
}

void Text::setString(const std::string& text) {
    m_label->setString(text);
    refresh();
}

const std::string& Text::getString() const {
    return m_label->getString();
}

std::size_t Text::getStringLength() const {
    return utf8::length(m_label->getString());
}

void Text::setFontName(const std::string& font) {
    m_font = font;
    m_label->setFontFile(font);
    refresh();
}

void Text::setFontSize(float size) {
    m_fontSize = size;
    m_label->setFontSize(size);
    refresh();
}

void Text::setTextColor(Color color) {
    m_textColor = color;
    m_label->setTextColor(color);
}

void Text::setTextHorizontalAlignment(HAlign align) {
    m_hAlign = align;
    m_label->setHorizontalAlignment(toLabel(align));
}

void Text::setTextVerticalAlignment(VAlign align) {
    m_vAlign = align;
    m_label->setVerticalAlignment(toLabel(align));
}

void Text::setTextAreaSize(Size area) {
    m_area = area;
    Widget::setSizeFollowsContent(area == Size());
    refresh();
}

void Text::enableOutline(Color color, float width) {
    m_outline = true;
    m_outlineColor = color;
    m_outlineWidth = width;
    m_label->enableOutline(color, static_cast<int>(width));
    refresh();
}

void Text::enableShadow(Color color, Vec2 offset) {
    m_shadow = true;
    m_shadowColor = color;
    m_shadowOffset = offset;
    m_label->enableShadow(color, offset);
}

void Text::setShrinkToFit(bool shrinks) {
    m_label->setShrinkToFit(shrinks);
}

void Text::enableUnderline() {
    m_underline = true;
    m_label->enableUnderline();
}

void Text::disableEffects() {
    m_outline = false;
    m_shadow = false;
    m_underline = false;
    m_label->disableEffects();
    refresh();
}

Size Text::getTextSize() const {
    // The lines themselves: the label's own size is its area when one is set.
    const TextLayout& layout = m_label->getLayout();
    return {layout.width(), layout.height()};
}

float Text::getLineHeight() const {
    return m_label->getLineHeight();
}

void Text::setSizeFollowsContent(bool follows) {
    if (follows) m_area = {};
    Widget::setSizeFollowsContent(follows);
    refresh();
}

void Text::setContentSize(Size size) {
    m_area = {};
    Widget::setContentSize(size);
}

void Text::refresh() {
    if (m_area != Size()) {
        m_label->setDimensions(m_area.width, m_area.height);
        applySize(m_label->getContentSize());
    } else if (isSizeFollowingContent()) {
        m_label->setDimensions(0, 0);
        applySize(m_label->getContentSize());
    } else {
        onSizeChanged();
    }
}

void Text::onSizeChanged() {
    if (m_area == Size() && !isSizeFollowingContent()) {
        const Size size = getContentSize();
        m_label->setDimensions(size.width, size.height);
    }
}

void Text::draw(Renderer& renderer, const DrawState& state) {
    drawInner(m_label, renderer, state);
}

void Text::copySpecialProperties(const Widget& source) {
    const auto& text = static_cast<const Text&>(source);
    m_font = text.m_font;
    m_fontSize = text.m_fontSize;
    m_label->setFontFile(m_font);
    m_label->setFontSize(m_fontSize);
    setTextColor(text.m_textColor);
    setTextHorizontalAlignment(text.m_hAlign);
    setTextVerticalAlignment(text.m_vAlign);
    if (text.m_outline) enableOutline(text.m_outlineColor, text.m_outlineWidth);
    if (text.m_shadow) enableShadow(text.m_shadowColor, text.m_shadowOffset);
    if (text.m_underline) enableUnderline();
    m_label->setShrinkToFit(text.m_label->shrinksToFit());
    // The text as shown; the filter leaves a text that is no key as it is.
    m_label->setString(text.getString());
    m_area = text.m_area;
    Widget::setSizeFollowsContent(text.isSizeFollowingContent());
    refresh();
}

}  // namespace engine
