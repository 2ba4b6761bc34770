// A text widget in a bitmap font (the ".fnt" format), for figures drawn in the game's own lettering. Its size
// is the text's as soon as the text is set.
#pragma once

#include <string>

#include "engine/ui/Widget.h"

namespace engine {

class BitmapFontLabel;

class TextBMFont : public Widget {
public:
    static Ref<TextBMFont> create() { return make<TextBMFont>(); }
    // A font that cannot be had leaves the widget empty, with the renderer's one warning.
    static Ref<TextBMFont> create(const std::string& text, const std::string& fontFile);

    void setFntFile(const std::string& fontFile);
    const std::string& getFntFile() const { return m_fontFile; }
    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }

    void draw(Renderer& renderer, const DrawState& state) override;

protected:
    template <typename>
    friend class Ref;
    TextBMFont();
    ~TextBMFont() override;

    Ref<Widget> createCloneInstance() const override { return TextBMFont::create(); }
    void copySpecialProperties(const Widget& source) override;

private:
    void refresh();

    Ref<BitmapFontLabel> m_label;
    std::string m_fontFile;
    std::string m_text;
};

}  // namespace engine
