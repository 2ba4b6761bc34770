// What the journeys of the intro battle's stages read: whether a stage's prompt waits for its tap, and that the
// guide's overlay stands aside (on the scene, hidden, taking no touch) while a stage plays.
#pragma once

#include <gtest/gtest.h>

#include "battle/screens/FightAniGuideLayer.h"
#include "core/UIManager.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Panel.h"
#include "progress/screens/GuidanceLayer.h"
#include "progress/state/GuideStepCtl.h"
#include "progress/state/NewGuideProxy.h"

namespace intro_test {

inline bool promptWaits(const FightAniGuideLayer& layer) {
    engine::Node* root = layer.getRootPanel();
    auto* prompt =
        root ? dynamic_cast<engine::SkeletonAnimation*>(root->getChildByName(FightAniGuideLayer::kTouchPromptName))
             : nullptr;
    return prompt && prompt->isVisible() && prompt->getCurrent() && prompt->getCurrent()->getAnimationName() == "idle";
}

inline void expectOverlayAside() {
    GuideStepCtl* controller = NewGuideProxy::getInstance()->getStepCtl();
    auto* overlay = controller ? dynamic_cast<GuidanceLayer*>(controller->getGuidanceLayer()) : nullptr;
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->isStandingAside());
    EXPECT_EQ(overlay->getRootNode()->getParent(), UIManager::getInstance()->getCurrentScene());
    EXPECT_FALSE(overlay->getRootNode()->isVisible());
    EXPECT_FALSE(overlay->getTouchWidget()->isTouchEnabled());
}

}  // namespace intro_test
