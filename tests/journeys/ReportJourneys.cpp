// The reports against the local server: the HUD's reports button, the battle tab with its older pages, a battle's
// detail, troops, profile and share, the enemy's announced attack and scouting run filed on arrival, the scout tab and
// its details by spy type, the manage mode's selections, reads and deletions, and the gathering and PVE tabs. Every
// answer comes from the server over the socket.
#include <algorithm>
#include <string>
#include <vector>

#include "Protocol/MsgDefine.pb.h"
#include "base/ResourceNames.h"
#include "battle/screens/FightReportInfoLayer.h"
#include "battle/screens/IntelligenceLayer.h"
#include "battle/screens/InvestigateReportDetail.h"
#include "battle/screens/ReportListPage.h"
#include "battle/screens/WarDetailLayer.h"
#include "battle/state/IntelligenceProxy.h"
#include "config/ItemManager.h"
#include "config/Localization.h"
#include "config/LocalizationManager.h"
#include "config/TextFormat.h"
#include "config/rows/TurretItem.h"
#include "core/Param.h"
#include "core/message/LayerPush.h"
#include "core/util/Popups.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ListView.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Text.h"
#include "guild/state/GuildProxy.h"
#include "home/screens/CastleLayer.h"
#include "player/state/RoleProxy.h"
#include "server/Features.h"
#include "support/WorldJourney.h"

using namespace std::chrono_literals;

namespace {

std::string text(const char* key) {
    return Localization::getInstance()->getLocalization(key);
}

class ReportsOnline : public WorldJourney {
protected:
    void SetUp() override {
        WorldJourney::SetUp();
        if (HasFatalFailure()) return;
        openHud();
        transferUnderHud(CastleLayer::getKey());
        tap("btn_battleinfo");
        advance(1s);
        ASSERT_TRUE(isShown(IntelligenceLayer::getKey()));
    }

    static IntelligenceProxy& store() { return *IntelligenceProxy::getInstance(); }
    IntelligenceLayer& hub() const { return *dynamic_cast<IntelligenceLayer*>(require(IntelligenceLayer::getKey())); }
    static unsigned self() { return RoleProxy::getInstance()->m_roleInfo.m_roleId; }

    // The rows in view, top down.
    std::vector<engine::Widget*> rows() const {
        std::vector<engine::Widget*> shown;
        ReportListPage* page = hub().getCurrentPage();
        if (!page || !page->getTableView()) return shown;
        for (engine::TableViewCell* cell : page->getTableView()->getVisibleCells())
            if (auto* row = dynamic_cast<engine::Widget*>(cell->getChildByName(ReportListPage::kRowName)))
                shown.push_back(row);
        return shown;
    }
    engine::Widget* rowOf(int id) const {
        for (engine::Widget* row : rows())
            if (row->getTag() == id) return row;
        return nullptr;
    }
    void tapTab(const char* panel) {
        tap(std::string(panel) + ">btn_title");
        advance(1s);
    }
    void tapBox(int row) {
        ASSERT_LT(static_cast<std::size_t>(row), rows().size());
        tapNode(*rows()[static_cast<std::size_t>(row)]->findDescendant("box_choice"));
        advance(0.5s);
    }
    // The banner's back button of the front screen.
    void closeFront() {
        tap("btn_back");
        advance(1s);
    }
    bool starShown(int id) const {
        const engine::Widget* row = rowOf(id);
        return row && row->findDescendant("img_star")->isVisible();
    }
};

TEST_F(ReportsOnline, TheBattleTabPullsOlderPagesAndARowOpensItsDetailTroopsProfileAndShare) {
    const auto asked = server().received<MsgProto::MsgC2SReqReport>();
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back().m_type(), MsgProto::ert_fight);
    EXPECT_EQ(asked.back().m_index(), 0u);
    ASSERT_EQ(store().m_battleReports.size(), 10u);
    const int newest = store().m_battleReports.rbegin()->first;
    ASSERT_FALSE(rows().empty());
    EXPECT_EQ(rows().front()->getTag(), newest) << "newest first";
    savePicture("journey-reports-battles.png");

