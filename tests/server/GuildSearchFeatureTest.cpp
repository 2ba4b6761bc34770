// Finding and joining guilds on the local server: the list and the search by name, a guild's detail, the
// recommended guilds, and joining (a full guild refuses, an approval guild records the request, an open one admits
// and tells the new guild), for a player who starts outside a guild and for one who leaves or disbands it.
#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgStruct.pb.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlayerServerTest.h"
#include "server/Commanders.h"
#include "server/Features.h"
#include "server/SampleGuild.h"
#include "server/SampleGuilds.h"
#include "server/SamplePlayer.h"
#include "server/SampleTables.h"

namespace {

using GuildUpdate = MsgProto::MsgS2CUpdateGuild;
using Ids = std::vector<std::uint32_t>;
namespace Guilds = sample::SampleGuilds;

// The player starts in this guild. Tests that need him outside it call startWithoutGuild, or send
// a quit or disband request.
constexpr std::uint32_t kNova = sample::SampleGuild::kId;

// The request helpers send one message and read the answer from the frames drained right after it.
// A test that sends something itself therefore drains before it calls the next helper, or the
// leftover frames would be counted with that helper's answer.
class GuildSearchFeatureTest : public PlayerServerTest {
protected:
    void startWithoutGuild() { Guilds::startWithoutGuild(*m_server); }

