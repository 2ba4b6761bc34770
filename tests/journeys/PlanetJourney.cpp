// The planet popup against the local server: opened from the tile menu of the neighbourhood's planet, it shows the
// distance and the explorations left; explore sends the march, a second one is refused while it runs, and once
// the exploration is over the planet's rest counts down on a disabled button.
#include <Protocol/MsgDefine.pb.h>

#include <string>

#include "base/ResourceNames.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "support/WorldJourney.h"
#include "world/screens/BigMapLayer.h"
#include "world/screens/GroundManagementHUD.h"
#include "world/screens/PlanetExploreInfoLayer.h"

using namespace std::chrono_literals;

namespace {

// The local server's planet: row 1, three explorations, beside the player's city at (600, 600).
const engine::Rect kPlanet{590, 596, 2, 2};
constexpr auto kMenuWait = 0.6s;

class PlanetOnline : public WorldJourney {
protected:
    void SetUp() override {
        WorldJourney::SetUp();
        if (HasFatalFailure()) return;
        openHud();
        transferUnderHud(std::string(Res::path_BigMapLayer));
        ASSERT_TRUE(isShown(BigMapLayer::getKey()));
        worldMap().moveToPosition(kPlanet, false);
        advance(1s);
    }

    void openFromTheTileMenu() {
        tapAndWait(onScreen(kPlanet), kMenuWait);
        ASSERT_TRUE(tileMenu());
        const engine::Node* button = menuButton(DataStruct::TT_PLANET_DETAILS);
        ASSERT_TRUE(button);
        tapNode(*button->getChildByName("panel_touch"));
        advance(kMenuWait);
        ASSERT_TRUE(isShown(PlanetExploreInfoLayer::getKey()));
    }
    bool exploreEnabled() const { return dynamic_cast<const engine::Button*>(require("exploreBtn"))->isEnabled(); }
};

TEST_F(PlanetOnline, ExploresOnceThenCountsTheRestDown) {
    openFromTheTileMenu();
    // From (600, 600) to (590, 596): 10.77 tiles.
    EXPECT_EQ(textOf("distanceValueTxt"), "10 tiles");
    EXPECT_EQ(textOf("timeTxt"), "Explorations left: 3");
    // Size 40 and civilisation 20 are low; resources 70 is high, each graded in its own words.
    EXPECT_EQ(textOf("propTxt1"), "Primitive");
    EXPECT_EQ(textOf("propTxt2"), "Small");
    EXPECT_EQ(textOf("propTxt3"), "Rich finds");
    EXPECT_TRUE(exploreEnabled());
    // The planet turns in the middle of its rings, not above them as it stands on its tile on the map.
    engine::Node* layout = require("planetLayout");
    ASSERT_EQ(layout->getChildren().size(), 1u);
    auto* planet = dynamic_cast<engine::SkeletonAnimation*>(layout->getChildren().front().get());
    ASSERT_TRUE(planet);
    const engine::Rect box = planet->getNodeToWorldTransform().bounds(planet->getSkeletonBounds());
    const engine::Node* ring = require("circle");
    const engine::Vec2 centre =
        ring->convertToWorldSpace({ring->getContentSize().width / 2, ring->getContentSize().height / 2});
    EXPECT_NEAR(box.origin.x + box.size.width / 2, centre.x, 4);
    EXPECT_NEAR(box.origin.y + box.size.height / 2, centre.y, 8) << "the picture bobs by a few points";
    savePicture("world/planet.png");

    tap("exploreBtn");
    advance(0.5s);
    const auto marches = server().received<MsgProto::MsgC2SReqMarch>();
    ASSERT_EQ(marches.size(), 1u);
    EXPECT_EQ(marches[0].m_dsttype(), MsgProto::MsgC2SReqMarch::dt_planet);
    EXPECT_EQ(marches[0].m_pos_to().m_x(), 590u);
    EXPECT_TRUE(isShown(PlanetExploreInfoLayer::getKey())) << "the popup stays open";

    tap("exploreBtn");
    advance(0.3s);
    EXPECT_EQ(textOf("text_prompt"), "Only one exploration can be under way.");
    EXPECT_EQ(server().received<MsgProto::MsgC2SReqMarch>().size(), 1u);

    // Fifteen seconds there after a trip of fourteen: the planet then rests for ten minutes.
    advance(35s);
    EXPECT_FALSE(exploreEnabled());
    EXPECT_EQ(textOf("timeTxt").rfind("Resting: 00:09:", 0), 0u) << textOf("timeTxt");
    const std::string before = textOf("timeTxt");
    advance(2s);
    EXPECT_NE(textOf("timeTxt"), before) << "the rest counts down each frame";

    // Once the rest is over the button comes back, while the text keeps its last time until the planet's news.
    advance(600s);
    EXPECT_TRUE(exploreEnabled());
    EXPECT_EQ(textOf("timeTxt").rfind("Resting: 00:00:0", 0), 0u) << textOf("timeTxt");
}

}  // namespace
