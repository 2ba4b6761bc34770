/*
 * Builds frames and turns a point of the picture into a texture coordinate, using the region,
 * rotation, offset and untrimmed size that create() stores.
 */
#include "engine/render/SpriteFrame.h"

namespace engine {

Ref<SpriteFrame> SpriteFrame::create(Texture* texture, const Rect& rect, bool rotated, Vec2 offset, Size originalSize) {
    Ref<SpriteFrame> frame = make<SpriteFrame>();
    frame->m_texture = texture;
    frame->m_rect = rect;
    frame->m_rotated = rotated;
    frame->m_offset = offset;
    // If either side is not positive, the picture counts as untrimmed.
    frame->m_originalSize = originalSize.width > 0 && originalSize.height > 0 ? originalSize : rect.size;
    return frame;
}

Ref<SpriteFrame> SpriteFrame::create(Texture* texture) {
    return create(texture, {{}, texture->getContentSize()});
}

Rect SpriteFrame::getTrimmedRect() const {
    // Centred, then moved: 60x40 trimmed from 100x80 with offset (5, -10) starts at (25, 10).
    const Vec2 origin((m_originalSize.width - m_rect.size.width) / 2 + m_offset.x,
                      (m_originalSize.height - m_rect.size.height) / 2 + m_offset.y);
    return {origin, m_rect.size};
}

Vec2 SpriteFrame::texCoordAt(Vec2 local) const {
    const float width = static_cast<float>(m_texture->getPixelsWide());
    const float height = static_cast<float>(m_texture->getPixelsHigh());
    // Local y points up, texture y down. Turned, a 30x50 picture at (10, 20) has its top left
    // corner at (60, 20).
    const float fromTop = m_rect.size.height - local.y;
    // Turned a quarter clockwise in the sheet: the picture's top edge is the region's right edge.
    const Vec2 pixel = m_rotated ? Vec2(m_rect.minX() + m_rect.size.height - fromTop, m_rect.minY() + local.x)
                                 : Vec2(m_rect.minX() + local.x, m_rect.minY() + fromTop);
    return {pixel.x / width, pixel.y / height};
}

}  // namespace engine
