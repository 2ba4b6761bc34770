// Team fights on the local server: the rally times in seconds; the player's rally against the enemy city, which
// the member's army joins and which sets out when its time is up; every target the tile menu offers a rally on;
// counts that add up past any number; cancelling it and sending an army home; joining the member's rally once; and
// updates only for the fight the client follows.
#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgStruct.pb.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "PlayerServerTest.h"
#include "server/Features.h"
#include "server/GuildRallies.h"
#include "server/SampleGuild.h"
#include "server/SampleGuilds.h"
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
    // Every frame up to the answer to a heartbeat sent now: what the server had to say to what came before it.
    Frames upToAHeartbeat() {
        send(MsgProto::MsgC2SHeartBeat());
        Frames frames;
        while (auto frame = m_client.receive(std::chrono::minutes(1))) {
            if (frame->id == MsgProto::MSG_MsgS2CHeartBeat) return frames;
            frames.push_back(*frame);
        }
        ADD_FAILURE() << "no heartbeat answer";
        return frames;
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

// The tile menu offers Rally on an enemy's city, a tower nobody holds, the relic and a guild building no army of
// ours holds; the server takes each of them, and no other tile.
TEST_F(GuildRallyFeatureTest, ARallyIsTakenOnEveryTargetTheTileMenuOffersItOn) {
    const struct {
        const char* target;
        std::uint32_t x;
        std::uint32_t y;
        bool taken;
    } cases[] = {{"the enemy's city", 607, 597, true},
                 {"the free tower", 611, 591, true},
                 {"the relic", 603, 601, true},
                 {"the guild's fortress", 589, 607, true},
                 {"a guild member's city", 594, 603, false},
                 {"an empty tile", 580, 580, false}};
    for (const auto& one : cases) {
        SCOPED_TRACE(one.target);
        startRally(MsgProto::MsgC2SReqNewTeamFight::E_time_1, one.x, one.y);
        const auto frames = drain();
        EXPECT_EQ(all<MsgProto::MsgS2CAckNewTeamFight>(frames).size(), one.taken ? 1u : 0u);
        if (!one.taken) {
            EXPECT_EQ(errors(frames), std::vector<std::uint32_t>{sample::GuildRally::kNoTarget});
            continue;
        }
        // Its time up, the rally's march sets out for the target.
        const auto fid = playerRally();
        ASSERT_NE(fid, 0u);
        std::uint32_t armyId = 0;
        {
            const auto held = m_server->lock();
            armyId = m_server->state().guild->rallies.fights.at(fid).m_aid();
        }
        pass(6);
        const auto marches = all<MsgProto::MsgS2CNewNode>(drain());
        const auto setOut = std::find_if(marches.begin(), marches.end(), [armyId](const auto& node) {
            return node.m_army().m_uarmyid() == armyId && node.m_army().m_estate() == Army::E_MoveTo;
        });
        ASSERT_NE(setOut, marches.end()) << "the rally's march sets out";
        const auto& to = setOut->m_army().m_view_to().m_pos_from();
        EXPECT_LE(to.m_x(), one.x);
        EXPECT_LE(to.m_y(), one.y);
        EXPECT_GE(to.m_x() + 2, one.x);
        EXPECT_GE(to.m_y() + 2, one.y);
        EXPECT_EQ(playerRally(), 0u);
        // The march fights and comes home, which frees its place among the marches out for the next rally.
        pass(2 * 60 + 1);
        drain();
        const auto held = m_server->lock();
        EXPECT_FALSE(m_server->state().world->marches.contains(armyId));
    }
}

// Entries of one kind that add up past the largest count are not a few soldiers: the army is refused, and the
// watchers never see the counts asked for.
TEST_F(GuildRallyFeatureTest, CountsPastWhatTheCityHoldsAreRefusedWithoutWrappingRound) {
    const auto before = soldiersAtHome();
    const auto fid = sample::SampleGuild::kMemberRallyId;
    watch(fid);
    drain();
    MsgProto::MsgC2SReqJoinTeamFight join;
    join.set_m_fid(fid);
    for (const std::uint32_t count : {2147483648u, 2147483649u}) {
        auto& soldier = *join.add_m_soldier();
        soldier.set_m_usoldierid(1001);
        soldier.set_m_usoldiernum(count);
    }
    send(join);
    MsgProto::MsgC2SReqNewTeamFight start;
    start.set_m_type(MsgProto::MsgC2SReqNewTeamFight::E_time_1);
    start.mutable_m_pos_to()->set_m_x(607);
    start.mutable_m_pos_to()->set_m_y(597);
    *start.mutable_m_soldier() = join.m_soldier();
    send(start);
    auto frames = drain();
    EXPECT_EQ(errors(frames),
              (std::vector<std::uint32_t>{sample::GuildRally::kNoSoldiers, sample::GuildRally::kNoSoldiers}));
    EXPECT_TRUE(kinds(frames).empty());
    EXPECT_EQ(soldiersAtHome(), before);

    // What the city holds, in two entries, is taken whole, and the watchers see the army as it left.
    join.mutable_m_soldier(0)->set_m_usoldiernum(before - before / 2);
    join.mutable_m_soldier(1)->set_m_usoldiernum(before / 2);
    send(join);
    frames = drain();
    ASSERT_EQ(all<MsgProto::MsgS2CAckJoinTeamFight>(frames).size(), 1u);
    EXPECT_EQ(soldiersAtHome(), 0u);
    const auto update = all<FightUpdate>(frames);
    ASSERT_FALSE(update.empty());
    const auto member = parsed<MsgProto::TeamFightMember>(update[0].m_values(0));
    ASSERT_EQ(member.m_soldier_size(), 1);
    EXPECT_EQ(member.m_soldier(0).m_usoldiernum(), before);
    EXPECT_EQ(member.m_sum_num(), before);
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
    drain();
    pass(20);
    EXPECT_TRUE(kinds(drain()).empty());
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

// Only a member follows the guild's rallies: the player outside it from the start, or once he has quit it or
// disbanded it, is shown nothing of the member's rally when he asks to follow it, and hears nothing more of the
// rally he followed as a member (his own, which the member's army joins and which then sets out).
enum class Outside { FromTheStart, AskedAfterQuitting, AskedAfterDisbanding, FollowedQuitting, FollowedDisbanding };

class GuildRallyOutsiderTest : public GuildRallyFeatureTest, public ::testing::WithParamInterface<Outside> {};

TEST_P(GuildRallyOutsiderTest, SeesNothingOfTheGuildsRally) {
    const Outside way = GetParam();
    const bool followed = way == Outside::FollowedQuitting || way == Outside::FollowedDisbanding;
    std::uint32_t fid = sample::SampleGuild::kMemberRallyId;
    if (way == Outside::FromTheStart) {
        sample::SampleGuilds::startWithoutGuild(*m_server);
    } else {
        if (followed) {
            startRally(MsgProto::MsgC2SReqNewTeamFight::E_time_1);
            upToAHeartbeat();
            fid = playerRally();
            ASSERT_NE(fid, 0u);
        }
        watch(fid);
        ASSERT_EQ(kinds(upToAHeartbeat()), std::vector<int>{FightUpdate::E_teamfight_new});
        if (way == Outside::AskedAfterQuitting || way == Outside::FollowedQuitting) {
            {
                const auto held = m_server->lock();
                m_server->state().guild->member(m_server->state().player->m_role().m_uid())->rank = MsgProto::p_mgr;
            }
            send(MsgProto::MsgC2SReqGuildQuit());
        } else {
            send(MsgProto::MsgC2SReqGuildDel());
        }
        upToAHeartbeat();
        ASSERT_EQ(snapshot().m_city().m_gid(), 0u);
    }
    if (!followed) {
        watch(fid);
        EXPECT_TRUE(kinds(upToAHeartbeat()).empty());
    }
    pass(60);
    EXPECT_TRUE(kinds(upToAHeartbeat()).empty());
}

INSTANTIATE_TEST_SUITE_P(Ways, GuildRallyOutsiderTest,
                         ::testing::Values(Outside::FromTheStart, Outside::AskedAfterQuitting,
                                           Outside::AskedAfterDisbanding, Outside::FollowedQuitting,
                                           Outside::FollowedDisbanding));

}  // namespace
