// The tile menu on the world map against the local server: a tap on an enemy's city opens the menu over it with
// what the player may do there, attack opens the army selection over the map, and a tap beside the menu closes it.
#include <string>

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
#include "engine/tilemap/TileMap.h"
#include "net/connection/NetworkManager.h"
#include "player/state/CastleInfo.h"
#include "player/state/RoleProxy.h"
#include "support/Journey.h"
#include "world/screens/BigMapLayer.h"
#include "world/screens/GroundManagementHUD.h"
#include "world/state/BigMapProxy.h"

using namespace std::chrono_literals;

namespace {

// The enemy's city of the local server's neighbourhood, beside the player's at (600, 600).
const engine::Rect kEnemyCity{607, 597, 2, 2};
constexpr int kNoticePages = 10;
constexpr auto kSettle = 3s;

class TileMenuOnline : public Journey {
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

    BigMapLayer& worldMap() const { return *dynamic_cast<BigMapLayer*>(require(BigMapLayer::getKey())); }
    GroundManagementHUD* menu() const {
        return dynamic_cast<GroundManagementHUD*>(
            worldMap().getTiledMap()->getChildByTag(GroundManagementHUD::kMenuTag));
    }

    // A finger down and up at a point of the screen, as a tap on the map is.
    void tapAt(engine::Vec2 point) {
        auto& touches = director().getTouchDispatcher();
        touches.touchBegan(kFingerId, point);
        frames(1);
        touches.touchEnded(kFingerId, point);
        advance(0.6s);
    }
    void tapTiles(const engine::Rect& tiles) {
        BigMapLayer& map = worldMap();
        tapAt(map.getTiledMap()->convertToWorldSpace(map.getElementCenterPosition(tiles)));
    }
    // The enemy's city stands off the screen, to the right of the own: the view moves there.
    void lookAtTheEnemy() {
        worldMap().moveToPosition(kEnemyCity, false);
        advance(1s);
    }
    // The ring button of that tag.
    void tapButton(int tag) {
        GroundManagementHUD* ring = menu();
        ASSERT_TRUE(ring);
        for (const auto& child : ring->widget("panel_ring").getChildren()) {
            if (child->getName() != "panel_fun" || child->getTag() != tag) continue;
            const engine::Node* touch = child->getChildByName("panel_touch");
            ASSERT_TRUE(touch);
            const engine::Size size = touch->getContentSize();
            tapAt(touch->convertToWorldSpace({size.width / 2, size.height / 2}));
            return;
        }
        FAIL() << "no ring button " << tag;
    }
};

TEST_F(TileMenuOnline, TappingAnEnemyCityAndAttackOpensTheArmySelection) {
    lookAtTheEnemy();
    ASSERT_TRUE(BigMapProxy::getInstance()->getMapElement<DataStruct::CastleInfo>(kEnemyCity.origin))
        << "the enemy's city is in the server's first window";
    tapTiles(kEnemyCity);
    ASSERT_TRUE(menu());
    EXPECT_EQ(menu()->getTile(), kEnemyCity.origin);
    const auto& buttons = menu()->getButtons();
    ASSERT_FALSE(buttons.empty());
    EXPECT_EQ(buttons.back().tag, DataStruct::TT_ATTACK);

    tapButton(DataStruct::TT_ATTACK);
    EXPECT_TRUE(isShown("csd/ArmyAttackLayer.csb"));
    EXPECT_FALSE(menu());
    // Over the map, not instead of it: the map is still there when the selection closes.
    EXPECT_TRUE(isShown(BigMapLayer::getKey()));
}

TEST_F(TileMenuOnline, ATapBesideTheOpenMenuOnlyClosesIt) {
    lookAtTheEnemy();
    tapTiles(kEnemyCity);
    ASSERT_TRUE(menu());
    tapTiles({609, 599, 1, 1});
    EXPECT_FALSE(menu());
    tapTiles({609, 599, 1, 1});
    ASSERT_TRUE(menu());
    EXPECT_EQ(menu()->getTile(), engine::Vec2(609, 599));
}

}  // namespace