    // Without a search it asks for the whole list, with one for the guilds matching the name; the
    // same message type answers both. The count is checked with EXPECT because gtest's ASSERT
    // macros cannot be used in a function that returns a value. When no answer came, an empty
    // message is returned instead of calling front() on an empty vector.
    MsgProto::MsgS2CAckGuildList listAnswer(const MsgProto::MsgC2SReqFindGuildInfo* search = nullptr) {
        if (search) {
            send(*search);
        } else {
            send(MsgProto::MsgC2SReqGuildList());
        }
        const auto answers = all<MsgProto::MsgS2CAckGuildList>(drain());
        EXPECT_EQ(answers.size(), 1u);
        return answers.empty() ? MsgProto::MsgS2CAckGuildList() : answers.front();
    }
    // Keeps the server's order, so tests that compare with a literal list check the order as well
    // as the contents.
    Ids listed(const MsgProto::MsgC2SReqFindGuildInfo* search = nullptr) {
        const auto answer = listAnswer(search);
        Ids ids;
        for (const auto& guild : answer.m_guilds()) ids.push_back(guild.m_gid());
        return ids;
    }
    Ids found(const std::string& text) {
        MsgProto::MsgC2SReqFindGuildInfo request;
        request.set_m_name(text);
        return listed(&request);
    }
    // Gives no ids unless exactly one answer came. The tests here expect some guilds, so a missing
    // answer shows up as a failed comparison.
    Ids recommended() {
        send(MsgProto::MsgC2SReqRecommendedGuildList());
        const auto answers = all<MsgProto::MsgS2CAckRecommendedGuildList>(drain());
        Ids ids;
        if (answers.size() != 1u) return ids;
        for (const auto& guild : answers.front().m_guilds()) ids.push_back(guild.m_gid());
        return ids;
    }
    // Asks to join; the answer and the guild updates that follow it.
    struct Joined {
        std::vector<MsgProto::MsgS2CAckGuildJoin> answers;
        std::vector<GuildUpdate> updates;
    };
    // Both vectors are taken from one drain, because the answer and the updates that follow it
    // come in the same batch. The updates keep their order of arrival, which the tests index into
    // and which HallCount depends on.
    Joined join(std::uint32_t guildId) {
        MsgProto::MsgC2SReqGuildJoin request;
        request.set_m_gid(guildId);
        send(request);
        const auto frames = drain();
        return {all<MsgProto::MsgS2CAckGuildJoin>(frames), all<GuildUpdate>(frames)};
    }
    // True when the join request succeeded for that guild, which is not yet membership: a guild
    // that approves its members also answers with success after merely recording the request. To
    // tell the two apart, look at the updates, which are empty for a recorded request, or at the
    // city's guild id.
    static bool admitted(const Joined& joined, std::uint32_t guildId) {
        return joined.answers.size() == 1u && joined.answers[0].m_succ() && joined.answers[0].m_gid() == guildId;
    }
};

TEST_F(GuildSearchFeatureTest, TheListHoldsEveryGuildAndTheSearchThoseWhoseNamesHoldTheTextInAnyCase) {
    // The player's own guild comes first, then the others in a fixed order.
    EXPECT_EQ(listed(), (Ids{kNova, Guilds::kRedAxisId, Guilds::kSolarWardensId, Guilds::kDeepDriftId,
                             Guilds::kIronHaloId, Guilds::kAmberReachId}));
    // The text may stand anywhere in the name and may span a space, as "deep d" does. "ar" finds
    // two guilds, through Vanguard and through Solar Wardens. A text that matches nothing still
    // gets an answer, with an empty list.
    const struct {
        const char* text;
        Ids ids;
    } cases[] = {
        {"axis", {Guilds::kRedAxisId}},           {"AXIS", {Guilds::kRedAxisId}}, {"deep d", {Guilds::kDeepDriftId}},
        {"ar", {kNova, Guilds::kSolarWardensId}}, {"nothing like it", {}},
    };
    for (const auto& one : cases) EXPECT_EQ(found(one.text), one.ids) << one.text;
}

TEST_F(GuildSearchFeatureTest, TheDetailHoldsTheMembersLeaderFirstAndAnUnknownIdHasNoGuild) {
    MsgProto::MsgC2SReqGuildInfo request;
    request.set_m_gid(Guilds::kRedAxisId);
    send(request);
    auto answers = all<MsgProto::MsgS2CAckGuildInfo>(drain());
    ASSERT_EQ(answers.size(), 1u);
    const auto& guild = answers[0].m_guild();
    EXPECT_EQ(guild.m_info().m_name(), "Red Axis");
    EXPECT_EQ(guild.m_info().m_short_name(), "RAX");
    EXPECT_TRUE(guild.m_info().m_b_approval());
    ASSERT_EQ(guild.m_members_size(), 4);
    EXPECT_EQ(guild.m_info().m_curnum(), 4u);
    EXPECT_EQ(guild.m_members(0).m_name(), "Vega Maren");
    EXPECT_EQ(guild.m_members(0).m_power(), MsgProto::p_ldr);
    EXPECT_EQ(guild.m_info().m_leader().m_name(), "Vega Maren");
    // A guild's power is not a figure of its own: it must equal the sum of its members' attack
    // values.
    std::uint32_t strength = 0;
    for (const auto& member : guild.m_members()) strength += member.m_attack_val();
    EXPECT_EQ(guild.m_info().m_power(), strength);

    // An id that no guild has is still answered once, with the guild field left unset, so presence
    // has to be tested with has_m_guild and not by the number of answers.
    request.set_m_gid(424242);
    send(request);
    answers = all<MsgProto::MsgS2CAckGuildInfo>(drain());
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].has_m_guild());
}

