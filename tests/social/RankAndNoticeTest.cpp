// The rankings and the scrolling notices fed with real answer bytes through the message table.
#include <gtest/gtest.h>

#include "Protocol/MsgDefine.pb.h"
#include "Protocol/tables/notice.pb.h"
#include "config/ItemManager.h"
#include "config/Localization.h"
#include "config/rows/NoticeItem.h"
#include "player/state/RoleProxy.h"
#include "social/StateTestSupport.h"
#include "social/state/NoticeInfo.h"
#include "social/state/RankProxy.h"
#include "social/state/ScrollingNoticeProxy.h"

namespace {

// Ranking answers and notices share this fixture because both are checked by the layer messages
// they cause, not by callbacks.
class Ranks : public state_test::StateTest {
protected:
    // These are the layers whose messages the ranking test reads back through sent().
    Ranks() : StateTest({RankProxy::kRankListLayer, RankProxy::kWorldBossRankLayer, RankProxy::kPveRankLayer}) {}
    void TearDown() override {
        // The notice rows go into a singleton and would otherwise still be there for the next
        // test, where a notice expected to have no template could find one.
        ItemManager::getInstance()->removeAllItem();
        StateTest::TearDown();
    }
    static RankProxy& ranks() { return *RankProxy::getInstance(); }

