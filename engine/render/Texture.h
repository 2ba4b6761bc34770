// A GL texture with premultiplied alpha. Texture coordinate (0, 0) is the top-left pixel of the picture.
// Textures must die while the GL context that made them is current.
#pragma once

#include <string>
#include <string_view>

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"
#include "engine/render/Image.h"

namespace engine {

enum class TextureWrap { clamp, repeat, mirroredRepeat };

class Texture : public Object {
public:
    // `image` has straight alpha unless `premultiplied`.
    static Ref<Texture> create(const Image& image, bool premultiplied = false);
    // An empty texture of that size, for render targets and glyph atlases.
    static Ref<Texture> createEmpty(int width, int height);
    // Through the resource resolver; null with one warning when the picture is missing or damaged. The warning
    // names what needed the picture when `neededBy` is given.
    static Ref<Texture> createFromFile(const std::string& name, std::string_view neededBy = {});
    ~Texture() override;

    unsigned getName() const { return m_name; }
    int getPixelsWide() const { return m_width; }
    int getPixelsHigh() const { return m_height; }
    Size getContentSize() const { return {m_width, m_height}; }
    // The file it came from, or empty.
    const std::string& getPath() const { return m_path; }

    // Repeating is for whole textures drawn with coordinates beyond 1, such as a tiled background.
    void setWrap(TextureWrap wrap);
    TextureWrap getWrap() const { return m_wrap; }
    void setSmooth(bool smooth);

    // Replaces a part of the texture with premultiplied pixels; x and y from the top left.
    void update(int x, int y, const Image& pixels);

private:
    template <typename>
    friend class Ref;
    Texture() = default;

    unsigned m_name = 0;
    int m_width = 0;
    int m_height = 0;
    std::string m_path;
    TextureWrap m_wrap = TextureWrap::clamp;
};

}  // namespace engine
