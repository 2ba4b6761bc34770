// The local server's rank lists of types 1 to 6: the commanders in rank order, then the own entry (the player's,
// or the player's guild's while the player is in it) once more at the end.
#include <Protocol/MsgDefine.pb.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <map>

#include "PlayerServerTest.h"
#include "server/Commanders.h"
#include "server/Reports.h"
#include "server/SampleGuild.h"
#include "server/SamplePlayer.h"
#include "server/WorldModel.h"

namespace {

class RankFeatureTest : public PlayerServerTest {
protected:
    MsgProto::MsgS2CAckRankInfo ranks(MsgProto::RankType type) {
        MsgProto::MsgC2SReqRank request;
        request.set_m_type(type);
        send(request);
        const auto answers = all<MsgProto::MsgS2CAckRankInfo>(drain());
        EXPECT_EQ(answers.size(), 1u);
        return answers.empty() ? MsgProto::MsgS2CAckRankInfo() : answers.front();
    }
};

// Ranked from 1 by falling score, the last entry a copy of the own one.
template <typename List, typename Id>
void expectRankedWithOwnLast(const List& list, Id id, std::uint32_t own) {
    ASSERT_GE(list.size(), 3);
    for (int i = 0; i + 1 < list.size(); ++i) {
        EXPECT_EQ(list.Get(i).m_rank(), static_cast<std::uint32_t>(i + 1));
        if (i > 0) EXPECT_GE(list.Get(i - 1).m_score(), list.Get(i).m_score());
    }
    const auto& last = list.Get(list.size() - 1);
    EXPECT_EQ(id(last), own);
    int copies = 0;
    for (int i = 0; i + 1 < list.size(); ++i) {
        if (id(list.Get(i)) != own) continue;
        ++copies;
        EXPECT_EQ(list.Get(i).m_rank(), last.m_rank());
    }
    EXPECT_EQ(copies, 1) << "the own entry is also among the others";
}

TEST_F(RankFeatureTest, PlayerListsRankTheCommandersAndEndWithThePlayer) {
    const auto playerId = [](const MsgProto::RankInfoPlayer& entry) { return entry.m_rid(); };
    for (const auto type : {MsgProto::rt_player_power, MsgProto::rt_player_killper, MsgProto::rt_player_lv}) {
        SCOPED_TRACE(type);
        const auto answer = ranks(type);
        EXPECT_EQ(answer.m_type(), type);
        EXPECT_EQ(answer.m_lst_player_size(), static_cast<int>(std::size(sample::Commanders::kAll)) + 2);
        expectRankedWithOwnLast(answer.m_lst_player(), playerId, sample::SamplePlayer::kRoleId);
    }
    const auto cities = ranks(MsgProto::rt_city_lv);
    EXPECT_EQ(cities.m_lst_player_size(), 0);
    expectRankedWithOwnLast(
        cities.m_lst_city(), [](const MsgProto::RankInfoCity& entry) { return entry.m_cid(); },
        sample::SamplePlayer::kRoleId);
    EXPECT_NE(sample::Commanders::find(cities.m_lst_city(0).m_cid()), nullptr) << "a city goes by its owner";
}

// One level for a base everywhere: the base-level list scores the player by the main base (16 in the sample, not
// the commander's 12), and every city by the level the map shows it at, the player's own too.
TEST_F(RankFeatureTest, TheBaseLevelListScoresEachBaseByTheLevelItStandsAtOnTheMap) {
    const auto player = snapshot();
    ASSERT_EQ(player.m_city().m_utableid(), 16u);
    ASSERT_NE(player.m_role().m_level(), 16u);
    std::map<std::uint32_t, std::uint32_t> onTheMap;
    {
        const auto held = m_server->lock();
        for (const auto& city : m_server->state().world->cities) onTheMap[city.m_uroleid()] = city.m_slevel();
    }
    EXPECT_EQ(onTheMap[sample::SamplePlayer::kRoleId], 16u);
    const auto cities = ranks(MsgProto::rt_city_lv);
    int onMap = 0;
    for (const auto& entry : cities.m_lst_city()) {
        SCOPED_TRACE(entry.m_cid());
        if (entry.m_cid() == sample::SamplePlayer::kRoleId) EXPECT_EQ(entry.m_score(), 16u);
        const auto found = onTheMap.find(entry.m_cid());
        if (found == onTheMap.end()) continue;
        ++onMap;
        EXPECT_EQ(entry.m_score(), found->second);
    }
    EXPECT_GE(onMap, 4) << "the cities round the player's";
}

// The kill list scores the player by the kills the profile shows, and a defence's kills count at once.
TEST_F(RankFeatureTest, TheKillListScoresThePlayerByTheKillsOfTheProfile) {
    const auto ownScore = [this] {
        const auto answer = ranks(MsgProto::rt_player_killper);
        return answer.m_lst_player().empty() ? 0 : answer.m_lst_player(answer.m_lst_player_size() - 1).m_score();
    };
    const std::uint64_t kills = snapshot().m_city().m_sum_kill_soldier();
    EXPECT_GT(kills, 0u);
    EXPECT_EQ(ownScore(), kills);
    {
        const auto held = m_server->lock();
        sample::Reports::fileDefence(
            *m_server,
            {sample::Reports::scoutedArmy(*sample::Commanders::find(sample::Commanders::kEnemyRoleId), {{1001, 400}})},
            MsgProto::WorldView());
    }
    drain();
    EXPECT_EQ(snapshot().m_city().m_sum_kill_soldier(), kills + 40);
    EXPECT_EQ(ownScore(), kills + 40);
}

TEST_F(RankFeatureTest, GuildListsEndWithTheOwnGuildOnlyWhileThePlayerIsInIt) {
    const auto guildId = [](const MsgProto::RankInfoGuild& entry) { return entry.m_gid(); };
    for (const auto type : {MsgProto::rt_guild_power, MsgProto::rt_guild_killper}) {
        SCOPED_TRACE(type);
        const auto answer = ranks(type);
        expectRankedWithOwnLast(answer.m_lst_guild(), guildId, sample::SampleGuild::kId);
        EXPECT_FALSE(answer.m_lst_guild(0).m_ldr_name().empty());
    }
    {
        const auto lock = m_server->lock();
        m_server->state().guild->exists = false;
    }
    const auto alone = ranks(MsgProto::rt_guild_power);
    EXPECT_GT(alone.m_lst_guild_size(), 0);
    for (const auto& entry : alone.m_lst_guild()) EXPECT_NE(entry.m_gid(), sample::SampleGuild::kId);
    const auto players = ranks(MsgProto::rt_player_power);
    EXPECT_EQ(players.m_lst_player(players.m_lst_player_size() - 1).m_guild_short_name(), "");
}

}  // namespace
