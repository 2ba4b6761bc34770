// The guild's storage on the local server: the goods, the logs after a given id, and the allotment's rules.
#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgStruct.pb.h>
#include <gtest/gtest.h>

#include "PlayerServerTest.h"
#include "server/Commanders.h"
#include "server/GuildStorage.h"
#include "server/SampleGuilds.h"

namespace {

using sample::GuildStorage;
namespace GuildBag = sample::GuildBag;

// A fixed moment for the rule tests, so that log times can be compared exactly without a server or
// its clock.
constexpr std::uint64_t kNow = 1717200000;

// Builds a new storage on each call, so a test may change its own without touching another's. The
// name given here is the one the seed's handed-out entry carries as its giver.
GuildStorage seeded() {
    GuildStorage storage;
    GuildBag::seed(storage, kNow, "Commander");
    return storage;
}

TEST(GuildBagRules, TheSeedHoldsSixGoodsKillsWithHelpersAndOneHandedOutPiece) {
    const GuildStorage storage = seeded();
    EXPECT_EQ(GuildBag::goodsList(storage).size(), 6u);
    const auto received = GuildBag::entriesAfter(storage, MsgProto::et_guild_log_in, 0);
    const auto handed = GuildBag::entriesAfter(storage, MsgProto::et_guild_log_out, 0);
    ASSERT_EQ(received.size(), 3u);
    ASSERT_EQ(handed.size(), 1u);
    bool helped = false;
    // Every received entry must come from a kill, name its source and lie before kNow. Helpers are
    // needed on at least one entry only, which is why the flag gathers over the loop and is
    // checked after it.
    for (const auto& entry : received) {
        EXPECT_EQ(entry.m_type(), MsgProto::et_item_kill_monster);
        EXPECT_FALSE(entry.m_from().m_name().empty());
        EXPECT_LT(entry.m_time(), kNow);
        helped = helped || entry.m_assists_size() == 3;
    }
    EXPECT_TRUE(helped);
    EXPECT_EQ(handed[0].m_allot_from().m_name(), "Commander");
    // Every entry has an id of its own.
    EXPECT_NE(received.back().m_id(), handed[0].m_id());
}

// Asking after an id leaves that entry itself out, so a client can pass the last id it knows and
// get only what is new.
TEST(GuildBagRules, ALogListsOnlyItsKindAboveTheGivenId) {
    const GuildStorage storage = seeded();
    const auto all = GuildBag::entriesAfter(storage, MsgProto::et_guild_log_in, 0);
    // Of the seed's three received entries, asking after the first one's id leaves two, the former
    // second now in front.
    const auto later = GuildBag::entriesAfter(storage, MsgProto::et_guild_log_in, all[0].m_id());
    ASSERT_EQ(later.size(), all.size() - 1);
    EXPECT_EQ(later[0].m_id(), all[1].m_id());
    // Asking after the newest id is no error; it gives an empty list.
    EXPECT_TRUE(GuildBag::entriesAfter(storage, MsgProto::et_guild_log_in, all.back().m_id()).empty());
}

// Runs allot() over a table, one rule broken at a time, and checks for each case the result, the
// pieces left and the log. A result of 0 means the allotment went through.
TEST(GuildBagRules, AnAllotmentNeedsARankAMemberAndThePieces) {
    const GuildBag::Person giver{1, "Commander"};
    const GuildBag::Person lyra{sample::Commanders::kMemberRoleId, "Lyra Stone"};
    // Id 0 with an empty name stands for a receiver who was not found among the members.
    const GuildBag::Person nobody{0, ""};
    struct Case {
        const char* what;
        std::uint32_t rank;
        GuildBag::Person receiver;
        std::uint32_t item;
        std::uint32_t count;
        std::uint32_t result;
        std::uint32_t left;  // of 101001, which the seed holds 3 of
    };
    // The count is taken whole or not at all: 3 of the 3 held leaves 0, while asking for 4 is
    // refused and leaves all 3. A count of 0 is refused as well.
    const Case cases[] = {
        {"leader gives one", MsgProto::p_ldr, lyra, 101001, 1, 0, 2},
        {"manager gives all", MsgProto::p_mgr, lyra, 101001, 3, 0, 0},
        {"member may not", MsgProto::p_usr, lyra, 101001, 1, GuildBag::kNoAllotPermission, 3},
        {"not a member", MsgProto::p_ldr, nobody, 101001, 1, GuildBag::kNoSuchMember, 3},
        {"more than held", MsgProto::p_ldr, lyra, 101001, 4, GuildBag::kNoItemNum, 3},
        {"not held at all", MsgProto::p_ldr, lyra, 999999, 1, GuildBag::kNoItemNum, 3},
        {"nothing", MsgProto::p_ldr, lyra, 101001, 0, GuildBag::kNoItemNum, 3},
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.what);
        // Seeded afresh for each case, so pieces given away in one do not change what the next
        // starts with.
        GuildStorage storage = seeded();
        const auto before = GuildBag::entriesAfter(storage, MsgProto::et_guild_log_out, 0).size();
        EXPECT_EQ(GuildBag::allot(storage, one.rank, giver, one.receiver, one.item, one.count, kNow + 5), one.result);
        const auto held = storage.goods.find(101001);
        // A missing entry reads as 0 here, so the cases can state what is left without caring how
        // an empty goods is stored.
        EXPECT_EQ(held == storage.goods.end() ? 0u : held->second, one.left);
        // A used-up goods leaves the list rather than staying at 0.
        if (one.left == 0) EXPECT_EQ(held, storage.goods.end());
        const auto handed = GuildBag::entriesAfter(storage, MsgProto::et_guild_log_out, 0);
        // Exactly one entry is added on success and none on a refusal, so a refused allotment
        // leaves no trace in the log.
        ASSERT_EQ(handed.size(), before + (one.result == 0 ? 1 : 0));
        if (one.result != 0) continue;
        EXPECT_EQ(handed.back().m_item_id(), one.item);
        EXPECT_EQ(handed.back().m_num(), one.count);
        EXPECT_EQ(handed.back().m_alloter_to().m_name(), "Lyra Stone");
        // The five seconds set the new entry apart from the seed's, which carry no such time, and
        // show that the moment passed in is the one logged.
        EXPECT_EQ(handed.back().m_time(), kNow + 5);
    }
}

