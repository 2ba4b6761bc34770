// The report store fed with real answer bytes through the message table: pages merge without touching entries
// already held, the battle and PVE tabs keep to their kind, deletions and the hand-over of full reports.
#include <gtest/gtest.h>

#include "Protocol/MsgDefine.pb.h"
#include "battle/state/IntelligenceProxy.h"
#include "social/StateTestSupport.h"

namespace {

using DataStruct::BriefReportType;

MsgProto::FightReportMini* addFight(MsgProto::MsgS2CAckReport& answer, unsigned id, unsigned monster = 0) {
    auto* fight = answer.add_m_fight_mini();
    fight->set_m_id(id);
    fight->set_m_kill(id * 10);
    fight->set_m_is_unread(true);
    fight->set_m_timestamp((1ull << 32) + 77);
    if (monster != 0) fight->mutable_m_pve()->set_m_monsterid(monster);
    return fight;
}

class Reports : public state_test::StateTest {
protected:
    void SetUp() override {
        StateTest::SetUp();
        store().clear();
        store().m_requestedKind = 0;
        store().m_battleCallBack = [this] { calls += "b"; };
        store().m_scoutCallBack = [this] { calls += "s"; };
        store().m_gatheringCallBack = [this] { calls += "g"; };
        store().m_pveCallBack = [this] { calls += "p"; };
    }
    void TearDown() override {
        store().clear();
        StateTest::TearDown();
    }
    static IntelligenceProxy& store() { return *IntelligenceProxy::getInstance(); }

