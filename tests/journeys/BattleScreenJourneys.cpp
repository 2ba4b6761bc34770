// The dungeon ranking and the world boss screen fed by hand: a score list that does not end with the player's own
// entry lists every entry and leaves the title panel as laid out; the boss list follows the group the carousel
// turns to, and a row button of a row the group no longer has does nothing; a boss of no known level opens on the
// first tab; a reward row counts each goods by its place in the row.
#include <string>

#include "Protocol/MsgDefine.pb.h"
#include "battle/screens/BossRewardListLayer.h"
#include "battle/screens/PveRankingPopupLayer.h"
#include "battle/screens/WorldBossLayer.h"
#include "battle/screens/WorldBossRankLayer.h"
#include "battle/state/WorldBossProxy.h"
#include "core/Param.h"
#include "engine/ui/ListView.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Text.h"
#include "player/state/RoleProxy.h"
#include "social/state/RankProxy.h"
#include "support/Journey.h"

using namespace std::chrono_literals;

namespace {

constexpr std::uint32_t kPlayer = 10001;

class BattleScreens : public Journey {
protected:
    void SetUp() override {
        Journey::SetUp();
        RoleProxy::getInstance()->m_roleInfo.m_roleId = kPlayer;
    }

    static MsgProto::RankInfoPlayer entry(std::uint32_t id, const char* name, std::uint64_t score, std::uint32_t rank) {
        MsgProto::RankInfoPlayer one;
        one.set_m_rid(id);
        one.set_m_name(name);
        one.set_m_score(score);
        one.set_m_rank(rank);
        return one;
    }
    void scores(std::vector<MsgProto::RankInfoPlayer> entries) {
        MsgProto::MsgS2CAckRankInfo answer;
        answer.set_m_type(MsgProto::rt_pve_scroe);
        for (auto& one : entries) *answer.add_m_lst_player() = one;
        deliver(answer,
                [](auto body, auto length) { RankProxy::getInstance()->handleMsgS2CAckRankInfo(body, length); });
    }
    engine::ListView& scoreList() {
        return *dynamic_cast<engine::ListView*>(require(PveRankingPopupLayer::getKey())->findDescendant("panel_list"));
    }

    // Groups of bosses on the first level: the first with two bosses, the second with one.
    void bosses() {
        MsgProto::MsgS2CAckBossList answer;
        answer.set_m_boss_lv(1);
        auto& first = *answer.add_m_list();
        for (std::uint32_t id : {1u, 3u}) {
            auto& boss = *first.add_m_boss();
            boss.set_m_bossid(id);
            boss.set_m_hp(500);
        }
        answer.add_m_list()->add_m_boss()->set_m_bossid(4);
        deliver(answer,
                [](auto body, auto length) { WorldBossProxy::getInstance()->handleMsgS2CAckBossList(body, length); });
    }
    int rowsShown() { return countShown("posBtn"); }
};

TEST_F(BattleScreens, AScoreListWithoutThePlayersEntryListsEveryEntry) {
    open(PveRankingPopupLayer::getKey(), Param::createParam(601, 1001));
    advance(0.5s);
    const std::string layoutName = textOf("txt_name");
    scores({entry(20001, "Vega Maren", 3100, 1)});
    EXPECT_EQ(scoreList().getItemCount(), 1u) << "another commander's entry is a row";
    EXPECT_EQ(textOf("txt_name"), layoutName) << "the title panel keeps its texts";

    scores({entry(20001, "Vega Maren", 3100, 1), entry(20002, "Lyra Stone", 2400, 2),
            entry(20003, "Orin Kell", 2000, 3), entry(20004, "Tarin Vosk", 1500, 4), entry(kPlayer, "Nova", 1100, 5)});
    EXPECT_EQ(scoreList().getItemCount(), 4u);
    EXPECT_EQ(textOf("txt_name"), "Nova");
    EXPECT_EQ(textOf("txt_points"), "1100");
    EXPECT_EQ(scoreList().getItem(2)->getName(), "panel_item");
    EXPECT_EQ(scoreList().getItem(3)->getName(), "panel_item2") << "from the fourth on the plain row";

    scores({});
    EXPECT_EQ(scoreList().getItemCount(), 0u);
    EXPECT_EQ(textOf("txt_name"), "Nova") << "an empty list changes nothing of the title";
}

TEST_F(BattleScreens, TheBossListFollowsTheGroupAndARowOutsideItDoesNothing) {
    open(WorldBossLayer::getKey());
    advance(0.5s);
    bosses();
    advance(0.5s);
    auto* layer = dynamic_cast<WorldBossLayer*>(require(WorldBossLayer::getKey()));
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getSelectedGroup(), 0);
    EXPECT_EQ(rowsShown(), 2);
    tap("rightBtn");
    advance(0.5s);
    EXPECT_EQ(layer->getSelectedGroup(), 1);
    EXPECT_EQ(layer->getBossCount(), 1);
    EXPECT_EQ(rowsShown(), 1) << "the list holds the new group's one boss";
    layer->bossItemRankBtnClick(1);
    layer->posTxtClick(1);
    advance(0.5s);
    EXPECT_FALSE(isShown(WorldBossRankLayer::getKey())) << "the second row is no boss of this group";
    EXPECT_TRUE(isShown(WorldBossLayer::getKey()));
    tap("leftBtn");
    advance(0.5s);
    EXPECT_EQ(rowsShown(), 2);
}

TEST_F(BattleScreens, ARewardRowCountsEachGoodsByItsPlace) {
    open(BossRewardListLayer::getKey(), Param::createParam(1));
    advance(0.5s);
    auto* layer = dynamic_cast<BossRewardListLayer*>(require(BossRewardListLayer::getKey()));
    ASSERT_NE(layer, nullptr);
    ASSERT_NE(layer->getTableView(), nullptr);
    engine::TableViewCell* first = layer->getTableView()->cellAtIndex(0);
    ASSERT_NE(first, nullptr);
    engine::Node* drops = first->findDescendant("panel_drops");
    ASSERT_NE(drops, nullptr);
    // Band 1 of the personal rewards: goods 103001 ten times, then 103002 five times.
    std::vector<std::string> counts;
    for (const auto& item : drops->getChildren()) {
        if (auto* count = dynamic_cast<engine::Text*>(item->findDescendant("word_count")))
            counts.push_back(count->getString());
    }
    EXPECT_EQ(counts, (std::vector<std::string>{"10", "5"}));
}

TEST_F(BattleScreens, ABossOfNoKnownLevelOpensOnTheFirstTab) {
    open(WorldBossLayer::getKey(), Param::createParam(99));
    advance(0.5s);
    auto* layer = dynamic_cast<WorldBossLayer*>(require(WorldBossLayer::getKey()));
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getTab(), 0);
    bosses();
    EXPECT_EQ(layer->getSelectedGroup(), -1) << "the opening boss heads no group";
    EXPECT_TRUE(isShown("lockTipsTxt"));
}

}  // namespace
