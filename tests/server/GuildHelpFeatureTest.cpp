// Reinforcements on the local server: the armies stationed at the player's city and sending one home, what each
// kind of target accepts (a city outside the guild refused), a reinforcement march that stays in the member's
// city and is counted there until it is recalled, and the history.
#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgStruct.pb.h>
#include <gtest/gtest.h>

#include "PlayerServerTest.h"
#include "server/Features.h"
#include "server/GuildHelp.h"
#include "server/SamplePlayer.h"
#include "server/WorldModel.h"

namespace {

using Target = MsgProto::MsgC2SReqHelpDstInfo;
using Army = MsgProto::WorldArmy;

// The first city accepts reinforcements and the second is refused, both when its details are asked
// for and when a march is sent.
constexpr std::uint32_t kMemberCity = sample::SampleWorld::kMemberCityId;
constexpr std::uint32_t kEnemyCity = sample::SampleWorld::kEnemyCityId;

// The tests follow a reinforcement from the question about its target, through the march and the
// ticks that carry it, to its recall. Each drain empties what has come, so a test that needs two
// kinds of message from one step keeps the frames and filters them twice.
class GuildHelpFeatureTest : public PlayerServerTest {
protected:
    void ask(Target::DstType kind, std::uint32_t id) {
        Target request;
        request.set_m_etype(kind);
        request.set_m_id(id);
        send(request);
    }
    // The target is given by map position, not by city id, so the coordinates in a test have to
    // match the city it means.
    void reinforce(std::uint32_t x, std::uint32_t y) {
        MsgProto::MsgC2SReqMarch march;
        march.set_m_dsttype(MsgProto::MsgC2SReqMarch::dt_guild_helper);
        march.mutable_m_pos_to()->set_m_x(x);
        march.mutable_m_pos_to()->set_m_y(y);
        auto& soldier = *march.add_m_soldier();
        soldier.set_m_usoldierid(1001);
        soldier.set_m_usoldiernum(100);
        send(march);
    }
    // Steps the server's clock a second at a time.
    void pass(int seconds) {
        // Each second gets a tick of its own, so anything due in between is handled at its time
        // instead of all at once after a jump.
        for (int i = 0; i < seconds; ++i) {
            m_seconds = m_seconds + 1;
            m_server->tickNow();
        }
    }
};

TEST_F(GuildHelpFeatureTest, TheStationedArmiesAndSendingOneHome) {
    send(MsgProto::MsgC2SReqHelperList());
    auto lists = all<MsgProto::MsgS2CAckHelperList>(drain());
    ASSERT_EQ(lists.size(), 1u);
    ASSERT_EQ(lists[0].m_infos_size(), 2);
    // The 7 soldier entries belong to one army. The current number below is 2, so it counts armies
    // and not soldiers.
    EXPECT_EQ(lists[0].m_infos(0).m_soldier_size(), 7);
    EXPECT_EQ(lists[0].m_cur_num(), 2u);
    EXPECT_EQ(lists[0].m_sum_num(), sample::GuildHelp::kCityLimit);
    // The city id is taken from the answer, so the test doesn't depend on which army is listed
    // first.
    const auto first = lists[0].m_infos(0).m_cid();

    MsgProto::MsgC2SReqKickHelper kick;
    kick.set_m_cid(first);
    send(kick);
    const auto kicked = all<MsgProto::MsgS2CAckKickHelper>(drain());
    ASSERT_EQ(kicked.size(), 1u);
    EXPECT_EQ(kicked[0].m_cid(), first);
    send(MsgProto::MsgC2SReqHelperList());
    lists = all<MsgProto::MsgS2CAckHelperList>(drain());
    ASSERT_EQ(lists.size(), 1u);
    ASSERT_EQ(lists[0].m_infos_size(), 1);
    // The count alone would not show that the right army left, so the one that remains must be the
    // other.
    EXPECT_NE(lists[0].m_infos(0).m_cid(), first);
    EXPECT_EQ(lists[0].m_cur_num(), 1u);
}

TEST_F(GuildHelpFeatureTest, EachKindOfTargetAndTheCityOutsideTheGuild) {
    struct Case {
        Target::DstType kind;
        std::uint32_t id;
        std::uint32_t limit;
    };
    // A tower answers too, but with a limit of 0, so it has no room for reinforcements. It is not
    // refused with an error as a city outside the guild is.
    const Case cases[] = {{Target::dt_city, kMemberCity, sample::GuildHelp::kCityLimit},
                          {Target::dt_tower, 1, 0},
                          {Target::dt_guildbuild, 1, sample::GuildHelp::kGuildBuildingLimit}};
    for (const Case& one : cases) {
        SCOPED_TRACE(one.kind);
        ask(one.kind, one.id);
        const auto answers = all<MsgProto::MsgS2CAckHelpDstInfo>(drain());
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0].m_sum_num(), one.limit);
        EXPECT_EQ(answers[0].m_cur_num(), 0u);
    }
    ask(Target::dt_city, kEnemyCity);
    // The frames are kept because a second drain would no longer hold the error that is looked for
    // after the missing answer.
    const auto frames = drain();
    EXPECT_TRUE(all<MsgProto::MsgS2CAckHelpDstInfo>(frames).empty());
    const auto errors = all<MsgProto::MsgS2CNotifyError>(frames);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].m_etype(), MsgProto::MsgS2CNotifyError::E_GuildHelper_nofriend);
}

