// The dark mask of the guidance overlay: a picture of the visible size, black at half opacity, with a round hole
// cut where the guide's target stands. The hole is drawn into the mask with a blend that clears what it covers,
// so the mask is drawn again only when the hole moves or changes its size.
#pragma once

#include <string>

#include <cstdint>

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"
#include "engine/scene/Node.h"

namespace engine {
class RenderTarget;
class Sprite;
}  // namespace engine

class FocusClipCtl : public engine::Object {
public:
    // The mask's opacity outside the hole.
    static constexpr std::uint8_t kMaskAlpha = 128;
    // A hole is never smaller than this, in points.
    static constexpr float kMinHoleSide = 100;

    // Null when the sprite frame or the render target cannot be had.
    static engine::Ref<FocusClipCtl> create(const std::string& spriteFrameName);
    ~FocusClipCtl() override;

    // The node that shows the mask; the overlay adds it to its root.
    engine::Node* getMaskTexture() const { return maskTexture.get(); }
    engine::Sprite* getHoleSprite() const { return holeSprite.get(); }
    // The hole's centre, in the overlay's space.
    void setMaskPos(engine::Vec2 pos);
    // The hole covers the larger side of the size, at least kMinHoleSide.
    void setMaskSize(const engine::Size& size);
    // Draws the mask again when the hole moved or changed its size since the last time.
    void forceUpdate();
    bool isDirty() const { return dirty; }

    // The side the hole covers for a target of that size.
    static float holeSide(const engine::Size& size);

private:
    template <typename>
    friend class engine::Ref;
    FocusClipCtl() = default;

    engine::Ref<engine::Node> maskTexture;
    bool dirty = false;
    engine::Size visibleSize;
    engine::Ref<engine::Sprite> holeSprite;
};