    // Pulled to its end, the list brings the next older page.
    drag("tableViewItem", {0, 1400});
    advance(2s);
    EXPECT_FALSE(isShown(FightReportInfoLayer::getKey())) << "a drag opens no report";
    EXPECT_EQ(server().received<MsgProto::MsgC2SReqReport>().back().m_index(), static_cast<unsigned>(newest));
    EXPECT_EQ(store().m_battleReports.size(), 20u);
    EXPECT_LT(store().m_battleReports.begin()->first, newest - 10);

    drag("tableViewItem", {0, -4000});
    advance(2s);
    ASSERT_TRUE(starShown(newest));
    tapNode(*rowOf(newest));
    advance(1s);
    ASSERT_TRUE(isShown(FightReportInfoLayer::getKey()));
    ASSERT_FALSE(server().received<MsgProto::MsgC2SReqFightReport>().empty());
    EXPECT_EQ(server().received<MsgProto::MsgC2SReqFightReport>().back().m_id(), static_cast<unsigned>(newest));
    const auto marks = server().received<MsgProto::MsgC2SReqReadRedPoint>();
    ASSERT_FALSE(marks.empty());
    EXPECT_EQ(marks.back().m_type(), MsgProto::ERPT_Fight);
    EXPECT_EQ(marks.back().m_id().m_ids(0), static_cast<unsigned>(newest));

    // Both sides with their pictures, the player's on the left.
    const auto& detail = *dynamic_cast<FightReportInfoLayer*>(require(FightReportInfoLayer::getKey()));
    const bool attacks = detail.getReport().m_result < 3;
    const auto& own = attacks ? detail.getReport().m_attacker : detail.getReport().m_defender;
    EXPECT_EQ(own.m_roleId, static_cast<int>(self()));
    EXPECT_NE(textOf("word_name_2"), "");
    EXPECT_FALSE(require("panel_icon")->getChildren().empty());
    EXPECT_NE(textOf("word_nmber_1"), "");
    // The sides' panel and their lowest figures, the survivors, show whole without scrolling.
    {
        const engine::Node& view = *require("panel_list");
        const engine::Vec2 foot = view.convertToWorldSpace({0, 0});
        const engine::Vec2 top = view.convertToWorldSpace({view.getContentSize().width, view.getContentSize().height});
        for (const char* name : {"sides_bg", "word_caption_5", "word_numbei_5_left", "word_numbei_5_right"}) {
            const engine::Node& shown = *require(name);
            const engine::Vec2 low = shown.convertToWorldSpace({0, 0});
            const engine::Vec2 high =
                shown.convertToWorldSpace({shown.getContentSize().width, shown.getContentSize().height});
            EXPECT_GE(low.y, foot.y - 0.5f) << name << " runs below the report's view";
            EXPECT_LE(high.y, top.y + 0.5f) << name << " runs above the report's view";
        }
    }
    savePicture("journey-report-detail.png");

    // The troop button stands at the foot of the screen, beside the share, without scrolling the report.
    tap("btn_detailed");
    advance(1s);
    ASSERT_TRUE(isShown(WarDetailLayer::getKey()));
    // Two side titles, the two armies of each side and their six soldier rows.
    EXPECT_EQ(dynamic_cast<engine::ListView*>(require(WarDetailLayer::getKey() + ">panel_list"))->getItemCount(), 12u);
    closeFront();
    advance(1s);

    ASSERT_TRUE(GuildProxy::getInstance()->hasGuild());
    ASSERT_TRUE(isShown("btn_share"));
    // The share's confirmation goes to the prompt popup, which this journey lacks.
    expectWarning("no prompt popup to show an error notice in");
    tap("btn_share");
    advance(1s);
    const auto talks = server().received<MsgProto::MsgC2SSendTalk>();
    ASSERT_FALSE(talks.empty());
    EXPECT_EQ(talks.back().m_talk().m_info(), std::to_string(newest));

    // The other side's picture opens that player's profile.
    ASSERT_EQ(detail.getReport().m_towerId, 0) << "the newest battle is against a player";
    tap("panel_icon_2");
    advance(1s);
    EXPECT_TRUE(isShown(std::string(Res::path_PlayerCheckLayer)));
    closeFront();
    closeFront();
    advance(1s);
    ASSERT_TRUE(isShown(IntelligenceLayer::getKey()));
    EXPECT_FALSE(starShown(newest)) << "read once the server answered the mark";
}

