// Scouting a city against the local server: a tap on an enemy's city on the world map, its tile menu's scout, the
// scout popup's button; the scout travels, and on its arrival the city's sign shows the scouting mark and the popup
// offers the report. Every answer comes from the server over the socket, on the server's clock.
#include <string>

#include "Protocol/MsgDefine.pb.h"
#include "account/state/LoginProxy.h"
#include "base/ResourceNames.h"
#include "core/EventManager.h"
#include "core/UIManager.h"
#include "core/hooks/UiHooks.h"
#include "core/message/LayerMessage.h"
#include "core/message/SceneTransfer.h"
#include "core/popup/VersionNoticeLayer.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/tilemap/TileMap.h"
#include "engine/ui/Text.h"
#include "net/connection/NetworkManager.h"
#include "player/state/CastleInfo.h"
#include "player/state/RoleProxy.h"
#include "server/WorldModel.h"
#include "support/Journey.h"
#include "world/screens/BigMapLayer.h"
#include "world/screens/BuildingSignLayer.h"
#include "world/screens/GroundManagementHUD.h"
#include "world/screens/InvestigatePopupLayer.h"
#include "world/state/BigMapProxy.h"

using namespace std::chrono_literals;

namespace {

// The opening effects of the HUD and the curtain are over by then.
constexpr auto kSettle = 3s;
constexpr int kNoticePages = 10;

class ScoutOnline : public Journey {
protected:
    void SetUp() override {
        Journey::SetUp();
        UiHooks::getInstance()->isInGame = [] { return true; };
        ASSERT_TRUE(enterGameOnServer());
        UIManager::getInstance()->createTopAndBottom();
        Utils::broadcastLayerMessage(LayerMessage::MT_role_info_init);
        SceneTransfer transfer{std::string(Res::path_BigMapLayer)};
        EventManager::getInstance()->dipatcherEvent(EventManager::kUiChannel, transfer);
        advance(kSettle);
        for (int page = 0; page < kNoticePages && isShown(VersionNoticeLayer::getKey()); ++page) {
            tap(VersionNoticeLayer::getKey() + ">btn_confirm");
            advance(0.5s);
        }
        ASSERT_TRUE(isShown(BigMapLayer::getKey()));
        for (int wait = 0; wait < 10 && !enemyCity(); ++wait) advance(0.5s);
        ASSERT_NE(enemyCity(), nullptr) << "the window holds the enemy's city";
    }

    void TearDown() override {
        NetworkManager::getInstance()->close();
        frames(3);
        auto login = LoginProxy::getInstance();
        login->m_loginState = LoginProxy::LS_idle;
        login->m_isInGame = false;
        login->m_loginSent = false;
        RoleProxy::getInstance()->clear();
        Journey::TearDown();
    }

    static BigMapLayer& map() {
        return *dynamic_cast<BigMapLayer*>(
            engine::Director::get().getRunningScene()->findDescendant(BigMapLayer::getKey()));
    }
    static const DataStruct::CastleInfo* enemyCity() {
        for (const auto& [key, element] : BigMapProxy::getInstance()->elements()) {
            const auto* city = dynamic_cast<const DataStruct::CastleInfo*>(element.get());
            if (city && city->m_cityId == sample::SampleWorld::kEnemyCityId) return city;
        }
        return nullptr;
    }

    void tapAt(engine::Vec2 point) {
        auto& touches = director().getTouchDispatcher();
        touches.touchBegan(kFingerId, point);
        frames(1);
        touches.touchEnded(kFingerId, point);
        frames(1);
    }
    void tapNode(const engine::Node& node) {
        const engine::Size size = node.getContentSize();
        tapAt(node.convertToWorldSpace({size.width / 2, size.height / 2}));
    }

    // The city tapped where it stands, then its tile menu's scout: the scout popup opens over it.
    void openScoutPopup(const engine::Rect& city) {
        engine::Node* container = map().getTiledMap();
        ASSERT_NE(container, nullptr);
        tapAt(container->convertToWorldSpace(map().getElementCenterPosition(city)));
        advance(1s);
        engine::Node* menu = container->getChildByTag(GroundManagementHUD::kMenuTag);
        ASSERT_NE(menu, nullptr) << "the tile menu is open";
        const engine::Node* scout = nullptr;
        for (const auto& child : menu->findDescendant("panel_ring")->getChildren()) {
            if (child->getName() == "panel_fun" && child->getTag() == DataStruct::TT_DETECT) scout = child.get();
        }
        ASSERT_NE(scout, nullptr) << "an enemy city can be scouted";
        tapNode(*scout->findDescendant("panel_touch"));
        advance(1s);
        ASSERT_TRUE(isShown(InvestigatePopupLayer::getKey()));
    }

    static BuildingSignLayer* signOf(const engine::Rect& rect) { return map().getBuildingSignByRange(rect); }
};

TEST_F(ScoutOnline, AScoutedCitysSignShowsTheMarkAndItsPopupTheReport) {
    const engine::Rect city = enemyCity()->m_rect;
    map().moveToPosition(city, false);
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
    map().moveToPosition(city, false);
    advance(1s);
    savePicture("journey-scouted-city.png");

    // Once the scout is home, the popup offers the report.
    const auto& marches = RoleProxy::getInstance()->m_roleInfo.m_castle.m_armies;
    for (int second = 0; second < 60 && !marches.empty(); ++second) advance(1s);
    ASSERT_TRUE(marches.empty()) << "the scout came home";
    map().moveToPosition(city, false);
    advance(1s);
    openScoutPopup(city);
    EXPECT_TRUE(isShown("btn_sky_2"));
    EXPECT_NE(textOf("word_time").find("ago"), std::string::npos) << textOf("word_time");
    savePicture("journey-scout-report.png");
}

}  // namespace
