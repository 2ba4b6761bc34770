/*
 * Ends a one-shot effect: callback first, removal second.
 */
#include "core/effect/EffectBaseAnimation.h"

void EffectBaseAnimation::onFinishAnimation() {
    // The callback may itself drop the last other reference.
    const engine::Ref<EffectBaseAnimation> keep(this);
    if (m_endCall) m_endCall();
    removeFromParent();
}