// The enemy's announced attack and scouting run each come as a report once they arrive: the defence, in which the
// player lost nothing (its power loss reads "0", with no minus) and the attackers lost power, and that the city was
// scouted.
TEST_F(ReportsOnline, TheAnnouncedAttackAndScoutingRunArriveAsReports) {
    closeFront();
    ASSERT_FALSE(isShown(IntelligenceLayer::getKey()));
    const int battlesBefore = store().m_battleReports.empty() ? 0 : store().m_battleReports.rbegin()->first;
    ASSERT_TRUE(sample::Warnings::start(server().server()));
    // The scout arrives after two and a half minutes, the attack after four.
    advance(245s);
    tap("btn_battleinfo");
    advance(1s);
    ASSERT_TRUE(isShown(IntelligenceLayer::getKey()));
    ASSERT_FALSE(store().m_battleReports.empty());
    const auto& [newest, defence] = *store().m_battleReports.rbegin();
    EXPECT_GT(newest, battlesBefore);
    EXPECT_EQ(defence.m_result, 3) << "a defence won";
    ASSERT_NE(rowOf(newest), nullptr);
    tapNode(*rowOf(newest));
    advance(1s);
    ASSERT_TRUE(isShown(FightReportInfoLayer::getKey()));
    EXPECT_EQ(textOf("word_numbei_1_left"), "0") << "the player's power lost";
    EXPECT_EQ(textOf("word_numbei_3_left"), "0") << "the player's dead";
    const std::string attackersLost = textOf("word_numbei_1_right");
    ASSERT_FALSE(attackersLost.empty());
    EXPECT_EQ(attackersLost.front(), '-');
    EXPECT_NE(attackersLost, "-0");
    savePicture("journey-report-defence.png");
    closeFront();

    tapTab("panel_scout");
    advance(1s);
    ASSERT_FALSE(store().m_scoutReports.empty());
    const auto& scouted = store().m_scoutReports.rbegin()->second;
    EXPECT_FALSE(scouted.m_active) << "the player was scouted";
    EXPECT_EQ(scouted.m_roleName, "Vega Maren");
}

TEST_F(ReportsOnline, TheScoutDetailsShowTheSectionsOfWhatWasScoutedAndEachAnswerDrawsThemAfresh) {
    tapTab("panel_scout");
    ASSERT_EQ(store().m_scoutReports.size(), 7u);
    savePicture("journey-reports-scouts.png");
    // The newest report is of the player being scouted: its header only. Opening it marks it read as a scout.
    const int newest = rows().front()->getTag();
    tapNode(*rows().front());
    advance(1.5s);
    ASSERT_TRUE(isShown(InvestigateReportDetail::getKey()));
    const auto marks = server().received<MsgProto::MsgC2SReqReadRedPoint>();
    ASSERT_FALSE(marks.empty());
    EXPECT_EQ(marks.back().m_type(), MsgProto::ERPT_Invest);
    ASSERT_EQ(marks.back().m_id().m_ids_size(), 1);
    EXPECT_EQ(marks.back().m_id().m_ids(0), static_cast<unsigned>(newest));
    EXPECT_EQ(textOf("text_state"), text("investigatedState.InvestigateReportLayer"));
    EXPECT_FALSE(isShown(InvestigateReportDetail::getKey() + ">panel_list"));
    closeFront();
    advance(1s);

    // The oldest is a city's, then a mine's.
    const int city = store().m_scoutReports.begin()->first;
    open(InvestigateReportDetail::getKey(), Param::createParam(city + 1, self()));
    advance(1.5s);
    auto* detail = dynamic_cast<InvestigateReportDetail*>(require(InvestigateReportDetail::getKey()));
    ASSERT_TRUE(detail);
    auto& list = *dynamic_cast<engine::ListView*>(require(InvestigateReportDetail::getKey() + ">panel_list"));
    EXPECT_EQ(list.getItemCount(), 4u) << "resources, troops, attributes and skills";
    EXPECT_EQ(textOf("text_have"), text("minehave.scout"));
    savePicture("journey-scout-mine.png");

    // The city's report answered into the same screen finds the sections that the mine's took away.
    store().getReportDetail(DataStruct::BRT_scout, city, static_cast<int>(self()));
    advance(1s);
    EXPECT_EQ(list.getItemCount(), 7u);
    EXPECT_EQ(textOf("text_have"), text("have.InvestigateReportDetail"));
    const auto rowsOf = [&](const char* section) {
        int count = 0;
        for (const auto& child : detail->section(section)->getChildren())
            count += child->getTag() >= InvestigateReportDetail::kFirstRowTag ? 1 : 0;
        return count;
    };
    EXPECT_EQ(rowsOf("troops"), 2) << "three soldiers, two to a row";
    // The same answer again adds nothing.
    store().getReportDetail(DataStruct::BRT_scout, city, static_cast<int>(self()));
    advance(1s);
    EXPECT_EQ(rowsOf("troops"), 2);
    EXPECT_EQ(rowsOf("reinforcement"), 4);
    EXPECT_EQ(require("headingbg_root")->getChildren().size(), 1u);

    // A foldable title folds its section and unfolds it again.
    engine::Widget* troops = detail->section("troops");
    const float open = troops->getContentSize().height;
    tap("title_troops");
    advance(0.5s);
    EXPECT_FLOAT_EQ(troops->getContentSize().height, detail->widget("title_troops").getContentSize().height);
    tap("title_troops");
    advance(0.5s);
    EXPECT_FLOAT_EQ(troops->getContentSize().height, open);
    // So does the title of a section that the mine's report had set aside, brought into view by folding the troops.
    tap("title_troops");
    advance(0.5s);
    engine::Widget* reinforcement = detail->section("reinforcement");
    tap("title_reinforcement");
    advance(0.5s);
    EXPECT_FLOAT_EQ(reinforcement->getContentSize().height,
                    detail->widget("title_reinforcement").getContentSize().height);
    savePicture("journey-scout-city.png");
    // Further down, the city's defences, each in its own picture as the wall screen draws it.
    list.jumpToBottom();
    advance(0.5s);
    savePicture("journey-scout-city-defences.png");
}

