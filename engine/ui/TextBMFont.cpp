#include "engine/ui/TextBMFont.h"

#include "engine/render/BitmapFontLabel.h"

namespace engine {

TextBMFont::TextBMFont() {
    Widget::setSizeFollowsContent(true);
}

TextBMFont::~TextBMFont() = default;

Ref<TextBMFont> TextBMFont::create(const std::string& text, const std::string& fontFile) {
    Ref<TextBMFont> made = create();
    made->m_text = text;
    made->setFntFile(fontFile);
    return made;
}

void TextBMFont::setFntFile(const std::string& fontFile) {
    m_fontFile = fontFile;
    m_label = fontFile.empty() ? nullptr : BitmapFontLabel::create(m_text, fontFile);
    if (m_label) m_label->setAnchorPoint({});
    refresh();
}

void TextBMFont::setString(const std::string& text) {
    m_text = text;
    if (m_label) m_label->setString(text);
    refresh();
}

void TextBMFont::refresh() {
    if (isSizeFollowingContent()) applySize(m_label ? m_label->getContentSize() : Size());
}

void TextBMFont::draw(Renderer& renderer, const DrawState& state) {
    drawInner(m_label, renderer, state);
}

void TextBMFont::copySpecialProperties(const Widget& source) {
    const auto& text = static_cast<const TextBMFont&>(source);
    m_text = text.m_text;
    setFntFile(text.m_fontFile);
}

}  // namespace engine
