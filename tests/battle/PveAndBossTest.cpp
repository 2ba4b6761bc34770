// The PVE state and the world bosses fed with real answer bytes through the message table, and the ordering of
// a boss group's reward rows.
#include <gtest/gtest.h>

#include "Protocol/MsgDefine.pb.h"
#include "Protocol/tables/bossreward.pb.h"
#include "battle/state/BossRewardProxy.h"
#include "battle/state/PVEProxy.h"
#include "battle/state/WorldBossProxy.h"
#include "config/ItemManager.h"
#include "config/rows/BossRewardItem.h"
#include "core/ScreenFixture.h"
#include "core/TimerManager.h"
#include "core/UIManager.h"
#include "core/message/LayerPush.h"
#include "social/StateTestSupport.h"

namespace {

// The proxy, the timers and the item tables are singletons that outlive a case, so they are
// emptied before and after each one; otherwise a countdown or reward row of one case would show up
// in the next. The base class is set up first and torn down last, so its own set-up is in place
// while the singletons are cleared. The channel named in the constructor is the one the boss case
// reads back with sent().
class Pve : public state_test::StateTest {
protected:
    Pve() : StateTest({WorldBossProxy::kBossLayerChannel}) {}
    void SetUp() override {
        StateTest::SetUp();
        PVEProxy::getInstance()->clear();
        TimerManager::getInstance()->clear();
        ItemManager::getInstance()->removeAllItem();
    }
    void TearDown() override {
        PVEProxy::getInstance()->clear();
        TimerManager::getInstance()->clear();
        ItemManager::getInstance()->removeAllItem();
        StateTest::TearDown();
    }
};

// The answer to a challenge closes the troop selection it was sent from, the topmost popup, and nothing under it.
class PveChallenge : public ScreenFixture {};

// The popups are pushed in the order instance, monster, attack, and getPopups lists them from the
// oldest to the newest, so the attack layer is the one that has to go. The handler is called
// directly with a null buffer of length 0: closing the popup may not depend on anything read from
// the answer.
TEST_F(PveChallenge, TheAnswerClosesTheTopmostPopupOnly) {
    const engine::Ref<engine::Scene> scene = engine::Scene::create();
    ui().startGame(scene);
    for (const char* key : {"csd/PveInstanceLayer.csb", "csd/PveMonsterLayer.csb", "csd/ArmyAttackLayer.csb"}) {
        addScreen(key);
        LayerPush push(key);
        push.showBanner = false;
        ui().pushLayer(push);
    }
    // Stops the case here if a push failed, since the list compared below would otherwise look
    // right for the wrong reason.
    ASSERT_EQ(ui().getPopups().size(), 3u);
    PVEProxy::getInstance()->handleMsgS2CAckChallenge(nullptr, 0);
    std::vector<std::string> left;
    for (const BaseLayer* popup : ui().getPopups()) left.push_back(popup->getName());
    EXPECT_EQ(left, (std::vector<std::string>{"csd/PveInstanceLayer.csb", "csd/PveMonsterLayer.csb"}));
    ui().reset();
}

TEST_F(Pve, TheMonsterListDescribesTheLastDungeonAskedFor) {
    auto pve = PVEProxy::getInstance();
    int lists = 0;
    // The callback holds a reference to a local while the proxy lives on, so it has to be dropped
    // before the case ends; clear() below does that, and TearDown calls it once more.
    pve->m_monsterListCallBack = [&] { ++lists; };

    MsgProto::MsgS2CAckMonsterList answer;
    auto* first = answer.add_m_monsters();
    first->set_m_monsterid(7);
    first->set_m_kill_level(MsgProto::EKL_Level_A);
    first->set_m_kill_score(80);
    // The same monster id a second time, with a better level. The first entry is kept, so 7 still
    // reads level A and score 80 afterwards.
    auto* repeated = answer.add_m_monsters();
    repeated->set_m_monsterid(7);
    repeated->set_m_kill_level(MsgProto::EKL_Level_S);
    answer.add_m_monsters()->set_m_monsterid(8);
    deliver(MsgProto::MSG_MsgS2CAckMonsterList, answer);

    EXPECT_EQ(lists, 1);
    ASSERT_NE(pve->getMonsterInfoByMonsterID(7), nullptr);
    EXPECT_EQ(pve->getMonsterInfoByMonsterID(7)->killLevel, MsgProto::EKL_Level_A);
    EXPECT_EQ(pve->getMonsterInfoByMonsterID(7)->killScore, 80u);
    EXPECT_NE(pve->getMonsterInfoByMonsterID(8), nullptr);

    // Bytes that do not parse change neither the list nor the count: monster 8 is still found, and
    // the next good answer is only the second call of the callback.
    deliver(MsgProto::MSG_MsgS2CAckMonsterList, state_test::kGarbage);  // kept as it was
    EXPECT_NE(pve->getMonsterInfoByMonsterID(8), nullptr);
    // An empty string is a valid protobuf message with no fields set. It parses as a list of no
    // monsters and replaces the old one, unlike the garbage above.
    deliver(MsgProto::MSG_MsgS2CAckMonsterList, std::string());
    EXPECT_EQ(lists, 2);
    EXPECT_EQ(pve->getMonsterInfoByMonsterID(8), nullptr);

    // This delivery brings the count to 3. The one after clear() adds nothing, which shows that
    // clear() drops the callback along with the monsters.
    deliver(MsgProto::MSG_MsgS2CAckMonsterList, answer);
    pve->clear();
    EXPECT_EQ(pve->getMonsterInfoByMonsterID(7), nullptr);
    deliver(MsgProto::MSG_MsgS2CAckMonsterList, answer);
    EXPECT_EQ(lists, 3);  // the callback went with clear
}

TEST_F(Pve, FirstHoldersGoToTheScreenThatAsked) {
    auto pve = PVEProxy::getInstance();
    MsgProto::MsgS2CAckPveFirst answer;
    auto* holder = answer.add_m_monster_first();
    holder->set_m_roleid(44);
    holder->set_m_name("Orion");
    holder->set_m_first_type(MsgProto::E_First_S);
    answer.add_m_monster_first()->set_m_roleid(45);
    // With no callback set the handler has to skip the call. The answer is not handed over later
    // either: the list received below holds exactly the two holders of the second delivery.
    deliver(MsgProto::MSG_MsgS2CAckPveFirst, answer);  // nobody asked

    std::vector<DataStruct::PveRoleInfo> got;
    pve->m_firstHolderCallBack = [&](std::vector<DataStruct::PveRoleInfo> list) { got = std::move(list); };
    deliver(MsgProto::MSG_MsgS2CAckPveFirst, answer);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].roleid, 44u);
    EXPECT_EQ(got[0].name, "Orion");
    // The wire enum E_First_S arrives as the client's own FT_first_s, so the two enums have to be
    // kept in step.
    EXPECT_EQ(got[0].firstType, DataStruct::PveRoleInfo::FT_first_s);
    EXPECT_EQ(got[1].roleid, 45u);
}