// The server names the turret it reports on in its own words; the reports call it as the map does, in the player's
// language.
TEST_F(ReportsOnline, ATurretIsNamedInThePlayersLanguageAsOnTheMap) {
    chooseLanguage(LocalizationManager::LANG_chinese);
    tapTab("panel_scout");
    const auto tower = std::find_if(store().m_scoutReports.begin(), store().m_scoutReports.end(),
                                    [](const auto& entry) { return entry.second.m_roleName == "North Turret"; });
    ASSERT_NE(tower, store().m_scoutReports.end()) << "the sample scouts the North Turret";
    const auto* turret = ItemManager::getInstance()->getItem<TurretItem>(Item::IT_turret, 1);
    ASSERT_NE(turret, nullptr);
    EXPECT_EQ(turret->m_TurretName, "北炮塔");
    const std::string named = formatText(text("investigate.InvestigateReportLayer").c_str(), "北炮塔");
    if (!rowOf(tower->first)) {
        // The far end of the list: the container down at the view's own origin.
        hub().getCurrentPage()->getTableView()->setContentOffset({0, 0});
        advance(0.5s);
    }
    const engine::Widget* row = rowOf(tower->first);
    ASSERT_NE(row, nullptr) << "the turret's row in view";
    EXPECT_EQ(dynamic_cast<const engine::Text*>(row->findDescendant("word_name"))->getString(), named);
    open(InvestigateReportDetail::getKey(), Param::createParam(tower->first, self()));
    advance(1.5s);
    EXPECT_EQ(textOf("top_heading>word_name"), "北炮塔");
}

