// A picture inside a texture: a sprite sheet's region, possibly turned a quarter clockwise and trimmed of its
// clear border (the offset moves the trimmed rectangle from the centre of the untrimmed one).
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"
#include "engine/render/Texture.h"

namespace engine {

class SpriteFrame : public Object {
public:
    // `rect` is in the texture's pixels, with its unturned size; `originalSize` is the untrimmed size.
    static Ref<SpriteFrame> create(Texture* texture, const Rect& rect, bool rotated = false, Vec2 offset = {},
                                   Size originalSize = {});
    // The whole texture.
    static Ref<SpriteFrame> create(Texture* texture);

    Texture* getTexture() const { return m_texture; }
    const Rect& getRect() const { return m_rect; }
    bool isRotated() const { return m_rotated; }
    Vec2 getOffset() const { return m_offset; }
    Size getOriginalSize() const { return m_originalSize; }
    // Where the trimmed rectangle sits in the untrimmed one, from its bottom left.
    Rect getTrimmedRect() const;

    // The texture coordinate of a point of the trimmed rectangle, given from its bottom left with y upwards.
    Vec2 texCoordAt(Vec2 local) const;

private:
    template <typename>
    friend class Ref;
    SpriteFrame() = default;

    Ref<Texture> m_texture;
    Rect m_rect;
    bool m_rotated = false;
    Vec2 m_offset;
    Size m_originalSize;
};

}  // namespace engine
