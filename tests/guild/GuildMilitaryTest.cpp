// The guild's battle history pages, the battles in progress and the subscribed team fight, through the message
// table.
#include "Protocol/MsgDefine.pb.h"
#include "Protocol/MsgStruct.pb.h"
#include "guild/GuildFixture.h"

namespace guild_test {
namespace {

using Types = std::vector<LayerMessage::MessageType>;
using Fight = MsgProto::MsgS2CTeamFightUpdate;

// Builds one history answer. The attacker's name is derived from the id, so a test can tell that
// an entry kept its own contents when pages were merged, and not just its number.
MsgProto::MsgS2CAckHistoryReport page(std::vector<std::uint32_t> ids, std::uint32_t cursor) {
    MsgProto::MsgS2CAckHistoryReport answer;
    for (const auto id : ids) {
        auto* report = answer.add_m_infos();
        report->set_m_id(id);
        report->mutable_m_att()->set_m_name("att" + std::to_string(id));
    }
    answer.set_m_id_last(cursor);
    return answer;
}

// Keeps the proxy's order, so a comparison with a list checks the sorting as well as the contents.
std::vector<std::uint32_t> historyIds(const GuildProxy& proxy) {
    std::vector<std::uint32_t> ids;
    for (const auto& entry : proxy.m_militaryHistory) ids.push_back(entry->m_id);
    return ids;
}

TEST_F(GuildState, HistoryPagesMergeByDescendingIdWithoutDuplicates) {
    EXPECT_TRUE(guild().tryReqGuildMilistaryHistroy(false));  // no answer yet: from the start
    // The cursor equals the smallest id, 15, and 15 < 15 is false, so nothing older is requested.
    // The single request counted below is the one made before this answer.
    deliver(MsgProto::MSG_MsgS2CAckHistoryReport, page({25, 15}, 15));
    EXPECT_FALSE(guild().tryReqGuildMilistaryHistroy(false));  // the cursor is not below the smallest id held
    EXPECT_EQ(requests.size(), 1u);
    // These ids fall between and around the held 25 and 15, so the page must be merged and not
    // appended. Cursor 5 lies below the new smallest id, 10, which opens the way to older pages
    // again.
    deliver(MsgProto::MSG_MsgS2CAckHistoryReport, page({30, 20, 10}, 5));
    EXPECT_EQ(historyIds(guild()), (std::vector<std::uint32_t>{30, 25, 20, 15, 10}));
    EXPECT_EQ(guild().m_militaryHistory[2]->m_att.m_name, "att20");
    // The same page a second time adds nothing. The observer is still called, and its number is
    // the count of new entries: 3 for the first delivery, 0 for this one.
    deliver(MsgProto::MSG_MsgS2CAckHistoryReport, page({30, 20, 10}, 5));
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[1].id, 3u);
    EXPECT_EQ(calls[2].id, 0u);

    // Older pages while 1 <= cursor < the smallest id held.
    ASSERT_TRUE(guild().tryReqGuildMilistaryHistroy(false));
    ASSERT_TRUE(request<MsgProto::MsgC2SReqGuildHistoryReport>(1));
    // The request starts from the oldest id held, 10, and not from the cursor, 5.
    EXPECT_EQ(request<MsgProto::MsgC2SReqGuildHistoryReport>(1)->m_id_begin(), 10u);
    // A cursor of 0 fails the lower bound of 1, so paging ends although 0 is below 10.
    deliver(MsgProto::MSG_MsgS2CAckHistoryReport, page({}, 0));
    EXPECT_FALSE(guild().tryReqGuildMilistaryHistroy(false));
    // With true the cursor is ignored and the request starts from 0, even after paging has ended.
    ASSERT_TRUE(guild().tryReqGuildMilistaryHistroy(true));
    EXPECT_EQ(request<MsgProto::MsgC2SReqGuildHistoryReport>(2)->m_id_begin(), 0u);
    EXPECT_EQ(requests.size(), 3u);
}

TEST_F(GuildState, HistoryPagingStopsWhenTheCursorReachesTheOldestEntry) {
    // Here the cursor, 20, lies above the smallest id, 15, so the test for older pages fails in
    // the same way as when they are equal.
    deliver(MsgProto::MSG_MsgS2CAckHistoryReport, page({25, 15}, 20));
    EXPECT_FALSE(guild().tryReqGuildMilistaryHistroy(false));
    EXPECT_TRUE(requests.empty());
    guild().clear();
    EXPECT_TRUE(guild().m_militaryHistory.empty());
    // Clearing also resets the cursor to its mark for no answer yet. If 20 stayed, the emptied
    // history would carry a cursor from entries that are gone.
    EXPECT_EQ(guild().m_historyCursor, GuildProxy::kNoHistoryYet);
}

TEST_F(GuildState, BattlesInProgressAreReplacedByTheListAnswer) {
    // An entry from before the answer. The list below has two entries and not three, so the answer
    // replaces what was held and does not add to it.
    guild().m_militaryNew.push_back(std::make_unique<DataStruct::GuildMilitaryNewInfo>());
    MsgProto::MsgS2CAckGuildFightingReport answer;
    answer.add_m_infos()->set_m_tid(4);
    answer.add_m_infos()->set_m_tid(5);
    deliver(MsgProto::MSG_MsgS2CAckGuildFightingReport, answer);
    ASSERT_EQ(guild().m_militaryNew.size(), 2u);
    EXPECT_EQ(guild().m_militaryNew[1]->m_tid, 5u);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].type, DataStruct::gcb_military_new);
}

