// Team fights on the local server: the rally times in seconds; the player's rally against the enemy city, which
// the member's army joins and which sets out when its time is up; cancelling it and sending an army home; joining
// the member's rally once; and updates only for the fight the client follows.
#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgStruct.pb.h>
#include <gtest/gtest.h>

#include <vector>

#include "PlayerServerTest.h"
#include "server/Features.h"
#include "server/GuildRallies.h"
#include "server/SampleGuild.h"
#include "server/WorldModel.h"

namespace {

using FightUpdate = MsgProto::MsgS2CTeamFightUpdate;
using Army = MsgProto::WorldArmy;

class GuildRallyFeatureTest : public PlayerServerTest {
protected:
    void startRally(MsgProto::MsgC2SReqNewTeamFight::ETeamFightTime time, std::uint32_t x = 607,
                    std::uint32_t y = 597) {
        MsgProto::MsgC2SReqNewTeamFight request;
        request.set_m_type(time);
        request.mutable_m_pos_to()->set_m_x(x);
        request.mutable_m_pos_to()->set_m_y(y);
        auto& soldier = *request.add_m_soldier();
        soldier.set_m_usoldierid(1001);
        soldier.set_m_usoldiernum(100);
        send(request);
    }
    void watch(std::uint32_t fid) {
        MsgProto::MsgC2SReqTeamFightSubJoin request;
        request.set_m_teamid(fid);
        send(request);
    }
    void pass(int seconds) {
        for (int i = 0; i < seconds; ++i) {
            m_seconds = m_seconds + 1;
            m_server->tickNow();
        }
    }
    // The kinds of every team-fight update among the frames, in order.
    static std::vector<int> kinds(const Frames& frames) {
        std::vector<int> found;
        for (const auto& update : all<FightUpdate>(frames)) {
            for (int i = 0; i < update.m_types_size(); ++i) found.push_back(update.m_types(i));
        }
        return found;
    }
    std::uint32_t playerRally() {
        const auto held = m_server->lock();
        return m_server->state().guild->rallies.playerRallyId;
    }
    std::uint32_t soldiersAtHome() {
        const auto held = m_server->lock();
        for (const auto& soldier : m_server->state().player->m_city().m_soldier()) {
            if (soldier.m_usoldierid() == 1001) return soldier.m_usoldiernum();
        }
        return 0;
    }
};

TEST(GuildRally, RallyTimesCountInSeconds) {
    const std::uint32_t expected[] = {0, 5, 10, 30, 60, 0};
    for (int choice = 0; choice <= 5; ++choice) EXPECT_EQ(sample::GuildRally::rallySeconds(choice), expected[choice]);
}

TEST_F(GuildRallyFeatureTest, ThePlayersRallyGathersTheMemberAndSetsOutWhenItsTimeIsUp) {
    const auto before = soldiersAtHome();
    startRally(MsgProto::MsgC2SReqNewTeamFight::E_time_2);
    auto frames = drain();
    ASSERT_EQ(all<MsgProto::MsgS2CAckNewTeamFight>(frames).size(), 1u);
    EXPECT_EQ(soldiersAtHome(), before - 100);
    const auto fid = playerRally();
    ASSERT_NE(fid, 0u);
    // The army waits at home, carrying the rally's id; the battle list hears of it.
    const auto armies = updates(frames);
    ASSERT_TRUE(armies.count(Update::E_army_update));
    const auto army = parsed<MsgProto::RoleArmy>(armies.at(Update::E_army_update));
    EXPECT_EQ(army.m_teamfightid(), fid);
    EXPECT_EQ(army.m_move().m_estate(), Army::E_WaitTeamFight);
    EXPECT_EQ(number<std::uint32_t>(armies.at(Update::E_teamfight_id)), fid);
    const auto battles = all<MsgProto::MsgS2CUpdateGuild>(frames);
    ASSERT_EQ(battles.size(), 1u);
    EXPECT_EQ(battles[0].m_types(0), MsgProto::MsgS2CUpdateGuild::get_fightreport_update);

    watch(fid);
    frames = drain();
    ASSERT_EQ(kinds(frames), std::vector<int>{FightUpdate::E_teamfight_new});
    const auto fight = parsed<MsgProto::TeamFight>(all<FightUpdate>(frames)[0].m_values(0));
    EXPECT_EQ(fight.m_member_size(), 1);
    EXPECT_EQ(fight.m_time().m_dsttime() - fight.m_time().m_srctime(), 10u);
    EXPECT_EQ(fight.m_dst_role_name(), "Vega Maren");

    pass(3);
    EXPECT_EQ(kinds(drain()), (std::vector<int>{FightUpdate::E_update_mem_update, FightUpdate::E_update_cur_num}));
    pass(7);
    frames = drain();
    EXPECT_EQ(kinds(frames), (std::vector<int>{FightUpdate::E_update_state, FightUpdate::E_teamfight_del}));
    EXPECT_EQ(playerRally(), 0u);
    const auto marches = all<MsgProto::MsgS2CNewNode>(frames);
    ASSERT_FALSE(marches.empty());
    EXPECT_EQ(marches.front().m_army().m_estate(), Army::E_MoveTo) << "the rally's march sets out";
    const auto ended = all<MsgProto::MsgS2CUpdateGuild>(frames);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].m_types(0), MsgProto::MsgS2CUpdateGuild::get_fightreport_del);
}

