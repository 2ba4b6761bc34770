// The local server's dungeon: the grades, the monster list, the first holders, the challenges and sweeps with
// the reports they file and the first-kill notice, and the army each of them needs.
#include <Protocol/MsgDefine.pb.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "PlayerServerTest.h"
#include "server/SamplePlayer.h"
#include "server/WorldModel.h"

namespace {

constexpr std::uint32_t kDungeon = 601;
constexpr std::uint32_t kFirst = 1001;
constexpr std::uint32_t kSecond = 1002;
// A soldier kind of 1.5 power each, of which the city holds 1,200; the first monster's minimum power is 1,000.
constexpr std::uint32_t kSoldier = 1001;
// 700 soldiers at 1.5 come to 1,050, just over the first monster's minimum, and stay within the
// 1,200 the city holds. Tests send this army several times in a row, so each fight has to leave at
// least 700 in the city for the next.
constexpr std::uint32_t kStrongArmy = 700;

// The grade follows the number of wins and stops rising at the third: nine wins still give S, and
// no win gives the value below B.
TEST(PveGrade, GoesFromBToSAndScoresByGradeAndLevel) {
    struct Case {
        std::uint32_t wins;
        std::uint32_t grade;
    };
    const Case cases[] = {{0, MsgProto::EKL_begin},
                          {1, MsgProto::EKL_Level_B},
                          {2, MsgProto::EKL_Level_A},
                          {3, MsgProto::EKL_Level_S},
                          {9, MsgProto::EKL_Level_S}};
    for (const auto& c : cases) EXPECT_EQ(sample::pveGrade(c.wins), c.grade) << c.wins;
    // The grade weighs more than the level: a B at level 5 stays below an A at level 1. The level
    // only decides within one grade.
    EXPECT_LT(sample::pveScore(MsgProto::EKL_Level_B, 5), sample::pveScore(MsgProto::EKL_Level_A, 1));
    EXPECT_LT(sample::pveScore(MsgProto::EKL_Level_A, 1), sample::pveScore(MsgProto::EKL_Level_A, 2));
}

class PveFeatureTest : public PlayerServerTest {
protected:
    // Only answers of the list's own type are kept from the drain, so other frames that arrived
    // meanwhile are dropped. When the count is wrong the test is marked failed and an empty
    // message comes back, so that a caller can go on without reading past an empty vector.
    MsgProto::MsgS2CAckMonsterList monsters() {
        MsgProto::MsgC2SReqMonsterList request;
        request.set_m_tableid(kDungeon);
        send(request);
        const auto answers = all<MsgProto::MsgS2CAckMonsterList>(drain());
        EXPECT_EQ(answers.size(), 1u);
        return answers.empty() ? MsgProto::MsgS2CAckMonsterList() : answers.front();
    }
    MsgProto::MsgS2CAckPveFirst holders(MsgProto::EPveRankType type, std::uint32_t monster = 0) {
        MsgProto::MsgC2SReqPveFirst request;
        request.set_m_dungeonid(kDungeon);
        request.set_m_ranktype(type);
        // Zero means that no monster is asked for, and the field stays unset, as in the question
        // about the dungeon as a whole.
        if (monster) request.set_m_monsterid(monster);
        send(request);
        const auto answers = all<MsgProto::MsgS2CAckPveFirst>(drain());
        EXPECT_EQ(answers.size(), 1u);
        return answers.empty() ? MsgProto::MsgS2CAckPveFirst() : answers.front();
    }
    // A fight with that many soldiers of one kind.
    static MsgProto::MsgC2SReqChallenge order(std::uint32_t monster, bool challenge, std::uint32_t soldiers,
                                              std::uint32_t kind = kSoldier) {
        MsgProto::MsgC2SReqChallenge request;
        request.set_m_is_challenge(challenge);
        request.mutable_m_pveinfo()->set_m_monsterid(monster);
        // An army entry is added even for 0 soldiers. A request with no entry at all has to clear
        // the field afterwards, as the army test does.
        auto& army = *request.mutable_m_pveinfo()->add_m_soldier();
        army.set_m_usoldierid(kind);
        army.set_m_usoldiernum(soldiers);
        return request;
    }
    // The frames that a challenge (or a sweep) brings: 1404 first, then 1407 on a first kill. The army is strong
    // enough for a sweep of the first monster.
    Frames fight(std::uint32_t monster, bool challenge = true) {
        // drain() returns once the server has handled the request and all its frames are read, so
        // the result is complete and a missing first-kill notice really was not sent.
        send(order(monster, challenge, kStrongArmy));
        Frames frames = drain();
        EXPECT_FALSE(frames.empty());
        if (!frames.empty()) EXPECT_EQ(frames.front().id, MsgProto::MSG_MsgS2CAckChallenge);
        return frames;
    }
    void SetUp() override {
        // The base must run first: it creates and starts the server whose lock and world are read
        // next.
        PlayerServerTest::SetUp();
        const auto held = m_server->lock();
        // Reports filed later get higher ids, so this one number parts the world's own reports
        // from those of the test.
        m_seededUpTo = m_server->state().world->lastReportId;
    }
    // The reports that this test's fights filed, oldest first; the sample reports the world starts with are left out.
    std::vector<MsgProto::FightReport> reports() const {
        const auto held = m_server->lock();
        // The reports are copied out under the lock, so callers can look at them after it is
        // released.
        std::vector<MsgProto::FightReport> filed;
        for (const auto& [id, report] : m_server->state().world->reports.fights) {
            if (id > m_seededUpTo) filed.push_back(report);
        }
        return filed;
    }