class GuildBagFeatureTest : public PlayerServerTest {};

// Takes the same rules through a connection: reads the storage and the log, allots a goods' only
// piece, sees the new log entry, then meets two refusals.
TEST_F(GuildBagFeatureTest, TheStorageAnswersAndAnAllotmentIsLoggedOrRefused) {
    send(MsgProto::MsgC2SReqGuildStorage());
    auto storage = all<MsgProto::MsgS2CAckGuildStorage>(drain());
    ASSERT_EQ(storage.size(), 1u);
    ASSERT_EQ(storage[0].m_items_size(), 6);
    EXPECT_LT(storage[0].m_items(0).m_ukey(), storage[0].m_items(1).m_ukey());

    MsgProto::MsgC2SReqGuildLogList out;
    out.set_m_type(MsgProto::et_guild_log_out);
    send(out);
    auto logs = all<MsgProto::MsgS2CAckGuildLogList>(drain());
    ASSERT_EQ(logs.size(), 1u);
    ASSERT_EQ(logs[0].m_logs_size(), 1);
    // Kept as the mark for the next ask, which then returns the new allotment alone and not the
    // seeded entry again.
    const std::uint32_t lastOut = logs[0].m_logs(0).m_id();

    // The only piece of 103028 goes to a member: answered, logged, and gone from the storage.
    MsgProto::MsgC2SReqGuildItemAllot allot;
    allot.set_m_itemid(103028);
    allot.set_m_num(1);
    allot.set_m_rid(sample::Commanders::kPilotRoleId);
    send(allot);
    auto frames = drain();
    const auto answers = all<MsgProto::MsgS2CAckGuildItemAllot>(frames);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].m_itemid(), 103028u);
    EXPECT_EQ(answers[0].m_rid(), sample::Commanders::kPilotRoleId);
    out.set_m_id(lastOut);
    send(out);
    logs = all<MsgProto::MsgS2CAckGuildLogList>(drain());
    ASSERT_EQ(logs.size(), 1u);
    ASSERT_EQ(logs[0].m_logs_size(), 1);
    EXPECT_EQ(logs[0].m_logs(0).m_alloter_to().m_name(), "Mira Solen");
    // The giver is the player of this connection, so the name must match the one in the player's
    // own snapshot.
    EXPECT_EQ(logs[0].m_logs(0).m_allot_from().m_name(), snapshot().m_role().m_strname());

    // Again: nothing is left, so the error notice comes instead.
    send(allot);
    frames = drain();
    EXPECT_TRUE(all<MsgProto::MsgS2CAckGuildItemAllot>(frames).empty());
    const auto errors = all<MsgProto::MsgS2CNotifyError>(frames);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(static_cast<std::uint32_t>(errors[0].m_etype()), GuildBag::kNoItemNum);
    // A stranger is no member.
    allot.set_m_itemid(101001);
    // The goods are switched to one the seed still holds, so the refusal can only be due to the
    // receiver and not to missing pieces.
    allot.set_m_rid(sample::Commanders::kEnemyRoleId);
    send(allot);
    const auto stranger = all<MsgProto::MsgS2CNotifyError>(drain());
    ASSERT_EQ(stranger.size(), 1u);
    EXPECT_EQ(static_cast<std::uint32_t>(stranger[0].m_etype()), GuildBag::kNoSuchMember);
}

// Outside any guild the sample guild's storage and logs are none of the player's business.
TEST_F(GuildBagFeatureTest, APlayerOutsideTheGuildSeesNoneOfItsStorage) {
    // Done before the first request, so that every answer below is given to a player without a
    // guild.
    sample::SampleGuilds::startWithoutGuild(*m_server);
    send(MsgProto::MsgC2SReqGuildStorage());
    const auto storage = all<MsgProto::MsgS2CAckGuildStorage>(drain());
    ASSERT_EQ(storage.size(), 1u);
    EXPECT_EQ(storage[0].m_items_size(), 0);
    // Both kinds of log are still answered, each with its own type and no entries, so the client
    // gets an empty page rather than silence.
    for (const auto type : {MsgProto::et_guild_log_in, MsgProto::et_guild_log_out}) {
        MsgProto::MsgC2SReqGuildLogList request;
        request.set_m_type(type);
        send(request);
        const auto logs = all<MsgProto::MsgS2CAckGuildLogList>(drain());
        ASSERT_EQ(logs.size(), 1u);
        EXPECT_EQ(logs[0].m_type(), type);
        EXPECT_EQ(logs[0].m_logs_size(), 0);
    }
}

}  // namespace
