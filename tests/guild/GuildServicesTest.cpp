// Reinforcements, the daily greeting and the guild technology queries.
#include "Protocol/MsgDefine.pb.h"
#include "Protocol/MsgStruct.pb.h"
#include "Protocol/tables/sayhi_reward.pb.h"
#include "Protocol/tables/sayhi_ui.pb.h"
#include "config/rows/SayHiRewardItem.h"
#include "config/rows/SayhiChatItem.h"
#include "guild/GuildFixture.h"
#include "guild/state/CAllianceTechProxy.h"
#include "guild/state/GuildSayHiProxy.h"
#include "guild/state/HelpProxy.h"

namespace guild_test {
namespace {

using Types = std::vector<LayerMessage::MessageType>;

// Checks three guild services end to end: reinforcements, the daily greeting and the technology
// queries. Requests are made on the singleton proxies and read back from `requests`, while server
// answers go in through `deliver` or the proxies' init calls. The results are then read from proxy
// state, from the popups in `pushes` and from the notices listed by `sent()`. Table rows are
// inserted by the tests that need them. Order matters for reinforcements, where an answer takes
// effect only if a request is still waiting for it.
MsgProto::GuildHelperInfo helper(std::uint32_t city, std::uint32_t soldiers) {
    MsgProto::GuildHelperInfo info;
    info.set_m_cid(city);
    info.set_m_name("h" + std::to_string(city));
    auto* soldier = info.add_m_soldier();
    soldier->set_m_usoldierid(2001);
    soldier->set_m_usoldiernum(soldiers);
    return info;
}

class GuildServices : public GuildState {
protected:
    // The proxies are singletons and outlive a single test, so their lists, counts and greeting
    // state are emptied here. Without this, helpers left by one test would change the sizes and
    // indexes the next one checks. The base setup runs first.
    void SetUp() override {
        GuildState::SetUp();
        auto help = HelpProxy::getInstance();
        help->m_helpers.clear();
        help->m_history.clear();
        help->m_curNum = help->m_sumNum = 0;
        help->m_targetId = 0;
        GuildSayHiProxy::getInstance()->m_sayhiInfo = {};
    }
    HelpProxy& help() const { return *HelpProxy::getInstance(); }
};

TEST_F(GuildServices, StationedArmiesOpenTheOwnersViewAndKicksRemoveTheFirstOfACity) {
    // The city id is set before the answer arrives because the popup receives it as its second
    // parameter, read back below as 4242.
    RoleProxy::getInstance()->m_roleInfo.m_castle.m_cityId = 4242;
    MsgProto::MsgS2CAckHelperList list;
    *list.add_m_infos() = helper(3, 10);
    *list.add_m_infos() = helper(3, 20);
    *list.add_m_infos() = helper(4, 30);
    list.set_m_cur_num(3);
    list.set_m_sum_num(5);
    deliver(MsgProto::MSG_MsgS2CAckHelperList, list);
    // An answer that no request waits for is dropped whole: it fills no list and opens no popup.
    EXPECT_TRUE(help().m_helpers.empty()) << "nobody asked";
    EXPECT_TRUE(pushes.empty());

    help().requestHelpList();
    deliver(MsgProto::MSG_MsgS2CAckHelperList, list);
    MsgProto::MsgS2CAckHelperList again;
    *again.add_m_infos() = helper(9, 1);
    deliver(MsgProto::MSG_MsgS2CAckHelperList, again);  // a second answer to one request
    // The second answer held one army, of city 9. Had it been accepted too, the list would have
    // one entry instead of three and a second popup would be waiting.
    ASSERT_EQ(help().m_helpers.size(), 3u);
    EXPECT_EQ(help().m_helpers[0].m_soldiers.at(0).m_count, 10u);
    EXPECT_EQ(help().m_sumNum, 5u);
    ASSERT_EQ(pushes.size(), 1u);
    EXPECT_EQ(pushes[0].key, "csd/ReinforcementInfoLayer.csb");
    EXPECT_EQ(pushes[0].mode, LayerPush::M_popup);
    EXPECT_TRUE(pushes[0].showBanner);
    EXPECT_FALSE(pushes[0].closeOnOutsideTouch);
    bool owner = false;
    int castle = 0;
    // The parameter unpacks in order as the owner flag and then the city id. The starting values
    // false and 0 differ from the expected ones, so a read that wrote nothing would be noticed.
    ASSERT_TRUE(Param::read(pushes[0].param.get(), owner, castle));
    EXPECT_TRUE(owner);
    EXPECT_EQ(castle, 4242);

    MsgProto::MsgS2CAckKickHelper kick;
    kick.set_m_cid(3);
    deliver(MsgProto::MSG_MsgS2CAckKickHelper, kick);
    kick.set_m_cid(99);
    deliver(MsgProto::MSG_MsgS2CAckKickHelper, kick);
    // Both armies of city 3 were listed, with 10 and 20 soldiers. The kick takes away the first
    // match alone, so 20 moves to the front and 30 stays behind it; city 99 matches nothing.
    ASSERT_EQ(help().m_helpers.size(), 2u);
    EXPECT_EQ(help().m_helpers[0].m_soldiers.at(0).m_count, 20u);
    // Both kick answers send the notice, although the one for city 99 removed nothing.
    EXPECT_EQ(sent(), Types(2, LayerMessage::MT_help_removed));
}

TEST_F(GuildServices, ATargetWithoutRoomKeepsTheArmiesAndAnotherOpensTheSendPopup) {
    help().requestHelpInfo(77, HelpProxy::TK_guild_building);
    help().requestHelpInfo(78, 9);  // no such kind: remembered, not sent
    help().requestHelpInfo(77, HelpProxy::TK_guild_building);
    // Three calls give two requests, since kind 9 sends nothing. Asking again for a target whose
    // answer is still due is not suppressed.
    ASSERT_EQ(requests.size(), 2u);
    const auto* asked = request<MsgProto::MsgC2SReqHelpDstInfo>(0);
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->m_id(), 77u);
    EXPECT_EQ(asked->m_etype(), MsgProto::MsgC2SReqHelpDstInfo::dt_guildbuild);

