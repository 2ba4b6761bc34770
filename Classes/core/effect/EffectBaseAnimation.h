// The base of the small shared effects (a resource icon flying to the HUD, a floating text): a node that plays
// its animation once, calls its end callback and takes itself out of its parent.
#pragma once

#include <functional>

#include "engine/scene/Node.h"

class EffectBaseAnimation : public engine::Node {
public:
    virtual void startAnimation() {}
    // Calls the end callback, then leaves the parent; the effect stays alive until that is done.
    virtual void onFinishAnimation();
    virtual void setAniEndCall(std::function<void()> callback) { m_endCall = std::move(callback); }

protected:
    template <typename>
    friend class engine::Ref;
    EffectBaseAnimation() = default;

private:
    std::function<void()> m_endCall;
};
