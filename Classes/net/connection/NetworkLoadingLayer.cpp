/*
 * Adds a looping skeleton spinner to the middle panel once the base layer has initialised.
 */
#include "net/connection/NetworkLoadingLayer.h"

#include "core/util/SkeletonAnimation.h"
#include "engine/ui/Panel.h"

bool NetworkLoadingLayer::init() {
    if (!BaseLayer::init()) return false;
    auto& middle = widget<engine::Panel>(kMiddlePanel);
    if (auto spinner = Utils::createSkeletonAnimation(kAnimation, kAnimationAtlas, 1)) {
        const engine::Size size = middle.getContentSize();
        // Half the content size: a 200 by 100 panel gives (100, 50).
        spinner->setPosition({size.width / 2, size.height / 2});
        spinner->setAnimation(0, kAnimationName, true);
        middle.addChild(spinner);
    }
    return true;
}
