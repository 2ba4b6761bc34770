// The guild storage: goods from the storage answer, allotments, and the two logs with their last ids.
#include "Protocol/MsgDefine.pb.h"
#include "Protocol/MsgStruct.pb.h"
#include "guild/GuildFixture.h"

namespace guild_test {
namespace {

using Types = std::vector<LayerMessage::MessageType>;
using Goods = std::vector<std::pair<int, int>>;

// Checks the guild storage proxy by delivering server answers and comparing the goods, the two
// logs and the notices that follow. Goods are flattened into id and count pairs so that a whole
// list can be compared at once. Log answers build on one another: entries join the ones already
// held, and the last ids kept from them go into the next request. Clearing the proxy empties the
// logs but not the goods.
Goods goodsOf(const GuildBagProxy& bag) {
    Goods goods;
    for (const auto& entry : bag.m_goods) goods.emplace_back(entry.m_first, entry.m_second);
    return goods;
}

MsgProto::GuildLogData log(MsgProto::GuildLogType type, std::uint32_t id, std::uint32_t time) {
    MsgProto::GuildLogData entry;
    entry.set_m_type(type);
    entry.set_m_id(id);
    entry.set_m_time(time);
    return entry;
}

class GuildStorage : public GuildState {
protected:
    GuildBagProxy& bag() const { return *GuildBagProxy::getInstance(); }
};

TEST_F(GuildStorage, GoodsArePositiveAndByItemIdAndAllotmentsTakeThemAway) {
    MsgProto::MsgS2CAckGuildStorage answer;
    // The pairs arrive unsorted and one has a count of 0. That one is dropped and the rest are
    // ordered by item id, leaving 5 and then 7.
    for (const auto& [item, count] : Goods{{7, 2}, {3, 0}, {5, 1}}) {
        auto* pair = answer.add_m_items();
        pair->set_m_ukey(static_cast<unsigned>(item));
        pair->set_m_uvalue(static_cast<unsigned>(count));
    }
    deliver(MsgProto::MSG_MsgS2CAckGuildStorage, answer);
    EXPECT_EQ(goodsOf(bag()), (Goods{{5, 1}, {7, 2}}));
    EXPECT_TRUE(bag().hasGoods(7));
    EXPECT_FALSE(bag().hasGoods(3));

    MsgProto::MsgS2CAckGuildItemAllot allot;
    allot.set_m_itemid(5);  // count 1 by default
    deliver(MsgProto::MSG_MsgS2CAckGuildItemAllot, allot);
    allot.set_m_itemid(7);
    deliver(MsgProto::MSG_MsgS2CAckGuildItemAllot, allot);
    allot.set_m_itemid(99);  // not held: nothing changes, the screens still hear of it
    deliver(MsgProto::MSG_MsgS2CAckGuildItemAllot, allot);
    // Item 5 had a count of 1, so its allotment removes the entry instead of leaving a zero. Item
    // 7 goes from 2 to 1.
    EXPECT_EQ(goodsOf(bag()), (Goods{{7, 1}}));
    EXPECT_EQ(sent(), (Types{LayerMessage::MT_guild_storage_answered, LayerMessage::MT_guild_bag_allotted,
                             LayerMessage::MT_guild_bag_allotted, LayerMessage::MT_guild_bag_allotted}));
}

TEST_F(GuildStorage, LogEntriesGoToTheLogOfTheirKindNewestFirstAndAtMostFifty) {
    MsgProto::MsgS2CAckGuildLogList first;
    first.set_m_type(MsgProto::et_guild_log_in);
    // Entries are sent oldest first, with times from 10 to 400, so the newest-first order checked
    // later has to come from the proxy.
    for (std::uint32_t i = 1; i <= 40; ++i) *first.add_m_logs() = log(MsgProto::et_item_kill_monster, i, i * 10);
    deliver(MsgProto::MSG_MsgS2CAckGuildLogList, first);

    // Asked for the distributed log, the answer also brings received entries, and kinds that are no entry.
    MsgProto::MsgS2CAckGuildLogList second;
    second.set_m_type(MsgProto::et_guild_log_out);
    // The answer is marked as the distributed log, but these 30 entries are of a received kind.
    // They join the 40 already held, since an entry is sorted by its own kind and not by that of
    // the answer.
    for (std::uint32_t i = 41; i <= 70; ++i) *second.add_m_logs() = log(MsgProto::et_item_kill_monster, i, i * 10);
    auto given = log(MsgProto::et_item_allot, 500, 5);
    given.mutable_m_alloter_to()->set_m_name("Lyra");
    given.set_m_num(3);
    // The drops are treated like the goods: the zero count is left out and the others are sorted
    // by id, giving 2 and then 9.
    for (const auto& [item, count] : Goods{{9, 1}, {4, 0}, {2, 6}}) {
        auto* drop = given.add_m_drops_vec();
        drop->set_m_ukey(static_cast<unsigned>(item));
        drop->set_m_uvalue(static_cast<unsigned>(count));
    }
    given.add_m_assists()->set_m_name("a");
    given.add_m_assists()->set_m_name("b");
    *second.add_m_logs() = given;
    *second.add_m_logs() = log(MsgProto::et_log_null, 900, 1);
    *second.add_m_logs() = log(MsgProto::et_item_out_start, 901, 1);
    deliver(MsgProto::MSG_MsgS2CAckGuildLogList, second);

    ASSERT_EQ(bag().m_inLogs.size(), GuildBagProxy::kMaxLogEntries);
    EXPECT_EQ(bag().m_inLogs.front().m_id, 70u);
    // Of the 70 received entries the newest 50 are kept, ids 70 down to 21; the oldest 20 fall off
    // the end.
    EXPECT_EQ(bag().m_inLogs.back().m_id, 21u);
    EXPECT_EQ(bag().m_lastInId, 70);
    ASSERT_EQ(bag().m_outLogs.size(), 1u);
    // The two kinds that are no entry had ids 900 and 901. They are neither stored nor counted, or
    // the last id would not be 500. The received log keeps its own last id, 70.
    EXPECT_EQ(bag().m_lastOutId, 500);
    const auto& entry = bag().m_outLogs[0];
    EXPECT_EQ(entry.m_alloterTo.m_name, "Lyra");
    EXPECT_EQ(entry.m_num, 3u);
    ASSERT_EQ(entry.m_drops.size(), 2u);
    EXPECT_EQ(entry.m_drops[0].m_first, 2);
    EXPECT_EQ(entry.m_drops[1].m_first, 9);
    EXPECT_EQ(entry.m_assists.size(), 2u);
    EXPECT_EQ(sent(), Types(2, LayerMessage::MT_guild_bag_history));

    // The next requests send the last ids back.
    bag().requestGuildLogList(DataStruct::GuildLogData::et_guild_log_out, bag().m_lastOutId);
    bag().requestGuildBag();
    bag().requestGuildItemAllot(7, 8001, 1);
    ASSERT_EQ(requests.size(), 3u);
    // The last id goes out with the request, so the server is told where the log held here ends.
    const auto* logs = request<MsgProto::MsgC2SReqGuildLogList>(0);
    ASSERT_TRUE(logs);
    EXPECT_EQ(logs->m_type(), MsgProto::et_guild_log_out);
    EXPECT_EQ(logs->m_id(), 500u);
    EXPECT_TRUE(request<MsgProto::MsgC2SReqGuildStorage>(1));
    const auto* allot = request<MsgProto::MsgC2SReqGuildItemAllot>(2);
    ASSERT_TRUE(allot);
    EXPECT_EQ(allot->m_itemid(), 7u);
    EXPECT_EQ(allot->m_rid(), 8001u);
    EXPECT_EQ(allot->m_num(), 1u);

    // Leaving the guild empties the logs; the goods stay.
    bag().m_goods.emplace_back(1, 1);
    // Clearing also sets the last distributed id back to 0, so a later request does not start from
    // the old guild's 500.
    bag().clear();
    EXPECT_TRUE(bag().m_inLogs.empty());
    EXPECT_EQ(bag().m_lastOutId, 0);
    EXPECT_EQ(bag().m_goods.size(), 1u);
}

}  // namespace
}  // namespace guild_test
