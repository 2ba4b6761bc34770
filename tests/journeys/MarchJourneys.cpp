// A march against the local server, as a player makes it on the world map: a tap on an enemy city, its tile menu's
// attack, the army selection, the send. The line, its ship and the march's time bar appear; a tap on the bar makes
// the view follow the ship; a march speed-up is bought and used from the bar; the fleet fights, turns round and
// comes home, its line and bar go and its battle report is filed. A march on its way out is recalled from its bar with
// the recall goods, bought or held. With as many marches out as the player may send, one more is refused with the
// limit's sentence until one is home. Every answer comes from the server over the socket, on the server's clock.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>

#include "Protocol/MsgDefine.pb.h"
#include "Protocol/MsgStruct.pb.h"
#include "base/ResourceNames.h"
#include "commerce/state/ShoppingProxy.h"
#include "core/TimerKeys.h"
#include "core/TimerManager.h"
#include "core/popup/PropmtLayer.h"
#include "core/util/Popups.h"
#include "engine/base/Clock.h"
#include "engine/tilemap/TileMap.h"
#include "engine/ui/ZoomScrollView.h"
#include "journeys/ShopStandIn.h"
#include "player/screens/AccelerateMarchLayer.h"
#include "player/state/CastleInfo.h"
#include "player/state/RoleProxy.h"
#include "server/SamplePlayer.h"
#include "support/WorldJourney.h"
#include "world/screens/ArmyAttackLayer.h"
#include "world/screens/BigMapLayer.h"
#include "world/screens/CampaignLineLayer.h"
#include "world/screens/CampaignTimeLayer.h"
#include "world/screens/GroundManagementHUD.h"
#include "world/screens/InvestigatePopupLayer.h"
#include "world/screens/ReBackMarchLayer.h"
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

    // The enemy city, tapped where it stands: its tile menu's attack opens the army selection, whose send button
    // sends a march with as many idle soldiers as it may take.
    // Sends an attack on the enemy's city from its army selection; with `settle`, gives the answer a second.
    void attackEnemyCity(const char* picture, bool settle = true) {
        const std::size_t sent = server().received<MsgProto::MsgC2SReqMarch>().size();
        const DataStruct::CastleInfo* target = enemyCity();
        ASSERT_NE(target, nullptr);
        const engine::Rect city = target->m_rect;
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
        if (picture) savePicture(picture);
        tap("btn_train");
        if (!settle) return;
        advance(1s);
        ASSERT_EQ(server().received<MsgProto::MsgC2SReqMarch>().size(), sent + 1);
    }
    // The own march once it has set out with its line drawn; null when none does within a few seconds. Looked for
    // every quarter of a second, so that a push the server's ticker sends late on a busy machine costs the march
    // little of its time.
    const March* marchSetOut() {
        const March* march = nullptr;
        const auto drawn = [&] { return (march = ownMarch()) != nullptr && lineOf(march->m_armyId) != nullptr; };
        for (int quarter = 0; quarter < 20 && !drawn(); ++quarter) advance(0.25s);
        return march && lineOf(march->m_armyId) ? march : nullptr;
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
    const int battleReportsUnread = RoleProxy::getInstance()->m_redPoints[MsgProto::ERPT_Fight];
    ASSERT_GT(battleReportsUnread, 0) << "the login told the sample's unread reports";
    attackEnemyCity("journey-march-army.png");
    if (HasFatalFailure()) return;

    // The march sets out: its line with a ship from the own city, and its time bar counting down.
    const March* march = marchSetOut();
    ASSERT_NE(march, nullptr);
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

    // A tap on a tile while the view follows: the menu opens and the view stays where the player tapped.
    tapAndWait({view.getViewSize().width / 2, view.getViewSize().height / 3}, 0.5s);
    ASSERT_NE(tileMenu(), nullptr);
    EXPECT_EQ(CampaignManager::getInstance()->getFollowCampaignId(), 0);
    const engine::Vec2 menuAt = tileMenu()->convertToWorldSpace({0, 0});
    advance(3s);
    ASSERT_NE(tileMenu(), nullptr);
    EXPECT_LT((tileMenu()->convertToWorldSpace({0, 0}) - menuAt).length(), 1) << "the menu stays under the finger";
    tapAndWait({view.getViewSize().width / 2, view.getViewSize().height / 3}, 0.5s);
    EXPECT_EQ(tileMenu(), nullptr);

    // The bar's speed-up: the goods bought for gold and used on the march; its time left drops.
    const std::uint64_t gold = RoleProxy::getInstance()->m_roleInfo.m_gold;
    tapNode(*barOf(armyId)->findDescendant("btn_accelerate"));
    advance(1s);
    ASSERT_TRUE(isShown(AccelerateMarchLayer::getKey()));
    savePicture("journey-march-speed-up.png");
    const double beforeSpeedUp = timeLeft(armyId);
    tap("btn_use_2");
    // The answers come in with no game time passing, however long the machine takes: a quarter of what was left
    // is taken off, and the server tells what remains in whole seconds, counted up.
    ASSERT_TRUE(server().settle());
    EXPECT_LT(RoleProxy::getInstance()->m_roleInfo.m_gold, gold);
    EXPECT_LE(timeLeft(armyId), std::ceil(beforeSpeedUp * 0.75)) << "the march is faster";
    advance(2s);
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
    // The fight was filed as an unread battle report, as a scout files its own.
    EXPECT_EQ(RoleProxy::getInstance()->m_redPoints[MsgProto::ERPT_Fight], battleReportsUnread + 1);
}