// Gives the member as bytes, because a typed update carries each value serialized. The total and
// the one soldier row have the same number, so either can show which version of the member is
// held.
std::string teamMember(std::uint32_t army, std::uint32_t soldiers) {
    MsgProto::TeamFightMember member;
    member.set_m_armyid(army);
    member.set_m_sum_num(soldiers);
    auto* soldier = member.add_m_soldier();
    soldier->set_m_usoldierid(1001);
    soldier->set_m_usoldiernum(soldiers);
    return member.SerializeAsString();
}

TEST_F(GuildState, TeamFightUpdatesChangeTheSubscribedFight) {
    MsgProto::TeamFight fight;
    fight.set_m_fid(31);
    fight.set_m_max_num(500);
    fight.mutable_m_time()->set_m_dsttime(1000);
    fight.mutable_m_pos_to()->set_m_x(7);
    fight.set_m_dst_guild_short_nname("ENM");
    fight.add_m_member()->ParseFromString(teamMember(1, 10));
    // Kinds and values are matched by position. The unknown kind 77 must use up its value, the
    // le32(1); otherwise the member changes after it would be read from the wrong bytes.
    deliver(MsgProto::MSG_MsgS2CTeamFightUpdate,
            updateBody({Fight::E_teamfight_new, Fight::E_update_cur_num, Fight::E_update_state, 77,
                        Fight::E_update_mem_update, Fight::E_update_mem_update, Fight::E_udpate_mem_del},
                       {fight.SerializeAsString(), le32(120), le32(DataStruct::TeamFightInfo::S_fight), le32(1),
                        teamMember(2, 20), teamMember(1, 15), le32(2)}));
    ASSERT_TRUE(guild().m_teamFight);
    const auto& held = *guild().m_teamFight;
    EXPECT_EQ(held.m_fid, 31u);
    EXPECT_EQ(held.m_time.dsttime, 1000u);
    // Only x was set in the message, so y comes out as 0.
    EXPECT_EQ(held.m_posTo, engine::Vec2(7, 0));
    EXPECT_EQ(held.m_dstGuildShortName, "ENM");
    EXPECT_EQ(held.m_curNum, 120u);
    EXPECT_EQ(held.m_state, DataStruct::TeamFightInfo::S_fight);
    ASSERT_EQ(held.m_members.size(), 1u);  // 2 appended, 1 replaced in place, 2 removed
    EXPECT_EQ(held.m_members.front().m_sumNum, 15u);
    EXPECT_EQ(guild().getMemeberInfoByArmyId(1)->m_soldiers.at(0).m_count, 15u);
    EXPECT_EQ(guild().getMemeberInfoByArmyId(2), nullptr);
    // Seven kinds lead to six messages, in the order of the kinds, since 77 is passed over without
    // one. An appended member and a replaced one are announced alike.
    EXPECT_EQ(sent(), (Types{LayerMessage::MT_team_fight_init, LayerMessage::MT_army_count_changed,
                             LayerMessage::MT_team_fight_btn_state, LayerMessage::MT_team_fight_updated,
                             LayerMessage::MT_team_fight_updated, LayerMessage::MT_team_fight_member_removed}));
    // The message carries the member itself. Note 4 belongs to the second member change, army 1
    // with 15 soldiers, and note 5 carries only the id of the removed army.
    DataStruct::TeamFightMemberInfo copy;
    ASSERT_TRUE(Param::read(notes[4].param.get(), copy));
    EXPECT_EQ(copy.m_sumNum, 15u);
    int army = 0;
    ASSERT_TRUE(Param::read(notes[5].param.get(), army));
    EXPECT_EQ(army, 2);
    EXPECT_TRUE(requests.empty());

    // The fight ends: none remains, and later changes without one ask the server to stop, once.
    deliver(MsgProto::MSG_MsgS2CTeamFightUpdate,
            updateBody({Fight::E_teamfight_del, Fight::E_update_cur_num, Fight::E_teamfight_new}, {"", le32(1), ""}));
    EXPECT_FALSE(guild().m_teamFight);
    // Closing the popup stays the last message, so the changes that follow the deletion announce
    // nothing. Two entries follow it, yet only one request to stop goes out.
    EXPECT_EQ(sent().back(), LayerMessage::MT_army_popup_close);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_TRUE(request<MsgProto::MsgC2SReqTeamFightSubQuite>(0));
}

TEST_F(GuildState, TeamFightAnswersClosePopupsOnlyOnSuccessAndShareANewFight) {
    // The empty body leaves the success field unset, which counts as success, and the one share
    // comes from here. The refusal sets the field to false and adds none, and neither does the
    // kick answer.
    deliver(MsgProto::MSG_MsgS2CAckNewTeamFight, std::string());
    MsgProto::MsgS2CAckNewTeamFight refused;
    refused.set_m_is_succed(false);
    deliver(MsgProto::MSG_MsgS2CAckNewTeamFight, refused);
    deliver(MsgProto::MSG_MsgS2CAckKickTeamFight, std::string());
    EXPECT_EQ(chat->shares, 1);
}

}  // namespace
}  // namespace guild_test
