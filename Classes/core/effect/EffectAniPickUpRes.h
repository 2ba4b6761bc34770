// A collected resource icon: it pops out of the building in a small jump, waits for the others of its batch and
// flies on a curve into the resource counter of the main HUD, shrinking to the counter's icon.
#pragma once

#include "core/effect/EffectBaseAnimation.h"
#include "engine/base/Geometry.h"

class EffectAniPickUpRes : public EffectBaseAnimation {
public:
    // The target is in the coordinates of the parent the effect will hang in. Null for a null icon.
    static engine::Ref<EffectAniPickUpRes> create(engine::Node* icon, engine::Vec2 target, engine::Size targetSize);

    virtual bool init(engine::Node* icon, engine::Vec2 target, engine::Size targetSize);
    void startAnimation() override;

    // Each icon of a batch leaves its landing point this long after the batch started.
    static constexpr float kLeaveAfter = 0.6f;
    static constexpr float kJumpSeconds = 0.4f;
    static constexpr float kFlySeconds = 0.9f;
    // The icon is drawn this much larger than itself; the effect's scale brings it back.
    static constexpr float kIconScale = 4.0f;

protected:
    template <typename>
    friend class engine::Ref;
    EffectAniPickUpRes() = default;

private:
    engine::Ref<engine::Node> m_icon;
    engine::Vec2 m_target;
    float m_targetWidth = 0;
    // +1 or -1: to which side the icon jumps and the curve bends.
    float m_side = 1;
};
