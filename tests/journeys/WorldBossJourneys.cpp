// The world bosses against the local server: the boss on the world map opens its screen on its own group; the
// arrows and the icons turn the carousel and the boss list follows; the dead boss counts down; the rewards list by
// band on three tabs and a boss's ranking has its tabs; "posBtn" closes the screen and moves the map to the boss,
// or after a tab change asks for the boss's tile; levels 3 and 4 hold no boss.
#include <iterator>
#include <string>

#include "Protocol/MsgDefine.pb.h"
#include "base/ResourceNames.h"
#include "battle/screens/BossRewardListLayer.h"
#include "battle/screens/WorldBossLayer.h"
#include "battle/screens/WorldBossRankLayer.h"
#include "battle/state/WorldBossProxy.h"
#include "config/rows/BossRewardItem.h"
#include "core/util/Popups.h"
#include "engine/ui/Text.h"
#include "server/Commanders.h"
#include "support/WorldJourney.h"
#include "world/screens/BigMapLayer.h"

using namespace std::chrono_literals;

namespace {

class WorldBossOnline : public WorldJourney {
protected:
    // World boss 1's 3 x 3 tiles.
    const engine::Rect kBoss{{613, 591}, {3, 3}};

    void SetUp() override {
        WorldJourney::SetUp();
        if (HasFatalFailure()) return;
        openHud();
        transferUnderHud(std::string(Res::path_BigMapLayer));
        ASSERT_TRUE(isShown(BigMapLayer::getKey()));
        waitForEnemyCity();
        worldMap().moveToPosition(kBoss, false);
        advance(1s);
        tapAndWait(onScreen(kBoss), 1s);
        m_layer = dynamic_cast<WorldBossLayer*>(require(WorldBossLayer::getKey()));
        ASSERT_NE(m_layer, nullptr);
    }

    void tapIn(std::string_view parent, std::string_view name) {
        engine::Node* holder = require(parent);
        engine::Node* node = holder ? holder->findDescendant(name) : nullptr;
        ASSERT_NE(node, nullptr) << parent << "/" << name;
        tapNode(*node);
        advance(1s);
    }
    bool visible(std::string_view name) {
        engine::Node* node = m_layer->findWidget(name);
        return node && node->isVisible();
    }