    // Fills the player list in the order of the roles given. The score of 2^40 does not fit in 32
    // bits: cut to that width it would read 0, so the check on it shows that the full value gets
    // through.
    static MsgProto::MsgS2CAckRankInfo players(MsgProto::RankType type, const std::vector<unsigned>& roles) {
        MsgProto::MsgS2CAckRankInfo answer;
        answer.set_m_type(type);
        for (const auto role : roles) {
            auto* entry = answer.add_m_lst_player();
            entry->set_m_rid(role);
            entry->set_m_score(1ull << 40);
        }
        return answer;
    }
};

TEST_F(Ranks, EachAnswerReplacesTheListOfItsTypeOnly) {
    deliver(MsgProto::MSG_MsgS2CAckRankInfo, players(MsgProto::rt_player_power, {1, 2, 3}));
    ASSERT_EQ(ranks().playerPowerList.size(), 3u);
    EXPECT_EQ(ranks().playerPowerList[0].score, 1ull << 40);
    // The whole list of messages is compared, so one answer must cause exactly one message to this
    // layer.
    EXPECT_EQ(sent(RankProxy::kRankListLayer), std::vector{LayerMessage::MT_rank_player_power});

    // An answer without entries still has to refresh its layer, or the screen would go on showing
    // what it had.
    deliver(MsgProto::MSG_MsgS2CAckRankInfo, players(MsgProto::rt_pve_scroe, {}));
    EXPECT_EQ(sent(RankProxy::kPveRankLayer), std::vector{LayerMessage::MT_pve_rank_refresh});
    MsgProto::MsgS2CAckRankInfo guilds;
    guilds.set_m_type(MsgProto::rt_boss_guild_damage);
    // Guild rankings travel in a list of their own inside the same message, and the type decides
    // which list is read.
    guilds.add_m_lst_guild()->set_m_gname("Nova");
    deliver(MsgProto::MSG_MsgS2CAckRankInfo, guilds);
    ASSERT_EQ(ranks().bossGuildDamageList.size(), 1u);
    EXPECT_EQ(ranks().bossGuildDamageList[0].name, "Nova");
    EXPECT_EQ(sent(RankProxy::kWorldBossRankLayer), std::vector{LayerMessage::MT_rank_boss_guild_damage});

    // The city ranking comes in its own list, the city's id for the entry's id; the player list beside it is not it.
    MsgProto::MsgS2CAckRankInfo cities = players(MsgProto::rt_city_lv, {7, 8});
    auto* city = cities.add_m_lst_city();
    city->set_m_cid(501);
    city->set_m_name("Vega's Keep");
    city->set_m_score(12);
    city->set_m_rank(1);
    deliver(MsgProto::MSG_MsgS2CAckRankInfo, cities);
    // Had the player list been read, there would be two entries here, the first with id 7.
    ASSERT_EQ(ranks().cityLevelList.size(), 1u);
    EXPECT_EQ(ranks().cityLevelList[0].id, 501);
    EXPECT_EQ(ranks().cityLevelList[0].name, "Vega's Keep");
    EXPECT_EQ(ranks().cityLevelList[0].score, 12u);
    EXPECT_EQ(ranks().cityLevelList[0].rank, 1);
    // Only the last message is looked at, because this layer already got one for the power ranking
    // above.
    EXPECT_EQ(sent(RankProxy::kRankListLayer).back(), LayerMessage::MT_rank_city_level);

    // Type 10 has no list, and a type the schema does not know must not pass for the power ranking.
    const auto count = notes.size();
    deliver(MsgProto::MSG_MsgS2CAckRankInfo, players(MsgProto::rt_guild_power_withoutself, {9}));
    // The type is patched in the serialized bytes, as it is no value of the enum. The replaced two
    // bytes are the tag of field 1 and its one-byte value, and 0x63 is 99. This holds while m_type
    // is written first and its value stays below 128.
    std::string unknown = players(MsgProto::rt_player_power, {9}).SerializeAsString();
    unknown.replace(0, 2, std::string("\x08\x63", 2));  // m_type 99
    deliver(MsgProto::MSG_MsgS2CAckRankInfo, unknown);
    EXPECT_EQ(notes.size(), count);
    // A parser that sets an unknown enum value aside leaves the type reading as its default, the
    // power ranking. Role 9 would then have replaced the three entries.
    EXPECT_EQ(ranks().playerPowerList.size(), 3u);

    // An absent type is the power ranking, as the schema says.
    MsgProto::MsgS2CAckRankInfo absent = players(MsgProto::rt_player_power, {4});
    absent.clear_m_type();
    deliver(MsgProto::MSG_MsgS2CAckRankInfo, absent);
    // One entry, not four: the new answer replaces the list and does not add to it.
    EXPECT_EQ(ranks().playerPowerList.size(), 1u);
}

TEST_F(Ranks, TheOwnEntryIsTheFirstWithThePlayersId) {
    RoleProxy::getInstance()->m_roleInfo.m_roleId = 2;
    // Entries 1 and 3 both have the player's id, and the search must stop at the first.
    std::vector<DataStruct::RankInfoPlayer> list(4);
    list[1].id = 2;
    list[3].id = 2;
    EXPECT_EQ(ranks().getMyRankVoIndex(list), 1);
    // The result points into the list passed in and is no copy, so it is valid only as long as
    // that list is left alone.
    EXPECT_EQ(ranks().getMyRankVo(list), &list[1]);
    // A comparison of ids alone would match here, 0 with 0, and take a stranger's guild for the
    // player's own.
    std::vector<DataStruct::RankInfoGuild> guilds(1);  // id 0, and the player is in no guild
    EXPECT_EQ(ranks().getMyGuildRankVo(guilds), nullptr);

    ranks().getRankInfo(MsgProto::rt_player_power, 0, 0);
    const auto* sentRequest = request<MsgProto::MsgC2SReqRank>(0);
    ASSERT_NE(sentRequest, nullptr);
    // Both ids are passed as 0, yet they must be set in the request: a zero is sent, not left out.
    EXPECT_TRUE(sentRequest->has_m_bossid());
    EXPECT_TRUE(sentRequest->has_m_dungeonid());
}

TEST_F(Ranks, NoticesFillTheirTemplateOrCarryTheServersText) {
    TableProto::notice row;
    row.set_m_id(3);
    row.set_m_type(2);
    row.set_m_message("notice.three");
    ItemManager::getInstance()->insertItem(Item::IT_notice, std::make_unique<NoticeItem>(row), false);
    Localization::getInstance()->addLocalization("notice.three", "%s was won by %s");
    Localization::getInstance()->addLocalization("item.crown", "The Crown");

    // Delivers one notice and gives back what was broadcast for it, or an empty optional when
    // nothing was.
    const auto notice = [this](unsigned id, unsigned type, std::string info, std::vector<std::string> params) {
        MsgProto::MsgS2CAckSysNotify message;
        auto* node = message.mutable_m_node();
        node->set_m_notify_id(id);
        node->set_m_type(type);
        node->set_m_info(std::move(info));
        for (auto& param : params) node->add_m_parms(std::move(param));
        // Cleared before each delivery, so an empty list afterwards means that this notice was
        // dropped, and the last note cannot be left over from an earlier one.
        notes.clear();
        deliver(MsgProto::MSG_MsgS2CAckSysNotify, message);
        DataStruct::NoticeInfo got;
        if (notes.empty()) return std::optional<DataStruct::NoticeInfo>();
        EXPECT_EQ(notes.back().type, LayerMessage::MT_sys_notice);
        EXPECT_TRUE(notes.back().param->getParam(got));
        return std::optional(got);
    };

    // The row wins over the message: its type 2 replaces the 9 sent, and the sent text is not
    // used. The first parameter is a text key and is looked up, while "Vega" names no text and
    // stands as it is.
    const auto filled = notice(3, 9, "ignored", {"item.crown", "Vega"});
    ASSERT_TRUE(filled);
    EXPECT_EQ(filled->text, "The Crown was won by Vega");
    EXPECT_EQ(filled->kind, 2);
    EXPECT_EQ(filled->sortKey, 0);

    // No row has id 12, so both the text and the kind 5 are those of the message.
    const auto ready = notice(12, 5, "Server restarts soon", {});
    ASSERT_TRUE(ready);
    EXPECT_EQ(ready->text, "Server restarts soon");
    EXPECT_EQ(ready->kind, 5);

    // A template this client has no row for falls back on the server's text, or shows nothing.
    const auto fallback = notice(4, 1, "A fallback line", {"x"});
    ASSERT_TRUE(fallback);
    EXPECT_EQ(fallback->text, "A fallback line");
    EXPECT_EQ(fallback->kind, 1);
    EXPECT_FALSE(notice(4, 1, "", {"x"}));

    // Each template takes its own parameters, some of them text keys; one without parameters fills in nothing.
    struct Row {
        unsigned id;
        const char* form;
        std::vector<std::string> params;
        const char* shown;
    };
    // Notice 1 keeps its "%s" even though a parameter came. Notice 2 without parameters gets an
    // empty string in the slot, hence the leading blank. Notices 4 and 9 have one parameter more
    // than slots, and the surplus is ignored.
    for (const Row& row : {
             Row{1, "The gate opens at %s", {"Vega"}, "The gate opens at %s"},
             Row{2, "%s joined the fight", {"Vega"}, "Vega joined the fight"},
             Row{2, "%s joined the fight", {}, " joined the fight"},
             Row{4, "%s was found", {"item.crown", "Vega"}, "The Crown was found"},
             Row{6, "%s fell", {"item.crown"}, "The Crown fell"},
             Row{5, "%s of %s took %s", {"Vega", "Nova", "item.crown"}, "Vega of Nova took The Crown"},
             Row{9, "%s of %s holds %s", {"Vega", "Nova", "item.crown", "x"}, "Vega of Nova holds The Crown"},
         }) {
        // The key depends on the id alone, so the two cases of notice 2 insert the same row and
        // the same text twice.
        const std::string key = "notice.row" + std::to_string(row.id);
        TableProto::notice noticeRow;
        noticeRow.set_m_id(row.id);
        noticeRow.set_m_type(1);
        noticeRow.set_m_message(key);
        ItemManager::getInstance()->insertItem(Item::IT_notice, std::make_unique<NoticeItem>(noticeRow), false);
        Localization::getInstance()->addLocalization(key, row.form);
        // The text sent is empty and the type is 7, so a filled line of kind 1 can only have come
        // from the row.
        const auto shown = notice(row.id, 7, "", row.params);
        ASSERT_TRUE(shown) << row.id;
        EXPECT_EQ(shown->text, row.shown) << row.id;
        EXPECT_EQ(shown->kind, 1) << row.id;
    }
}

}  // namespace
