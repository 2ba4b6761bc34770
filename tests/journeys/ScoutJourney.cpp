// Scouting a city against the local server: a tap on an enemy's city on the world map, its tile menu's scout, the
// scout popup's button; the scout travels, and on its arrival the city's sign shows the scouting mark and the popup
// offers the report. Every answer comes from the server over the socket, on the server's clock.
#include <string>

#include "Protocol/MsgDefine.pb.h"
#include "base/ResourceNames.h"
#include "battle/screens/InvestigateReportDetail.h"
#include "engine/scene/Node.h"
#include "engine/tilemap/TileMap.h"
#include "engine/ui/Text.h"
#include "player/state/CastleInfo.h"
#include "player/state/RoleProxy.h"
#include "support/WorldJourney.h"
#include "world/screens/BigMapLayer.h"
#include "world/screens/BuildingSignLayer.h"
#include "world/screens/GroundManagementHUD.h"
#include "world/screens/InvestigatePopupLayer.h"

using namespace std::chrono_literals;

namespace {

class ScoutOnline : public WorldJourney {
protected:
    void SetUp() override {
        WorldJourney::SetUp();
        if (HasFatalFailure()) return;
        openHud();
        transferUnderHud(std::string(Res::path_BigMapLayer));
        ASSERT_TRUE(isShown(BigMapLayer::getKey()));
        waitForEnemyCity();
    }

    // The city tapped where it stands, then its tile menu's scout: the scout popup opens over it.
    void openScoutPopup(const engine::Rect& city) {
        ASSERT_NE(worldMap().getTiledMap(), nullptr);
        tapAt(onScreen(city));
        advance(1s);
        ASSERT_NE(tileMenu(), nullptr) << "the tile menu is open";
        const engine::Node* scout = menuButton(DataStruct::TT_DETECT);
        ASSERT_NE(scout, nullptr) << "an enemy city can be scouted";
        tapNode(*scout->findDescendant("panel_touch"));
        advance(1s);
        ASSERT_TRUE(isShown(InvestigatePopupLayer::getKey()));
    }

    BuildingSignLayer* signOf(const engine::Rect& rect) const { return worldMap().getBuildingSignByRange(rect); }
};

TEST_F(ScoutOnline, AScoutedCitysSignShowsTheMarkAndItsPopupTheReport) {
    const engine::Rect city = enemyCity()->m_rect;
    worldMap().moveToPosition(city, false);
    advance(1s);
    ASSERT_NE(signOf(city), nullptr);
    EXPECT_EQ(signOf(city)->widget<engine::Text>("word_name").getString(), "(RAX)Vega Bastion");
    EXPECT_FALSE(signOf(city)->widget("icon_sign").isVisible());

    openScoutPopup(city);
    EXPECT_EQ(textOf("word_role_name"), "(RAX)Vega Bastion");
    EXPECT_FALSE(isShown("btn_sky_2")) << "not scouted yet";
    tap("btn_investigationofcrimes");
    advance(1s);
    EXPECT_FALSE(isShown(InvestigatePopupLayer::getKey()));
    ASSERT_EQ(server().received<MsgProto::MsgC2SReqInvestigate>().size(), 1u);

    // The scout travels; once it is there the city carries the mark, on a sign drawn afresh.
    for (int second = 0; second < 60 && !(signOf(city) && signOf(city)->widget("icon_sign").isVisible()); ++second) {
        advance(1s);
    }
    ASSERT_NE(signOf(city), nullptr);
    EXPECT_TRUE(signOf(city)->widget("icon_sign").isVisible()) << "the scout arrived";
    worldMap().moveToPosition(city, false);
    advance(1s);
    savePicture("journey-scouted-city.png");

    // Once the scout is home, the popup offers the report.
    const auto& marches = RoleProxy::getInstance()->m_roleInfo.m_castle.m_armies;
    for (int second = 0; second < 60 && !marches.empty(); ++second) advance(1s);
    ASSERT_TRUE(marches.empty()) << "the scout came home";
    worldMap().moveToPosition(city, false);
    advance(1s);
    openScoutPopup(city);
    EXPECT_TRUE(isShown("btn_sky_2"));
    EXPECT_NE(textOf("word_time").find("ago"), std::string::npos) << textOf("word_time");
    savePicture("journey-scout-report.png");

    // The report behind the mark, filed by the server when the scout arrived.
    tap("btn_investigationofcrimes_2");
    advance(1.5s);
    ASSERT_TRUE(isShown(InvestigateReportDetail::getKey()));
    const auto asked = server().received<MsgProto::MsgC2SReqInvestReport>();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].m_id(), static_cast<unsigned>(enemyCity()->m_reportId));
    EXPECT_EQ(textOf(InvestigateReportDetail::getKey() + ">word_name"), "(RAX)Vega Maren");
    EXPECT_EQ(textOf("text_coordinate"), "X:607 Y:597");
    // The header fades in once its glow has played, as on every report: the picture shows it at rest.
    const engine::Node* heading = require("top_heading>heading_root");
    ASSERT_NE(heading, nullptr);
    for (int step = 0; step < 30 && heading->getOpacity() < 255; ++step) advance(0.1s);
    EXPECT_EQ(heading->getOpacity(), 255);
    savePicture("journey-scout-report-detail.png");
}

}  // namespace