TEST_F(GuildSearchFeatureTest, OutsideAGuildTheFullOneRefusesTheApprovalOneRecordsAndTheOpenOneAdmits) {
    startWithoutGuild();
    EXPECT_EQ(snapshot().m_city().m_gid(), 0u);
    // Guilds that take the player at once and have room; the full one would only refuse.
    EXPECT_EQ(recommended(), (Ids{kNova, Guilds::kSolarWardensId, Guilds::kDeepDriftId}));

    // A refusal is an ordinary answer with m_succ false, and no guild update follows it.
    auto joined = join(Guilds::kIronHaloId);
    ASSERT_EQ(joined.answers.size(), 1u);
    EXPECT_FALSE(joined.answers[0].m_succ());
    EXPECT_TRUE(joined.updates.empty());

    // Asking a second time succeeds like the first but must not record a second request: the
    // list's m_ids below holds the guild's id once after two requests.
    for (int twice = 0; twice < 2; ++twice) {
        joined = join(Guilds::kRedAxisId);
        EXPECT_TRUE(admitted(joined, Guilds::kRedAxisId));
        EXPECT_TRUE(joined.updates.empty());
    }
    const auto list = listAnswer();
    EXPECT_EQ(Ids(list.m_ids().begin(), list.m_ids().end()), Ids{Guilds::kRedAxisId});

    // The request still waiting at the approval guild does not keep the player from entering an
    // open one.
    joined = join(kNova);
    ASSERT_TRUE(admitted(joined, kNova));
    // The record and its members, then the guild's technology and buildings.
    ASSERT_EQ(joined.updates.size(), 2u);
    // m_types and m_values run in parallel: the value at an index is the serialized message for
    // the type at the same index, so the type decides what to parse it as.
    EXPECT_EQ(joined.updates[1].m_types(0), GuildUpdate::get_guild_tech_all);
    const auto& update = joined.updates[0];
    ASSERT_EQ(update.m_types_size(), 2);
    EXPECT_EQ(update.m_types(0), GuildUpdate::get_guild_info);
    EXPECT_EQ(update.m_types(1), GuildUpdate::get_members);
    const auto record = parsed<MsgProto::GuildDB>(update.m_values(0));
    EXPECT_EQ(record.m_info().m_gid(), kNova);
    // The player comes back with rank p_usr while another role leads. The count of 5 is the four
    // members who stayed plus the player.
    EXPECT_EQ(record.m_info().m_leader().m_rid(), sample::Commanders::kMemberRoleId);
    EXPECT_EQ(record.m_info().m_my_power(), MsgProto::p_usr);
    EXPECT_EQ(record.m_info().m_curnum(), 5u);
    const auto members = parsed<MsgProto::GuildMemberVector>(update.m_values(1));
    EXPECT_EQ(members.m_members_size(), 5);
    EXPECT_EQ(snapshot().m_city().m_gid(), kNova);

    // In a guild, no other takes the player.
    joined = join(Guilds::kSolarWardensId);
    ASSERT_EQ(joined.answers.size(), 1u);
    EXPECT_FALSE(joined.answers[0].m_succ());
    EXPECT_TRUE(joined.updates.empty());
}

TEST_F(GuildSearchFeatureTest, TheFirstGuildJoinedPaysItsRewardsOnceWhateverTheWayIn) {
    constexpr std::uint32_t kRewards[] = {103028, 103050, 103051};
    // Counts what the player holds of the three reward items, in the order of kRewards, so two
    // calls can be compared as vectors.
    const auto heldNow = [this, &kRewards] {
        std::vector<std::uint32_t> counts;
        for (const std::uint32_t id : kRewards) counts.push_back(held(id));
        return counts;
    };
    // The sample player is in a guild, so has had a first one.
    EXPECT_EQ(snapshot().m_city().m_guild_rewardmail(), 1u);
    // A player who never had one: the first guild that takes the player pays one of each, the next nothing.
    startWithoutGuild();
    const auto before = heldNow();
    ASSERT_TRUE(admitted(join(Guilds::kRedAxisId), Guilds::kRedAxisId));  // asked only: the guild approves
    // The reward depends on being admitted, not on a successful answer: the recorded request
    // changes nothing.
    EXPECT_EQ(heldNow(), before);
    ASSERT_TRUE(admitted(join(kNova), kNova));
    auto expected = before;
    for (auto& count : expected) ++count;
    EXPECT_EQ(heldNow(), expected);
    EXPECT_EQ(snapshot().m_city().m_guild_rewardmail(), 1u);
    {
        // The inner block gives the lock back before the quit request is sent, so it is not held
        // while the server answers. The member lookup is used unchecked, so the player must be in
        // the guild at this point.
        const auto lock = m_server->lock();
        m_server->state().guild->member(sample::SamplePlayer::kRoleId)->rank = MsgProto::p_mgr;
    }
    send(MsgProto::MsgC2SReqGuildQuit());
    drain();
    ASSERT_TRUE(admitted(join(kNova), kNova));
    // Still one more of each than at the start: entering a guild again after quitting pays
    // nothing.
    EXPECT_EQ(heldNow(), expected);
}

