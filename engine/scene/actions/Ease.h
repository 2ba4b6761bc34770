// Easing: runs another action with its progress bent by a curve. Every curve starts at 0 and ends at 1; the back
// curves overshoot on the way and the bounce curves come back towards the start before they settle.
#pragma once

#include "engine/scene/actions/ActionInterval.h"

namespace engine {

enum class EaseCurve {
    // By rate: in is t^rate, out is t^(1/rate), in-out puts the two halves together.
    In,
    Out,
    InOut,
    SineIn,
    SineOut,
    SineInOut,
    BackIn,
    BackOut,
    BackInOut,
    BounceIn,
    BounceOut,
    BounceInOut,
    CircleIn,
    CircleOut,
    CircleInOut,
};

class Ease : public ActionInterval {
public:
    static constexpr float kDefaultRate = 2;

    // The rate matters only to In, Out and InOut.
    Ease(EaseCurve curve, Ref<ActionInterval> inner, float rate = kDefaultRate);
    static Ref<Ease> create(EaseCurve curve, Ref<ActionInterval> inner, float rate = kDefaultRate) {
        return make<Ease>(curve, std::move(inner), rate);
    }

    // The curve's value at t; exactly 0 at 0 and 1 at 1.
    static float apply(EaseCurve curve, float rate, float t);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Ref<ActionInterval> clone() const override;
    // The inner action reversed, under the same curve mirrored in time (an ease-in becomes the matching ease-out).
    Ref<ActionInterval> reverse() const override;

private:
    float curveAt(float t) const;

    EaseCurve m_curve;
    Ref<ActionInterval> m_inner;
    float m_rate;
    bool m_mirrored = false;
};

}  // namespace engine