    std::string calls;
};

TEST_F(Reports, PagesMergeByIdAndKeepTheEntriesAlreadyHeld) {
    store().getReport(DataStruct::BRT_battle, 0);
    ASSERT_NE(request<MsgProto::MsgC2SReqReport>(0), nullptr);
    EXPECT_EQ(request<MsgProto::MsgC2SReqReport>(0)->m_index(), 0u);

    MsgProto::MsgS2CAckReport page;
    addFight(page, 17);
    addFight(page, 108);
    addFight(page, 42, 5001);  // a PVE battle in an answer to the battle tab
    auto* gathered = page.add_m_res();
    gathered->set_m_id(3);
    gathered->set_m_num(500);
    gathered->mutable_m_pos()->set_m_x(12);
    auto* scout = page.add_m_invest();
    scout->set_m_id(9);
    scout->add_m_armys()->add_m_soldiers()->set_m_usoldiernum(4);
    scout->add_m_armys()->add_m_soldiers()->set_m_usoldiernum(6);
    scout->add_m_armys()->add_m_soldiers()->set_m_usoldiernum(1);
    auto* res = scout->add_m_res();
    res->set_m_res_get(10);
    res->set_m_res_unget(5);
    deliver(MsgProto::MSG_MsgS2CAckReport, page);

    EXPECT_EQ(calls, "bsgp");
    ASSERT_EQ(store().m_battleReports.size(), 2u);
    EXPECT_TRUE(store().m_pveReports.empty());
    const auto& battle = store().m_battleReports.at(108);
    EXPECT_EQ(battle.m_kind, DataStruct::BRT_battle);
    EXPECT_EQ(battle.m_kills, 1080);
    EXPECT_EQ(battle.m_time, 77);  // the low half of the time stamp
    EXPECT_FALSE(battle.m_read);
    EXPECT_EQ(store().m_gatheringReports.at(3).m_pos.x, 12.0f);
    const auto& scouted = store().m_scoutReports.at(9);
    EXPECT_EQ(scouted.m_firstArmySoldiers, 4);
    EXPECT_EQ(scouted.m_otherArmySoldiers, 7);
    EXPECT_EQ(scouted.m_resources, 15);

    // The next page starts from the largest id held; repeated ids keep what the client changed.
    store().m_battleReports.at(17).m_read = true;
    store().getReport(DataStruct::BRT_battle, store().getCurpageMinID(DataStruct::BRT_battle));
    EXPECT_EQ(request<MsgProto::MsgC2SReqReport>(1)->m_index(), 108u);
    MsgProto::MsgS2CAckReport next;
    addFight(next, 17)->set_m_kill(1);
    addFight(next, 5);
    deliver(MsgProto::MSG_MsgS2CAckReport, next);
    EXPECT_EQ(store().m_battleReports.size(), 3u);
    EXPECT_TRUE(store().m_battleReports.at(17).m_read);
    EXPECT_EQ(store().m_battleReports.at(17).m_kills, 170);

    // With the PVE tab asked for last, plain battles are dropped and PVE ones filed.
    store().getReport(DataStruct::BRT_pve, 0);
    MsgProto::MsgS2CAckReport pve;
    addFight(pve, 60);
    addFight(pve, 61, 5002);
    deliver(MsgProto::MSG_MsgS2CAckReport, pve);
    EXPECT_EQ(store().m_battleReports.size(), 3u);
    ASSERT_EQ(store().m_pveReports.size(), 1u);
    EXPECT_EQ(store().m_pveReports.at(61).m_kind, DataStruct::BRT_pve);

    // An empty answer still lets the open pages reload; a broken one changes nothing and calls nobody.
    calls.clear();
    deliver(MsgProto::MSG_MsgS2CAckReport, std::string());
    EXPECT_EQ(calls, "bsgp");
    calls.clear();
    deliver(MsgProto::MSG_MsgS2CAckReport, state_test::kGarbage);
    EXPECT_EQ(calls, "");
}

TEST_F(Reports, RequestsCarryTheFieldsOfTheirKind) {
    store().getCurpageMinID(static_cast<BriefReportType>(7));
    store().getReport(static_cast<BriefReportType>(7), 0);
    EXPECT_EQ(store().m_requestedKind, 7);
    EXPECT_TRUE(requests.empty());

    store().getReportDetail(DataStruct::BRT_battle, 31, 0);
    store().getReportDetail(DataStruct::BRT_pve, 32, 900);
    store().getReportDetail(DataStruct::BRT_scout, 33, 901);
    store().getReportDetail(DataStruct::BRT_gathering, 34, 902);
    ASSERT_EQ(requests.size(), 3u);
    const auto* battle = request<MsgProto::MsgC2SReqFightReport>(0);
    ASSERT_NE(battle, nullptr);
    EXPECT_EQ(battle->m_id(), 31u);
    EXPECT_EQ(battle->m_type(), MsgProto::ert_fight);
    EXPECT_TRUE(battle->has_m_dst_rid());  // even when it is 0
    const auto* pve = request<MsgProto::MsgC2SReqFightReport>(1);
    ASSERT_NE(pve, nullptr);
    EXPECT_EQ(pve->m_type(), MsgProto::ert_pve);
    EXPECT_FALSE(pve->has_m_dst_rid());
    const auto* scout = request<MsgProto::MsgC2SReqInvestReport>(2);
    ASSERT_NE(scout, nullptr);
    EXPECT_EQ(scout->m_dst_rid(), 901u);

    store().delReport(DataStruct::BRT_gathering, {}, true);
    store().delReport(DataStruct::BRT_battle, {8, 3}, false);
    const auto* all = request<MsgProto::MsgC2SReqDelReport>(3);
    ASSERT_NE(all, nullptr);
    EXPECT_TRUE(all->m_isall());
    EXPECT_TRUE(all->has_m_id());
    EXPECT_EQ(all->m_id().m_ids_size(), 0);
    const auto* some = request<MsgProto::MsgC2SReqDelReport>(4);
    ASSERT_NE(some, nullptr);
    EXPECT_EQ(some->m_id().m_ids(0), 8u);
    EXPECT_EQ(some->m_id().m_ids(1), 3u);
}

TEST_F(Reports, DeletionAnswersRemoveTheirIdsAndAlwaysTellTheScreens) {
    store().getReport(DataStruct::BRT_battle, 0);
    MsgProto::MsgS2CAckReport page;
    for (unsigned id : {1u, 2u, 3u}) {
        addFight(page, id);
        page.add_m_invest()->set_m_id(id);
        page.add_m_res()->set_m_id(id);
    }
    deliver(MsgProto::MSG_MsgS2CAckReport, page);

    MsgProto::MsgS2CAckDelReport some;
    some.set_m_type(MsgProto::ert_fight);
    some.mutable_m_id()->add_m_ids(2);
    some.mutable_m_id()->add_m_ids(99);
    calls.clear();
    deliver(MsgProto::MSG_MsgS2CAckDelReport, some);
    EXPECT_EQ(store().m_battleReports.size(), 2u);
    EXPECT_FALSE(store().m_battleReports.contains(2));
    EXPECT_EQ(calls, "");

    // Deleting all of a kind empties its list and lets its page reload.
    MsgProto::MsgS2CAckDelReport all;
    all.set_m_type(MsgProto::ert_invest);
    all.set_m_isall(true);
    deliver(MsgProto::MSG_MsgS2CAckDelReport, all);
    EXPECT_TRUE(store().m_scoutReports.empty());
    EXPECT_EQ(calls, "s");

    MsgProto::MsgS2CAckDelReport gathering;
    gathering.set_m_type(MsgProto::ert_res);
    gathering.mutable_m_id()->add_m_ids(1);
    deliver(MsgProto::MSG_MsgS2CAckDelReport, gathering);
    EXPECT_EQ(store().m_gatheringReports.size(), 3u);

    const auto deleted = sent();
    ASSERT_EQ(deleted.size(), 3u);
    int kind = 0;
    bool wasAll = false;
    ASSERT_TRUE(state_test::StateTest::last(LayerMessage::MT_report_deleted)->param->getParam(kind, wasAll));
    EXPECT_EQ(kind, MsgProto::ert_res);
    EXPECT_FALSE(wasAll);

    // A kind the schema does not know is no deletion of any list, and no screen hears of it.
    deliver(MsgProto::MSG_MsgS2CAckDelReport, std::string("\x08\x09\x10\x01", 4));
    EXPECT_EQ(sent().size(), 3u);
    EXPECT_EQ(store().m_battleReports.size(), 2u);
}

TEST_F(Reports, FullReportsGoOnlyToAWaitingScreen) {
    MsgProto::MsgS2CAckFightReport answer;
    auto* report = answer.mutable_m_report();
    report->set_m_round(4);
    report->mutable_m_attacker()->set_m_strname("Vega");
    report->mutable_m_att_view()->set_m_soldier_kill(12);
    auto* army = report->add_m_def_details();
    for (unsigned live : {5u, 9u}) {
        auto* soldier = army->add_m_soldiers();
        soldier->set_m_soldierid(101);
        soldier->set_m_live(live);
        auto* kill = soldier->add_m_kills();
        kill->set_m_uvalue(2);
        soldier->add_m_kills()->set_m_uvalue(3);
    }
    deliver(MsgProto::MSG_MsgS2CAckFightReport, answer);  // nobody waits: dropped

    DataStruct::FightReportInfo got;
    int received = 0;
    store().m_fightReportCallBack = [&](const DataStruct::FightReportInfo& info) {
        got = info;
        ++received;
    };
    deliver(MsgProto::MSG_MsgS2CAckFightReport, answer);
    ASSERT_EQ(received, 1);
    EXPECT_EQ(got.m_rounds, 4);
    EXPECT_EQ(got.m_attacker.m_name, "Vega");
    EXPECT_EQ(got.m_attacker.m_kills, 12);
    ASSERT_EQ(got.m_defenderArmies.size(), 1u);
    const auto& soldier = got.m_defenderArmies[0].m_soldiers.at(101);
    EXPECT_EQ(soldier.m_survivors, 5);  // the first of a repeated soldier id
    EXPECT_EQ(soldier.m_kills, 5);

    MsgProto::MsgS2CAckInvestReport scout;
    auto* view = scout.mutable_m_report()->mutable_m_view();
    view->mutable_m_pos_from()->set_m_x(10);
    view->mutable_m_pos_from()->set_m_y(7);
    view->mutable_m_pos_to()->set_m_x(8);
    view->mutable_m_pos_to()->set_m_y(7);
    scout.mutable_m_report()->mutable_m_army_mine()->add_m_soldiers()->set_m_usoldiernum(30);
    DataStruct::InvestigateDetailReport detail;
    store().m_scoutDetailCallBack = [&](const DataStruct::InvestigateDetailReport& info) { detail = info; };
    deliver(MsgProto::MSG_MsgS2CAckInvestReport, scout);
    EXPECT_EQ(detail.m_area, engine::Rect(10, 7, 3, 1));
    ASSERT_EQ(detail.m_targetArmy.m_soldiers.size(), 1u);
    EXPECT_EQ(detail.m_targetArmy.m_soldiers[0].m_count, 30u);
}

TEST_F(Reports, ReadMarksReachTheNamedEntriesOrAllOfTheList) {
    store().getReport(DataStruct::BRT_battle, 0);
    MsgProto::MsgS2CAckReport page;
    addFight(page, 1);
    addFight(page, 2);
    page.add_m_invest()->set_m_id(5);
    deliver(MsgProto::MSG_MsgS2CAckReport, page);
    store().m_battleReports.at(2).m_selected = true;

    store().markRead(DataStruct::RPT_battle_report, {2, 40}, false);
    EXPECT_FALSE(store().m_battleReports.at(1).m_read);
    EXPECT_TRUE(store().m_battleReports.at(2).m_read);
    EXPECT_FALSE(store().m_battleReports.at(2).m_selected);
    store().markRead(DataStruct::RPT_scout_report, {}, true);
    EXPECT_TRUE(store().m_scoutReports.at(5).m_read);
}

}  // namespace

