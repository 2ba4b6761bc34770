// A green text that floats upwards for a second and goes.
#pragma once

#include <string>

#include "core/effect/EffectBaseAnimation.h"

class EffectAniFloatTxt : public EffectBaseAnimation {
public:
    static engine::Ref<EffectAniFloatTxt> create(const std::string& text);

    virtual bool init(const std::string& text);
    void startAnimation() override;

    static constexpr float kFontSize = 20;
    static constexpr float kRise = 80;
    static constexpr float kSeconds = 1.0f;

protected:
    template <typename>
    friend class engine::Ref;
    EffectAniFloatTxt() = default;
};
