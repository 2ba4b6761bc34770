#include "engine/render/NineSliceSprite.h"

#include <array>

namespace engine {
namespace {

// The fewest pixels of the picture that stretch across a nine-slice's middle.
constexpr float kSmallestMiddle = 2;

}  // namespace

Ref<NineSliceSprite> NineSliceSprite::create() {
    return make<NineSliceSprite>();
}

Ref<NineSliceSprite> NineSliceSprite::create(const std::string& file, Insets insets) {
    Ref<NineSliceSprite> sprite = make<NineSliceSprite>();
    if (!sprite->setTexture(file)) return nullptr;
    sprite->setCapInsets(insets);
    return sprite;
}

Ref<NineSliceSprite> NineSliceSprite::createWithSpriteFrameName(std::string_view name, Insets insets) {
    Ref<NineSliceSprite> sprite = make<NineSliceSprite>();
    if (!sprite->setSpriteFrame(name)) return nullptr;
    sprite->setCapInsets(insets);
    return sprite;
}

void NineSliceSprite::setCapInsets(const Rect& center) {
    const SpriteFrame* frame = getSpriteFrame();
    const Size size = frame ? frame->getRect().size : Size();
    m_insets = {center.minX(), center.minY(), size.width - center.maxX(), size.height - center.maxY()};
}

void NineSliceSprite::draw(Renderer& renderer, const DrawState& state) {
    const SpriteFrame* frame = getSpriteFrame();
    if (!frame) return;
    const Size content = getContentSize();
    const Rect picture = frame->getTrimmedRect();
    const Size source = picture.size;
    if (content.width <= 0 || content.height <= 0 || source.width <= 0 || source.height <= 0) return;
    Insets insets = m_insets;
    if (insets == Insets{}) insets = {source.width / 3, source.height / 3, source.width / 3, source.height / 3};
    // Borders that take the whole picture leave no middle to stretch, and a node taller or wider than them would
    // show a gap along its middle: they give up a few pixels of the picture for the middle.
    const auto keepMiddle = [](float& one, float& other, float side) {
        const float room = side - kSmallestMiddle;
        if (room > 0 && one + other > room) {
            const float share = room / (one + other);
            one *= share;
            other *= share;
        }
    };
    keepMiddle(insets.left, insets.right, source.width);
    keepMiddle(insets.top, insets.bottom, source.height);
    // When the node is smaller than its borders, the borders shrink in proportion.
    const float fitX = std::min(1.f, content.width / std::max(1.f, insets.left + insets.right));
    const float fitY = std::min(1.f, content.height / std::max(1.f, insets.top + insets.bottom));
    const std::array<float, 4> fromX = {0, insets.left, source.width - insets.right, source.width};
    const std::array<float, 4> fromY = {0, insets.bottom, source.height - insets.top, source.height};
    const std::array<float, 4> toX = {0, insets.left * fitX, content.width - insets.right * fitX, content.width};
    const std::array<float, 4> toY = {0, insets.bottom * fitY, content.height - insets.top * fitY, content.height};
    const Color color = vertexColor(state);
    std::array<Quad, 9> quads;
    std::size_t count = 0;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const Rect from(picture.minX() + fromX[column], picture.minY() + fromY[row],
                            fromX[column + 1] - fromX[column], fromY[row + 1] - fromY[row]);
            const Rect to(toX[column], toY[row], toX[column + 1] - toX[column], toY[row + 1] - toY[row]);
            if (from.size.width <= 0 || from.size.height <= 0 || to.size.width <= 0 || to.size.height <= 0) continue;
            quads[count++] = quadFor(from, to, color, state.toWorld);
        }
    }
    renderer.drawQuads(getMaterial(), {quads.data(), count});
}

}  // namespace engine
