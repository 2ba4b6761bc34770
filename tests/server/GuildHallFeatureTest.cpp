// The guild hall on the local server: the member list, rank changes and kicks only downwards, join answers within
// the member cap, quitting and disbanding, and nothing more once the player has no guild.
#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgStruct.pb.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "PlayerServerTest.h"
#include "server/Commanders.h"
#include "server/Features.h"
#include "server/SampleGuild.h"
#include "server/SamplePlayer.h"

namespace {

using GuildUpdate = MsgProto::MsgS2CUpdateGuild;
using Pairs = std::vector<std::pair<int, std::string>>;

// These are the roles the tests act with. The player who sends every request is kPlayer, and the
// others are the targets of those requests.
constexpr std::uint32_t kPlayer = sample::SamplePlayer::kRoleId;
// The names from here on follow the rank each role holds in these tests, not the constant behind
// it: kMemberRoleId stands in the list as p_mgr, and kOfficerRoleId is given p_usr.
constexpr std::uint32_t kManager = sample::Commanders::kMemberRoleId;
constexpr std::uint32_t kMember = sample::Commanders::kOfficerRoleId;
constexpr std::uint32_t kOffline = sample::Commanders::kVeteranRoleId;
constexpr std::uint32_t kApplicant = sample::Commanders::kLoneRoleId;
// This role needs an open join request when the test starts, because the refusal in the join test
// is told only while there is one.
constexpr std::uint32_t kSecondApplicant = 200102;

// Requests go out through send and are judged by the guild updates that come back, while ranks and
// the member list are also read and set straight in the server's state under its lock. The setters
// skip the request path, so a test can put the guild in order without a request of its own.
class GuildHallFeatureTest : public PlayerServerTest {
protected:
    // The pairs of every guild update that comes, in order.
    Pairs guildPairs() {
        // Draining takes everything that waits, so a second call sees only what came since, and
        // frames of other kinds are dropped. An update holds its kinds and values as two parallel
        // lists; flattening them keeps the order but not which update a pair came in.
        Pairs pairs;
        for (const auto& update : all<GuildUpdate>(drain())) {
            for (int i = 0; i < update.m_types_size(); ++i) pairs.emplace_back(update.m_types(i), update.m_values(i));
        }
        return pairs;
    }
    static std::vector<int> kinds(const Pairs& pairs) {
        std::vector<int> found;
        for (const auto& pair : pairs) found.push_back(pair.first);
        return found;
    }
    void setRank(std::uint32_t roleId, MsgProto::EPower rank) {
        // The lock is held until the function returns. The role must be in the guild, as the
        // member found is used without a check.
        const auto held = m_server->lock();
        m_server->state().guild->member(roleId)->rank = rank;
    }
    MsgProto::EPower rankOf(std::uint32_t roleId) {
        // The rank is returned by value, so the caller may use it after the lock is let go.
        const auto held = m_server->lock();
        return m_server->state().guild->member(roleId)->rank;
    }
    std::size_t memberCount() {
        // Entries are counted, not different roles, so the copies that fill the guild in the join
        // test would count too.
        const auto held = m_server->lock();
        return m_server->state().guild->members.size();
    }
    void changeMode(std::uint32_t roleId, MsgProto::EPower mode) {
        MsgProto::MsgC2SReqGuildChgMode request;
        request.set_m_rid(roleId);
        request.set_m_mode(mode);
        send(request);
    }
    void answerJoin(std::uint32_t roleId, bool accept) {
        MsgProto::MsgC2SReqGuildJoinAgree request;
        // Roles and answers are parallel lists, so both get one entry for each role answered.
        request.add_m_rids(roleId);
        request.add_m_ok(accept);
        send(request);
    }
};

TEST_F(GuildHallFeatureTest, TheMemberListComesInOneUpdateWithTheOfflineMembersLastLogoutAndTheGuildsPower) {
    send(MsgProto::MsgC2SReqGuildMemberUI());
    const auto pairs = guildPairs();
    // The kinds are asserted before any value is read, because the lines below index the first and
    // second pair.
    ASSERT_EQ(kinds(pairs), (std::vector<int>{GuildUpdate::get_members, GuildUpdate::get_power}));
    const auto list = parsed<MsgProto::GuildMemberVector>(pairs[0].second);
    // The guild's power is the sum of its members' as the list gives them.
    std::uint32_t strength = 0;
    for (const auto& member : list.m_members()) strength += member.m_attack_val();
    // Without this a list of members with no power and a guild power of 0 would agree and pass.
    EXPECT_GT(strength, 0u);
    EXPECT_EQ(number<std::uint32_t>(pairs[1].second), strength);
    ASSERT_EQ(list.m_members_size(), 5);
    // The order counts here: the leader comes first and the manager second.
    EXPECT_EQ(list.m_members(0).m_rid(), kPlayer);
    EXPECT_EQ(list.m_members(0).m_power(), MsgProto::p_ldr);
    EXPECT_EQ(list.m_members(1).m_rid(), kManager);
    EXPECT_EQ(list.m_members(1).m_power(), MsgProto::p_mgr);
    // The logout time is measured against the server's own clock, which the tests step, not
    // against the machine's.
    const auto now = m_server->clock().unixNow();
    for (const auto& member : list.m_members()) {
        SCOPED_TRACE(member.m_rid());
        const bool offline = member.m_rid() == kOffline;
        EXPECT_EQ(member.m_isonline(), !offline);
        // Offline since yesterday: more than a day, less than two.
        if (offline) {
            // A logout 30 hours ago gives 108000 seconds, between the bounds of 86400 and 172800.
            EXPECT_GT(now - member.m_lastlogout(), 24u * 3600);
            EXPECT_LT(now - member.m_lastlogout(), 48u * 3600);
        }
    }
}

TEST_F(GuildHallFeatureTest, RanksChangeOnlyForAMemberOfALowerRankAndNeverAboveTheOneWhoAsks) {
    struct Case {
        const char* what;
        MsgProto::EPower player;
        std::uint32_t target;
        MsgProto::EPower mode;
        bool changes;
    };
    // The rank of the one who asks must be above the target's, and the new rank may equal his own:
    // a manager can make a member a manager but cannot demote another one. Leader is never given,
    // and a change to the rank already held counts as no change.
    const Case cases[] = {
        {"leader promotes a member", MsgProto::p_ldr, kMember, MsgProto::p_mgr, true},
        {"leader demotes a manager", MsgProto::p_ldr, kManager, MsgProto::p_usr, true},
        {"manager promotes a member", MsgProto::p_mgr, kMember, MsgProto::p_mgr, true},
        {"manager demotes a manager", MsgProto::p_mgr, kManager, MsgProto::p_usr, false},
        {"member promotes a member", MsgProto::p_usr, kOffline, MsgProto::p_mgr, false},
        {"nobody is made leader", MsgProto::p_ldr, kManager, MsgProto::p_ldr, false},
        {"the same rank again", MsgProto::p_ldr, kMember, MsgProto::p_usr, false},
        {"the player himself", MsgProto::p_ldr, kPlayer, MsgProto::p_usr, false},
        {"no member", MsgProto::p_ldr, kApplicant, MsgProto::p_mgr, false},
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.what);
        // All three ranks are set again for each case, since an accepted case leaves its change
        // behind. The first makes kMember a manager, and without the reset the third would ask a
        // manager to promote his equal.
        setRank(kPlayer, one.player);
        setRank(kManager, MsgProto::p_mgr);
        setRank(kMember, MsgProto::p_usr);
        changeMode(one.target, one.mode);
        const auto pairs = guildPairs();
        // A refused change is recognised by silence: no guild update comes at all.
        if (!one.changes) {
            EXPECT_TRUE(pairs.empty());
            continue;
        }
        ASSERT_EQ(kinds(pairs), std::vector<int>{GuildUpdate::get_member_update});
        const auto member = parsed<MsgProto::GuildMember>(pairs[0].second);
        EXPECT_EQ(member.m_rid(), one.target);
        EXPECT_EQ(member.m_power(), one.mode);
        // The message could be right while the state was not, so the stored rank is checked as
        // well.
        EXPECT_EQ(rankOf(one.target), one.mode);
    }
}

