// The guild's battles on the local server: one battle in progress of each kind with both sides, counting down from
// the first list, and the finished battles ten to a page, newest first, down to the oldest; nothing for a player
// who has left the guild.
#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgStruct.pb.h>
#include <gtest/gtest.h>

#include <vector>

#include "PlayerServerTest.h"
#include "server/Commanders.h"
#include "server/Features.h"
#include "server/SampleGuild.h"
#include "server/SamplePlayer.h"

namespace {

using Report = MsgProto::GuildFightingReport;
namespace Military = sample::GuildMilitary;

// Both helpers send one request and return its single answer, so the tests compare whole lists. No
// test changes a battle; they only move the clock or leave the guild and ask again.
class GuildMilitaryFeatureTest : public PlayerServerTest {
protected:
    MsgProto::MsgS2CAckGuildFightingReport battles() {
        send(MsgProto::MsgC2SReqGuildFightingReport());
        const auto answers = all<MsgProto::MsgS2CAckGuildFightingReport>(drain());
        // EXPECT is used because ASSERT returns without a value and can't stand in a function that
        // returns one. An empty message is returned when no answer came, so front is not called on
        // an empty list.
        EXPECT_EQ(answers.size(), 1u);
        return answers.empty() ? MsgProto::MsgS2CAckGuildFightingReport() : answers.front();
    }
    // The id is where the previous page ended and is itself left out; 0 asks for the newest page.
    MsgProto::MsgS2CAckHistoryReport page(std::uint32_t begin) {
        MsgProto::MsgC2SReqGuildHistoryReport request;
        request.set_m_id_begin(begin);
        send(request);
        const auto answers = all<MsgProto::MsgS2CAckHistoryReport>(drain());
        EXPECT_EQ(answers.size(), 1u);
        return answers.empty() ? MsgProto::MsgS2CAckHistoryReport() : answers.front();
    }
    static std::vector<std::uint32_t> ids(const MsgProto::MsgS2CAckHistoryReport& answer) {
        std::vector<std::uint32_t> found;
        for (const auto& one : answer.m_infos()) found.push_back(one.m_id());
        return found;
    }
};

TEST_F(GuildMilitaryFeatureTest, TheListHoldsOneBattleOfEachKindWithBothSides) {
    const auto list = battles();
    ASSERT_EQ(list.m_infos_size(), 6);
    // One row for each battle in the order of the list. An attacked turret or building has its own
    // id set and no friendly city or friends, while the other rows name a city and leave both of
    // those ids 0.
    const struct {
        std::uint32_t id;
        Report::RType kind;
        std::uint32_t friendCity;
        int friends;
        std::uint32_t tower;
        std::uint32_t building;
    } expected[] = {
        {Military::kAttackId, Report::rt_att, sample::SamplePlayer::kCityId, 1, 0, 0},
        {Military::kMemberDefenceId, Report::rt_def, 20003, 1, 0, 0},
        {Military::kTurretDefenceId, Report::rt_def, 0, 0, 1, 0},
        {Military::kBuildingDefenceId, Report::rt_def, 0, 0, 0, 20001},
        {Military::kRallyReportId, Report::rt_att_group, 20003, 7, 0, 0},
        {Military::kSiegeReportId, Report::rt_def_group, sample::SamplePlayer::kCityId, 1, 0, 0},
    };
    // The fixed bound of 6 is covered by the size asserted above.
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const Report& one = list.m_infos(i);
        EXPECT_EQ(one.m_tid(), expected[i].id);
        EXPECT_EQ(one.m_etype(), expected[i].kind);
        EXPECT_EQ(one.m_cid_friend(), expected[i].friendCity);
        EXPECT_EQ(one.m_friends_size(), expected[i].friends);
        EXPECT_EQ(one.m_towerid(), expected[i].tower);
        EXPECT_EQ(one.m_guild_buildid(), expected[i].building);
        EXPECT_EQ(one.m_name_friend(), "Nova Vanguard");
        EXPECT_EQ(one.m_friend_guild_short_name(), "NVA");
        EXPECT_EQ(one.m_name_enermy(), "Red Axis");
        // This one is an ASSERT because the next line reads the first enemy.
        ASSERT_GE(one.m_enermy_size(), 1);
        EXPECT_EQ(one.m_enermy(0).m_rid(), sample::Commanders::kEnemyRoleId);
        EXPECT_GT(one.m_timer().m_dsttime(), static_cast<std::uint32_t>(kStart));
    }
    // Index 4 is the rally, the fifth row of the table above.
    const Report& rally = list.m_infos(4);
    EXPECT_EQ(rally.m_teamfightid(), sample::SampleGuild::kMemberRallyId);
    EXPECT_EQ(rally.m_state(), Report::gs_group);
    EXPECT_EQ(rally.m_friends(0).m_rid(), sample::Commanders::kMemberRoleId);
    EXPECT_EQ(list.m_infos(0).m_friends(0).m_rid(), sample::SamplePlayer::kRoleId);
    EXPECT_EQ(list.m_infos(3).m_pos_to().m_x(), 588u);
    EXPECT_EQ(list.m_infos(3).m_pos_to().m_y(), 606u);
}

