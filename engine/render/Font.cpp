/*
 * Opens font faces through SDL_ttf, measures characters and renders their pictures on demand into
 * one atlas shared by all fonts. glyph picks the face for a character, and kerning and picture
 * build on that choice; each keeps its results in a table of the font. Dropping the atlas raises a
 * global count, which picture compares with the font's own before it trusts its table. The UTF-8
 * functions at the end convert between text and code points.
 */
#include "engine/render/Font.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/ResourcePath.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
// Wider strokes than this swallow the glyph; a layout asking for more gets this.
constexpr int kMaxOutline = 8;

// The library is started at most once, and the outcome is kept: after a failure, every later call
// also says no.
bool ttfReady() {
    static const bool ready = TTF_WasInit() > 0 || TTF_Init() == 0;
    return ready;
}

struct FaceCloser {
    void operator()(TTF_Font* face) const { TTF_CloseFont(face); }
};
using Face = std::unique_ptr<TTF_Font, FaceCloser>;

// Gives an empty pointer for an empty path, a library that did not start or a file that does not
// open; the closer is not run for null.
Face openFace(const std::string& path, int size) {
    if (path.empty() || !ttfReady()) return nullptr;
    return Face(TTF_OpenFont(path.c_str(), size));
}

// These get no picture, only an advance; 0x3000 is the full-width space of Chinese and Japanese
// text.
bool isBlank(char32_t character) {
    return character == ' ' || character == '\t' || character == '\n' || character == 0x3000;
}

// One atlas for the glyphs of every face and size, so that text of several sizes, next to each other, draws in
// one batch.
std::unique_ptr<FontAtlas>& sharedAtlas() {
    [[clang::no_destroy]] static std::unique_ptr<FontAtlas> atlas;
    return atlas;
}

// Counts the atlases dropped so far: a font whose pictures came from an earlier one draws them again, also a font
// that a label keeps after the cache forgot it.
unsigned atlasGeneration = 0;

using FontKey = std::pair<std::string, int>;
std::map<FontKey, Ref<Font>>& fonts() {
    [[clang::no_destroy]] static std::map<FontKey, Ref<Font>> cache;
    return cache;
}

}  // namespace

struct Font::Faces {
    std::vector<Face> faces;
};

Font::Font() : m_faces(std::make_unique<Faces>()) {}

Font::~Font() = default;

Ref<Font> Font::get(const std::string& file, int size) {
    // An empty name becomes the default's before the lookup, so both share one cache entry, as do
    // all sizes below 1 with size 1.
    const std::string name = file.empty() ? std::string(kDefaultFile) : file;
    size = std::max(1, size);
    auto& cache = fonts();
    if (const auto found = cache.find({name, size}); found != cache.end()) return found->second;

    Face primary = openFace(resolveResource(name), size);
    if (!primary) {
        logWarning("cannot read the font ", name, ": ", ttfReady() ? TTF_GetError() : "no font library");
        // Ends the recursion below when the default face itself cannot be opened.
        if (name == kDefaultFile) return nullptr;
        Ref<Font> fallback = get(kDefaultFile, size);
        if (fallback) cache[{name, size}] = fallback;
        return fallback;
    }
    Ref<Font> font = make<Font>();
    font->m_size = size;
    // The asked-for face must come first: line height and ascent are read from the front, and
    // glyph tries the faces in order.
    font->m_faces->faces.push_back(std::move(primary));
    for (const char* extra : {kDefaultFile, kFallbackFile}) {
        if (name == extra) continue;
        // A fallback face that does not open is left out without a warning.
        if (Face face = openFace(extra, size)) font->m_faces->faces.push_back(std::move(face));
    }
    cache[{name, size}] = font;
    return font;
}

unsigned Font::atlasesDropped() {
    return atlasGeneration;
}

void Font::releaseAtlases() {
    // The fonts are not visited here; each one notices the new count at its next picture call and
    // clears its table then.
    ++atlasGeneration;
    sharedAtlas().reset();
}

void Font::removeAll() {
    // Leaves the shared atlas and its count alone; those belong to releaseAtlases.
    fonts().clear();
}

float Font::getLineHeight() const {
    return static_cast<float>(TTF_FontLineSkip(m_faces->faces.front().get()));
}

float Font::getAscent() const {
    return static_cast<float>(TTF_FontAscent(m_faces->faces.front().get()));
}

// The first face that has the character wins. If none has it, face stays 0 and the first face is
// asked all the same; failed metrics leave an advance of 0. The reference outlasts later
// insertions, since an unordered_map does not move its elements when it grows.
const Font::Glyph& Font::glyph(char32_t character) {
    if (const auto found = m_glyphs.find(character); found != m_glyphs.end()) return found->second;
    Glyph glyph;
    const auto& faces = m_faces->faces;
    for (std::size_t i = 0; i < faces.size(); ++i) {
        if (TTF_GlyphIsProvided32(faces[i].get(), character)) {
            glyph.face = static_cast<int>(i);
            break;
        }
    }
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics32(faces[glyph.face].get(), character, &minX, &maxX, &minY, &maxY, &advance) == 0) {
        glyph.advance = static_cast<float>(advance);
        glyph.inkBottom = static_cast<float>(minY);
        glyph.inkTop = static_cast<float>(maxY);
    }
    return m_glyphs[character] = glyph;
}

