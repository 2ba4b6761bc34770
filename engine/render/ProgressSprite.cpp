/*
 * Draws a fraction of a sprite's picture as geometry built for each call: one quad for a bar, a
 * fan of triangles for a radial sweep. draw checks the sprite, percentage and size, then hands a
 * combined colour to drawBar or drawRadial. Both work in this node's own space and pass their
 * points through vertexAt, which gives a world position and a texture coordinate. The sprite lends
 * its frame, flips, colour and material but is not drawn itself.
 */
#include "engine/render/ProgressSprite.h"

#include <numbers>
#include <vector>

namespace engine {
namespace {

constexpr float kFull = 100;
constexpr float kTurn = 2 * std::numbers::pi_v<float>;

// The angle of a direction, clockwise from straight up, in [0, a turn).
float clockAngle(Vec2 direction) {
    // Passing x before y measures clockwise from the y axis: (1, 0) gives a quarter turn, while
    // (-1, 0) gives minus a quarter, which the next line turns into three quarters.
    const float angle = std::atan2(direction.x, direction.y);
    return angle < 0 ? angle + kTurn : angle;
}

}  // namespace

Ref<ProgressSprite> ProgressSprite::create(Sprite* sprite) {
    Ref<ProgressSprite> progress = make<ProgressSprite>();
    progress->setSprite(sprite);
    return progress;
}

void ProgressSprite::setSprite(Sprite* sprite) {
    // The size is copied now, so resizing the sprite later does not resize this node. Null leaves
    // a zero size.
    m_sprite = sprite;
    setContentSize(sprite ? sprite->getContentSize() : Size());
}

void ProgressSprite::setPercentage(float percent) {
    m_percent = std::clamp(percent, 0.f, kFull);
}

// Divides by the content size, so it relies on the checks in draw. In a node 50 wide showing a
// picture 100 wide untrimmed, x 25 samples the picture at x 50.
Vertex ProgressSprite::vertexAt(Vec2 position, const DrawState& state, Color color) const {
    const SpriteFrame* frame = m_sprite->getSpriteFrame();
    const Size content = getContentSize();
    const Size original = frame->getOriginalSize();
    // From this node's size to the picture's untrimmed pixels, then into the trimmed part.
    Vec2 source(position.x / content.width * original.width, position.y / content.height * original.height);
    // A flip mirrors where the picture is sampled, not where the vertex lies, so the shown region
    // stays in place.
    if (m_sprite->isFlippedX()) source.x = original.width - source.x;
    if (m_sprite->isFlippedY()) source.y = original.height - source.y;
    return {state.toWorld.apply(position), frame->texCoordAt(source - frame->getTrimmedRect().origin), color};
}

void ProgressSprite::draw(Renderer& renderer, const DrawState& state) {
    if (!m_sprite || !m_sprite->getSpriteFrame() || m_percent <= 0) return;
    const Size content = getContentSize();
    if (content.width <= 0 || content.height <= 0) return;
    const Color color = Sprite::vertexColor(state) * m_sprite->getColor().withAlpha(m_sprite->getOpacity());
    if (m_type == Type::bar) {
        drawBar(renderer, state, color);
    } else {
        drawRadial(renderer, state, color);
    }
}

// With change rate (1, 0), midpoint (0, 0.5) and 25 percent, shown is (0.25, 1) and low is (0, 0):
// the left quarter at full height. Reversed, the midpoint's x becomes 1, low.x is 0.75 and the
// right quarter shows.
void ProgressSprite::drawBar(Renderer& renderer, const DrawState& state, Color color) {
    const float part = m_percent / kFull;
    const Vec2 midpoint = m_reverse ? Vec2(m_changeRate.x > 0 ? 1 - m_midpoint.x : m_midpoint.x,
                                           m_changeRate.y > 0 ? 1 - m_midpoint.y : m_midpoint.y)
                                    : m_midpoint;
    // Along a changing axis the shown part grows from the midpoint; along a fixed one it is whole.
    const Vec2 shown(1 - m_changeRate.x + m_changeRate.x * part, 1 - m_changeRate.y + m_changeRate.y * part);
    const Vec2 low(midpoint.x * (1 - shown.x), midpoint.y * (1 - shown.y));
    const Size size = getContentSize();
    const Rect area(low.x * size.width, low.y * size.height, shown.x * size.width, shown.y * size.height);
    Quad quad;
    // The order must match the renderer's index pattern 0, 1, 2, 2, 1, 3, whose two triangles
    // share the diagonal between corners 1 and 2.
    const Vec2 corners[4] = {
        area.origin, {area.maxX(), area.minY()}, {area.minX(), area.maxY()}, {area.maxX(), area.maxY()}};
    for (int i = 0; i < 4; ++i) quad.corners[i] = vertexAt(corners[i], state, color);
    renderer.drawQuad(m_sprite->getMaterial(), quad);
}

// Builds the rim of the swept area, then joins each pair of neighbouring rim points to the centre.
// For a 100 by 100 node at 25 percent about its middle, the rim is (50, 100), (100, 100), (100,
// 50), which makes two triangles.
void ProgressSprite::drawRadial(Renderer& renderer, const DrawState& state, Color color) {
    const Size size = getContentSize();
    const float sweep = m_percent / kFull * kTurn;
    // Worked out clockwise; the reverse direction mirrors x about the centre, there and back.
    const float centerX = (m_reverse ? 1 - m_midpoint.x : m_midpoint.x) * size.width;
    const Vec2 center(centerX, m_midpoint.y * size.height);
    const auto unmirror = [&](Vec2 point) { return m_reverse ? Vec2(size.width - point.x, point.y) : point; };
    // Follows a ray from the centre to the nearest edge it meets. The direction has length 1, so
    // reach is a distance; components near zero are skipped to avoid dividing by them.
    const auto border = [&](float angle) {
        const Vec2 direction(std::sin(angle), std::cos(angle));
        float reach = std::numeric_limits<float>::max();
        if (direction.x > 1e-6f) reach = std::min(reach, (size.width - center.x) / direction.x);
        if (direction.x < -1e-6f) reach = std::min(reach, -center.x / direction.x);
        if (direction.y > 1e-6f) reach = std::min(reach, (size.height - center.y) / direction.y);
        if (direction.y < -1e-6f) reach = std::min(reach, -center.y / direction.y);
        return center + direction * reach;
    };
    // The corners in clockwise order from twelve o'clock, by angle.
    std::vector<std::pair<float, Vec2>> corners;
    for (const Vec2 corner : {Vec2(size.width, size.height), Vec2(size.width, 0), Vec2(0, 0), Vec2(0, size.height)}) {
        corners.emplace_back(clockAngle(corner - center), corner);
    }
    std::sort(corners.begin(), corners.end(),
              [](const auto& one, const auto& other) { return one.first < other.first; });
    std::vector<Vec2> rim{border(0)};
    for (const auto& [angle, corner] : corners) {
        // A corner exactly at the start or the end of the sweep is left out, because border
        // already supplies that point.
        if (angle > 0 && angle < sweep) rim.push_back(corner);
    }
    rim.push_back(border(std::min(sweep, kTurn - 1e-5f)));
    // A full sweep ends on the very point it began with, so rounding cannot leave a sliver open.
    if (sweep >= kTurn - 1e-5f) rim.back() = rim.front();
    std::vector<Quad> quads;
    const Vertex middle = vertexAt(unmirror(center), state, color);
    for (std::size_t i = 0; i + 1 < rim.size(); ++i) {
        const Vertex from = vertexAt(unmirror(rim[i]), state, color);
        const Vertex to = vertexAt(unmirror(rim[i + 1]), state, color);
        // Repeating the last corner gives the quad's second triangle no area, so one triangle
        // shows. Mirrored points reverse the winding, which is harmless while beginFrame keeps
        // face culling off.
        quads.push_back({{middle, from, to, to}});
    }
    renderer.drawQuads(m_sprite->getMaterial(), quads);
}

}  // namespace engine