TEST_F(GuildMilitaryFeatureTest, TheBattlesCountDownFromTheFirstList) {
    const auto first = battles();
    // The timer holds the moment the battle ends, not the seconds left. If the battles were made
    // anew for each request, the second list would end 100 seconds later than the first.
    m_seconds = m_seconds.load() + 100;
    const auto later = battles();
    ASSERT_EQ(first.m_infos_size(), later.m_infos_size());
    for (int i = 0; i < first.m_infos_size(); ++i)
        EXPECT_EQ(first.m_infos(i).m_timer().m_dsttime(), later.m_infos(i).m_timer().m_dsttime());
}

TEST_F(GuildMilitaryFeatureTest, TheHistoryComesTenToAPageNewestFirstDownToTheOldest) {
    // The last id of a page is the start of the next: 0 gives 25 to 16, 16 gives 15 to 6, 6 gives
    // the last five, and 1 gives an empty page.
    const struct {
        std::uint32_t begin;
        std::vector<std::uint32_t> ids;
    } pages[] = {
        {0, {25, 24, 23, 22, 21, 20, 19, 18, 17, 16}},
        {16, {15, 14, 13, 12, 11, 10, 9, 8, 7, 6}},
        {6, {5, 4, 3, 2, 1}},
        {1, {}},
        // An id past the newest starts at the newest again.
        {99, {25, 24, 23, 22, 21, 20, 19, 18, 17, 16}},
    };
    for (const auto& [begin, expected] : pages) {
        SCOPED_TRACE(begin);
        const auto answer = page(begin);
        EXPECT_EQ(ids(answer), expected);
        // The oldest id comes with each page, even the empty one, so it tells where the history
        // ends and not where the page does.
        EXPECT_EQ(answer.m_id_last(), Military::kOldestHistoryId);
    }
    // The entry is copied on purpose. The answer is a temporary that ends with this statement, and
    // a reference into it would dangle.
    const auto newest = page(0).m_infos(0);
    EXPECT_FALSE(newest.m_gname_att().empty());
    EXPECT_FALSE(newest.m_gname_def().empty());
    EXPECT_LT(newest.m_timer(), static_cast<std::uint32_t>(kStart + 500));
    // A higher id must also mean a later time, so the order by id is the order newest first.
    EXPECT_GT(newest.m_timer(), page(0).m_infos(1).m_timer());
}

TEST_F(GuildMilitaryFeatureTest, APlayerWithoutAGuildHearsOfNoBattles) {
    send(MsgProto::MsgC2SReqGuildDel());
    // The updates about the disbanded guild are dropped here, before the battles are asked for.
    drain();
    // The request is still answered, with an empty list, since the helper expects exactly one
    // answer. The guild hall's requests get no guild update in the same position.
    EXPECT_EQ(battles().m_infos_size(), 0);
    const auto answer = page(0);
    EXPECT_EQ(answer.m_infos_size(), 0);
    // Without a guild even the oldest id is 0, unlike the empty last page of a guild that has a
    // history.
    EXPECT_EQ(answer.m_id_last(), 0u);
}

}  // namespace
