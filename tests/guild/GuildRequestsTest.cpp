// Guild requests carry the fields their callers give; the answers fill the lists, the detail and the asked-to-join
// ids, and tell the observers or the screens.
#include "Protocol/MsgDefine.pb.h"
#include "Protocol/MsgStruct.pb.h"
#include "guild/GuildFixture.h"
#include "guild/state/CAllianceTechProxy.h"
#include "guild/state/GuildRecords.h"

namespace guild_test {
namespace {

using Types = std::vector<LayerMessage::MessageType>;
using Told = std::vector<DataStruct::GuildCallBackType>;

// Makes all the calls first and then checks the requests by index, so the order of the calls is
// the order of the numbers below. Each id is different, which would reveal two swapped arguments,
// such as the table id 2003 and the building id 78 of the repair.
TEST_F(GuildState, RequestsCarryTheirFields) {
    guild().GuildBuildNew(2001, engine::Vec2(120.0f, 340.0f));
    guild().GuildBuildLvUp(2002);
    guild().GuildBuildDel(77);
    guild().GuildBuildRepair(2003, 78);
    guild().GuildBuildMoveTo(79, engine::Vec2(5.0f, 6.0f));
    guild().reqRecommendedGuildList(true);
    guild().subscribeTeamFightInfoById(31);
    guild().cancelSubcribeTeamFightInfo();
    guild().cancelTeamFight();
    auto tech = CAllianceTechProxy::getInstance();
    // The amount does not fit in 32 bits. Cut to that width it would arrive as 1705032704, so the
    // check below shows that it stays whole on its way into the message.
    tech->SendMsgC2SReqGuildTechContribi(CAllianceTechProxy::RT_gold, 6000000000ull, 5901);
    tech->SendMsgC2SReqGuildTechContribi(99, 1, 5901);  // no such resource: not sent
    tech->SendMsgC2SReqGuildTechBuyCD();
    tech->SendMsgC2SReqGuildTechRecommend(5902);
    tech->SendMsgC2SReqGuildTechLvup(5903);
    // Fourteen calls, thirteen requests: the contribution with resource 99 leaves no gap, so the
    // request that follows the gold gift at 9 is 10.
    ASSERT_EQ(requests.size(), 13u);

    const auto* placed = request<MsgProto::MsgC2SReqGuildBuildNew>(0);
    ASSERT_TRUE(placed);
    EXPECT_EQ(placed->m_tableid(), 2001u);
    // Positions are given as floats and travel as whole numbers.
    EXPECT_EQ(placed->m_pos().m_x(), 120u);
    EXPECT_EQ(placed->m_pos().m_y(), 340u);
    EXPECT_EQ(request<MsgProto::MsgC2SReqGuildBuildLvup>(1)->m_build_tableid(), 2002u);
    EXPECT_EQ(request<MsgProto::MsgC2SReqGuildBuildDel>(2)->m_pid(), 77u);
    EXPECT_EQ(request<MsgProto::MsgC2SReqGuildBuildRepair>(3)->m_tableid(), 2003u);
    EXPECT_EQ(request<MsgProto::MsgC2SReqGuildBuildRepair>(3)->m_pid(), 78u);
    EXPECT_EQ(request<MsgProto::MsgC2SReqGuildBuildMoveTo>(4)->m_pid(), 79u);
    EXPECT_EQ(request<MsgProto::MsgC2SReqGuildBuildMoveTo>(4)->m_pos_to().m_y(), 6u);
    EXPECT_TRUE(request<MsgProto::MsgC2SReqRecommendedGuildList>(5));
    // The argument does not travel in the request. The proxy remembers it and uses it later to
    // choose which screen hears of the answer.
    EXPECT_TRUE(guild().m_isQuickJoin);
    EXPECT_EQ(request<MsgProto::MsgC2SReqTeamFightSubJoin>(6)->m_teamid(), 31u);
    EXPECT_TRUE(request<MsgProto::MsgC2SReqTeamFightSubQuite>(7));
    EXPECT_TRUE(request<MsgProto::MsgC2SReqCancelTeamFight>(8));
    const auto* gift = request<MsgProto::MsgC2SReqGuildTechContribi>(9);
    ASSERT_TRUE(gift);
    EXPECT_EQ(gift->m_res_type(), MsgProto::E_gold);
    EXPECT_EQ(gift->m_res(), 6000000000ull);
    EXPECT_EQ(gift->m_techid(), 5901u);
    EXPECT_TRUE(request<MsgProto::MsgC2SReqGuildTechBuyCD>(10));
    EXPECT_EQ(request<MsgProto::MsgC2SReqGuildTechRecommend>(11)->m_techid(), 5902u);
    EXPECT_EQ(request<MsgProto::MsgC2SReqGuildTechLvup>(12)->m_techid(), 5903u);
}

// The first list becomes the guilds found, the second the ids the player has already asked to
// join.
MsgProto::MsgS2CAckGuildList guildList(std::vector<std::uint32_t> gids, std::vector<std::uint32_t> asked) {
    MsgProto::MsgS2CAckGuildList answer;
    for (const auto gid : gids) answer.add_m_guilds()->set_m_gid(gid);
    for (const auto gid : asked) answer.add_m_ids(gid);
    return answer;
}

TEST_F(GuildState, TheFirstListAnswerFillsTheSuggestionsAndLaterOnesTheSearchResults) {
    // Both lists are cleared before the first answer, as they are when the screen closes. This
    // puts the proxy in the state where the next answer counts as the first.
    guild().clearSuggestResult();
    guild().clearSearchResult();
    deliver(MsgProto::MSG_MsgS2CAckGuildList, guildList({1, 2}, {2}));
    // The observers are told even so, with null data. This is the second call, and hasData is what
    // sets it apart from the real detail in the third.
    deliver(MsgProto::MSG_MsgS2CAckGuildInfo, std::string());  // no guild in it: no detail
    EXPECT_EQ(guild().m_suggestGuilds.size(), 2u);
    EXPECT_TRUE(guild().hasReqJoinGuild(2));

    MsgProto::MsgS2CAckGuildInfo detail;
    detail.mutable_m_guild()->mutable_m_info()->set_m_gid(9);
    detail.mutable_m_guild()->add_m_members()->set_m_rid(3);
    deliver(MsgProto::MSG_MsgS2CAckGuildInfo, detail);
    // Checked here because the next list answer drops it; after that only the recorded calls show
    // that a detail had arrived.
    ASSERT_TRUE(guild().m_detailInfo);
    EXPECT_EQ(guild().m_detailInfo->m_members.size(), 1u);

    // Two more answers, both for the search. The second replaces the first, so three guilds
    // remain, starting with 5, and not four. The suggestions keep the two they had.
    deliver(MsgProto::MSG_MsgS2CAckGuildList, guildList({3}, {4}));
    deliver(MsgProto::MSG_MsgS2CAckGuildList, guildList({5, 6, 7}, {}));
    EXPECT_EQ(guild().m_suggestGuilds.size(), 2u);
    ASSERT_EQ(guild().m_searchGuilds.size(), 3u);
    EXPECT_EQ(guild().m_searchGuilds[0]->m_gid, 5u);
    // Id 4 came with the second list and is no longer held after the third, which names none.
    EXPECT_FALSE(guild().hasReqJoinGuild(4));
    EXPECT_FALSE(guild().m_detailInfo);  // a new search drops the detail
    EXPECT_EQ(told(), (Told{DataStruct::gcb_guild_list, DataStruct::gcb_guild_detail, DataStruct::gcb_guild_detail,
                            DataStruct::gcb_guild_list, DataStruct::gcb_guild_list}));
    EXPECT_FALSE(calls[1].hasData);
    EXPECT_TRUE(calls[2].hasData);

    // Closing the search screen empties both; the recommended list is not touched.
    guild().clearSuggestResult();
    guild().clearSearchResult();
    EXPECT_TRUE(guild().m_suggestGuilds.empty());
    EXPECT_TRUE(guild().m_searchGuilds.empty());
    // The flag is down again after clearing, so the next list answer would fill the suggestions
    // once more.
    EXPECT_FALSE(guild().m_isFirstList);
}

TEST_F(GuildState, JoinAnswersRecordTheGuildOnceAndReportRefusalsAsZero) {
    MsgProto::MsgS2CAckGuildJoin join;
    join.set_m_gid(12);
    // The success field is left unset, which counts as success. Delivered twice, the answer
    // records 12 once but calls the observer both times, so a screen gets a reply to each request.
    deliver(MsgProto::MSG_MsgS2CAckGuildJoin, join);
    deliver(MsgProto::MSG_MsgS2CAckGuildJoin, join);
    join.set_m_gid(13);
    // A refusal must not be recorded, or 13 would pass for a guild already asked. The observer
    // gets 0 in place of the id, the only sign it has that the request failed.
    join.set_m_succ(false);
    deliver(MsgProto::MSG_MsgS2CAckGuildJoin, join);
    EXPECT_EQ(guild().m_reqJoinIds, (std::vector<std::uint32_t>{12}));
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[1].id, 12u);
    EXPECT_EQ(calls[2].id, 0u);
}

// Seven answers lead to five messages: the refused placement and the refused removal are silent.
// The order of the messages is the order of the deliveries, so the notes can be read by index.
TEST_F(GuildState, BuildingAndContributionAnswersTellTheScreens) {
    MsgProto::MsgS2CAckGuildBuildNew placed;
    placed.set_m_tableid(2001);
    deliver(MsgProto::MSG_MsgS2CAckGuildBuildNew, placed);
    // Read before the refused placement is delivered, so the count of 1 comes from the successful
    // one alone.
    EXPECT_EQ(RoleProxy::getInstance()->m_roleInfo.m_guildRewardMail, 1u);
    placed.set_m_is_succ(false);
    deliver(MsgProto::MSG_MsgS2CAckGuildBuildNew, placed);
    MsgProto::MsgS2CAckGuildBuildDel removed;
    removed.set_m_pid(4);
    removed.set_m_is_succ(false);
    deliver(MsgProto::MSG_MsgS2CAckGuildBuildDel, removed);
    // An empty body leaves the success field at its default, and both this answer and the repair
    // after it are announced as done.
    deliver(MsgProto::MSG_MsgS2CAckGuildBuildLvup, std::string());
    deliver(MsgProto::MSG_MsgS2CAckGuildBuildRepair, std::string());
    MsgProto::MsgS2CAckGuildBuildMoveTo moved;
    moved.set_m_pid(8);
    deliver(MsgProto::MSG_MsgS2CAckGuildBuildMoveTo, moved);
    MsgProto::MsgS2CAckGuildTechContribi donated;
    // Four different numbers, so that two swapped fields would show. The parameter's order differs
    // from the message's: guild experience, score, technology experience, rate, resource type,
    // which is why the expected list reads 1, 3, 2, 4.
    donated.set_m_guild_exp(1);
    donated.set_m_tech_exp(2);
    donated.set_m_role_score(3);
    donated.set_m_rate(4);
    donated.set_m_res_type(MsgProto::E_iron);
    deliver(MsgProto::MSG_MsgS2CAckGuildTechContribi, donated);
    EXPECT_EQ(sent(), (Types{LayerMessage::MT_guild_building_created, LayerMessage::MT_guild_building_upgraded,
                             LayerMessage::MT_guild_building_repaired, LayerMessage::MT_guild_building_moved,
                             LayerMessage::MT_guild_tech_donated}));
    int id = 0;
    ASSERT_TRUE(Param::read(notes[3].param.get(), id));
    EXPECT_EQ(id, 8);
    int guildExp = 0, score = 0, techExp = 0, rate = 0, resType = 0;
    ASSERT_TRUE(Param::read(notes[4].param.get(), guildExp, score, techExp, rate, resType));
    EXPECT_EQ(std::vector<int>({guildExp, score, techExp, rate, resType}),
              (std::vector<int>{1, 3, 2, 4, MsgProto::E_iron}));
}

TEST_F(GuildState, RecommendedListsGoToTheScreenThatAskedLast) {
    MsgProto::MsgS2CAckRecommendedGuildList answer;
    answer.add_m_guilds()->set_m_gid(1);
    // Two requests in a row with opposite flags. The later one decides, and it goes on deciding:
    // both answers that follow go to the search screen until a new request sets the flag again.
    guild().reqRecommendedGuildList(true);
    guild().reqRecommendedGuildList(false);
    deliver(MsgProto::MSG_MsgS2CAckRecommendedGuildList, answer);
    // The same message object grows, so the answers hold one guild, then two, then two. The proxy
    // ends with 2 and not 5, since each answer replaces the list.
    answer.add_m_guilds()->set_m_gid(2);
    deliver(MsgProto::MSG_MsgS2CAckRecommendedGuildList, answer);
    guild().reqRecommendedGuildList(true);
    deliver(MsgProto::MSG_MsgS2CAckRecommendedGuildList, answer);
    EXPECT_EQ(sent(), (Types{LayerMessage::MT_guild_search_answered, LayerMessage::MT_guild_search_answered,
                             LayerMessage::MT_guild_quick_list}));
    EXPECT_EQ(guild().m_recommendGuilds.size(), 2u);
    // Leaving the guild state behind does not empty this list, so a test that needs it empty
    // relies on the fixture's own reset.
    guild().clear();
    EXPECT_EQ(guild().m_recommendGuilds.size(), 2u);
}

// The fixture starts without a guild and without table rows, so the first checks show what each
// query falls back to: the outside rank, 0 or null.
TEST_F(GuildState, QueriesOutsideAndInsideAGuild) {
    EXPECT_FALSE(guild().hasGuild());
    EXPECT_EQ(guild().getRoleGuildJob(0), DataStruct::GR_outside);
    EXPECT_EQ(guild().getSelfGuildMemInfo().m_power, DataStruct::GR_outside);
    EXPECT_EQ(guild().getGuildLimitMaxMemCnt(), 0);
    // The member limit comes from this table row. Without it the answer was 0; with it the limit
    // is 40, still without a guild.
    addInitial("Guild_Count", 40);
    EXPECT_EQ(guild().getGuildLimitMaxMemCnt(), 40);
    EXPECT_EQ(guild().GetGuildBufferVal(DataStruct::GuildInfo::kMemberMaxAttribute), 0);
    EXPECT_EQ(guild().getLanguageById(1), nullptr);

    // Member order: a manager with less power still comes before every member; ties go by role id.
    std::vector<DataStruct::GuildMember> members(4);
    // The ids are out of order on purpose. Role 4 has an attack value of 1 against 5 for the
    // others and still comes first by rank. Roles 3 and 9 differ in nothing but the id, so 3 goes
    // before 9.
    members[0].m_rid = 9, members[0].m_power = DataStruct::GR_member, members[0].m_attackVal = 5;
    members[1].m_rid = 3, members[1].m_power = DataStruct::GR_member, members[1].m_attackVal = 5;
    members[2].m_rid = 4, members[2].m_power = DataStruct::GR_manager, members[2].m_attackVal = 1;
    members[3].m_rid = 1, members[3].m_power = DataStruct::GR_member, members[3].m_attackVal = 5,
    members[3].m_contribut = 2;
    // A default-made member serves as the comparison object; its own values play no part in the
    // order.
    std::sort(members.begin(), members.end(), DataStruct::GuildMember());
    EXPECT_EQ(members[0].m_rid, 4u);
    EXPECT_EQ(members[1].m_rid, 1u);
    EXPECT_EQ(members[2].m_rid, 3u);
    EXPECT_EQ(members[3].m_rid, 9u);
}

}  // namespace
}  // namespace guild_test
