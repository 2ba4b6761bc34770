// A node that draws a texture or a sprite frame at its content size, with flips, grey scale, blending, tint and
// opacity. A whole texture can also repeat across a content size larger than itself.
#pragma once

#include <string>
#include <string_view>

#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Node.h"

namespace engine {

class Shader;

class Sprite : public Node {
public:
    // An empty sprite draws nothing.
    static Ref<Sprite> create();
    // A picture file through the texture cache. Null, with one warning that names the file, when it is missing.
    static Ref<Sprite> create(const std::string& file);
    static Ref<Sprite> createWithTexture(Texture* texture);
    static Ref<Sprite> createWithSpriteFrame(SpriteFrame* frame);
    // A frame of the sprite-frame cache; null with a warning that names the frame when there is none.
    static Ref<Sprite> createWithSpriteFrameName(std::string_view name);

    // Each sets the content size to the picture's untrimmed size. The forms by name give false, with one warning,
    // when the picture cannot be had, and then leave the sprite as it was.
    bool setTexture(const std::string& file);
    void setTexture(Texture* texture);
    void setSpriteFrame(SpriteFrame* frame);
    bool setSpriteFrame(std::string_view name);
    SpriteFrame* getSpriteFrame() const { return m_frame; }
    Texture* getTexture() const { return m_frame ? m_frame->getTexture() : nullptr; }
    // A part of the current texture, in its pixels from the top left.
    void setTextureRect(const Rect& rect);

    void setFlippedX(bool flipped) { m_flippedX = flipped; }
    bool isFlippedX() const { return m_flippedX; }
    void setFlippedY(bool flipped) { m_flippedY = flipped; }
    bool isFlippedY() const { return m_flippedY; }
    void setGrey(bool grey) { m_grey = grey; }
    bool isGrey() const { return m_grey; }
    void setBlendFunc(BlendFunc blend) { m_blend = blend; }
    BlendFunc getBlendFunc() const { return m_blend; }
    // Null for the built-in one.
    void setShader(Shader* shader) { m_shader = shader; }
    Shader* getShader() const { return m_shader; }
    // Tiles a whole texture over the content size, from the bottom left, instead of stretching it.
    void setRepeating(bool repeating);
    bool isRepeating() const { return m_repeating; }

    void draw(Renderer& renderer, const DrawState& state) override;

    // For nodes that draw a sprite's picture their own way.
    Material getMaterial() const;
    static Color vertexColor(const DrawState& state);

protected:
    Sprite() = default;
    template <typename>
    friend class Ref;

    // A quad of the picture's part `local` (untrimmed space, y upwards), stretched to `target` in content
    // space, honouring the flips.
    Quad quadFor(const Rect& local, const Rect& target, Color color, const Transform& toWorld) const;

private:
    Ref<SpriteFrame> m_frame;
    bool m_flippedX = false;
    bool m_flippedY = false;
    bool m_grey = false;
    bool m_repeating = false;
    BlendFunc m_blend;
    Shader* m_shader = nullptr;
};

}  // namespace engine