TEST_F(MarchOnline, ARecallOnTheWayOutTakesItsGoodsBoughtOrHeldAndClosesOnlyItself) {
    addLayout(ShopStandIn::kKey, ShopStandIn::kLayout);
    ShopStandIn::install();
    const auto recallsSent = [this] { return server().received<MsgProto::MsgC2SReqArmyBackHome>().size(); };
    // A march recalled soon after it set out may be home again within the same step.
    const auto turnedBack = [] { return !ownMarch() || ownMarch()->m_state == March::E_BackCity; };

    // Without the goods the recall offers them for gold.
    attackEnemyCity(nullptr);
    if (HasFatalFailure()) return;
    const March* march = marchSetOut();
    ASSERT_NE(march, nullptr);
    int armyId = static_cast<int>(march->m_armyId);
    tapNode(*barOf(armyId)->findDescendant("btn_accelerate_2"));
    advance(1s);
    ASSERT_TRUE(isShown(ReBackMarchLayer::getKey()));
    EXPECT_EQ(textOf("word_name"), "Recall Beacon");
    EXPECT_EQ(textOf("word_gold"), "200");
    EXPECT_TRUE(isShown("btn_use_2"));
    EXPECT_FALSE(isShown("btn_use"));
    savePicture("journey-march-recall.png");

    // The shop opened from the banner over it sells the goods: the march turns back at once, the recall popup
    // closes and the shop stays.
    tap("csd/TopBannerLayer.csb>btn_gold");
    advance(0.5s);
    ASSERT_TRUE(isShown(ShopStandIn::kKey));
    const std::uint64_t gold = RoleProxy::getInstance()->m_roleInfo.m_gold;
    ShoppingProxy::getInstance()->buy(ReBackMarchLayer::kRecallGoods, 1);
    advance(2s);
    EXPECT_EQ(RoleProxy::getInstance()->m_roleInfo.m_gold, gold - 200);
    ASSERT_EQ(recallsSent(), 1u);
    EXPECT_EQ(server().received<MsgProto::MsgC2SReqArmyBackHome>()[0].m_armyid(), static_cast<unsigned>(armyId));
    EXPECT_TRUE(turnedBack());
    EXPECT_FALSE(isShown(ReBackMarchLayer::getKey()));
    EXPECT_TRUE(isShown(ShopStandIn::kKey));
    Utils::removePopup(true);
    ASSERT_TRUE(waitFor(600, [&] { return ownMarch() == nullptr; })) << "the march is home";

    // With the goods in the bag the popup uses them.
    ShoppingProxy::getInstance()->buy(ReBackMarchLayer::kRecallGoods, 1);
    advance(1s);
    attackEnemyCity(nullptr);
    if (HasFatalFailure()) return;
    march = marchSetOut();
    ASSERT_NE(march, nullptr);
    armyId = static_cast<int>(march->m_armyId);
    tapNode(*barOf(armyId)->findDescendant("btn_accelerate_2"));
    advance(1s);
    ASSERT_TRUE(isShown(ReBackMarchLayer::getKey()));
    EXPECT_TRUE(isShown("btn_use"));
    EXPECT_FALSE(isShown("btn_use_2"));
    EXPECT_FALSE(textOf("word_number").empty());
    tap("btn_use");
    advance(2s);
    EXPECT_EQ(recallsSent(), 2u);
    EXPECT_TRUE(turnedBack());
    EXPECT_FALSE(isShown(ReBackMarchLayer::getKey()));
}

