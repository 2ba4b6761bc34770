// A typeface at one size, with fallback faces for the glyphs it lacks (WenQuanYi Micro Hei for Chinese).
// Metrics need no GL context; glyph pictures go into the atlas that all fonts share only when text is drawn.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"

namespace engine {

class Texture;

class Font : public Object {
public:
    static constexpr const char* kDefaultFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kFallbackFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

    // Shared by file and size. An empty name is the default face. A missing or damaged file gives the default
    // face at that size and one warning that names the file; null only when the default is missing too.
    static Ref<Font> get(const std::string& file, int size);
    // Drops every font's atlas textures (the GL context is going); metrics stay.
    static void releaseAtlases();
    // Forgets all fonts.
    static void removeAll();
    ~Font() override;

    int getSize() const { return m_size; }
    // From one baseline to the next, and from the baseline up to the top of the line.
    float getLineHeight() const;
    float getAscent() const;

    struct Glyph {
        float advance = 0;
        int face = 0;  // which of the faces draws it
        // How far its ink reaches from the baseline, up (top) and up to its lowest point (bottom, below 0 for
        // a descender).
        float inkBottom = 0;
        float inkTop = 0;
    };
    const Glyph& glyph(char32_t character);
    float kerning(char32_t previous, char32_t next);

    // The glyph's picture in the atlas: the texture, its rectangle there in pixels, and where that rectangle
    // sits from the pen on the baseline (y up to its top). Null texture for a glyph with no pixels. With an
    // outline, the picture is the glyph's stroke of that many pixels, around and over where the glyph is drawn.
    struct Picture {
        Texture* texture = nullptr;
        Rect pixels;
        Vec2 topLeft;
    };
    Picture picture(char32_t character, int outline = 0);
    // Counts the times the shared atlas was dropped: a picture taken before the count last changed is gone.
    static unsigned atlasesDropped();

private:
    template <typename>
    friend class Ref;
    Font();

    struct Faces;
    std::unique_ptr<Faces> m_faces;
    int m_size = 0;
    std::unordered_map<char32_t, Glyph> m_glyphs;
    std::map<std::pair<int, char32_t>, Picture> m_pictures;  // by outline width and character
    // The kerning of the pairs asked so far, by the two characters.
    static constexpr std::size_t kKerningPairsKept = 1 << 16;
    std::unordered_map<std::uint64_t, float> m_kerning;
    // The shared atlas that m_pictures point into.
    unsigned m_atlasGeneration = 0;
};

// Decodes UTF-8; a malformed byte reads as U+FFFD.
std::u32string decodeUtf8(std::string_view text);
// Appends one code point in UTF-8 (the caller sees that it is a valid one).
void appendUtf8(std::string& out, char32_t code);

}  // namespace engine
