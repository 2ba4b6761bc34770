/*
 * Draws a sprite frame as one textured quad, stretched to the node's content size. Every way of
 * giving it a picture, by file, texture, frame or frame name, ends in setSpriteFrame(), which also
 * resets the content size. At draw time the frame's trimmed rectangle is scaled to that size,
 * flipped if asked, moved to world space and passed to the renderer; repeating sprites tile the
 * texture instead.
 */
#include "engine/render/Sprite.h"

#include "engine/base/Log.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace engine {

Ref<Sprite> Sprite::create() {
    return make<Sprite>();
}

Ref<Sprite> Sprite::create(const std::string& file) {
    Ref<Sprite> sprite = make<Sprite>();
    return sprite->setTexture(file) ? sprite : nullptr;
}

Ref<Sprite> Sprite::createWithTexture(Texture* texture) {
    Ref<Sprite> sprite = make<Sprite>();
    sprite->setTexture(texture);
    return sprite;
}

Ref<Sprite> Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    Ref<Sprite> sprite = make<Sprite>();
    sprite->setSpriteFrame(frame);
    return sprite;
}

Ref<Sprite> Sprite::createWithSpriteFrameName(std::string_view name) {
    Ref<Sprite> sprite = make<Sprite>();
    return sprite->setSpriteFrame(name) ? sprite : nullptr;
}

// On failure the sprite keeps the frame and size it had.
bool Sprite::setTexture(const std::string& file) {
    Texture* texture = TextureCache::shared().addImage(file);
    if (!texture) return false;
    setTexture(texture);
    return true;
}

void Sprite::setTexture(Texture* texture) {
    // The temporary Ref lives until the end of the statement, so the new frame still exists while
    // setSpriteFrame() stores it.
    setSpriteFrame(texture ? SpriteFrame::create(texture).get() : nullptr);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    m_frame = frame;
    // A size set earlier is lost here, so set a custom size after the frame. Without a frame the
    // size is zero.
    setContentSize(frame ? frame->getOriginalSize() : Size());
}

bool Sprite::setSpriteFrame(std::string_view name) {
    SpriteFrame* frame = SpriteFrameCache::shared().getSpriteFrameByName(name);
    if (!frame) {
        logWarning("no sprite frame ", name);
        return false;
    }
    setSpriteFrame(frame);
    return true;
}

void Sprite::setTextureRect(const Rect& rect) {
    if (Texture* texture = getTexture()) setSpriteFrame(SpriteFrame::create(texture, rect).get());
}

void Sprite::setRepeating(bool repeating) {
    m_repeating = repeating;
    // The wrap mode is set on the texture itself, so other users of the same texture get it too.
    // It reaches only the texture held now, so call this after setting one.
    if (Texture* texture = getTexture()) texture->setWrap(repeating ? TextureWrap::repeat : TextureWrap::clamp);
}

Material Sprite::getMaterial() const {
    return {getTexture(), m_shader, m_blend, m_grey};
}

Color Sprite::vertexColor(const DrawState& state) {
    // Opacity scales the alpha and the fraction is dropped: alpha 200 at opacity 128 gives 25600 /
    // 255, so 100.
    return state.color.withAlpha(static_cast<std::uint8_t>(state.color.a * state.opacity / 255));
}

// `local` is the part to show in the untrimmed picture's coordinates, `target` where it lands in
// the node. Needs a frame, which draw() checks.
Quad Sprite::quadFor(const Rect& local, const Rect& target, Color color, const Transform& toWorld) const {
    const Rect trimmed = m_frame->getTrimmedRect();
    const Size content = getContentSize();
    const Vec2 corners[4] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    Quad quad;
    for (int i = 0; i < 4; ++i) {
        const Vec2 part = corners[i];
        const Vec2 source(local.minX() + part.x * local.size.width, local.minY() + part.y * local.size.height);
        Vec2 position(target.minX() + part.x * target.size.width, target.minY() + part.y * target.size.height);
        // Only the position is mirrored, about the middle of the content, while the texture
        // coordinate stays. In a content width of 100, a target from 10 to 40 ends up from 90 to
        // 60.
        if (m_flippedX) position.x = content.width - position.x;
        if (m_flippedY) position.y = content.height - position.y;
        quad.corners[i] = {toWorld.apply(position), m_frame->texCoordAt(source - trimmed.origin), color};
    }
    return quad;
}

void Sprite::draw(Renderer& renderer, const DrawState& state) {
    if (!m_frame) return;
    const Size content = getContentSize();
    const Size original = m_frame->getOriginalSize();
    // The original size is divided by below, so zero must not get past here.
    if (content.width <= 0 || content.height <= 0 || original.width <= 0 || original.height <= 0) return;
    const Color color = vertexColor(state);
    if (m_repeating) {
        // Coordinates beyond 1 make the texture repeat; its top-left pixel stays at the top left of the node.
        Quad quad;
        const Size texture = getTexture()->getContentSize();
        const Vec2 corners[4] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
        for (int i = 0; i < 4; ++i) {
            const Vec2 position(corners[i].x * content.width, corners[i].y * content.height);
            // A node 256 wide with a texture 64 wide gets u from 0 to 4, four tiles. v is counted
            // down from the top edge, where it is 0.
            const Vec2 uv(position.x / texture.width, (content.height - position.y) / texture.height);
            quad.corners[i] = {state.toWorld.apply(position), uv, color};
        }
        renderer.drawQuad(getMaterial(), quad);
        return;
    }
    const Rect trimmed = m_frame->getTrimmedRect();
    const float scaleX = content.width / original.width;
    const float scaleY = content.height / original.height;
    // Trimmed margins scale with the picture: for an original width of 100 shown at 200, a trimmed
    // part at 10 with width 80 lands at 20 with width 160.
    const Rect target(trimmed.minX() * scaleX, trimmed.minY() * scaleY, trimmed.size.width * scaleX,
                      trimmed.size.height * scaleY);
    renderer.drawQuad(getMaterial(), quadFor(trimmed, target, color, state.toWorld));
}

}  // namespace engine