TEST_F(Pve, EachBossAnswerReplacesTheLastAndStartsTheBossesTimers) {
    auto bosses = WorldBossProxy::getInstance();
    bosses->getBossGroupInfoByLevel(2);
    ASSERT_NE(request<MsgProto::MsgC2SReqBossList>(0), nullptr);
    EXPECT_EQ(request<MsgProto::MsgC2SReqBossList>(0)->m_boss_lv(), 2u);

    MsgProto::MsgS2CAckBossList answer;
    answer.set_m_boss_lv(2);
    auto* group = answer.add_m_list();
    // Boss 31 has 100 seconds left and boss 32 has 60, both on one tile, so their timers compete
    // for the same key.
    for (unsigned id : {31u, 32u}) {
        auto* boss = group->add_m_boss();
        boss->set_m_bossid(id);
        boss->mutable_m_pos()->set_m_x(5);
        boss->mutable_m_pos()->set_m_y(1);
        boss->mutable_m_time()->set_m_leftsecond(id == 31 ? 100 : 60);
        boss->mutable_m_time()->set_m_sumsecond(600);
    }
    answer.add_m_list()->add_m_boss()->set_m_bossid(33);
    deliver(MsgProto::MSG_MsgS2CAckBossList, answer);

    ASSERT_EQ(bosses->m_groups.size(), 2u);
    EXPECT_EQ(bosses->m_bossLevel, 2);
    EXPECT_EQ(bosses->m_groups[0].m_bosses[1].m_time.leftsecond, 60u);
    // The lookup goes by the first boss of each group: 33 leads the second group and gives index
    // 1, while 32 comes second in group 0 and gives -1.
    EXPECT_EQ(bosses->getIndexByBossId(33), 1);
    EXPECT_EQ(bosses->getIndexByBossId(32), -1);  // a second boss names no group
    // Both bosses stand on tile (5, 1): one timer, with the times of the later one.
    const auto* timer = TimerManager::getInstance()->getTimerItem("12_1205");
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->m_time, 60);
    // One answer sends one message, although this one held two groups and three bosses.
    EXPECT_EQ(sent(WorldBossProxy::kBossLayerChannel), std::vector{LayerMessage::MT_world_boss_info});

    // An answer without groups still counts as an answer: the old groups go, the level moves from
    // 2 to 4 and the screen is told a second time.
    MsgProto::MsgS2CAckBossList other;
    other.set_m_boss_lv(4);
    deliver(MsgProto::MSG_MsgS2CAckBossList, other);
    EXPECT_TRUE(bosses->m_groups.empty());
    EXPECT_EQ(bosses->m_bossLevel, 4);
    EXPECT_EQ(sent(WorldBossProxy::kBossLayerChannel).size(), 2u);
}

TEST_F(Pve, RewardRowsOfAGroupComeBestBandFirst) {
    // The row is handed over in a unique_ptr, so the manager owns it from then on; TearDown
    // empties the table, which keeps these rows out of other cases.
    const auto add = [](int id, int group, int type, int rankMin) {
        TableProto::bossreward record;
        record.set_m_id(static_cast<unsigned>(id));
        record.set_m_boss_group(static_cast<unsigned>(group));
        record.set_m_reward_type(static_cast<unsigned>(type));
        record.set_m_rank_min(static_cast<unsigned>(rankMin));
        ItemManager::getInstance()->insertItem(Item::IT_bossreward, std::make_unique<BossRewardItem>(record), false);
    };
    // The three matching rows go in with minimum ranks 11, 1 and 2. Sorted upwards by that rank
    // they come out as ids 2, 3, 1, which is neither insertion nor id order, so a missing sort
    // would be noticed.
    add(1, 3, 1, 11);
    add(2, 3, 1, 1);
    add(3, 3, 1, 2);
    add(4, 3, 2, 1);  // another reward type
    add(5, 4, 1, 1);  // another group

    const auto rows = BossRewardProxy::getInstance()->getBossRewardListByBossGroupId(3, 1);
    std::vector<int> ids;
    for (const auto* row : rows) ids.push_back(row->m_id);
    EXPECT_EQ(ids, (std::vector<int>{2, 3, 1}));
}

}  // namespace