TEST_F(GuildHallFeatureTest, ThePlayersOwnRankChangeComesAsBothKinds) {
    // The change is made by direct call because a request by the player against himself is
    // refused, as the rank cases show.
    ASSERT_TRUE(sample::GuildHall::changeRank(*m_server, kPlayer, MsgProto::p_usr));
    const auto pairs = guildPairs();
    ASSERT_EQ(kinds(pairs), (std::vector<int>{GuildUpdate::get_member_update, GuildUpdate::get_guild_mypower}));
    // The second value is the bare rank as a number, where the first is a whole member message.
    EXPECT_EQ(number<std::uint32_t>(pairs[1].second), static_cast<std::uint32_t>(MsgProto::p_usr));
    // Another member's change is told by kind 4 alone.
    ASSERT_TRUE(sample::GuildHall::changeRank(*m_server, kMember, MsgProto::p_mgr));
    EXPECT_EQ(kinds(guildPairs()), std::vector<int>{GuildUpdate::get_member_update});
    // A role outside the guild gives false instead of a change.
    EXPECT_FALSE(sample::GuildHall::changeRank(*m_server, kApplicant, MsgProto::p_mgr));
}

TEST_F(GuildHallFeatureTest, AKickRemovesAMemberOfALowerRankAndTellsTheCount) {
    MsgProto::MsgC2SReqGuildKick kick;
    kick.set_m_rids(kMember);
    send(kick);
    const auto pairs = guildPairs();
    ASSERT_EQ(kinds(pairs), (std::vector<int>{GuildUpdate::get_member_del, GuildUpdate::get_member_num}));
    EXPECT_EQ(number<std::uint32_t>(pairs[0].second), kMember);
    // Five members less the one kicked leaves 4, the same number the state must hold.
    EXPECT_EQ(number<std::uint32_t>(pairs[1].second), 4u);
    EXPECT_EQ(memberCount(), 4u);
    // Gone already; and a manager cannot kick the leader.
    send(kick);
    EXPECT_TRUE(guildPairs().empty());
    // The player steps down before the pilot is made leader, so the next kick is aimed at a higher
    // rank.
    setRank(kPlayer, MsgProto::p_mgr);
    setRank(sample::Commanders::kPilotRoleId, MsgProto::p_ldr);
    kick.set_m_rids(sample::Commanders::kPilotRoleId);
    send(kick);
    EXPECT_TRUE(guildPairs().empty());
    EXPECT_EQ(memberCount(), 4u);
}