TEST_F(GuildRallyFeatureTest, SendingTheMemberHomeAndCancellingBringTheSoldiersBack) {
    const auto before = soldiersAtHome();
    startRally(MsgProto::MsgC2SReqNewTeamFight::E_time_3);
    drain();
    const auto fid = playerRally();
    // A second rally, or one against a city that is not an enemy's, is refused.
    startRally(MsgProto::MsgC2SReqNewTeamFight::E_time_1);
    auto errors = all<MsgProto::MsgS2CNotifyError>(drain());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].m_etype(), MsgProto::MsgS2CNotifyError::E_TeamFight_ing);
    watch(fid);
    drain();
    pass(3);
    const auto joined = all<FightUpdate>(drain());
    ASSERT_FALSE(joined.empty());
    const auto member = parsed<MsgProto::TeamFightMember>(joined[0].m_values(0));

    MsgProto::MsgC2SReqKickTeamFight kick;
    kick.set_m_armyid(member.m_armyid());
    send(kick);
    EXPECT_EQ(kinds(drain()), (std::vector<int>{FightUpdate::E_udpate_mem_del, FightUpdate::E_update_cur_num}));

    send(MsgProto::MsgC2SReqCancelTeamFight());
    const auto frames = drain();
    EXPECT_EQ(all<MsgProto::MsgS2CAckCancelTeamFight>(frames).size(), 1u);
    EXPECT_EQ(kinds(frames), std::vector<int>{FightUpdate::E_teamfight_del});
    EXPECT_EQ(playerRally(), 0u);
    EXPECT_EQ(soldiersAtHome(), before);
    // Nothing is left to cancel.
    send(MsgProto::MsgC2SReqCancelTeamFight());
    errors = all<MsgProto::MsgS2CNotifyError>(drain());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].m_etype(), MsgProto::MsgS2CNotifyError::E_TeamFight_cancel_state);
}

TEST_F(GuildRallyFeatureTest, TheMembersRallyIsJoinedOnceAndOnlyItsWatcherHearsOfIt) {
    const auto fid = sample::SampleGuild::kMemberRallyId;
    watch(fid);
    auto frames = drain();
    ASSERT_EQ(kinds(frames), std::vector<int>{FightUpdate::E_teamfight_new});
    EXPECT_EQ(parsed<MsgProto::TeamFight>(all<FightUpdate>(frames)[0].m_values(0)).m_member_size(), 7);

    MsgProto::MsgC2SReqJoinTeamFight join;
    join.set_m_fid(fid);
    auto& soldier = *join.add_m_soldier();
    soldier.set_m_usoldierid(1001);
    soldier.set_m_usoldiernum(50);
    send(join);
    frames = drain();
    EXPECT_EQ(all<MsgProto::MsgS2CAckJoinTeamFight>(frames).size(), 1u);
    EXPECT_EQ(kinds(frames), (std::vector<int>{FightUpdate::E_update_mem_update, FightUpdate::E_update_cur_num}));
    const auto armies = updates(frames);
    ASSERT_TRUE(armies.count(Update::E_army_update));
    const auto army = parsed<MsgProto::RoleArmy>(armies.at(Update::E_army_update));
    EXPECT_EQ(army.m_teamfightid(), fid);
    EXPECT_EQ(army.m_move().m_estate(), Army::E_JoinTeamFightMove);

    send(join);
    const auto errors = all<MsgProto::MsgS2CNotifyError>(drain());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].m_etype(), MsgProto::MsgS2CNotifyError::E_TeamFight_join_joined);

    // The army reaches the leader's city; no longer followed, the fight tells nobody.
    send(MsgProto::MsgC2SReqTeamFightSubQuite());
    drain(std::chrono::milliseconds(300));
    pass(20);
    EXPECT_TRUE(kinds(drain(std::chrono::milliseconds(300))).empty());
    watch(fid);
    frames = drain();
    const auto fight = parsed<MsgProto::TeamFight>(all<FightUpdate>(frames)[0].m_values(0));
    ASSERT_EQ(fight.m_member_size(), 8);
    EXPECT_TRUE(fight.m_member(7).m_is_arrive());
}

TEST_F(GuildRallyFeatureTest, OutsideAGuildNoRallyIsStartedOrJoined) {
    {
        const auto held = m_server->lock();
        m_server->state().guild->exists = false;
    }
    startRally(MsgProto::MsgC2SReqNewTeamFight::E_time_1);
    MsgProto::MsgC2SReqJoinTeamFight join;
    join.set_m_fid(sample::SampleGuild::kMemberRallyId);
    auto& soldier = *join.add_m_soldier();
    soldier.set_m_usoldierid(1001);
    soldier.set_m_usoldiernum(50);
    send(join);
    const auto frames = drain();
    EXPECT_TRUE(all<MsgProto::MsgS2CAckNewTeamFight>(frames).empty());
    EXPECT_TRUE(all<MsgProto::MsgS2CAckJoinTeamFight>(frames).empty());
    const auto errors = all<MsgProto::MsgS2CNotifyError>(frames);
    ASSERT_EQ(errors.size(), 2u);
    for (const auto& error : errors) EXPECT_EQ(error.m_etype(), MsgProto::MsgS2CNotifyError::E_TeamFight_noguld);
    EXPECT_EQ(playerRally(), 0u);
}

}  // namespace