    // A blank entry with city id 0 stands in the list as a marker. The next answer carries city 1,
    // so still finding 0 afterwards proves that the list was not refilled.
    help().m_helpers.emplace_back();
    MsgProto::MsgS2CAckHelpDstInfo full;
    *full.add_m_infos() = helper(1, 1);
    deliver(MsgProto::MSG_MsgS2CAckHelpDstInfo, full);  // limit 0: only the self-closing text
    EXPECT_EQ(help().m_helpers.size(), 1u);
    EXPECT_EQ(help().m_helpers[0].m_cid, 0u);
    EXPECT_TRUE(pushes.empty());

    // This answer does have room, 5, yet it is ignored: the full one before it already used up the
    // wait. One answer settles the wait even though two requests went out.
    MsgProto::MsgS2CAckHelpDstInfo room;
    room.set_m_sum_num(5);
    deliver(MsgProto::MSG_MsgS2CAckHelpDstInfo, room);
    EXPECT_EQ(help().m_helpers.size(), 1u) << "the request had its answer";
    EXPECT_TRUE(pushes.empty());

    // A new request starts a new wait. The first of the two answers is taken and the second finds
    // nothing waiting.
    help().requestHelpInfo(77, HelpProxy::TK_guild_building);
    deliver(MsgProto::MSG_MsgS2CAckHelpDstInfo, room);
    deliver(MsgProto::MSG_MsgS2CAckHelpDstInfo, room);
    // The accepted answer lists no armies, so refilling from it also removes the marker entry.
    EXPECT_TRUE(help().m_helpers.empty());
    EXPECT_EQ(help().m_sumNum, 5u);
    ASSERT_EQ(pushes.size(), 1u) << "one popup for one request";
    EXPECT_EQ(pushes[0].key, "csd/ReinforcementPopup.csb");
    EXPECT_FALSE(pushes[0].showBanner);
    EXPECT_TRUE(pushes[0].closeOnOutsideTouch);
    int target = 0;
    ASSERT_TRUE(Param::read(pushes[0].param.get(), target));
    EXPECT_EQ(target, 77);