TEST_F(GuildHelpFeatureTest, AReinforcementStaysInTheMembersCityAndIsCountedUntilRecalled) {
    // A city outside the guild takes no reinforcement march.
    reinforce(607, 597);
    EXPECT_TRUE(all<MsgProto::MsgS2CAckMarch>(drain()).empty());

    // These are the coordinates of the member's city, so the march is accepted.
    reinforce(594, 603);
    auto frames = drain();
    ASSERT_EQ(all<MsgProto::MsgS2CAckMarch>(frames).size(), 1u);
    const auto notices = all<MsgProto::MsgS2CNewNode>(frames);
    ASSERT_FALSE(notices.empty());
    // The last notice is the newest word on the army. Its id is kept to find the army among the
    // city's reinforcements and to recall it.
    const auto armyId = notices.back().m_army().m_uarmyid();
    EXPECT_EQ(notices.back().m_army().m_mt(), Army::mt_guild_help);
    // Thirty seconds are enough for the march to arrive at this distance.
    pass(30);
    frames = drain();
    const auto arrived = all<MsgProto::MsgS2CNewNode>(frames);
    ASSERT_FALSE(arrived.empty());
    EXPECT_EQ(arrived.back().m_army().m_estate(), Army::E_GuildHelp_arrive);
    // Another minute without a notice shows that the army neither turns back nor changes state by
    // itself.
    pass(60);
    EXPECT_TRUE(all<MsgProto::MsgS2CNewNode>(drain()).empty()) << "it stays";

    ask(Target::dt_city, kMemberCity);
    auto answers = all<MsgProto::MsgS2CAckHelpDstInfo>(drain());
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].m_cur_num(), 1u);
    ASSERT_EQ(answers[0].m_infos_size(), 1);
    EXPECT_EQ(answers[0].m_infos(0).m_aid(), armyId);
    EXPECT_EQ(answers[0].m_infos(0).m_cid(), sample::SamplePlayer::kCityId) << "the entry names the city it came from";

    MsgProto::MsgC2SReqArmyBackHome recall;
    recall.set_m_armyid(armyId);
    send(recall);
    // The replies to the recall are thrown away, so the next drain holds only the answer about the
    // city.
    drain();
    ask(Target::dt_city, kMemberCity);
    answers = all<MsgProto::MsgS2CAckHelpDstInfo>(drain());
    ASSERT_EQ(answers.size(), 1u);
    // No tick has run since the recall, so the army stops counting as soon as it is called back
    // and not when it reaches home.
    EXPECT_EQ(answers[0].m_cur_num(), 0u);
}

TEST_F(GuildHelpFeatureTest, TheHistoryHoldsFourNewestFirst) {
    send(MsgProto::MsgC2SReqHelperHistoryList());
    const auto answers = all<MsgProto::MsgS2CAckHelperHistoryList>(drain());
    ASSERT_EQ(answers.size(), 1u);
    const auto& list = answers[0].m_infos();
    ASSERT_EQ(list.m_infos_size(), 4);
    // The comparison is strict: two entries with the same time would fail.
    for (int i = 1; i < list.m_infos_size(); ++i) EXPECT_GT(list.m_infos(i - 1).m_time(), list.m_infos(i).m_time());
}

}  // namespace