    std::uint32_t m_seededUpTo = 0;
};

TEST_F(PveFeatureTest, TheDungeonStandsOnTheMapWithAnotherCommanderAsItsFirstKill) {
    {
        // The block ends the lock before the requests below, which wait for the server's answers.
        const auto held = m_server->lock();
        const auto& npcs = m_server->state().world->npcs;
        EXPECT_TRUE(
            std::any_of(npcs.begin(), npcs.end(), [](const auto& npc) { return npc.m_utableid() == kDungeon; }));
    }
    // Only beaten monsters are listed, so a new player's list is empty although the dungeon
    // already has a first holder.
    EXPECT_EQ(monsters().m_monsters_size(), 0);
    const auto dungeon = holders(MsgProto::E_Dungeon);
    ASSERT_EQ(dungeon.m_monster_first_size(), 1);
    EXPECT_EQ(dungeon.m_monster_first(0).m_first_type(), MsgProto::E_First_Kill);
    EXPECT_NE(dungeon.m_monster_first(0).m_roleid(), sample::SamplePlayer::kRoleId);
    EXPECT_EQ(holders(MsgProto::E_Monster, kFirst).m_monster_first_size(), 0);
}

TEST_F(PveFeatureTest, WinsGradeBThenAThenSAndTheFirstWinTakesTheFirstKill) {
    const Frames first = fight(kFirst);
    const auto kills = all<MsgProto::MsgS2CAckPveFirstKill>(first);
    ASSERT_EQ(kills.size(), 1u);
    EXPECT_EQ(kills[0].m_monsterid(), kFirst);
    // Three more wins make four in all, one beyond what grade S takes, and none of them may
    // announce the first kill again.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(all<MsgProto::MsgS2CAckPveFirstKill>(fight(kFirst)).empty());

    const auto filed = reports();
    ASSERT_EQ(filed.size(), 4u);
    // Each report carries the grade reached with that very win: one win B, two A, three S, and the
    // fourth stays at S.
    const std::uint32_t grades[] = {MsgProto::EKL_Level_B, MsgProto::EKL_Level_A, MsgProto::EKL_Level_S,
                                    MsgProto::EKL_Level_S};
    for (std::size_t i = 0; i < filed.size(); ++i) {
        EXPECT_EQ(filed[i].m_result(), MsgProto::fight_attack_win);
        EXPECT_EQ(filed[i].m_pve().m_monsterid(), kFirst);
        EXPECT_EQ(filed[i].m_pve().m_kill_level(), grades[i]) << i;
        if (i > 0) EXPECT_GT(filed[i].m_id(), filed[i - 1].m_id());
    }
    // Only the win that took the first kill is filed as a first; every repeat here would be a
    // plain challenge.
    EXPECT_EQ(filed[0].m_pve().m_challenge_type(), MsgProto::ect_first);
    EXPECT_EQ(filed[1].m_pve().m_challenge_type(), MsgProto::ect_challenge);

    const auto list = monsters();
    ASSERT_EQ(list.m_monsters_size(), 1);
    EXPECT_EQ(list.m_monsters(0).m_kill_level(), MsgProto::EKL_Level_S);
    EXPECT_EQ(list.m_monsters(0).m_kill_score(), sample::pveScore(MsgProto::EKL_Level_S, 1));
    const auto own = holders(MsgProto::E_Monster, kFirst);
    // Having won first, the player holds both of the monster's entries.
    ASSERT_EQ(own.m_monster_first_size(), 2);
    for (const auto& holder : own.m_monster_first()) EXPECT_EQ(holder.m_roleid(), sample::SamplePlayer::kRoleId);
}

TEST_F(PveFeatureTest, ALockedMonsterLosesAndASweepNeedsABeatenMonster) {
    // The second monster is locked until the first is beaten. Fighting it is still answered, as
    // fight() checks, and filed as a loss, but it brings no first-kill notice.
    EXPECT_TRUE(all<MsgProto::MsgS2CAckPveFirstKill>(fight(kSecond)).empty());
    send(order(kFirst, false, kStrongArmy));
    EXPECT_EQ(errors(drain()), std::vector<std::uint32_t>{MsgProto::MsgS2CNotifyError::E_PVE_sweep_connot});
    auto filed = reports();
    // One report for two requests: the lost fight was filed, the refused sweep was not.
    ASSERT_EQ(filed.size(), 1u);
    EXPECT_EQ(filed[0].m_result(), MsgProto::fight_attack_lose);
    EXPECT_EQ(filed[0].m_pve().m_monsterid(), kSecond);
    EXPECT_EQ(monsters().m_monsters_size(), 0);

    // The win has to come before the sweep, which is refused for a monster never beaten. It also
    // opens the second monster for the last check.
    fight(kFirst);
    fight(kFirst, false);
    filed = reports();
    // The loss, the win and the sweep, in that order, so index 2 is the sweep.
    ASSERT_EQ(filed.size(), 3u);
    EXPECT_EQ(filed[2].m_pve().m_challenge_type(), MsgProto::ect_sweep);
    EXPECT_EQ(filed[2].m_pve().m_kill_level(), MsgProto::EKL_Level_B);
    // The sweep is no win: the grade stays.
    EXPECT_EQ(monsters().m_monsters(0).m_kill_level(), MsgProto::EKL_Level_B);
    // Now the second monster is open.
    EXPECT_EQ(all<MsgProto::MsgS2CAckPveFirstKill>(fight(kSecond)).size(), 1u);
}

// A fight is fought with the player's own soldiers, and a sweep with the monster's minimum power; a refused one
// is told its error and files nothing.
TEST_F(PveFeatureTest, AFightNeedsTheArmyItsRowsAskFor) {
    // With the first monster beaten, the weak sweep below can only be refused for its power and
    // not for want of a win.
    fight(kFirst);
    const auto before = reports().size();
    MsgProto::MsgC2SReqChallenge none = order(kFirst, true, 0);
    none.mutable_m_pveinfo()->clear_m_soldier();
    // Each row stands just past one limit: 1,201 soldiers are one more than the city holds, and
    // 666 at 1.5 make 999, one short of 1,000. The sweep of the second monster brings a strong
    // army, so the missing win is what refuses it.
    const struct {
        const char* what;
        MsgProto::MsgC2SReqChallenge request;
        std::uint32_t error;
    } cases[] = {
        {"no soldiers", none, MsgProto::MsgS2CNotifyError::E_Move_SoldierNum},
        {"soldiers the city lacks", order(kFirst, true, 1201), MsgProto::MsgS2CNotifyError::E_Move_SoldierNum},
        {"a kind without a row", order(kFirst, true, 1, 999999), MsgProto::MsgS2CNotifyError::E_Move_SoldierNum},
        {"a sweep below the minimum power", order(kFirst, false, 666),
         MsgProto::MsgS2CNotifyError::E_PVE_sweep_power_min},
        {"a sweep of a monster never beaten", order(kSecond, false, kStrongArmy),
         MsgProto::MsgS2CNotifyError::E_PVE_sweep_connot},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        send(c.request);
        const auto frames = drain();
        // The whole list is compared, so a second error beside the expected one fails as well.
        EXPECT_EQ(errors(frames), std::vector<std::uint32_t>{c.error});
        EXPECT_TRUE(all<MsgProto::MsgS2CAckChallenge>(frames).empty());
    }
    EXPECT_EQ(reports().size(), before);
    // The minimum itself sweeps.
    send(order(kFirst, false, 667));
    // 667 soldiers at 1.5 make 1,000.5, the smallest army that reaches 1,000.
    EXPECT_TRUE(errors(drain()).empty());
    EXPECT_EQ(reports().size(), before + 1);
}

}  // namespace
