// The monkey's count of the screens it reached: a screen counts for the way that brought it, however it comes
// back into view later, and only what moves into a new scene with it counts again for that scene's way.
#include "support/ScreenReach.h"

#include <string>

#include "base/ResourceNames.h"
#include "core/BaseLayer.h"
#include "engine/scene/Scene.h"
#include "support/Journey.h"

namespace {

using Way = ScreenReach::Way;

// A screen of the table by its key alone, without its layout.
class KeyedLayer : public BaseLayer {
public:
    explicit KeyedLayer(std::string key) : BaseLayer(std::move(key)) {}
};

const std::string kPopup(Res::path_BossLayer);
const std::string kStrip(Res::path_ScrollingNoticeLayer);

class ScreenReachTest : public Journey {
protected:
    ScreenReach reach;
    engine::Ref<engine::Scene> home = engine::Scene::create();
    engine::Ref<engine::Scene> world = engine::Scene::create();
};

TEST_F(ScreenReachTest, AScreenKeepsTheWayThatBroughtItUntilItIsAddedAgain) {
    const auto popup = engine::make<KeyedLayer>(kPopup);
    home->addChild(popup);
    reach.note(Way::key, home.get());
    // Hidden and shown again by taps: still the key's.
    popup->setVisible(false);
    reach.note(Way::taps, home.get());
    popup->setVisible(true);
    reach.note(Way::taps, home.get());
    EXPECT_TRUE(reach.wasReached(Way::key, kPopup));
    EXPECT_FALSE(reach.wasReached(Way::taps, kPopup));
    // Covered by a scene above and uncovered by leaving it, by taps: still the key's.
    reach.note(Way::taps, world.get());
    reach.note(Way::taps, home.get());
    EXPECT_FALSE(reach.wasReached(Way::taps, kPopup));
    // Taken out and added again, as the game reuses a node: a new opening, by the taps that added it.
    popup->removeFromParent(false);
    reach.note(Way::itself, home.get());
    home->addChild(popup);
    reach.note(Way::taps, home.get());
    EXPECT_TRUE(reach.wasReached(Way::taps, kPopup));
}

TEST_F(ScreenReachTest, WhatMovesIntoANewSceneComesWithItButAPopupOnTheTopLayerDoesNot) {
    const auto strip = engine::make<KeyedLayer>(kStrip);
    const auto topLayer = engine::Node::create();
    const auto popup = engine::make<KeyedLayer>(kPopup);
    topLayer->addChild(popup);
    home->addChild(strip);
    home->addChild(topLayer);
    reach.note(Way::key, home.get());
    // A tap goes to the world map; the UI manager moves the strip and its top layer along.
    strip->removeFromParent(false);
    topLayer->removeFromParent(false);
    world->addChild(strip);
    world->addChild(topLayer);
    reach.note(Way::taps, world.get());
    EXPECT_TRUE(reach.wasReached(Way::taps, kStrip));
    EXPECT_FALSE(reach.wasReached(Way::taps, kPopup));
}

TEST_F(ScreenReachTest, ALayerWithoutAKeyIsNotTheScreenOfTheEmptyKey) {
    home->addChild(engine::make<KeyedLayer>(""));
    reach.note(Way::taps, home.get());
    EXPECT_EQ(reach.reached(Way::taps), 0u);
}

}  // namespace
