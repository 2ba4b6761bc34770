/*
 * Wraps one centred label in a node and, once started, lifts it and ends it through the base
 * class.
 */
#include "core/effect/EffectAniFloatTxt.h"

#include "engine/render/Label.h"
#include "engine/scene/Actions.h"

engine::Ref<EffectAniFloatTxt> EffectAniFloatTxt::create(const std::string& text) {
    engine::Ref<EffectAniFloatTxt> effect = engine::make<EffectAniFloatTxt>();
    effect->init(text);
    return effect;
}

bool EffectAniFloatTxt::init(const std::string& text) {
    engine::Ref<engine::Label> label = engine::Label::create(text, {}, kFontSize);
    label->setHorizontalAlignment(engine::TextHAlignment::center);
    label->setTextColor({0, 255, 0, 255});
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(label->getContentSize().center());
    addChild(label);
    // Taking the label's size makes the middle anchor centre the text on the effect's position.
    setContentSize(label->getContentSize());
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

// The move is relative, so the text rises 80 units from wherever the caller placed it before the
// start.
void EffectAniFloatTxt::startAnimation() {
    runAction(engine::Sequence::create(
        {engine::MoveBy::create(kSeconds, {0, kRise}), engine::CallFunc::create([this] { onFinishAnimation(); })}));
}
