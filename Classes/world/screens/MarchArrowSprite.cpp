#include "world/screens/MarchArrowSprite.h"

#include <algorithm>
#include <vector>

#include "engine/ui/Widget.h"

engine::Ref<MarchArrowSprite> MarchArrowSprite::create(engine::SpriteFrame* frame) {
    engine::Ref<MarchArrowSprite> run = engine::make<MarchArrowSprite>();
    run->setSpriteFrame(frame);
    return run;
}

void MarchArrowSprite::setRunWidth(float width) {
    const engine::SpriteFrame* frame = getSpriteFrame();
    setContentSize({std::max(0.0f, width), frame ? frame->getOriginalSize().height : 0.0f});
}

namespace {

// How far outside the clip an arrow must lie to be left out, in the run's points: far more than any rounding, so
// that an arrow that might touch a pixel on the clip's edge is always drawn.
constexpr float kOutsideBy = 1;

}  // namespace

bool MarchArrowSprite::clipInRunSpace(engine::Rect& clip) const {
    if (!m_clipBox) return false;
    engine::Transform toBox = getNodeToParentTransform();
    const engine::Node* node = getParent();
    for (; node && node != m_clipBox; node = node->getParent()) toBox = node->getNodeToParentTransform() * toBox;
    if (!node || !toBox.isInvertible()) return false;
    const auto* widget = dynamic_cast<const engine::Widget*>(node);
    if (!widget || !widget->isClippingChildren()) return false;
    // The upright box round the clip in the run's space: whatever lies outside it lies outside the clip.
    clip = toBox.inverse().bounds({{}, m_clipBox->getContentSize()});
    return true;
}

void MarchArrowSprite::draw(engine::Renderer& renderer, const engine::DrawState& state) {
    const engine::SpriteFrame* frame = getSpriteFrame();
    if (!frame) return;
    const engine::Size picture = frame->getOriginalSize();
    const engine::Size content = getContentSize();
    if (picture.width <= 0 || picture.height <= 0 || content.width <= 0 || content.height <= 0) return;

    // A sheet packs its pictures tightly, so the texture cannot wrap: each arrow is a quad of its own.
    const engine::Rect trimmed = frame->getTrimmedRect();
    const float scaleY = content.height / picture.height;
    const engine::Color color = vertexColor(state);
    engine::Rect clip;
    const bool clipped = clipInRunSpace(clip);
    // Kept from frame to frame, so that drawing a run takes no memory of its own.
    std::vector<engine::Quad>& quads = m_quads;
    quads.clear();
    for (float left = 0; left < content.width; left += picture.width) {
        // The part of the trimmed picture that lies inside this copy and inside the run.
        const float from = trimmed.minX();
        const float to = std::min(trimmed.maxX(), content.width - left);
        if (to <= from) continue;
        const engine::Rect local(from, trimmed.minY(), to - from, trimmed.size.height);
        const engine::Rect target(left + from, trimmed.minY() * scaleY, to - from, trimmed.size.height * scaleY);
        if (clipped && (target.maxX() < clip.minX() - kOutsideBy || target.minX() > clip.maxX() + kOutsideBy ||
                        target.maxY() < clip.minY() - kOutsideBy || target.minY() > clip.maxY() + kOutsideBy)) {
            continue;
        }
        quads.push_back(quadFor(local, target, color, state.toWorld));
    }
    if (!quads.empty()) renderer.drawQuads(getMaterial(), quads);
}
