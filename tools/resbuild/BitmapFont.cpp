/*
 * Renders the characters of kCharacters with SDL_ttf, places them in rows on one transparent
 * atlas, and writes that as a PNG with a text description beside it. The work takes two passes
 * over the glyphs: the first renders and places them, which settles the atlas height; the second
 * copies them onto the atlas, frees them and writes their description lines. The font stays open
 * until both are done, because the description's header reads its metrics. SDL_ttf must be
 * initialised beforehand, or no font opens.
 */
#include "BitmapFont.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <iostream>
#include <memory>
#include <sstream>
#include <string_view>
#include <vector>

#include "TextFile.h"

namespace resbuild {
namespace {

namespace fs = std::filesystem;

// What counters, prices and timers show; amounts end in K, M or B and item times in S, M, H or h.
constexpr std::string_view kCharacters = "0123456789+-%:/.,x KMBSHh";
constexpr int kPadding = 2;
constexpr int kAtlasWidth = 256;
constexpr SDL_Color kInk{255, 255, 255, 255};
constexpr SDL_Color kRing{11, 20, 38, 255};  // the palette's deep navy

// One character's place on the atlas. The surface is a plain pointer without a destructor behind
// it; the second pass of buildBitmapFont frees it.
struct Glyph {
    char character = 0;
    SDL_Surface* pixels = nullptr;  // null for the space
    int advance = 0;
    int x = 0;
    int y = 0;
};

// The glyph in white, over the same glyph drawn `outline` pixels wider in the ring's colour when asked.
SDL_Surface* renderGlyph(TTF_Font* font, const char* text, int outline) {
    SDL_Surface* ink = TTF_RenderUTF8_Blended(font, text, kInk);
    if (ink == nullptr || outline <= 0) return ink;
    // The outline is a lasting setting of the font, so it goes back to 0 right after the ring is
    // drawn: the next glyph's metrics and white ink are taken without it.
    TTF_SetFontOutline(font, outline);
    SDL_Surface* ring = TTF_RenderUTF8_Blended(font, text, kRing);
    TTF_SetFontOutline(font, 0);
    if (ring == nullptr) return ink;
    SDL_SetSurfaceBlendMode(ink, SDL_BLENDMODE_BLEND);
    // The ring surface reaches `outline` pixels further on each side, so with an outline of 2 the
    // ink goes to (2,2) to sit in its middle.
    SDL_Rect where{outline, outline, ink->w, ink->h};
    SDL_BlitSurface(ink, nullptr, ring, &where);
    SDL_FreeSurface(ink);
    return ring;
}

}  // namespace

bool buildBitmapFont(const fs::path& trueType, int pointSize, const fs::path& target, const std::string& name,
                     int outline) {
    TTF_Font* font = TTF_OpenFont(trueType.c_str(), pointSize);
    if (font == nullptr) {
        std::cerr << trueType.string() << ": " << TTF_GetError() << '\n';
        return false;
    }
    // A row must hold the ring above and below the glyph: a font height of 40 with an outline of 2
    // gives 44.
    const int lineHeight = TTF_FontHeight(font) + 2 * outline;
    std::vector<Glyph> glyphs;
    int x = kPadding;
    int y = kPadding;
    for (const char character : kCharacters) {
        Glyph glyph{character};
        int minX = 0, maxX = 0, minY = 0, maxY = 0;
        TTF_GlyphMetrics32(font, static_cast<Uint32>(character), &minX, &maxX, &minY, &maxY, &glyph.advance);
        if (character != ' ') {
            const char text[2] = {character, 0};
            glyph.pixels = renderGlyph(font, text, outline);
            // A glyph that cannot be rendered is left out of the atlas, the description and its
            // count alike.
            if (glyph.pixels == nullptr) continue;
            if (x + glyph.pixels->w + kPadding > kAtlasWidth) {
                x = kPadding;
                y += lineHeight + kPadding;
            }
            glyph.x = x;
            glyph.y = y;
            x += glyph.pixels->w + kPadding;
        }
        glyphs.push_back(glyph);
    }
    // The next power of two that holds the last row: y = 2 and lineHeight = 44 need 48, which
    // gives 64.
    int height = 1;
    while (height < y + lineHeight + kPadding) height *= 2;
    SDL_Surface* atlas = SDL_CreateRGBSurfaceWithFormat(0, kAtlasWidth, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(atlas, nullptr, 0);
    std::ostringstream description;
    description << "info face=\"" << TTF_FontFaceFamilyName(font) << "\" size=" << pointSize
                << " bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing="
                << kPadding << ',' << kPadding << '\n'
                << "common lineHeight=" << TTF_FontLineSkip(font) << " base=" << TTF_FontAscent(font)
                << " scaleW=" << kAtlasWidth << " scaleH=" << height << " pages=1 packed=0\n"
                << "page id=0 file=\"" << name << ".png\"\n"
                << "chars count=" << glyphs.size() << '\n';
    for (const Glyph& glyph : glyphs) {
        const int width = glyph.pixels ? glyph.pixels->w : 0;
        const int glyphHeight = glyph.pixels ? glyph.pixels->h : 0;
        if (glyph.pixels) {
            // Copies the pixels with their alpha as they are. Blending onto the empty atlas would
            // darken soft edges: white at alpha 128 would be stored as grey 128.
            SDL_SetSurfaceBlendMode(glyph.pixels, SDL_BLENDMODE_NONE);
            SDL_Rect where{glyph.x, glyph.y, width, glyphHeight};
            SDL_BlitSurface(glyph.pixels, nullptr, atlas, &where);
            SDL_FreeSurface(glyph.pixels);
        }
        // The negative offsets pull a ringed glyph back by the ring's width, so its ink lands
        // where it would without one. The space has no pixels, only an advance.
        description << "char id=" << static_cast<int>(glyph.character) << " x=" << glyph.x << " y=" << glyph.y
                    << " width=" << width << " height=" << glyphHeight << " xoffset=" << (width > 0 ? -outline : 0)
                    << " yoffset=" << (width > 0 ? -outline : 0) << " xadvance=" << glyph.advance
                    << " page=0 chnl=15\n";
    }
    TTF_CloseFont(font);
    fs::create_directories(target);
    const bool saved = IMG_SavePNG(atlas, (target / (name + ".png")).c_str()) == 0;
    SDL_FreeSurface(atlas);
    if (!saved) {
        std::cerr << "cannot write the font picture: " << SDL_GetError() << '\n';
        return false;
    }
    return writeText(target / (name + ".fnt"), description.str());
}

}  // namespace resbuild
