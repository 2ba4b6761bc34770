// A bitmap font in the AngelCode text format (".fnt") with its page pictures beside it.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"
#include "engine/render/Texture.h"

namespace engine {

class BitmapFont : public Object {
public:
    struct Character {
        Rect pixels;  // in its page, from the top left
        Vec2 offset;  // from the pen to the picture's top left, y downwards from the line's top
        float advance = 0;
        int page = 0;
    };

    // Shared by file. Null, with one warning that names the file, when it or a page is missing or damaged.
    static Ref<BitmapFont> get(const std::string& file);
    static void removeAll();

    float getLineHeight() const { return m_lineHeight; }
    float getBase() const { return m_base; }
    // Null when the font has no such character.
    const Character* character(char32_t code) const;
    float kerning(char32_t previous, char32_t next) const;
    Texture* page(int index) const;

private:
    template <typename>
    friend class Ref;
    BitmapFont() = default;
    static Ref<BitmapFont> load(const std::string& file);

    float m_lineHeight = 0;
    float m_base = 0;
    std::map<char32_t, Character> m_characters;
    std::map<std::pair<char32_t, char32_t>, float> m_kernings;
    std::vector<Ref<Texture>> m_pages;
};

}  // namespace engine
