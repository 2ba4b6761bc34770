// The local server's world bosses by level, and the one handler of the rank lists.
#include <Protocol/MsgDefine.pb.h>
#include <gtest/gtest.h>

#include <cstdint>

#include "PlayerServerTest.h"
#include "server/SampleGuild.h"
#include "server/SamplePlayer.h"

namespace {

// Asks the local server for boss lists and rank lists over the fixture's connection and checks
// what comes back. Both helpers send one request, drain the frames it caused and expect exactly
// one answer of the matching type; when none came they record the failure and hand back an empty
// message, so no test reads the front of an empty vector. The last test depends on its order: it
// reads a score list, fights the monster, then reads the same list again and compares the two.
class BossFeatureTest : public PlayerServerTest {
protected:
    MsgProto::MsgS2CAckBossList bosses(std::uint32_t level) {
        MsgProto::MsgC2SReqBossList request;
        request.set_m_boss_lv(level);
        send(request);
        const auto answers = all<MsgProto::MsgS2CAckBossList>(drain());
        EXPECT_EQ(answers.size(), 1u);
        return answers.empty() ? MsgProto::MsgS2CAckBossList() : answers.front();
    }
    MsgProto::MsgS2CAckRankInfo ranks(MsgProto::RankType type, std::uint32_t boss, std::uint32_t dungeon = 0) {
        MsgProto::MsgC2SReqRank request;
        request.set_m_type(type);
        request.set_m_bossid(boss);
        request.set_m_dungeonid(dungeon);
        send(request);
        const auto answers = all<MsgProto::MsgS2CAckRankInfo>(drain());
        EXPECT_EQ(answers.size(), 1u);
        return answers.empty() ? MsgProto::MsgS2CAckRankInfo() : answers.front();
    }
};

TEST_F(BossFeatureTest, LevelOneHasThreeGroupsLevelTwoOneAndTheHigherNone) {
    const auto first = bosses(1);
    EXPECT_EQ(first.m_boss_lv(), 1u);
    // An assertion rather than an expectation, because the reads of groups 0 to 2 below need all
    // three to exist.
    ASSERT_EQ(first.m_list_size(), 3);
    const auto& onMap = first.m_list(0).m_boss(0);
    EXPECT_EQ(onMap.m_bossid(), 1u);
    EXPECT_EQ(onMap.m_pos().m_x(), 613u);
    EXPECT_EQ(onMap.m_pos().m_y(), 591u);
    EXPECT_GT(onMap.m_hp(), 0u);
    const auto& dead = first.m_list(1).m_boss(0);
    EXPECT_EQ(dead.m_hp(), 0u);
    EXPECT_GT(dead.m_time().m_leftsecond(), 0u);
    // A boss without hit points carries a countdown: some of it is left, and no more than its
    // whole span.
    EXPECT_LE(dead.m_time().m_leftsecond(), dead.m_time().m_sumsecond());
    EXPECT_GT(first.m_list(2).m_boss(0).m_hp(), 0u);
    EXPECT_EQ(bosses(2).m_list_size(), 1);
    EXPECT_EQ(bosses(3).m_list_size(), 0);
    EXPECT_EQ(bosses(4).m_list_size(), 0);
}

TEST_F(BossFeatureTest, RankListsEndWithTheOwnEntryWhereItIsRanked) {
    const auto players = ranks(MsgProto::rt_boss_city_damage, 1);
    EXPECT_EQ(players.m_type(), MsgProto::rt_boss_city_damage);
    ASSERT_GE(players.m_lst_player_size(), 3);
    const auto& last = players.m_lst_player(players.m_lst_player_size() - 1);
    EXPECT_EQ(last.m_rid(), sample::SamplePlayer::kRoleId);
    // The closing entry is the player's own and stands outside the descending order, so the loop
    // stops one short of it. With four entries, i runs over 1 and 2: entry 1 may not outscore
    // entry 0 and has rank 2, entry 2 has rank 3.
    for (int i = 1; i + 1 < players.m_lst_player_size(); ++i) {
        EXPECT_GE(players.m_lst_player(i - 1).m_score(), players.m_lst_player(i).m_score());
        EXPECT_EQ(players.m_lst_player(i).m_rank(), static_cast<std::uint32_t>(i + 1));
        // When the player also stands among the ranked entries, both of the player's entries have
        // to name the same rank.
        if (players.m_lst_player(i).m_rid() == last.m_rid()) EXPECT_EQ(players.m_lst_player(i).m_rank(), last.m_rank());
    }

    const auto guilds = ranks(MsgProto::rt_boss_guild_damage, 1);
    ASSERT_GE(guilds.m_lst_guild_size(), 2);
    EXPECT_EQ(guilds.m_lst_guild(guilds.m_lst_guild_size() - 1).m_gid(), sample::SampleGuild::kId);
    EXPECT_EQ(guilds.m_lst_player_size(), 0);

    EXPECT_EQ(ranks(MsgProto::rt_guild_power_withoutself, 0).m_lst_guild_size(), 0);
}

TEST_F(BossFeatureTest, TheScoreListHoldsThePlayerOnlyOnceTheMonsterIsBeaten) {
    const auto before = ranks(MsgProto::rt_pve_scroe, 1001, 601);
    ASSERT_GT(before.m_lst_player_size(), 0);
    for (const auto& entry : before.m_lst_player()) EXPECT_NE(entry.m_rid(), sample::SamplePlayer::kRoleId);
    MsgProto::MsgC2SReqChallenge challenge;
    challenge.set_m_is_challenge(true);
    challenge.mutable_m_pveinfo()->set_m_monsterid(1001);
    auto& army = *challenge.mutable_m_pveinfo()->add_m_soldier();
    army.set_m_usoldierid(1001);
    army.set_m_usoldiernum(100);
    send(challenge);
    // The fight's own frames are taken off here unchecked, which leaves the next drain to the rank
    // answer.
    drain();
    const auto after = ranks(MsgProto::rt_pve_scroe, 1001, 601);
    // Two more entries, not one: this fits a place among the ranked plus the closing own entry,
    // the shape the rank test above checks.
    ASSERT_EQ(after.m_lst_player_size(), before.m_lst_player_size() + 2);
    EXPECT_EQ(after.m_lst_player(after.m_lst_player_size() - 1).m_rid(), sample::SamplePlayer::kRoleId);
}

}  // namespace