namespace {

// A page that leaves after its replacement of the same kind set its callback leaves that callback alone.
TEST(ReportPageCallBacks, APageEmptiesItsKindsCallbackOnlyWhileItIsStillItsOwn) {
    auto& store = *IntelligenceProxy::getInstance();
    store.clear();
    int older = 0;
    int newer = 0;
    const int pageA = 0;
    const int pageB = 0;
    store.setPageCallBack(DataStruct::BRT_battle, &pageA, [&] { ++older; });
    store.setPageCallBack(DataStruct::BRT_battle, &pageB, [&] { ++newer; });
    store.releasePageCallBack(DataStruct::BRT_battle, &pageA);
    ASSERT_TRUE(store.m_battleCallBack);
    store.m_battleCallBack();
    EXPECT_EQ(newer, 1);
    EXPECT_EQ(older, 0);
    store.releasePageCallBack(DataStruct::BRT_battle, &pageB);
    EXPECT_FALSE(store.m_battleCallBack);
    // Another kind's page releases nothing of this kind.
    store.setPageCallBack(DataStruct::BRT_scout, &pageA, [&] { ++older; });
    store.releasePageCallBack(DataStruct::BRT_battle, &pageA);
    EXPECT_TRUE(store.m_scoutCallBack);
    store.clearPageCallBacks();
    EXPECT_FALSE(store.m_scoutCallBack);
}

}  // namespace
