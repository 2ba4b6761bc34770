// The world map against the local server: from the home base to the world and back through the curtain, again
// and again, without leaving anything behind; dragging the map asks for the new window, and the elements leave and
// come back with it; a coordinate search jumps the view.
#include <Protocol/MsgDefine.pb.h>

#include <string>

#include "base/ResourceNames.h"
#include "core/util/Popups.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/tilemap/TileMap.h"
#include "engine/ui/EditBox.h"
#include "home/screens/CastleLayer.h"
#include "player/state/CastleInfo.h"
#include "player/state/RoleProxy.h"
#include "support/WorldJourney.h"
#include "world/screens/BigMapLayer.h"
#include "world/screens/CoordinateSearchPopup.h"
#include "world/state/BigMapProxy.h"
#include "world/state/CampaignManager.h"

using namespace std::chrono_literals;

namespace {

// The enemy's city of the local server's neighbourhood, beside the player's at (600, 600).
const engine::Rect kEnemyCity{607, 597, 2, 2};
constexpr int kRoundTrips = 10;
// Quarter seconds for the first window to be answered and drawn.
constexpr int kDrawSteps = 20;

int nodesBelow(const engine::Node& node) {
    int count = 1;
    for (const auto& child : node.getChildren()) count += nodesBelow(*child);
    return count;
}

class WorldMapOnline : public WorldJourney {
protected:
    void SetUp() override {
        WorldJourney::SetUp();
        if (HasFatalFailure()) return;
        openHud();
        transferUnderHud(std::string(Res::path_CastleLayer));
        ASSERT_TRUE(isShown(CastleLayer::getKey()));
    }

    // Through the curtain; the map is up once the curtain has opened over it and the first window is drawn.
    void toTheWorld() {
        tap("btn_world");
        advance(kSettle);
        ASSERT_TRUE(isShown(BigMapLayer::getKey()));
        for (int step = 0; step < kDrawSteps && !drawn(kEnemyCity); ++step) advance(0.25s);
    }
    void toTheHomeBase() {
        tap("btn_city");
        advance(kSettle);
        ASSERT_TRUE(isShown(CastleLayer::getKey()));
    }
    bool drawn(const engine::Rect& element) const {
        const BigMapLayer& map = worldMap();
        return map.getBuildRanges().contains(map.getZ(element.origin)) &&
               BigMapProxy::getInstance()->getMapElement<DataStruct::CastleInfo>(element.origin);
    }
    engine::Vec2 centreTile() const {
        const BigMapLayer& map = worldMap();
        return map.getTilePositionAt(map.getMapCenterPosition());
    }
    static int sceneNodes() {
        int count = 0;
        if (engine::Scene* scene = director().getRunningScene()) count += nodesBelow(*scene);
        return count;
    }
};

TEST_F(WorldMapOnline, ToTheWorldAndBackTenTimesLeavesNothingBehind) {
    toTheWorld();
    EXPECT_TRUE(drawn(kEnemyCity)) << "the server's first window holds the neighbourhood";
    const unsigned vip = RoleProxy::getInstance()->m_roleInfo.m_castle.m_vipLevel;
    EXPECT_EQ(textOf("panel_top_world>word_vip"), "V" + std::to_string(vip)) << "the world's top panel has its badge";
    toTheHomeBase();
    const int homeNodes = sceneNodes();
    for (int trip = 0; trip < kRoundTrips; ++trip) {
        toTheWorld();
        ASSERT_TRUE(drawn(kEnemyCity)) << "trip " << trip;
        toTheHomeBase();
        EXPECT_EQ(sceneNodes(), homeNodes) << "trip " << trip;
        EXPECT_TRUE(BigMapProxy::getInstance()->elements().empty()) << "the model is cleared with the map";
        EXPECT_EQ(CampaignManager::getInstance()->entryCount(), 0u);
    }
    EXPECT_EQ(server().received<MsgProto::MsgC2SReqLeaveWorld>().size(), static_cast<std::size_t>(kRoundTrips + 1));
}

TEST_F(WorldMapOnline, DraggingAsksForTheNewWindowAndTheElementsLeaveAndComeBack) {
    toTheWorld();
    ASSERT_TRUE(drawn(kEnemyCity));
    const std::size_t asked = server().received<MsgProto::MsgC2SReqDstView>().size();
    // Far to the north-east, well past the window's margin, and back again.
    const engine::Vec2 away(-1500, -900);
    drag(BigMapLayer::getKey(), away);
    advance(kSettle);
    EXPECT_GT(server().received<MsgProto::MsgC2SReqDstView>().size(), asked);
    EXPECT_FALSE(worldMap().isTilePositionInDisplayRect(kEnemyCity.origin));
    EXPECT_FALSE(drawn(kEnemyCity));
    EXPECT_EQ(BigMapProxy::getInstance()->getMapElement(kEnemyCity.origin), nullptr) << "forgotten with its tiles";

    drag(BigMapLayer::getKey(), away * -1.0f);
    advance(kSettle);
    EXPECT_TRUE(worldMap().isTilePositionInDisplayRect(kEnemyCity.origin));
    EXPECT_TRUE(drawn(kEnemyCity)) << "the next window answer draws it again";
}

TEST_F(WorldMapOnline, ACoordinateSearchJumpsTheView) {
    toTheWorld();
    tap("btn_search");
    advance(0.5s);
    auto* search = dynamic_cast<CoordinateSearchPopup*>(require(CoordinateSearchPopup::getKey()));
    ASSERT_TRUE(search);
    search->getInputX()->setText("640");
    search->getInputY()->setText("570");
    tap(CoordinateSearchPopup::getKey() + ">btn_go_to");
    advance(kSettle);
    EXPECT_FALSE(isShown(CoordinateSearchPopup::getKey()));
    const engine::Vec2 centre = centreTile();
    EXPECT_NEAR(centre.x, 640, 1);
    EXPECT_NEAR(centre.y, 570, 1);
    EXPECT_TRUE(worldMap().isTilePositionInDisplayRect({640, 570}));
}

}  // namespace

// The top bar of each face answers its own taps: on the world map the screen opens and the map under the bar
// neither opens a menu nor an element's screen.
TEST_F(WorldMapOnline, TheTopBarsButtonsOpenTheirScreensOnBothFaces) {
    struct Case {
        const char* button;
        std::string_view screen;
    };
    const Case cases[] = {
        {"panel_top_gold", Res::path_ShopLayer},       {"btn_vip", Res::path_VipLayer},
        {"panel_res_food", Res::path_UseItemLayer},    {"panel_res_iron", Res::path_UseItemLayer},
        {"panel_res_crystal", Res::path_UseItemLayer},
    };
    for (const char* face : {"panel_top_layer", "panel_top_world"}) {
        const bool onTheMap = std::string_view(face) == "panel_top_world";
        if (onTheMap) toTheWorld();
        for (const Case& entry : cases) {
            SCOPED_TRACE(std::string(face) + ">" + entry.button);
            tap(std::string(face) + ">" + entry.button);
            advance(1s);
            EXPECT_TRUE(isShown(entry.screen));
            EXPECT_FALSE(isShown(Res::path_CapitalPopup));
            if (onTheMap) EXPECT_EQ(tileMenu(), nullptr);
            Utils::removePopup(true);
            advance(1s);
            ASSERT_FALSE(isShown(entry.screen));
        }
    }
}
