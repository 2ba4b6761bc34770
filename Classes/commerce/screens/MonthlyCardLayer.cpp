/*
 * Plays the entrance of the card offer, once, when the layer is set up. Each part is first put in
 * its starting state, then given an action whose delay sets its turn: banners at once, side
 * pictures at 0.25 seconds, the light at 0.4, the pay-once text at 0.55, the items from 0.9 and
 * the help button at 1.6.
 */
#include "commerce/screens/MonthlyCardLayer.h"

#include <cstdio>

#include "base/ResourceNames.h"
#include "engine/scene/Actions.h"
#include "engine/ui/Widget.h"

namespace {

using engine::DelayTime;
using engine::FadeIn;
using engine::Sequence;
using engine::Spawn;

// The offer's items are numbered from 1; as many as the layout holds are brought in, at most five.
constexpr int kOfferItems = 5;

}  // namespace

const std::string& MonthlyCardLayer::getKey() {
    static const std::string key(Res::path_MonthlyCardLayer);
    return key;
}

MonthlyCardLayer::MonthlyCardLayer() : BaseLayer(getKey()) {}

MonthlyCardLayer::~MonthlyCardLayer() = default;

bool MonthlyCardLayer::init() {
    if (!BaseLayer::init()) return false;
    listenToBroadcastsOnly();
    showAction();
    return true;
}

void MonthlyCardLayer::showAction() {
    // The banners slide in by this much to the places that the layout gives them for the screen's height.
    constexpr float kBannerSlide = 100;
    auto& top = widget("image_top_bg");
    // The place to return to is read before the banner is moved away, so showAction expects both
    // banners at rest when it is called.
    const engine::Vec2 topHome = top.getPosition();
    top.setPosition({topHome.x, topHome.y + kBannerSlide});
    top.runAction(engine::MoveTo::create(0.3f, topHome));
    auto& bottom = widget("image_bottom_bg");
    const engine::Vec2 bottomHome = bottom.getPosition();
    bottom.setPosition({bottomHome.x, bottomHome.y - kBannerSlide});
    bottom.runAction(engine::MoveTo::create(0.3f, bottomHome));

    for (const auto& [name, angle] : {std::pair{"left_bg", -30.0f}, std::pair{"right_bg", 30.0f}}) {
        auto& side = widget(name);
        // The sides start turned 30 degrees in opposite directions and straighten while they fade
        // in.
        side.setRotation(angle);
        side.setOpacity(0);
        side.runAction(Sequence::create(
            {DelayTime::create(0.25f), Spawn::create({FadeIn::create(0.3f), engine::RotateTo::create(0.3f, 0)})}));
    }

    auto& light = widget("light_banner");
    light.setOpacity(0);
    light.runAction(Sequence::create({DelayTime::create(0.4f), FadeIn::create(0.2f)}));

    auto& payOnce = widget("pay_once_text_image");
    payOnce.setOpacity(0);
    payOnce.setScale(1.7f);
    payOnce.runAction(Sequence::create(
        {DelayTime::create(0.55f), Spawn::create({FadeIn::create(0.3f), engine::ScaleTo::create(0.3f, 1.0f)})}));

    for (int i = 1; i <= kOfferItems; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "item_%d", i);
        engine::Widget* item = findWidget(name);
        // The first missing number ends the search: with item_1, item_2 and item_4 in the layout,
        // item_4 would not be animated.
        if (!item) break;
        item->setOpacity(0);
        item->runAction(
            Sequence::create({DelayTime::create(static_cast<float>(i - 1) * 0.2f + 0.9f), FadeIn::create(0.2f)}));
    }

    auto& help = widget("btn_helpshift");
    help.setOpacity(0);
    help.runAction(Sequence::create({DelayTime::create(1.6f), FadeIn::create(0.3f)}));
}
