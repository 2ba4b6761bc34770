// The quad that draws one glyph's picture out of its atlas page: both labels, the TrueType and the bitmap one,
// place glyphs by their top-left corner, with the page's pixel rows running from the top.
#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace engine {

// `pixels` is the glyph's rectangle on `page`, in pixels from the page's top left; `topLeft` is in the label's space.
inline Quad glyphQuad(const Texture& page, const Rect& pixels, Vec2 topLeft, const Transform& toWorld, Color color) {
    const float width = static_cast<float>(page.getPixelsWide());
    const float height = static_cast<float>(page.getPixelsHigh());
    const Vec2 positions[4] = {{topLeft.x, topLeft.y - pixels.size.height},
                               {topLeft.x + pixels.size.width, topLeft.y - pixels.size.height},
                               topLeft,
                               {topLeft.x + pixels.size.width, topLeft.y}};
    const Vec2 uvs[4] = {{pixels.minX(), pixels.maxY()},
                         {pixels.maxX(), pixels.maxY()},
                         {pixels.minX(), pixels.minY()},
                         {pixels.maxX(), pixels.minY()}};
    Quad quad;
    for (int i = 0; i < 4; ++i) {
        quad.corners[i] = {toWorld.apply(positions[i]), {uvs[i].x / width, uvs[i].y / height}, color};
    }
    return quad;
}

}  // namespace engine