    help().helpBack(3);
    help().requestHelpList();
    help().requestHelpHistory();
    // Two requests came from the start of the test and one from the repeated call, so the three
    // made here are at indexes 3, 4 and 5.
    ASSERT_EQ(requests.size(), 6u);
    EXPECT_EQ(request<MsgProto::MsgC2SReqKickHelper>(3)->m_cid(), 3u);
    EXPECT_TRUE(request<MsgProto::MsgC2SReqHelperList>(4));
    EXPECT_TRUE(request<MsgProto::MsgC2SReqHelperHistoryList>(5));
}

TEST_F(GuildServices, HistoryAnswersReplaceTheHistory) {
    // The entry is there so that the empty answer has something to remove.
    help().m_history.emplace_back();
    // An empty body is a valid protobuf message with no fields set, so it counts as an answer with
    // no history and not as a parse failure.
    deliver(MsgProto::MSG_MsgS2CAckHelperHistoryList, std::string());
    EXPECT_TRUE(help().m_history.empty());
    MsgProto::MsgS2CAckHelperHistoryList answer;
    auto* past = answer.mutable_m_infos()->add_m_infos();
    past->set_m_cid(5);
    past->set_m_num(1000);
    past->set_m_time(1700000000);
    deliver(MsgProto::MSG_MsgS2CAckHelperHistoryList, answer);
    ASSERT_EQ(help().m_history.size(), 1u);
    EXPECT_EQ(help().m_history[0].m_num, 1000u);
    EXPECT_EQ(help().m_history[0].m_time, 1700000000u);
    // The empty answer sends the notice as well, so screens can redraw an emptied list.
    EXPECT_EQ(sent(), Types(2, LayerMessage::MT_help_history));
}

TEST_F(GuildServices, TheGreetingIsAskedForUntilTheServerRecordsIt) {
    auto sayHi = GuildSayHiProxy::getInstance();
    sayHi->reqSayHiToday();
    // Asking does not mark the greeting as said. Until the server's state arrives a repeated call
    // sends again, which makes two requests; the third call, after the state, sends none.
    sayHi->reqSayHiToday();
    MsgProto::SayHi state;
    state.set_m_issaidhi(true);
    state.set_m_serialhi_cnt(3);
    sayHi->initData(state);
    sayHi->reqSayHiToday();
    EXPECT_EQ(requests.size(), 2u);
    EXPECT_EQ(sayHi->m_sayhiInfo.m_serialHiCnt, 3u);
    // The flag is left unset here and so reads false. The result shows that each state replaces
    // the former one whole, and that a true flag is not carried over.
    MsgProto::SayHi countOnly;
    countOnly.set_m_serialhi_cnt(4);
    sayHi->initData(countOnly);
    EXPECT_FALSE(sayHi->m_sayhiInfo.m_isSaidHi);

    for (const auto& [id, low, high] : std::vector<std::tuple<int, int, int>>{{1, 1, 10}, {2, 11, 20}}) {
        TableProto::sayhi_reward record;
        record.set_m_id(static_cast<unsigned>(id));
        record.set_m_lv_min(static_cast<unsigned>(low));
        record.set_m_lv_max(static_cast<unsigned>(high));
        ItemManager::getInstance()->insertItem(Item::IT_sayhi_reward, std::make_unique<SayHiRewardItem>(record), false);
    }
    // Both ends of a level range belong to it: 10 still finds row 1 and 11 already finds row 2.
    // Level 21 lies above the last range, where the lookup gives null, written here as 0.
    for (const auto& [level, row] : std::vector<std::pair<int, int>>{{1, 1}, {10, 1}, {11, 2}, {20, 2}, {21, 0}}) {
        const auto* found = sayHi->getRewardItemByLevel(level);
        EXPECT_EQ(found ? found->m_id : 0, row) << "level " << level;
    }
}

TEST_F(GuildServices, GreetingLinesOfATypeComeInAscendingRowId) {
    // Rows go in out of order, with a row of type 2 among them. Id 12 separates numeric order from
    // text order, which would put it before 2.
    for (const auto& [id, type] : std::vector<std::pair<int, int>>{{9, 1}, {2, 1}, {3, 2}, {5, 1}, {12, 1}}) {
        TableProto::sayhi_ui record;
        record.set_m_id(static_cast<unsigned>(id));
        record.set_m_type(static_cast<unsigned>(type));
        ItemManager::getInstance()->insertItem(Item::IT_sayhi_ui, std::make_unique<SayhiChatItem>(record), false);
    }
    std::vector<int> ids;
    for (const SayhiChatItem* row : GuildSayHiProxy::getInstance()->getChatItemByType(1)) ids.push_back(row->m_id);
    EXPECT_EQ(ids, (std::vector<int>{2, 5, 9, 12}));
    EXPECT_TRUE(GuildSayHiProxy::getInstance()->getChatItemByType(4).empty());
}

TEST_F(GuildServices, TechnologyPagesListTheirRowsByTypeAndSumOnlyLearnedLevels) {
    auto tech = CAllianceTechProxy::getInstance();
    // Starting at -1 shows that the call writes the sum itself, even when the page is empty.
    int sum = -1;
    EXPECT_TRUE(tech->GetAllianceTechVec(1, sum).empty());
    EXPECT_EQ(sum, 0);
    EXPECT_EQ(tech->GetTechIdByRecommType(), 0);

    addTechRow(5905, 9, 1, 5);
    addTechRow(5803, 8, 1, 3);
    addTechRow(5701, 7, 2, 1);
    auto& nodes = info().m_techNodes;
    nodes[9] = {9, 5905, 0, false};
    nodes[8] = {8, 5803, 0, true};
    nodes[7] = {7, 5701, 0, false};
    nodes[6] = {6, 1234, 0, false};  // no row: left out
    const auto page = tech->GetAllianceTechVec(1, sum);
    ASSERT_EQ(page.size(), 2u);
    EXPECT_EQ(page[0]->m_Type, 8);
    EXPECT_EQ(page[1]->m_Type, 9);
    // Row 5905 adds its level 5. The level 3 of row 5803 is left out because its node has the last
    // field set to true; counting it would give 8. The row is still listed on the page.
    EXPECT_EQ(sum, 5);

    // The recommendation holds a technology type, not a row id. Type 7 leads through its node to
    // row 5701, while type 5 has no node and gives 0.
    info().m_recommendTableid = 7;
    EXPECT_EQ(tech->GetTechIdByRecommType(), 5701);
    info().m_recommendTableid = 5;
    EXPECT_EQ(tech->GetTechIdByRecommType(), 0);

    EXPECT_FALSE(tech->IsSecondPageOpen(1));  // without its row
    // Page 1 sums to exactly 5, so reaching the required total is enough. Page 2 has just the one
    // level from row 5701 and stays below it.
    addInitial("Alliancebuild_Magic_Total_LV", 5);
    EXPECT_TRUE(tech->IsSecondPageOpen(1));
    EXPECT_FALSE(tech->IsSecondPageOpen(2));

    MsgProto::RoleGuildTechInfo own;
    own.set_m_guild_contrib(12);
    own.set_m_is_contrib_lock(true);
    tech->InitializeRoleAllianceTech(own);
    EXPECT_EQ(tech->GetRoleAllianceTechInfo().m_guildContrib, 12u);
    EXPECT_TRUE(tech->GetRoleAllianceTechInfo().m_isContribLock);
    // The message sets no cooldown, and its end time then reads as 0.
    EXPECT_EQ(tech->GetRoleAllianceTechInfo().m_contribCd.dsttime, 0u);
    EXPECT_EQ(sent(), Types{LayerMessage::MT_guild_tech_init});
}

}  // namespace
}  // namespace guild_test