TEST_F(MarchOnline, AMarchPastTheLimitIsRefusedWithItsSentenceUntilOneIsHome) {
    showPromptsAsPopups();
    const auto& armies = RoleProxy::getInstance()->m_roleInfo.m_castle.m_armies;
    const auto idleSoldiers = [] {
        std::uint64_t idle = 0;
        for (const auto& [id, soldier] : RoleProxy::getInstance()->m_roleInfo.m_castle.m_soldiers)
            idle += soldier.m_count;
        return idle;
    };
    const auto prompt = [this] { return isShown(PropmtLayer::getKey()) ? textOf("text_prompt") : std::string(); };
    ASSERT_EQ(sample::SamplePlayer::kMarchesAtOnce, 3u);

    // Two attacks and a scout fill the queue.
    for (std::size_t out = 1; out <= 2; ++out) {
        attackEnemyCity(nullptr);
        if (HasFatalFailure()) return;
        ASSERT_TRUE(waitFor(5, [&] { return armies.size() == out; }));
    }
    const engine::Rect city = enemyCity()->m_rect;
    worldMap().moveToPosition(city, false);
    advance(0.5s);
    tapAt(onScreen(city));
    advance(1s);
    ASSERT_NE(tileMenu(), nullptr);
    const engine::Node* scout = menuButton(DataStruct::TT_DETECT);
    ASSERT_NE(scout, nullptr);
    tapNode(*scout->findDescendant("panel_touch"));
    advance(1s);
    ASSERT_TRUE(isShown(InvestigatePopupLayer::getKey()));
    tap("btn_investigationofcrimes");
    ASSERT_TRUE(waitFor(3, [&] { return armies.size() == 3; })) << "the scout is out";
    EXPECT_TRUE(prompt().empty()) << prompt();
    const std::uint64_t idle = idleSoldiers();
    ASSERT_GT(idle, 0u) << "soldiers are left for a fourth march";

    // The fourth is sent from the army selection as the others were: the server refuses it, the player reads why,
    // and no soldier leaves.
    attackEnemyCity(nullptr, false);
    if (HasFatalFailure()) return;
    // Pictured once the refusal has come in whole and before it rises away: however soon the server answers.
    const auto inPlace = [this] {
        const engine::Node* shown = isShown(PropmtLayer::getKey()) ? find("popup_root") : nullptr;
        return shown && shown->getOpacity() == 255 && shown->getScale() == 1.0f;
    };
    for (int frame = 0; frame < 600 && !inPlace(); ++frame) {
        frames(1);
        ASSERT_TRUE(server().settle());
    }
    ASSERT_TRUE(inPlace()) << "the refusal came in";
    EXPECT_EQ(prompt(), "All your marches are out. Wait for one to come home.");
    savePicture("journey-march-limit.png");
    EXPECT_EQ(armies.size(), 3u);
    EXPECT_EQ(idleSoldiers(), idle);
    advance(2s);
    while (isShown(ArmyAttackLayer::getKey())) Utils::removePopup(true);
    advance(0.5s);

    // Once a march is home its place is free, and the next one sets out.
    ASSERT_TRUE(waitFor(120, [&] { return armies.size() < 3; })) << "a march comes home";
    std::set<int> before;
    for (const auto& [id, army] : armies) before.insert(id);
    attackEnemyCity(nullptr);
    if (HasFatalFailure()) return;
    EXPECT_TRUE(waitFor(5, [&] {
        return std::ranges::any_of(armies, [&before](const auto& held) { return !before.contains(held.first); });
    })) << "the next march sets out";
    EXPECT_TRUE(prompt().empty()) << prompt();
}

}  // namespace