    WorldBossLayer* m_layer = nullptr;
};

TEST_F(WorldBossOnline, TheCarouselTurnsTheListFollowsAndTheDeadBossCountsDown) {
    EXPECT_EQ(m_layer->getTab(), 0);
    EXPECT_EQ(m_layer->getSelectedGroup(), 0) << "the boss tapped on the map";
    EXPECT_EQ(textOf("nameTxt"), "Void Leviathan");
    EXPECT_EQ(textOf("posTxt"), "X:613 Y:591");
    EXPECT_EQ(textOf("perTxt"), "80%");
    EXPECT_FALSE(visible("deadTipsTxt"));
    EXPECT_FALSE(visible("lockTipsTxt"));
    savePicture("journey-world-boss.png");

    tap("leftBtn");
    EXPECT_EQ(m_layer->getSelectedGroup(), 0) << "nothing lies left of the first group";
    tap("rightBtn");
    advance(1s);
    EXPECT_EQ(m_layer->getSelectedGroup(), 1);
    EXPECT_EQ(textOf("nameTxt"), "Ash Warden");
    EXPECT_EQ(textOf("perTxt"), "0%") << "the list shows the new group's boss";
    ASSERT_TRUE(visible("deadTipsTxt"));
    const std::string before = textOf("deadTipsTxt");
    EXPECT_NE(before.find("Refreshes in"), std::string::npos) << before;
    advance(2s);
    EXPECT_NE(textOf("deadTipsTxt"), before) << "the respawn counts down";

    // The third group's icon, one place to the right of the centre.
    engine::Node* icons = require("bossIconLayout");
    ASSERT_NE(icons, nullptr);
    ASSERT_EQ(icons->getChildren().size(), 3u);
    for (const auto& icon : icons->getChildren()) {
        if (icon->getPosition().x > WorldBossLayer::kSlotWidth / 2) {
            tapNode(*icon);
            break;
        }
    }
    advance(1s);
    EXPECT_EQ(m_layer->getSelectedGroup(), 2);
    EXPECT_EQ(textOf("nameTxt"), "Iron Colossus");
    EXPECT_FALSE(visible("deadTipsTxt"));
    tap("rightBtn");
    EXPECT_EQ(m_layer->getSelectedGroup(), 2) << "nothing lies right of the last group";

    // The boss's ranking has a tab per rank type: commanders only for boss 4.
    tap("btn");
    advance(1s);
    auto* rank = dynamic_cast<WorldBossRankLayer*>(require(WorldBossRankLayer::getKey()));
    ASSERT_NE(rank, nullptr);
    EXPECT_TRUE(rank->widget("panel_1").isVisible());
    EXPECT_FALSE(rank->widget("panel_2").isVisible());
    EXPECT_EQ(server().received<MsgProto::MsgC2SReqRank>().back().m_bossid(), 4u);
    EXPECT_GT(rank->getRowCount(), 0);
    // Every other commander and the player at its rank, then the player's entry again, which is no row.
    EXPECT_EQ(rank->getRowCount(), static_cast<int>(std::size(sample::Commanders::kAll)) + 1);
    Utils::removePopupSelf(rank);
    advance(1s);

    tap("dropBtn");
    advance(1s);
    auto* rewards = dynamic_cast<BossRewardListLayer*>(require(BossRewardListLayer::getKey()));
    ASSERT_NE(rewards, nullptr);
    EXPECT_EQ(rewards->getRowCount(), 4);
    savePicture("journey-boss-rewards.png");
    tapIn("panel_guild", "btn_tag");
    EXPECT_EQ(rewards->getTab(), 1);
    ASSERT_EQ(rewards->getRows().size(), 4u);
    EXPECT_EQ(rewards->getRows().front()->m_reward_type, 3);
}

TEST_F(WorldBossOnline, TheBossesRankingHasBothTabsAndPosBtnGoesToTheBoss) {
    tap("btn");
    advance(1s);
    auto* rank = dynamic_cast<WorldBossRankLayer*>(require(WorldBossRankLayer::getKey()));
    ASSERT_NE(rank, nullptr);
    EXPECT_TRUE(rank->widget("panel_2").isVisible());
    savePicture("journey-boss-ranking.png");
    engine::Node* guilds = rank->widget("panel_2").findDescendant("btn_goods");
    ASSERT_NE(guilds, nullptr);
    tapNode(*guilds);
    advance(1s);
    EXPECT_EQ(rank->getRankType(), 8);
    EXPECT_EQ(rank->getRowCount(), 4) << "the guild list ends with the player's guild, which is no row";
    Utils::removePopupSelf(rank);
    advance(1s);

    // Opened from the map: the screen closes and the map moves to the boss.
    worldMap().moveToPosition({{600, 600}, {2, 2}}, false);
    advance(1s);
    tap("posBtn");
    advance(1s);
    EXPECT_FALSE(isShown(WorldBossLayer::getKey()));
    const engine::Rect target = WorldBossProxy::getInstance()->m_targetRect;
    EXPECT_EQ(target.origin.x, 613);
    EXPECT_EQ(target.size.width, 3);
}

TEST_F(WorldBossOnline, AfterATabChangeTheScreenStaysAndTheHigherLevelsHoldNoBoss) {
    tapIn("panel_hard", "btn_tag");
    EXPECT_EQ(m_layer->getTab(), 1);
    EXPECT_EQ(m_layer->getOpeningBossId(), -1);
    EXPECT_EQ(textOf("nameTxt"), "Star Devourer");
    for (const char* tab : {"panel_nighmare", "panel_hell"}) {
        tapIn(tab, "btn_tag");
        EXPECT_TRUE(visible("lockTipsTxt")) << tab;
        EXPECT_FALSE(visible("dropBtn")) << tab;
        EXPECT_EQ(m_layer->getBossCount(), 0) << tab;
    }
    tapIn("panel_basics", "btn_tag");
    EXPECT_EQ(m_layer->getSelectedGroup(), 0);
    // The screen itself stays; the HUD takes the tile and opens the world map there afresh.
    tap("posBtn");
    frames(1);
    EXPECT_TRUE(isShown(WorldBossLayer::getKey()));
    advance(kSettle);
    ASSERT_TRUE(isShown(BigMapLayer::getKey()));
    EXPECT_FALSE(isShown(WorldBossLayer::getKey()));
    const engine::Rect view = worldMap().getMapCurrentRect();
    EXPECT_TRUE(view.containsPoint({613, 591})) << "the map opens at the boss";
}

}  // namespace