TEST_F(GuildSearchFeatureTest, AGuildThePlayerQuitIsFoundAgainWithoutThePlayerAndTakesThePlayerBack) {
    {
        const auto held = m_server->lock();
        m_server->state().guild->member(sample::SamplePlayer::kRoleId)->rank = MsgProto::p_mgr;
    }
    send(MsgProto::MsgC2SReqGuildQuit());
    drain();
    // The guild just left stays at the head of the list, and its count drops from 5 to 4.
    const auto list = listAnswer();
    ASSERT_GE(list.m_guilds_size(), 1);
    EXPECT_EQ(list.m_guilds(0).m_gid(), kNova);
    EXPECT_EQ(list.m_guilds(0).m_curnum(), 4u);
    EXPECT_TRUE(admitted(join(kNova), kNova));
}

TEST_F(GuildSearchFeatureTest, AfterDisbandingItIsGoneTheOthersStayAndTheOpenOneJoinedBecomesThePlayersGuild) {
    send(MsgProto::MsgC2SReqGuildDel());
    drain();
    // Unlike quitting, disbanding removes the guild from the list and from the recommended ones,
    // while the rest keep their order.
    EXPECT_EQ(listed(), (Ids{Guilds::kRedAxisId, Guilds::kSolarWardensId, Guilds::kDeepDriftId, Guilds::kIronHaloId,
                             Guilds::kAmberReachId}));
    EXPECT_EQ(recommended(), (Ids{Guilds::kSolarWardensId, Guilds::kDeepDriftId}));
    const auto joined = join(Guilds::kSolarWardensId);
    ASSERT_TRUE(admitted(joined, Guilds::kSolarWardensId));
    ASSERT_EQ(joined.updates.size(), 2u);
    const auto record = parsed<MsgProto::GuildDB>(joined.updates[0].m_values(0));
    EXPECT_EQ(record.m_info().m_name(), "Solar Wardens");
    EXPECT_EQ(record.m_info().m_short_name(), "SOL");
    EXPECT_EQ(record.m_info().m_leader().m_name(), "Nova Reyes");
    EXPECT_EQ(record.m_members_size(), 4);
    // The next login tells of the new guild.
    send(MsgProto::MsgC2SReqRoleInfo());
    const auto updates = all<GuildUpdate>(drain());
    ASSERT_FALSE(updates.empty());
    EXPECT_EQ(parsed<MsgProto::GuildDB>(updates[0].m_values(0)).m_info().m_gid(), Guilds::kSolarWardensId);
}