float Font::kerning(char32_t previous, char32_t next) {
    // The first character fills the upper 32 bits, so A before V and V before A have different
    // keys.
    const std::uint64_t pair = (static_cast<std::uint64_t>(previous) << 32) | next;
    if (const auto found = m_kerning.find(pair); found != m_kerning.end()) return found->second;
    // This reference is still held while the next call may add a glyph to the same table.
    const Glyph& one = glyph(previous);
    const Glyph& other = glyph(next);
    float amount = 0;
    // Kerning is defined within one face, so a pair drawn from two faces gets 0.
    if (one.face == other.face) {
        // A pull to the left is limited to the font size: at size 20, an amount of -35 becomes
        // -20.
        amount = static_cast<float>(
            std::max(-m_size, TTF_GetFontKerningSizeGlyphs32(m_faces->faces[one.face].get(), previous, next)));
    }
    // The pairs a text of every character could bring are many: the table starts over rather than grow past this.
    if (m_kerning.size() >= kKerningPairsKept) m_kerning.clear();
    m_kerning.emplace(pair, amount);
    return amount;
}

Font::Picture Font::picture(char32_t character, int outline) {
    // This must come before the lookup: the stored pictures hold plain pointers to textures that
    // went with the old atlas.
    if (m_atlasGeneration != atlasGeneration) {
        m_pictures.clear();
        m_atlasGeneration = atlasGeneration;
    }
    // Clamped before it serves as a key, so widths 8 and 12 share one picture.
    outline = std::clamp(outline, 0, kMaxOutline);
    if (const auto found = m_pictures.find({outline, character}); found != m_pictures.end()) return found->second;
    Picture picture;
    const Glyph& metrics = glyph(character);
    TTF_Font* face = m_faces->faces[metrics.face].get();
    if (!isBlank(character)) {
        // The face draws a true stroke while an outline is set; the stroked cell grows by the width on every side.
        const int ascent = TTF_FontAscent(face);
        TTF_SetFontOutline(face, outline);
        SDL_Surface* rendered = TTF_RenderGlyph32_Blended(face, character, SDL_Color{255, 255, 255, 255});
        // Set back at once, because the same face also serves metrics and plain pictures.
        TTF_SetFontOutline(face, 0);
        // Either format puts the bytes in memory as red, green, blue, alpha, whatever the
        // machine's byte order.
        SDL_Surface* rgba =
            rendered ? SDL_ConvertSurfaceFormat(
                           rendered,
                           SDL_BYTEORDER == SDL_LIL_ENDIAN ? SDL_PIXELFORMAT_ABGR8888 : SDL_PIXELFORMAT_RGBA8888, 0)
                     : nullptr;
        if (rgba) {
            Image image{rgba->w, rgba->h, {}};
            image.pixels.resize(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
            // Copied row by row because a surface's rows may be padded (pitch above width times
            // 4), while the image's rows follow each other without gaps.
            for (int y = 0; y < rgba->h; ++y) {
                std::memcpy(image.pixels.data() + static_cast<std::size_t>(y) * rgba->w * 4,
                            static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch,
                            static_cast<std::size_t>(rgba->w) * 4);
            }
            image.premultiply();
            std::unique_ptr<FontAtlas>& atlas = sharedAtlas();
            if (!atlas) atlas = std::make_unique<FontAtlas>();
            const FontAtlas::Entry entry = atlas->add(image);
            // The rendered cell starts at the pen and at the top of the face's line, pushed out by the stroke.
            const auto stroke = static_cast<float>(outline);
            // With an ascent of 15 and an outline of 2 the top left is (-2, 17).
            picture = {entry.texture, entry.pixels, {-stroke, static_cast<float>(ascent) + stroke}};
        }
        // SDL_FreeSurface accepts null, so both calls also serve a failed rendering or conversion.
        SDL_FreeSurface(rgba);
        SDL_FreeSurface(rendered);
    }
    // An empty picture is stored as well, so a blank or failed character is not rendered again
    // until the atlas is dropped.
    return m_pictures[{outline, character}] = picture;
}

void appendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        // U+20AC, for example, becomes E2 82 AC: the top 4 bits go into the lead byte, then 6 bits
        // into each of the two others.
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

std::u32string decodeUtf8(std::string_view text) {
    std::u32string decoded;
    // Each code point takes at least one byte, so the byte count is room enough.
    decoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte's top bits give the length. A continuation byte in this place gives 0, and
        // so does a lead from F8 up.
        const int length = lead < 0x80           ? 1
                           : (lead >> 5) == 0x6  ? 2
                           : (lead >> 4) == 0xE  ? 3
                           : (lead >> 3) == 0x1E ? 4
                                                 : 0;
        if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) {
            decoded.push_back(kReplacement);
            ++i;
            continue;
        }
        // Keeps the lead's payload bits: for length 3 the mask is 0x0F, so E2 gives 2.
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        bool valid = true;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) valid = false;
            code = (code << 6) | (next & 0x3F);
        }
        // Only the lead byte is given up, so the bytes after it are read afresh: C3 41 decodes to
        // U+FFFD and then A.
        if (!valid) {
            decoded.push_back(kReplacement);
            ++i;
            continue;
        }
        decoded.push_back(code);
        i += static_cast<std::size_t>(length);
    }
    return decoded;
}

}  // namespace engine
