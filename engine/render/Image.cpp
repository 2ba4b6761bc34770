/*
 * Decodes a picture file into tightly packed R, G, B, A bytes, and saves, samples or premultiplies
 * such a block. SDL surfaces are only a bridge: loading copies out of one, saving lays one over
 * the pixels, and the deleter frees them on each return path. The other methods count on width,
 * height and pixels agreeing, as a load leaves them.
 */
#include "engine/render/Image.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstring>
#include <memory>

#include "engine/base/Log.h"

namespace engine {
namespace {

constexpr int kBytesPerPixel = 4;

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

}  // namespace

std::optional<Image> Image::load(const std::string& path, std::string_view neededBy) {
    const std::string purpose = neededBy.empty() ? std::string() : concat(" for ", neededBy);
    const Surface loaded(IMG_Load(path.c_str()));
    if (!loaded) {
        logWarning("cannot read the picture ", path, purpose, ": ", IMG_GetError());
        return std::nullopt;
    }
    // ABGR8888 is R, G, B, A in memory on a little-endian machine, and RGBA8888 on a big-endian one.
    const Surface rgba(SDL_ConvertSurfaceFormat(
        loaded.get(), SDL_BYTEORDER == SDL_LIL_ENDIAN ? SDL_PIXELFORMAT_ABGR8888 : SDL_PIXELFORMAT_RGBA8888, 0));
    if (!rgba) {
        logWarning("cannot convert the picture ", path, purpose, ": ", SDL_GetError());
        return std::nullopt;
    }
    Image image;
    image.width = rgba->w;
    image.height = rgba->h;
    image.pixels.resize(static_cast<std::size_t>(image.width) * image.height * kBytesPerPixel);
    const auto rowBytes = static_cast<std::size_t>(image.width) * kBytesPerPixel;
    // Rows are copied one at a time because a surface's pitch may be larger than width * 4, while
    // the image keeps no padding between rows.
    for (int y = 0; y < image.height; ++y) {
        std::memcpy(image.pixels.data() + y * rowBytes,
                    static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch, rowBytes);
    }
    return image;
}

bool Image::savePng(const std::string& path) const {
    // The surface borrows the pixels without copying them, so they must outlive it, and freeing it
    // leaves them alone.
    const Surface surface(SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(pixels.data()), width, height, 32, width * kBytesPerPixel,
        SDL_BYTEORDER == SDL_LIL_ENDIAN ? SDL_PIXELFORMAT_ABGR8888 : SDL_PIXELFORMAT_RGBA8888));
    if (!surface || IMG_SavePNG(surface.get(), path.c_str()) != 0) {
        logWarning("cannot write the picture ", path, ": ", IMG_GetError());
        return false;
    }
    return true;
}

Color Image::at(int x, int y) const {
    // Checked before indexing: x == width would otherwise land on the first pixel of the next row.
    if (x < 0 || y < 0 || x >= width || y >= height) return colors::kClear;
    const std::uint8_t* pixel = pixels.data() + (static_cast<std::size_t>(y) * width + x) * kBytesPerPixel;
    return {pixel[0], pixel[1], pixel[2], pixel[3]};
}

void Image::premultiply() {
    for (std::size_t i = 0; i + 3 < pixels.size(); i += kBytesPerPixel) {
        const int alpha = pixels[i + 3];
        for (std::size_t channel = 0; channel < 3; ++channel) {
            // Adding 127 rounds to the nearest value: 200 at alpha 128 gives 25727 / 255, stored
            // as 100. Nothing records that this was done, so a second call darkens the picture
            // again.
            pixels[i + channel] = static_cast<std::uint8_t>((pixels[i + channel] * alpha + 127) / 255);
        }
    }
}

}  // namespace engine