TEST_F(GuildSearchFeatureTest, AGuildJoinedBringsItsOwnAndTheGuildLeftComesBackAsItWas) {
    startWithoutGuild();
    {
        const auto held = m_server->lock();
        // 777 is a marker written into the sample guild's state while the player is outside it. It
        // must not show in the guild joined next, and must be there again once the player returns.
        m_server->state().guild->food = 777;
    }
    ASSERT_TRUE(admitted(join(Guilds::kSolarWardensId), Guilds::kSolarWardensId));
    {
        const auto held = m_server->lock();
        const auto& guild = *m_server->state().guild;
        EXPECT_EQ(guild.name, "Solar Wardens");
        EXPECT_EQ(guild.members.size(), 4u);
        EXPECT_EQ(guild.food, 0u);
        EXPECT_TRUE(guild.storage.goods.empty());
        EXPECT_TRUE(guild.help.atHome.empty());
        EXPECT_TRUE(guild.rallies.fights.empty());
        EXPECT_EQ(guild.tech.recommendedType, 0u);
        // The building entries themselves may remain, but none may have a place on the map carried
        // over from the other guild.
        for (const auto& entry : guild.buildings.builds) EXPECT_EQ(entry.m_worldinfos_size(), 0) << entry.m_gbid();
        // What the player gave to another guild's technology does not count in this one.
        EXPECT_EQ(m_server->state().player->m_city().m_guildtech().m_guild_contrib(), 0u);
    }
    // Nova Vanguard is still found while the player is in another guild, and after the player left that one.
    EXPECT_EQ(found("nova"), Ids{kNova});
    send(MsgProto::MsgC2SReqGuildQuit());
    drain();
    // The guild left last now heads the list, ahead of the sample guild, which is followed by the
    // others in their usual order.
    EXPECT_EQ(listed(), (Ids{Guilds::kSolarWardensId, kNova, Guilds::kRedAxisId, Guilds::kDeepDriftId,
                             Guilds::kIronHaloId, Guilds::kAmberReachId}));
    ASSERT_TRUE(admitted(join(kNova), kNova));
    const auto held = m_server->lock();
    const auto& guild = *m_server->state().guild;
    EXPECT_EQ(guild.food, 777u);
    EXPECT_FALSE(guild.storage.goods.empty());
    EXPECT_FALSE(guild.help.atHome.empty());
    EXPECT_EQ(guild.members.size(), 5u);
    // With the sample guild active again, the one just left is set aside here with three members:
    // the four it had with the player, less the player.
    ASSERT_EQ(guild.directory.standing.size(), 1u);
    EXPECT_EQ(guild.directory.standing[0].name, "Solar Wardens");
    EXPECT_EQ(guild.directory.standing[0].members.size(), 3u);
}

// What the guild's hall shows of its members ("count/cap"), read as the client reads the guild updates: the count
// from the record or its later changes, the cap from the "Guild_Count" row and the member cap buff.
struct HallCount {
    std::uint32_t count = 0;
    std::uint32_t capBuff = 0;
};

class GuildMemberCounts : public GuildSearchFeatureTest {
protected:
    // Applies one update to what has been seen so far. Updates must be read in order of arrival,
    // since a later count replaces an earlier one. A buff list without a guild_member_max entry
    // leaves the old cap buff standing, so a guild with another cap has to send that entry.
    static void read(HallCount& seen, const GuildUpdate& update) {
        for (int i = 0; i < update.m_types_size(); ++i) {
            const std::string& value = update.m_values(i);
            if (update.m_types(i) == GuildUpdate::get_guild_info)
                seen.count = parsed<MsgProto::GuildDB>(value).m_info().m_curnum();
            if (update.m_types(i) == GuildUpdate::get_member_num) seen.count = number<std::uint32_t>(value);
            if (update.m_types(i) != GuildUpdate::get_guild_buffer_all) continue;
            const auto buffs = parsed<MsgProto::SBufferNodeList>(value);
            for (const auto& buff : buffs.m_buffnode()) {
                if (buff.m_etype() == MsgProto::guild_member_max) seen.capBuff = buff.m_val();
            }
        }
    }
    std::string hall(const HallCount& seen) {
        const auto cap = m_server->tables().initialValue("Guild_Count", 0) + seen.capBuff;
        return std::to_string(seen.count) + "/" + std::to_string(cap);
    }
    // The guild as the search lists it and as its detail gives it.
    std::string searched(std::uint32_t guildId) {
        const auto list = listAnswer();
        for (const auto& guild : list.m_guilds()) {
            if (guild.m_gid() == guildId)
                return std::to_string(guild.m_curnum()) + "/" + std::to_string(guild.m_maxnum());
        }
        // Text that can equal no "count/cap", so a guild missing from the list fails the
        // comparison with a readable message.
        return "not listed";
    }
    std::string detailed(std::uint32_t guildId) {
        MsgProto::MsgC2SReqGuildInfo request;
        request.set_m_gid(guildId);
        send(request);
        const auto answers = all<MsgProto::MsgS2CAckGuildInfo>(drain());
        if (answers.size() != 1u) return "no answer";
        const auto& info = answers[0].m_guild().m_info();
        return std::to_string(info.m_curnum()) + "/" + std::to_string(info.m_maxnum());
    }
    void joinFromOutside(std::uint32_t guildId, const std::string& before, const std::string& after);
};

