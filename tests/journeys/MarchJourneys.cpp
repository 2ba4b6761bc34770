// A march against the local server, as a player makes it on the world map: a tap on an enemy city, its tile menu's
// attack, the army selection, the send. The line, its ship and the march's time bar appear; a tap on the bar makes
// the view follow the ship; a march speed-up is bought and used from the bar; the fleet fights, turns round and
// comes home, and its line and bar go. Every answer comes from the server over the socket, on the server's clock.
#include <algorithm>
#include <cmath>
#include <string>

#include "Protocol/MsgDefine.pb.h"
#include "Protocol/MsgStruct.pb.h"
#include "base/ResourceNames.h"
#include "core/TimerKeys.h"
#include "core/TimerManager.h"
#include "core/util/Popups.h"
#include "engine/base/Clock.h"
#include "engine/tilemap/TileMap.h"
#include "engine/ui/ZoomScrollView.h"
#include "player/screens/AccelerateMarchLayer.h"
#include "player/state/CastleInfo.h"
#include "player/state/RoleProxy.h"
#include "support/WorldJourney.h"
#include "world/screens/ArmyAttackLayer.h"
#include "world/screens/BigMapLayer.h"
#include "world/screens/CampaignLineLayer.h"
#include "world/screens/CampaignTimeLayer.h"
#include "world/screens/GroundManagementHUD.h"
#include "world/state/CampaignManager.h"

using namespace std::chrono_literals;

namespace {

using March = DataStruct::CampaignArmy;

class MarchOnline : public WorldJourney {
protected:
    void SetUp() override {
        WorldJourney::SetUp();
        if (HasFatalFailure()) return;
        enterWorld();
    }

    // The HUD once, then the world map under it, with the first window of the neighbourhood drawn.
    void enterWorld() {
        openHud();
        transferUnderHud(std::string(Res::path_BigMapLayer));
        ASSERT_NE(dynamic_cast<BigMapLayer*>(require(BigMapLayer::getKey())), nullptr);
        waitForEnemyCity();
    }

    static const March* ownMarch() {
        const auto& armies = RoleProxy::getInstance()->m_roleInfo.m_castle.m_armies;
        return armies.empty() ? nullptr : &armies.begin()->second;
    }
    static CampaignLineLayer* lineOf(int armyId) {
        return dynamic_cast<CampaignLineLayer*>(CampaignManager::getInstance()->getCampaignLineLayer(armyId));
    }
    CampaignTimeLayer* barOf(int armyId) const {
        const auto& bars = worldMap().getTimeBars();
        const auto found = bars.find(armyId);
        return found == bars.end() ? nullptr : found->second.get();
    }
    static double timeLeft(int armyId) {
        const auto* timer = TimerManager::getInstance()->getTimerItem(TimerKeys::of(TK_march, armyId));
        return timer ? timer->m_time : 0;
    }

    // Waits on the server's clock in frames of a second, the server answering in between, until the condition
    // holds; false after `seconds`.
    template <typename Condition>
    bool waitFor(int seconds, Condition condition) {
        for (int second = 0; second < seconds; ++second) {
            if (condition()) return true;
            advance(1s);
        }
        return condition();
    }
};

TEST_F(MarchOnline, AnAttackDrawsItsLineShipAndBarFollowsSpeedsUpAndComesHome) {
    const DataStruct::CastleInfo* target = enemyCity();
    ASSERT_NE(target, nullptr);
    const engine::Rect city = target->m_rect;

    // The enemy city, tapped where it stands: its tile menu's attack opens the army selection.
    worldMap().moveToPosition(city, false);
    advance(0.5s);
    ASSERT_NE(worldMap().getTiledMap(), nullptr);
    tapAt(onScreen(city));
    advance(1s);
    ASSERT_NE(tileMenu(), nullptr) << "the tile menu is open";
    const engine::Node* attack = menuButton(DataStruct::TT_ATTACK);
    ASSERT_NE(attack, nullptr) << "an enemy city can be attacked";
    tapNode(*attack->findDescendant("panel_touch"));
    advance(1s);
    ASSERT_TRUE(isShown(ArmyAttackLayer::getKey()));
    // It opens with as many idle soldiers chosen as the march may take.
    savePicture("journey-march-army.png");
    tap("btn_train");
    advance(1s);
    ASSERT_EQ(server().received<MsgProto::MsgC2SReqMarch>().size(), 1u);

    // The march sets out: its line with a ship from the own city, and its time bar counting down.
    const March* march = nullptr;
    ASSERT_TRUE(waitFor(5, [&] { return (march = ownMarch()) != nullptr && lineOf(march->m_armyId) != nullptr; }));
    const int armyId = static_cast<int>(march->m_armyId);
    EXPECT_EQ(march->m_state, March::E_MoveTo);
    CampaignLineLayer* line = lineOf(armyId);
    ASSERT_NE(line->getShip(), nullptr);
    CampaignTimeLayer* bar = barOf(armyId);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isShownInTree());
    const double before = timeLeft(armyId);
    ASSERT_GT(before, 10);
    savePicture("journey-march-out.png");

    // A tap on the bar centres the view on the ship and follows it: the view moves with the ship.
    tapNode(*bar->findDescendant("panel_fleet"));
    advance(0.5s);
    EXPECT_EQ(CampaignManager::getInstance()->getFollowCampaignId(), armyId);
    engine::ZoomScrollView& view = *worldMap().getScrollView();
    const engine::Vec2 offset = view.getContentOffset();
    const engine::Vec2 ship = lineOf(armyId)->getArmyPosition();
    advance(4s);
    const engine::Vec2 moved = lineOf(armyId)->getArmyPosition() - ship;
    ASSERT_GT(moved.length(), 1) << "the ship moves";
    const engine::Vec2 scrolled = view.getContentOffset() - offset;
    EXPECT_NEAR(scrolled.x, -moved.x * view.getZoomScale(), 2);
    EXPECT_NEAR(scrolled.y, -moved.y * view.getZoomScale(), 2);

    // The bar's speed-up: the goods bought for gold and used on the march; its time left drops.
    const std::uint64_t gold = RoleProxy::getInstance()->m_roleInfo.m_gold;
    tapNode(*barOf(armyId)->findDescendant("btn_accelerate"));
    advance(1s);
    ASSERT_TRUE(isShown(AccelerateMarchLayer::getKey()));
    savePicture("journey-march-speed-up.png");
    const double beforeSpeedUp = timeLeft(armyId);
    tap("btn_use_2");
    advance(2s);
    EXPECT_LT(RoleProxy::getInstance()->m_roleInfo.m_gold, gold);
    // A quarter of what was left is taken off, besides the two seconds that passed.
    EXPECT_LT(timeLeft(armyId), (beforeSpeedUp - 2) * 0.8) << "the march is faster";
    if (isShown(AccelerateMarchLayer::getKey())) Utils::removePopup(true);
    advance(0.5s);

    // The fleet arrives, fights and turns round; once home its line and bar are gone.
    ASSERT_TRUE(waitFor(600, [&] {
        const March* own = ownMarch();
        return own && own->m_state == March::E_BackCity && lineOf(armyId) != nullptr;
    })) << "the march comes back";
    savePicture("journey-march-home-bound.png");
    ASSERT_TRUE(waitFor(600, [&] { return ownMarch() == nullptr; })) << "the march is home";
    advance(1s);
    EXPECT_EQ(lineOf(armyId), nullptr);
    EXPECT_EQ(barOf(armyId), nullptr);
}

}  // namespace
