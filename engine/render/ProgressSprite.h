// Shows part of a sprite's picture by a percentage: radial (a sweep from twelve o'clock round the midpoint, as in
// a cooldown ring) or bar (growing from the midpoint along the axes that the change rate names).
#pragma once

#include "engine/render/Sprite.h"

namespace engine {

class ProgressSprite : public Node {
public:
    enum class Type { radial, bar };

    // The sprite gives the picture, its flips, grey and blending; its own position does not count.
    static Ref<ProgressSprite> create(Sprite* sprite);

    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return m_sprite; }
    void setType(Type type) { m_type = type; }
    Type getType() const { return m_type; }
    // 0 to 100, fractions allowed; values outside are held to the range.
    void setPercentage(float percent);
    float getPercentage() const { return m_percent; }
    // Radial: anticlockwise instead of clockwise. Bar: from the other end.
    void setReverseDirection(bool reverse) { m_reverse = reverse; }
    bool isReverseDirection() const { return m_reverse; }
    // Fractions of the size. Radial: the centre of the sweep. Bar: where it grows from ((0, y) from the left).
    void setMidpoint(Vec2 midpoint) { m_midpoint = midpoint; }
    Vec2 getMidpoint() const { return m_midpoint; }
    // Bar only: 1 for an axis that grows with the percentage, 0 for one that is always whole.
    void setBarChangeRate(Vec2 rate) { m_changeRate = rate; }
    Vec2 getBarChangeRate() const { return m_changeRate; }

    void draw(Renderer& renderer, const DrawState& state) override;

protected:
    ProgressSprite() = default;
    template <typename>
    friend class Ref;

private:
    void drawBar(Renderer& renderer, const DrawState& state, Color color);
    void drawRadial(Renderer& renderer, const DrawState& state, Color color);
    Vertex vertexAt(Vec2 position, const DrawState& state, Color color) const;

    Ref<Sprite> m_sprite;
    Type m_type = Type::radial;
    float m_percent = 0;
    bool m_reverse = false;
    Vec2 m_midpoint{0.5f, 0.5f};
    Vec2 m_changeRate{1, 1};
};

}  // namespace engine