TEST_F(ReportsOnline, ManageModeReadsAndDeletesTheSelectionOrTheWholeTab) {
    // The list's foot: just above the chat strip, and above the manage bar while it shows.
    const auto listFoot = [this] { return hub().getCurrentPage()->getTableView()->convertToWorldSpace({0, 0}).y; };
    engine::Node* bar = hub().findDescendant("panel_manage");
    ASSERT_NE(bar, nullptr);
    const float barTop = bar->convertToWorldSpace({0, bar->getContentSize().height}).y;
    EXPECT_GE(listFoot(), IntelligenceLayer::kChatStripRoom);
    EXPECT_LT(listFoot(), barTop) << "no empty band where the hidden bar stands";
    tap("btn_manage");
    advance(0.5s);
    ASSERT_TRUE(isShown("panel_manage"));
    EXPECT_GE(listFoot(), barTop);
    EXPECT_EQ(textOf("txt_delete"), text("deleteall.mail"));
    const int first = rows()[0]->getTag();
    const int second = rows()[1]->getTag();
    tapBox(0);
    tapBox(1);
    EXPECT_EQ(textOf("txt_delete"), text("delete.mail"));
    savePicture("journey-reports-manage.png");
    tap("btn_delete");
    advance(1s);
    const auto deletions = server().received<MsgProto::MsgC2SReqDelReport>();
    ASSERT_EQ(deletions.size(), 1u);
    EXPECT_FALSE(deletions[0].m_isall());
    EXPECT_EQ(deletions[0].m_id().m_ids_size(), 2);
    EXPECT_FALSE(store().m_battleReports.contains(first));
    EXPECT_FALSE(store().m_battleReports.contains(second));
    EXPECT_FALSE(isShown("panel_manage")) << "a deletion ends manage mode";

    // One selected, manage mode left and entered again: nothing is selected, and the captions say so.
    tap("btn_manage");
    advance(0.5s);
    tapBox(0);
    EXPECT_EQ(textOf("txt_read"), text("read.mail"));
    tap("btn_manage");
    advance(0.5s);
    tap("btn_manage");
    advance(0.5s);
    EXPECT_EQ(textOf("txt_read"), text("readall.mail"));
    EXPECT_EQ(textOf("txt_delete"), text("deleteall.mail"));
    // Everything selected and then nothing: the captions follow.
    tap("btn_all");
    advance(0.5s);
    EXPECT_EQ(textOf("txt_delete"), text("delete.mail"));
    tap("btn_all");
    advance(0.5s);
    EXPECT_EQ(textOf("txt_delete"), text("deleteall.mail"));

    // A read mark of one row clears its star.
    const int marked = rows()[0]->getTag();
    ASSERT_TRUE(starShown(marked));
    tapBox(0);
    tap("btn_read");
    advance(1s);
    EXPECT_EQ(server().received<MsgProto::MsgC2SReqReadRedPoint>().back().m_id().m_ids(0),
              static_cast<unsigned>(marked));
    EXPECT_FALSE(starShown(marked));

    // Nothing selected: the whole tab goes, and the placeholder shows.
    tap("btn_manage");
    advance(0.5s);
    tap("btn_delete");
    advance(1s);
    EXPECT_TRUE(server().received<MsgProto::MsgC2SReqDelReport>().back().m_isall());
    EXPECT_TRUE(store().m_battleReports.empty());
    EXPECT_TRUE(isShown("panel_none"));
}

// The troop detail names each row's soldier, and says so where a side brought no troops (an empty mine's or an
// emptied city's defence) instead of leaving its band bare.
TEST_F(ReportsOnline, TheTroopDetailNamesEachSoldierAndSaysWhereASideBroughtNone) {
    DataStruct::FightReportInfo report;
    report.m_attacker.m_name = "Nova";
    report.m_attacker.m_avatar = 2;
    report.m_defender.m_name = "Vega Bastion";
    DataStruct::SoldierFightInfo army;
    army.m_name = "Nova";
    for (const int soldier : {1001, 2001}) {
        army.m_soldiers[soldier].m_survivors = 90;
        army.m_soldiers[soldier].m_dead = 10;
    }
    report.m_attackerArmies = {army};
    // Under its titled banner, as the report's troop button opens it.
    Utils::createPopup(WarDetailLayer::getKey(), text("layerTitle.WarDetailLayer"), Param::createParam(report).get(),
                       false, true, false, LayerPush::kDefaultBannerType, LayerPush::M_popup, LayerPush::kDefaultZOrder,
                       false, false);
    advance(1s);
    ASSERT_TRUE(isShown(WarDetailLayer::getKey()));
    const auto& list = *dynamic_cast<engine::ListView*>(require(WarDetailLayer::getKey() + ">panel_list"));
    std::vector<std::string> soldiers;
    int saidNone = 0;
    for (const auto& item : list.getItems()) {
        if (const auto* name = dynamic_cast<const engine::Text*>(item->findDescendant("word_soldier")))
            soldiers.push_back(name->getString());
        if (const auto* none = dynamic_cast<const engine::Text*>(item->findDescendant("word_none")))
            saidNone += item->isVisible() && none->getString() == text("noTroops.WarDetailLayer");
    }
    EXPECT_EQ(soldiers, (std::vector<std::string>{text("soldier1001.soldier"), text("soldier2001.soldier")}));
    EXPECT_EQ(saidNone, 1) << "the defenders brought none";
    savePicture("journey-report-troops-one-side.png");
}

