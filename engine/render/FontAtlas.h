// Glyph pictures packed in rows into 1024 x 1024 textures, added page by page as they fill.
#pragma once

#include <map>
#include <optional>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"

namespace engine {

class FontAtlas {
public:
    struct Entry {
        Texture* texture = nullptr;
        Rect pixels;
    };
    // The picture is premultiplied. Needs the GL context.
    Entry add(const Image& picture);

private:
    static constexpr int kPageSide = 1024;
    static constexpr int kPadding = 1;
    struct Page {
        Ref<Texture> texture;
        int rowY = 0;
        int rowHeight = 0;
        int x = 0;
    };
    std::vector<Page> m_pages;
};

}  // namespace engine