TEST_F(GuildMemberCounts, TheHallTheSearchAndTheDetailAgreeBeforeAndAfterAMemberIsTaken) {
    HallCount seen;
    // Called directly on the server, this produces the guild updates of a login without the rest
    // of the login's messages.
    ASSERT_TRUE(sample::Guild::tellAtLogin(*m_server));
    for (const auto& update : all<GuildUpdate>(drain())) read(seen, update);
    EXPECT_EQ(hall(seen), "5/35");
    EXPECT_EQ(searched(kNova), hall(seen));
    EXPECT_EQ(detailed(kNova), hall(seen));

    MsgProto::MsgC2SReqGuildJoinAgree accept;
    accept.add_m_rids(sample::Commanders::kLoneRoleId);
    accept.add_m_ok(true);
    send(accept);
    // The same HallCount is carried on, as a client would do, so the update needs to bring just
    // what changed: the count goes from 5 to 6 and the cap stays 35.
    for (const auto& update : all<GuildUpdate>(drain())) read(seen, update);
    EXPECT_EQ(hall(seen), "6/35");
    EXPECT_EQ(searched(kNova), hall(seen));
    EXPECT_EQ(detailed(kNova), hall(seen));
}

// Outside a guild, the player joins one: its hall shows what the search showed, with the player added, and so do
// the search and the detail afterwards. The player comes from the sample guild's buffs, which the join must replace
// with the new guild's own.
void GuildMemberCounts::joinFromOutside(std::uint32_t guildId, const std::string& before, const std::string& after) {
    startWithoutGuild();
    EXPECT_EQ(searched(guildId), before);
    EXPECT_EQ(detailed(guildId), before);
    HallCount seen;
    // Starts from the sample guild's buff, as a client that was in that guild would. If the join
    // did not replace it, Solar Wardens would show 4/35 instead of 4/30.
    seen.capBuff = sample::SampleGuild::kMemberCapBuff;
    const auto joined = join(guildId);
    ASSERT_TRUE(admitted(joined, guildId));
    for (const auto& update : joined.updates) read(seen, update);
    EXPECT_EQ(hall(seen), after);
    EXPECT_EQ(searched(guildId), after);
    EXPECT_EQ(detailed(guildId), after);
}

TEST_F(GuildMemberCounts, TheSampleGuildJoinedFromOutsideKeepsItsCap) {
    joinFromOutside(kNova, "4/35", "5/35");
}

TEST_F(GuildMemberCounts, AnotherGuildJoinedFromOutsideBringsItsOwnCap) {
    joinFromOutside(Guilds::kSolarWardensId, "3/30", "4/30");
}

TEST_F(GuildSearchFeatureTest, ANameOrShortNameOfAGuildThatCanBeFoundIsTaken) {
    // The lock is held to the end because the model is a reference into the server's state; no
    // message is sent meanwhile.
    const auto held = m_server->lock();
    const auto& model = *m_server->state().guild;
    // Either a matching name or a matching short name is enough, in any case: "rax" is taken by
    // Red Axis's RAX although the name is new. An empty short name matches nothing, so "Fresh
    // Start" alone is free.
    const struct {
        const char* name;
        const char* shortName;
        bool taken;
    } cases[] = {
        {"nova VANGUARD", "XYZ", true}, {"Fresh Start", "rax", true},  {"Deep Drift", "", true},
        {"Fresh Start", "", false},     {"Fresh Start", "NEW", false},
    };
    for (const auto& one : cases) EXPECT_EQ(Guilds::nameTaken(model, one.name, one.shortName), one.taken) << one.name;
}

}  // namespace