TEST_F(ReportsOnline, ATabShownAgainWithinTheSlideKeepsFilling) {
    tap("panel_scout>btn_title");
    advance(0.1s);
    tap("panel_battle>btn_title");
    advance(1s);
    EXPECT_EQ(hub().getCurrentTab(), 0);
    EXPECT_TRUE(store().m_battleCallBack) << "the page that left did not take the shown page's callback";
    store().getReport(DataStruct::BRT_battle, 0);
    advance(1s);
    EXPECT_FALSE(rows().empty());
}

TEST_F(ReportsOnline, ARowScrolledUpUnderTheTabsTakesNoTapMeantForATab) {
    tapTab("panel_scout");
    const int scouting = hub().getCurrentTab();
    engine::TableView* list = hub().getCurrentPage()->getTableView();
    ASSERT_TRUE(list);
    // Scrolled up a little, so that the first row stands, hidden, under the gathering tab.
    const engine::Node* tab = require("panel_gather>btn_title");
    const engine::Vec2 onTab =
        tab->convertToWorldSpace({tab->getContentSize().width / 2, tab->getContentSize().height / 2});
    const float listTop = list->convertToWorldSpace({0, list->getViewSize().height}).y;
    ASSERT_GT(onTab.y, listTop);
    list->setContentOffset(list->firstCellOffset() + engine::Vec2(0, onTab.y - listTop + 10));
    frames(1);
    ASSERT_FALSE(rows().empty());
    ASSERT_TRUE(rows().front()->getWorldBoundingBox().containsPoint(onTab)) << "the row stands under the tab";

    tapTab("panel_gather");
    EXPECT_FALSE(isShown(InvestigateReportDetail::getKey()));
    EXPECT_NE(hub().getCurrentTab(), scouting) << "the tab took the tap";
}

TEST_F(ReportsOnline, TheGatheringAndPveTabsMarkTheirReportsReadAndAPveRowOpensItsTroops) {
    tapTab("panel_gather");
    auto marks = server().received<MsgProto::MsgC2SReqReadRedPoint>();
    ASSERT_FALSE(marks.empty());
    EXPECT_EQ(marks.back().m_type(), MsgProto::ERPT_Res);
    EXPECT_TRUE(marks.back().m_isall());
    EXPECT_EQ(store().m_gatheringReports.size(), 8u);
    savePicture("journey-reports-gathering.png");

    tapTab("panel_campion");
    marks = server().received<MsgProto::MsgC2SReqReadRedPoint>();
    EXPECT_EQ(marks.back().m_type(), MsgProto::ERPT_Pve);
    ASSERT_EQ(store().m_pveReports.size(), 4u);
    savePicture("journey-reports-pve.png");
    // Newest first: the loss, the sweep, the challenge, the first kill.
    ASSERT_GE(rows().size(), 3u);
    tapNode(*rows()[1]);
    advance(1s);
    EXPECT_FALSE(isShown(WarDetailLayer::getKey())) << "a sweep has no troops to show";
    const int challenge = rows()[2]->getTag();
    tapNode(*rows()[2]);
    advance(1s);
    ASSERT_TRUE(isShown(WarDetailLayer::getKey()));
    const auto& list = *dynamic_cast<engine::ListView*>(require(WarDetailLayer::getKey() + ">panel_list"));
    // The defenders' army row names the monster.
    bool named = false;
    for (const auto& item : list.getItems())
        if (const auto* name = dynamic_cast<const engine::Text*>(item->findDescendant("word_name")))
            named = named || name->getString() == text("name_1001.monster");
    EXPECT_TRUE(named);

    // A second answer draws the list afresh rather than adding every army again.
    const std::size_t items = list.getItemCount();
    store().getReportDetail(DataStruct::BRT_pve, challenge, 0);
    advance(1s);
    EXPECT_EQ(list.getItemCount(), items);
}

}  // namespace