TEST_F(GuildHallFeatureTest, JoinRequestsAreAnsweredByOfficersWithinTheMemberCap) {
    // A plain member's answer changes nothing.
    setRank(kPlayer, MsgProto::p_usr);
    // The ignored answer must leave the request open, since the same answer is given again below
    // and then succeeds.
    answerJoin(kApplicant, true);
    EXPECT_TRUE(guildPairs().empty());
    setRank(kPlayer, MsgProto::p_ldr);

    answerJoin(kApplicant, true);
    auto pairs = guildPairs();
    // The request is removed first, then the member is added, then the new count is told.
    ASSERT_EQ(kinds(pairs), (std::vector<int>{GuildUpdate::get_joinmem_del, GuildUpdate::get_member_add,
                                              GuildUpdate::get_member_num}));
    EXPECT_EQ(number<std::uint32_t>(pairs[0].second), kApplicant);
    const auto joined = parsed<MsgProto::GuildMember>(pairs[1].second);
    EXPECT_EQ(joined.m_name(), "Orin Kell");
    EXPECT_EQ(joined.m_power(), MsgProto::p_usr);
    EXPECT_NE(joined.m_cid(), 0u);
    // Five members and the one who joined make 6.
    EXPECT_EQ(number<std::uint32_t>(pairs[2].second), 6u);

    // A full guild takes nobody and keeps the request; a refusal is always heard.
    {
        // The inner block lets the lock go before the next request is sent.
        const auto held = m_server->lock();
        // Copies of the last member fill the list up to the cap. Their role ids repeat, which does
        // no harm here because only the size matters.
        auto& members = m_server->state().guild->members;
        while (members.size() < m_server->state().guild->memberCap()) members.push_back(members.back());
    }
    answerJoin(kSecondApplicant, true);
    EXPECT_TRUE(guildPairs().empty());
    // This refusal gets its update only because the full guild kept the request. The second
    // refusal below finds none and stays silent.
    answerJoin(kSecondApplicant, false);
    pairs = guildPairs();
    ASSERT_EQ(kinds(pairs), std::vector<int>{GuildUpdate::get_joinmem_del});
    EXPECT_EQ(number<std::uint32_t>(pairs[0].second), kSecondApplicant);
    answerJoin(kSecondApplicant, false);
    EXPECT_TRUE(guildPairs().empty());
}

TEST_F(GuildHallFeatureTest, TheLeaderDisbandsAndAManagerQuitsAndThenTheGuildsRequestsChangeNothing) {
    // The leader cannot quit.
    send(MsgProto::MsgC2SReqGuildQuit());
    EXPECT_TRUE(guildPairs().empty());
    send(MsgProto::MsgC2SReqGuildDel());
    auto pairs = guildPairs();
    ASSERT_EQ(kinds(pairs), std::vector<int>{GuildUpdate::get_guild_del});
    EXPECT_EQ(number<std::uint32_t>(pairs[0].second), sample::SampleGuild::kId);
    // The player's city must lose its guild id too, not only the guild its members.
    EXPECT_EQ(snapshot().m_city().m_gid(), 0u);
    send(MsgProto::MsgC2SReqGuildMemberUI());
    send(MsgProto::MsgC2SReqGuildDel());
    answerJoin(kApplicant, true);
    EXPECT_TRUE(guildPairs().empty());
    // The next login tells of no guild.
    send(MsgProto::MsgC2SReqRoleInfo());
    // All frames are kept here instead of only the guild pairs, because the first one must be the
    // role info and none may be a guild update.
    const auto frames = drain();
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames[0].id, MsgProto::MSG_MsgS2CAckRoleInfo);
    for (const auto& frame : frames) EXPECT_NE(frame.id, MsgProto::MSG_MsgS2CUpdateGuild);
}

TEST_F(GuildHallFeatureTest, AManagerQuitsAndIsToldByHisOwnRoleId) {
    setRank(kPlayer, MsgProto::p_mgr);
    // Disbanding is for the leader, so a manager's request changes nothing and he can still quit
    // below.
    send(MsgProto::MsgC2SReqGuildDel());
    EXPECT_TRUE(guildPairs().empty());
    send(MsgProto::MsgC2SReqGuildQuit());
    const auto pairs = guildPairs();
    ASSERT_EQ(kinds(pairs), std::vector<int>{GuildUpdate::get_guild_quit});
    // Quitting tells the player's role id, where disbanding tells the guild's id.
    EXPECT_EQ(number<std::uint32_t>(pairs[0].second), kPlayer);
    send(MsgProto::MsgC2SReqGuildQuit());
    EXPECT_TRUE(guildPairs().empty());
}

}  // namespace
