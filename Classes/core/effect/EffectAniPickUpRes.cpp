/*
 * Animates one icon from where the caller places it to a target point in the same parent space.
 * init draws the icon enlarged inside an unseen node; startAnimation then rolls random values for
 * the wait, hop, size and curve and runs them as one action sequence. The position must be set
 * before startAnimation, which works out the path from it. The sequence ends in onFinishAnimation.
 */
#include "core/effect/EffectAniPickUpRes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/base/Clock.h"
#include "engine/scene/Actions.h"

namespace {

// A whole random number in [0, bound), as "random mod bound"; 0 for an empty range.
int below(int bound) {
    return bound > 0 ? engine::random::between(0, bound - 1) : 0;
}

}  // namespace

engine::Ref<EffectAniPickUpRes> EffectAniPickUpRes::create(engine::Node* icon, engine::Vec2 target,
                                                           engine::Size targetSize) {
    if (!icon) return nullptr;
    engine::Ref<EffectAniPickUpRes> effect = engine::make<EffectAniPickUpRes>();
    return effect->init(icon, target, targetSize) ? effect : nullptr;
}

bool EffectAniPickUpRes::init(engine::Node* icon, engine::Vec2 target, engine::Size targetSize) {
    if (!icon) return false;
    m_icon = icon;
    m_target = target;
    m_targetWidth = targetSize.width;
    m_side = below(2) == 1 ? -1.f : 1.f;
    const engine::Size size = icon->getContentSize();
    icon->setAnchorPoint({0.5f, 0.5f});
    icon->setPosition(size.center());
    icon->setScale(kIconScale);
    addChild(icon);
    setContentSize(size * kIconScale);
    setAnchorPoint({0.5f, 0.5f});
    setScale(0);  // unseen until it starts
    return true;
}

void EffectAniPickUpRes::startAnimation() {
    const engine::Size size = getContentSize();
    const int width = static_cast<int>(size.width);
    const int height = static_cast<int>(size.height);
    const float wait = static_cast<float>(below(50)) / 100;
    // 0.2 to 0.5; with the fourfold icon inside, it shows at 0.8 to 2 times its own size.
    const float popScale = static_cast<float>(below(4) + 2) / 10;
    const float a = static_cast<float>(below(width));
    const float b = static_cast<float>(below(height));
    const float h = static_cast<float>(below(height) + 20);

    const engine::Vec2 start = getPosition();
    // Side +1 hops to the left, -1 to the right, by less than 0.6 of the width; the hop never ends
    // above the start.
    const engine::Vec2 hop(-m_side * a * 0.6f, -b);
    const engine::Vec2 landing = start + hop;
    // The curve bends to the icon's side of the straight way to the target.
    const engine::Vec2 d = (m_target - landing).normalized() * 0.25f;
    // A quarter turn, so e stands at right angles to the way to the target: for side +1, d (0.25,
    // 0) gives e (0, 0.25).
    const float turn = m_side * std::numbers::pi_v<float> / 2;
    const engine::Vec2 e(d.x * std::cos(turn) - d.y * std::sin(turn), d.x * std::sin(turn) + d.y * std::cos(turn));
    const float r = static_cast<float>(below(30 * width)) / 10;
    const engine::Vec2 f = e.normalized() * r;

    auto jump = engine::Spawn::create(
        {engine::JumpBy::create(kJumpSeconds, hop, h * 0.5f, 1), engine::ScaleTo::create(kJumpSeconds, popScale)});
    std::vector<engine::Ref<engine::ActionInterval>> flight = {engine::Ease::create(
        engine::EaseCurve::SineIn,
        engine::BezierTo::create(kFlySeconds, {.control1 = start, .control2 = landing + d + f, .end = m_target}))};
    // Only ever shrinks. With width 200 and popScale 0.3 the icon shows 60 wide; a target width of
    // 40 then gives a final scale of 0.2.
    if (size.width > 0 && m_targetWidth < popScale * size.width) {
        flight.push_back(engine::Ease::create(engine::EaseCurve::SineIn,
                                              engine::ScaleTo::create(kFlySeconds, m_targetWidth / size.width)));
    }
    // The random wait cancels out: 0.2 waited, 0.4 of jump and 0.6 - 0.2 more make 1.0 s, so icons
    // started together also fly off together.
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(wait), jump, engine::DelayTime::create(std::max(kLeaveAfter - wait, 0.f)),
         engine::Spawn::create(std::move(flight)), engine::CallFunc::create([this] { onFinishAnimation(); })}));
}
