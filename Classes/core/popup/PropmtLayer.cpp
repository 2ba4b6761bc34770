/*
 * Puts the message into the layout and hands the rest to one action sequence on the moving panel,
 * which needs no further calls. The sequence lasts 0.3 + 0.5 + 1.0 = 1.8 seconds and ends by
 * removing the panel, not the layer.
 */
#include "core/popup/PropmtLayer.h"

#include "base/ResourceNames.h"
#include "engine/scene/Actions.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"

const std::string& PropmtLayer::getKey() {
    static const std::string key(Res::path_PromptLayer);
    return key;
}

PropmtLayer::PropmtLayer() : BaseLayer(getKey()) {}

bool PropmtLayer::init() {
    if (!BaseLayer::init()) return false;
    std::string text;
    if (Param::read(getParam(), text)) widget<engine::Text>("text_prompt").setString(text);
    // A layout without the moving panel shows the message still.
    engine::Widget* popup = findWidget<engine::Widget>("popup_root");
    if (!popup) return true;
    // Passes the panel's opacity on to its children; otherwise the text would stay fully opaque
    // while the panel fades.
    popup->setCascadeOpacityEnabled(true);
    popup->setOpacity(0);
    popup->setScale(kStartScale);
    // Taken from the resting position before any action runs: a panel at height 300 ends at 480.
    const engine::Vec2 risen = popup->getPosition() + engine::Vec2(0, kRiseDistance);
    // The steps run one after another, while the two actions within a Spawn run together. The last
    // fade stops at an opacity of 100 out of 255, so it is the removal that makes the message
    // vanish completely.
    popup->runAction(engine::Sequence::create({
        engine::Ease::create(engine::EaseCurve::Out,
                             engine::Spawn::create({engine::FadeIn::create(kAppearSeconds),
                                                    engine::ScaleTo::create(kAppearSeconds, 1.0f)}),
                             kEaseRate),
        engine::DelayTime::create(kStaySeconds),
        engine::Ease::create(engine::EaseCurve::In,
                             engine::Spawn::create({engine::FadeTo::create(kRiseSeconds, kFadedOpacity),
                                                    engine::MoveTo::create(kRiseSeconds, risen)}),
                             kEaseRate),
        engine::RemoveSelf::create(),
    }));
    return true;
}
