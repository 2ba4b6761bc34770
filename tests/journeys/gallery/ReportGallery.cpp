// The report screens with reports in them: the reports screen on each of its four tabs, filled as the store fills
// them from a page answer, the battle and scout details with a full report each, and the troop detail of a battle.
#include "base/ResourceNames.h"
#include "battle/screens/FightReportInfoLayer.h"
#include "battle/screens/IntelligenceLayer.h"
#include "battle/screens/InvestigateReportDetail.h"
#include "battle/screens/ReportListPage.h"
#include "battle/screens/WarDetailLayer.h"
#include "battle/state/IntelligenceProxy.h"
#include "config/Localization.h"
#include "core/UIManager.h"
#include "core/message/LayerMessage.h"
#include "core/util/Popups.h"
#include "core/widget/TabBar.h"
#include "engine/scene/Director.h"
#include "journeys/GallerySamples.h"
#include "player/state/RoleProxy.h"
#include "support/Journey.h"

namespace {

// The banner type that the hub's popup asks for; the other popups here pass 1.
constexpr int kBannerReports = 2;
// A fixed base in seconds, to which the lists add 3600 per entry, so the reports lie an hour apart
// and do not depend on the clock.
constexpr long kTime = 1717200000;
// The banner and the tabs above the hub's list area.
constexpr float kHubTop = 100;

IntelligenceProxy& store() {
    return *IntelligenceProxy::getInstance();
}

// Empties the store, opens the hub and then selects a tab. As the store is cleared here, reports
// have to be filled in after this call, or they are lost.
void openHub(int tab) {
    store().clear();
    Utils::createPopup(std::string(Res::path_ReportsLayer),
                       Localization::getInstance()->getLocalization("intelligence.main"), nullptr, false, true, false,
                       kBannerReports, 1, 0, false, false);
    // createPopup's result is not used, so the hub is looked up among the open popups by its type.
    // A hub without a tab bar is passed over.
    for (BaseLayer* layer : UIManager::getInstance()->getPopups())
        if (auto* hub = dynamic_cast<IntelligenceLayer*>(layer); hub && hub->getTabBar())
            hub->getTabBar()->setButtonEnabledByIndex(tab);
}

// A list page alone, as the hub lays it into its list area, so that it is pictured under its own key: the area
// runs from the hub's tabs down, however tall the screen.
void openPage(const std::string& key) {
    // Clears the store as openHub does, so the page's reports must also come afterwards.
    store().clear();
    Utils::createPopup(key, std::string(), nullptr, false, false, false, 1, 1, 0, false, false);
    const float area = engine::Director::get().getVisibleSize().height - kHubTop;
    // The page is laid out by hand, as there is no hub to do it. On a screen 1136 high, its area
    // is 640 by 1036.
    for (BaseLayer* layer : UIManager::getInstance()->getPopups())
        if (auto* page = dynamic_cast<ReportListPage*>(layer)) page->initEvent({640, area}, {});
}

// Takes the parameter as a counted reference, which keeps it alive until createPopup returns,
// since only the bare pointer is passed on.
void openPopup(const std::string& key, const std::string& titleKey, engine::Ref<Param> param) {
    Utils::createPopup(key, Localization::getInstance()->getLocalization(titleKey), param.get(), false, true, false, 1,
                       1, 0, false, false);
}

// Puts six battles into the store, each under its own id, and then tells the listening screen.
void fillBattles() {
    for (int i = 1; i <= 6; ++i) {
        DataStruct::FightReportBriefInfo& entry = store().m_battleReports[i];
        entry.m_id = i;
        // Runs through the results 1 to 4: ids 1 to 6 get 2, 3, 4, 1, 2 and 3. Fewer than four
        // entries would leave one out.
        entry.m_result = 1 + i % 4;
        entry.m_kills = 120 * i;
        entry.m_losses = 30 * i;
        entry.m_resources = 4500 * i;
        entry.m_time = static_cast<int>(kTime + i * 3600);
        entry.m_pos = {600.0f + i, 590.0f + i};
        // Even ids are read and odd ones unread, so both looks appear in the list.
        entry.m_read = i % 2 == 0;
    }
    // Called once, after the loop, so the screen sees the full list. The callback is empty when
    // nobody listens, and calling an empty one would fail.
    if (store().m_battleCallBack) store().m_battleCallBack();
}

// Puts one scout report of each kind into the store: a success, the failures 1 and 2, and one that
// is not active. Everything else is the same in all four, so differences between the rows come
// from the kind and the time.
void fillScouts() {
    const struct {
        bool active;
        bool succeeded;
        int failure;
    } kinds[] = {{true, true, 0}, {true, false, 1}, {true, false, 2}, {false, true, 0}};
    int id = 0;
    for (const auto& kind : kinds) {
        // The id is raised before it is used, so ids start at 1 and the key equals m_id below.
        DataStruct::InvestageReportBriefInfo& entry = store().m_scoutReports[++id];
        entry.m_id = id;
        entry.m_active = kind.active;
        entry.m_succeeded = kind.succeeded;
        entry.m_failureType = kind.failure;
        entry.m_roleName = "Vega Maren";
        entry.m_guildShortName = "RAX";
        entry.m_pos = {607, 597};
        entry.m_defendingSoldiers = 770;
        entry.m_resources = 120000;
        entry.m_helpingSoldiers = 350;
        entry.m_time = kTime + id * 3600;
    }
    if (store().m_scoutCallBack) store().m_scoutCallBack();
}

// Adds one report for each of five resource points. The amount is derived from the row, 3101 for
// row 101 and 3801 for row 801, so each entry can be told apart.
void fillGatherings() {
    int id = 0;
    for (const int row : {101, 201, 301, 401, 801}) {
        DataStruct::CollectionReportInfo& entry = store().m_gatheringReports[++id];
        entry.m_id = id;
        entry.m_resourcePoint = row;
        entry.m_amount = 3000 + row;
        entry.m_time = static_cast<int>(kTime + id * 3600);
        entry.m_pos = {590.0f + id, 612};
    }
    if (store().m_gatheringCallBack) store().m_gatheringCallBack();
}

// Fills the store with four fights that cover the challenge types 1 to 3 with result 1, and type 1
// again with result 2.
void fillPve() {
    const struct {
        int result;
        int type;
    } fights[] = {{1, 2}, {1, 1}, {1, 3}, {2, 1}};
    int id = 0;
    for (const auto& fight : fights) {
        DataStruct::FightReportBriefInfo& entry = store().m_pveReports[++id];
        entry.m_id = id;
        // These entries have the same type as those of fillBattles, which leaves the kind at its
        // default, so it has to be set here.
        entry.m_kind = DataStruct::BRT_pve;
        entry.m_result = fight.result;
        entry.m_pve.m_challengeType = fight.type;
        // Alternates by id: 1 and 3 get monster 1001, 2 and 4 get 1002.
        entry.m_pve.m_monsterId = id % 2 ? 1001 : 1002;
        entry.m_pve.m_exp = 30;
        entry.m_powerLost = 800;
        entry.m_losses = 60;
        entry.m_time = static_cast<int>(kTime + id * 3600);
        entry.m_pos = {600, 600};
        // The comma joins both assignments into one statement, so the condition covers the items
        // and the equipment. The fight with result 2 keeps both lists empty.
        if (fight.result == 1)
            entry.m_pve.m_rewardItems = {{101001, 2}, {102002, 1}}, entry.m_pve.m_rewardEquips = {{1, 1}};
    }
    if (store().m_pveCallBack) store().m_pveCallBack();
}

// Builds one army with two kinds of soldier that have the same numbers. Kind 1001 must be complete
// before it is copied to 1002, as later changes to it would not carry over.
DataStruct::SoldierFightInfo army(const char* name, const char* tag) {
    DataStruct::SoldierFightInfo one;
    one.m_name = name;
    one.m_guildShortName = tag;
    one.m_soldiers[1001] = {};
    one.m_soldiers[1001].m_survivors = 180;
    one.m_soldiers[1001].m_dead = 40;
    one.m_soldiers[1001].m_kills = 95;
    one.m_soldiers[1001].m_wounded = 60;
    one.m_soldiers[1002] = one.m_soldiers[1001];
    return one;
}

// Builds the full report that the battle detail and the troop detail share, so a change here shows
// in both. It is returned by value and does not touch the store.
DataStruct::FightReportInfo battle() {
    DataStruct::FightReportInfo report;
    report.m_result = 1;
    report.m_fightType = 1;
    report.m_pos = {607, 597};
    // Gives both sides the same losses and kills; only the name, tag, avatar and role id differ.
    // These totals are set directly and not summed from the army lists below, so changing an army
    // does not change them.
    const auto side = [](DataStruct::FightInfo& info, const char* name, const char* tag, int avatar, int roleId) {
        info.m_name = name;
        info.m_guildShortName = tag;
        info.m_avatar = avatar;
        info.m_roleId = roleId;
        info.m_pos = {600, 600};
        info.m_powerLost = 1200;
        info.m_kills = 640;
        info.m_dead = 60;
        info.m_wounded = 90;
        info.m_survivors = 1050;
    };
    side(report.m_attacker, "Commander", "NVA", 1, 100001);
    side(report.m_defender, "Vega Maren", "RAX", 2, 10002);
    for (const int row : {101, 201, 301}) {
        DataStruct::FightResource resource;
        resource.m_id = row;
        resource.m_total = 50000;
        // The row is added to keep the gains distinct: 12101, 12201 and 12301.
        resource.m_gained = 12000 + static_cast<std::uint64_t>(row);
        report.m_resources.push_back(resource);
    }
    // Two armies against one, so the report has sides of unequal length.
    report.m_attackerArmies = {army("Commander", "NVA"), army("Commander", "NVA")};
    report.m_defenderArmies = {army("Vega Maren", "RAX")};
    return report;
}

// Builds a successful scout report with every section filled: defence, resources, soldiers,
// buildings, technologies and talents.
DataStruct::InvestigateDetailReport scoutedCity() {
    DataStruct::InvestigateDetailReport report;
    report.m_succeeded = true;
    report.m_active = true;
    report.m_spyType = 1;
    report.m_roleName = "Vega Maren";
    report.m_guildShortName = "RAX";
    report.m_avatar = 2;
    report.m_roleId = 10002;
    report.m_time = static_cast<int>(kTime);
    report.m_area = {607, 597, 2, 2};
    report.m_defenceNow = 7400;
    report.m_defenceTotal = 10000;
    for (int type = 1; type <= 3; ++type) {
        DataStruct::InvestigateResource resource;
        resource.m_type = type;
        // Grows with the type, four parts gettable to one part not: type 3 has 24000 and 6000.
        resource.m_gettable = 8000 * type;
        resource.m_notGettable = 2000 * type;
        report.m_resources.push_back(resource);
    }
    // The u suffixes give the three pairs one type, which the braced list needs.
    for (const auto& [id, count] : {std::pair{1001u, 420u}, std::pair{1002u, 260u}, std::pair{4003u, 90u}}) {
        DataStruct::SoldierInfo soldier;
        soldier.m_soldierId = id;
        soldier.m_count = count;
        report.m_targetArmy.m_soldiers.push_back(soldier);
    }
    report.m_buildings = {{10001, 1}, {11001, 1}};
    report.m_techAttributes = {{1, 1250}, {2, 800}};
    report.m_talentSkills = {1, 2};
    return report;
}

// Opens first and fills second, like the four page samples below, because opening clears the store
// and the fill function's callback needs a screen that listens.
const GallerySample::Add kHubSample{std::string(Res::path_ReportsLayer), {[](Journey&) {
                                        openHub(0);
                                        fillBattles();
                                    }}};
const GallerySample::Add kBattlePageSample{std::string(Res::path_PvpReportLayer), {[](Journey&) {
                                               openPage(std::string(Res::path_PvpReportLayer));
                                               fillBattles();
                                               // The manage mode's boxes in place of the arrows.
                                               Utils::broadcastLayerMessage(LayerMessage::MT_list_edit_on);
                                           }}};
const GallerySample::Add kScoutPageSample{std::string(Res::path_ScoutReportLayer), {[](Journey&) {
                                              openPage(std::string(Res::path_ScoutReportLayer));
                                              fillScouts();
                                          }}};
const GallerySample::Add kGatheringPageSample{std::string(Res::path_CollectionReportLayer), {[](Journey&) {
                                                  openPage(std::string(Res::path_CollectionReportLayer));
                                                  fillGatherings();
                                              }}};
const GallerySample::Add kPvePageSample{std::string(Res::path_PveReportLayer), {[](Journey&) {
                                            openPage(std::string(Res::path_PveReportLayer));
                                            fillPve();
                                        }}};

const GallerySample::Add kBattleDetailSample{
    FightReportInfoLayer::getKey(), {[](Journey&) {
        openPopup(FightReportInfoLayer::getKey(), "layerTitle.FightReportInfo",
                  Param::createParam(7, RoleProxy::getInstance()->m_roleInfo.m_roleId));
        // The report goes straight to the screen's callback instead of through the store, so the
        // popup must be open by then. Without a listener nothing is shown.
        if (store().m_fightReportCallBack) store().m_fightReportCallBack(battle());
    }}};
const GallerySample::Add kScoutDetailSample{
    InvestigateReportDetail::getKey(),
    {[](Journey&) {
         openPopup(InvestigateReportDetail::getKey(), "layerTitle.InvestigateReportDetail",
                   Param::createParam(9, RoleProxy::getInstance()->m_roleInfo.m_roleId));
         if (store().m_scoutDetailCallBack) store().m_scoutDetailCallBack(scoutedCity());
     },
     {},
     // The header fades in after its animations.
     std::chrono::seconds(2)}};
// Needs no callback: the battle travels inside the popup's parameter, so the screen has it on
// opening.
const GallerySample::Add kTroopSample{
    WarDetailLayer::getKey(),
    {[](Journey&) { openPopup(WarDetailLayer::getKey(), "layerTitle.WarDetailLayer", Param::createParam(battle())); }}};

}  // namespace
