// The building screens played through: upgrading the main base (what it needs, what it sends, how a server's
// answer and the passing time raise the level) and the information popup of a building.
#include <string>
#include <vector>

#include "Protocol/MsgDefine.pb.h"
#include "Protocol/tables/build.pb.h"
#include "config/ItemManager.h"
#include "config/Localization.h"
#include "config/LocalizationManager.h"
#include "config/rows/BuildItem.h"
#include "core/TimerKeys.h"
#include "core/TimerManager.h"
#include "core/UIFactory.h"
#include "core/UIManager.h"
#include "core/popup/AlertLayer.h"
#include "core/util/Popups.h"
#include "engine/base/Color.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "home/screens/BuildInfoDetailLayer.h"
#include "home/screens/BuildInfoLayer.h"
#include "home/screens/BuildUpgradeLayer.h"
#include "home/screens/HireWorkerLayer.h"
#include "home/state/BuffProxy.h"
#include "home/state/BuildInfo.h"
#include "home/state/CastleProxy.h"
#include "home/state/CityBuffProxy.h"
#include "player/state/RoleProxy.h"
#include "support/HomeBaseSeed.h"
#include "support/Journey.h"

using namespace std::chrono_literals;

namespace {

using home_test::city;
using home_test::role;

using Build = DataStruct::BuildInfo;

// Drives the building screens without a server and checks what they show and send. A test seeds
// buildings, role and city straight into the proxies, opens a screen, lets time run with advance()
// and then reads widgets by name or the requests recorded so far. Seeding comes before opening,
// and a change made while a screen is open has to be announced through its proxy. The state lives
// in singletons that outlast a test, so SetUp writes a known stock and one builder, and TearDown
// takes back the role and the language.
class Buildings : public Journey {
protected:
    void SetUp() override {
        Journey::SetUp();
        // A whole new RoleInfo rather than single fields, so that a bag filled by another test
        // does not carry over.
        role().m_roleInfo = DataStruct::RoleInfo();
        role().m_roleInfo.m_gold = 5000;
        city().m_food = 10000;
        city().m_iron = 10000;
        city().m_crystal = 10000;
        // One idle builder: state 2 is idle, state 1 busy. Tests that need another crew overwrite
        // m_workers.
        DataStruct::BuildProcess free;
        free.m_state = 2;
        free.m_isFree = true;
        city().m_workers = {free};
    }
    void TearDown() override {
        role().m_roleInfo = DataStruct::RoleInfo();
        // Some tests end in Chinese, while the others compare English texts without choosing a
        // language first.
        chooseLanguage(LocalizationManager::LANG_english);
        Journey::TearDown();
    }
    // Calling it again for the same type sets the new level, which is how a test raises the wall
    // halfway through. The state defaults to a working building; a locked one has to be asked for.
    static Build& build(int type, int level, int state = Build::S_operate) {
        return home_test::seedBuilding(type, level, state);
    }
    // False also for a node that is no button, so only a true result proves both the type and the
    // state.
    bool enabled(std::string_view name) const {
        auto* button = dynamic_cast<engine::Button*>(require(name));
        return button && button->isEnabled();
    }
};

TEST_F(Buildings, UpgradingTheMainBaseSendsTheRequestAndTheAnswerRaisesTheLevel) {
    build(Build::kMainBase, 2);
    build(Build::kWall, 1);
    open(BuildUpgradeLayer::getKey(), Param::createParam(static_cast<int>(Build::kMainBase), true));
    advance(1s);
    auto* screen = dynamic_cast<BuildUpgradeLayer*>(require(BuildUpgradeLayer::getKey()));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(textOf("word_buildName"), "Command Centre");
    EXPECT_EQ(textOf("word_level_next"), "Lv.3");
    // Food, iron and crystal suffice, but the wall at level 1 is below the level 2 that the next level asks for:
    // an unmet prerequisite disables both buttons, and a tap sends nothing.
    ASSERT_EQ(screen->getCells().size(), 4u);
    EXPECT_EQ(screen->getCells()[0]->getKind(), UpgradeListCell::UC_prerequisite1);
    EXPECT_FALSE(enabled("btn_train"));
    EXPECT_FALSE(enabled("btn_train_gold"));
    tap("btn_train");
    advance(1s);
    EXPECT_TRUE(requests().sent<MsgProto::MsgC2SReqBuildUpdate>().empty());

    // The wall reaches level 2: the screen follows at once, without reopening.
    build(Build::kWall, 2);
    // Hands the reseeded wall to the proxy, the step that lets a screen already open learn of the
    // new level. A single frame must then be enough for the buttons to change.
    CastleProxy::getInstance()->updateBuildLv(city().m_builds[Build::kWall], true);
    frames(1);
    EXPECT_TRUE(enabled("btn_train"));
    // The expected price comes from the screen itself, so this checks that label and total agree
    // and does not depend on the prices in the sample tables.
    EXPECT_EQ(textOf("word_cost_gold"), std::to_string(screen->getTotalGold()));
    savePicture("BuildingUpgrade-en.png");

    tap("btn_train");
    advance(1s);
    // sent() covers the whole test so far, so a size of 1 also confirms that the earlier tap on
    // the disabled button left nothing behind. The assertion guards the index below.
    const auto sent = requests().sent<MsgProto::MsgC2SReqBuildUpdate>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->m_buildid(), 10002u);
    EXPECT_FALSE(isShown(BuildUpgradeLayer::getKey()));
}

TEST_F(Buildings, TheMainBaseAsksBeforeEndingTheNewPlayersShieldOnlyAtLevelFour) {
    // Stock, bag and wall are ample for the levels tried, so that the shield alone decides what a
    // press does; the assertion on btn_train in the loop confirms it.
    city().m_food = city().m_iron = city().m_crystal = 1000000;
    role().m_roleInfo.m_bag.m_goods = {{106001, 1}};
    MsgProto::SpecialBuffInfo shield;
    shield.set_m_fun_type(DataStruct::ItemBuffInfo::kShieldFunType);
    // The finish time is a moment on the server's clock, not a duration. An hour ahead keeps the
    // shield running through all three cases.
    shield.set_m_finish_time(static_cast<std::uint64_t>(TimerManager::getInstance()->getSeverTime()) + 3600);
    shield.set_m_new_player(true);
    CityBuffProxy::getInstance()->initItemSpecialBuffData(shield);
    // Without an active shield no level would ask, and the cases that expect no question would
    // pass for the wrong reason.
    ASSERT_TRUE(CityBuffProxy::getInstance()->hasNewPlayerCityCoverBuff());
    const auto sent = [this] { return requests().sent<MsgProto::MsgC2SReqBuildUpdate>().size(); };
    struct Case {
        int level;
        bool asks;
    };
    // The levels are those the base has before the upgrade. Trying 3 and 5 around 4 shows that the
    // question belongs to that one level and is no threshold.
    for (const Case& c : {Case{3, false}, Case{4, true}, Case{5, false}}) {
        build(Build::kMainBase, c.level);
        build(Build::kWall, c.level);
        open(BuildUpgradeLayer::getKey(), Param::createParam(static_cast<int>(Build::kMainBase), true));
        advance(1s);
        ASSERT_TRUE(enabled("btn_train")) << "level " << c.level;
        // The count grows from case to case, so each case compares with its own starting value.
        const std::size_t before = sent();
        tap("btn_train");
        advance(1s);
        EXPECT_EQ(isShown(AlertLayer::getKey()), c.asks) << "level " << c.level;
        if (c.asks) {
            EXPECT_EQ(textOf("word_content"),
                      Localization::getInstance()->getLocalization("removeCityCoverConfirmTips.upgrade"));
            EXPECT_EQ(sent(), before);
            // Dismisses the question without agreeing to it, so that the next case starts with no
            // popup in the way.
            Utils::removePopup(true);
            advance(1s);
        } else {
            EXPECT_EQ(sent(), before + 1) << "level " << c.level;
        }
        // The upgrade screen is gone either way, whether the request went out or the question was
        // raised and dismissed.
        EXPECT_FALSE(isShown(BuildUpgradeLayer::getKey()));
    }
}

TEST_F(Buildings, TheHiredBuilderTakesAJobThatEndsWithinItsHireAndOffersMoreTimeForALongerOne) {
    city().m_food = city().m_iron = city().m_crystal = 1000000;
    build(Build::kMainBase, 2);
    build(Build::kWall, 2);
    // The free builder is busy; the hired one is idle.
    DataStruct::BuildProcess busy;
    busy.m_state = 1;
    busy.m_isFree = true;
    DataStruct::BuildProcess hired;
    hired.m_state = 2;
    hired.m_isUnlock = true;
    city().m_workers = {busy, hired};
    open(BuildUpgradeLayer::getKey(), Param::createParam(static_cast<int>(Build::kMainBase), true));
    advance(1s);
    auto* screen = dynamic_cast<BuildUpgradeLayer*>(require(BuildUpgradeLayer::getKey()));
    ASSERT_NE(screen, nullptr);
    const auto job = static_cast<double>(screen->getBuildTime());
    // The first hire below is one second shorter than the job and must still be a running one, so
    // the job has to last longer than a second.
    ASSERT_GT(job, 1);
    // Puts the hired builder's remaining time at exactly the given seconds. The old timer is
    // removed first, so that the second call starts afresh and not from what the first has left.
    const auto hireLeft = [](double seconds) {
        DataStruct::TimerItem timer;
        timer.m_time = seconds;
        timer.m_total = seconds;
        TimerManager::getInstance()->removeTimer(TimerKeys::of(TK_hired_worker, 0));
        TimerManager::getInstance()->addTimer(TimerKeys::of(TK_hired_worker, 0), timer);
    };
    // The button's handler straight after the timer is set, so that no frame runs the hire down in between.
    auto* button = dynamic_cast<engine::Widget*>(require("btn_train"));
    ASSERT_NE(button, nullptr);
    // One second of hire short of the job: the hire popup, and nothing is sent.
    hireLeft(job - 1);
    screen->upgradeClickHandler(button);
    advance(0.1s);
    EXPECT_TRUE(isShown(HireWorkerLayer::getKey()));
    EXPECT_TRUE(requests().sent<MsgProto::MsgC2SReqBuildUpdate>().empty());
    // Closes the hire popup alone: the upgrade screen has to stay open, because screen and button
    // still point into it.
    Utils::removePopupSelf(find(HireWorkerLayer::getKey()));
    advance(0.5s);
    // Exactly the job's time left: the hired builder takes it.
    hireLeft(job);
    screen->upgradeClickHandler(button);
    advance(0.1s);
    EXPECT_FALSE(isShown(HireWorkerLayer::getKey()));
    EXPECT_EQ(requests().sent<MsgProto::MsgC2SReqBuildUpdate>().size(), 1u);
}

TEST_F(Buildings, AtTheTopLevelTheUpgradeScreenIsInert) {
    // Level 20 is the last one, so the screen has no next level to name, no requirements to list
    // and no price; the cost label is empty and does not read 0.
    build(Build::kMainBase, 20);
    open(BuildUpgradeLayer::getKey(), Param::createParam(static_cast<int>(Build::kMainBase), true));
    advance(1s);
    auto* screen = dynamic_cast<BuildUpgradeLayer*>(require(BuildUpgradeLayer::getKey()));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(textOf("word_level_next"), "Lv.Max");
    EXPECT_TRUE(screen->getCells().empty());
    EXPECT_EQ(textOf("word_cost_gold"), "");
    // The gold button has a request of its own, MsgC2SReqBuildLvupOnekey, so that type is checked
    // here and not the one btn_train sends.
    tap("btn_train_gold");
    advance(1s);
    EXPECT_TRUE(requests().sent<MsgProto::MsgC2SReqBuildLvupOnekey>().empty());
    EXPECT_TRUE(isShown(BuildUpgradeLayer::getKey()));
}

TEST_F(Buildings, TheUpgradeScreenInChineseAndOnATallFrame) {
    // Chosen before the screen opens, so that its texts are made in Chinese from the start.
    chooseLanguage(LocalizationManager::LANG_chinese);
    build(Build::kMainBase, 2);
    build(Build::kWall, 2);
    open(BuildUpgradeLayer::getKey(), Param::createParam(static_cast<int>(Build::kMainBase), true));
    advance(1s);
    EXPECT_EQ(textOf("word_buildName"), "指挥中心");
    savePicture("BuildingUpgrade-zh.png");

    // A new frame size needs a new window. Popups and scenes go first, then the window; after that
    // UIManager is reset and given a fresh root scene before anything is opened in it. The seeded
    // buildings and the language live outside the window, so they are not set again.
    Utils::removePopup(true);
    while (director().getSceneDepth() > 0) director().popScene();
    director().closeWindow();
    ASSERT_TRUE(director().openWindow({.title = "tall", .frameSize = {720, 1560}, .headless = true}));
    UIManager::getInstance()->reset();
    UIManager::getInstance()->startGame(engine::Scene::create());
    open(BuildUpgradeLayer::getKey(), Param::createParam(static_cast<int>(Build::kMainBase), true));
    advance(1s);
    savePicture("BuildingUpgrade-tall.png");
}

// ---- The information popup ----

TEST_F(Buildings, TheInformationShowsFunctionsWithTheirBuffBonusInOneSign) {
    build(117, 1);
    // Percentages are in hundredths: 600 is 6 %, and 500 * 600 / 10000 gives the 30 expected
    // below. m_positive = false turns it into a reduction.
    DataStruct::BuffValue cut;
    cut.m_percent = 600;
    cut.m_positive = false;
    BuffProxy::getInstance()->m_buffs.insert_or_assign(104, cut);
    open(BuildInfoLayer::getKey(), Param::createParam(117));
    advance(1s);
    // The popup has its texts by now. Clearing before the checks keeps the buff out of later tests
    // even if a check ends this one early.
    BuffProxy::getInstance()->clear();
    EXPECT_EQ(textOf("word_explain"), "Produces food.");
    EXPECT_FALSE(isShown("word_explain_2"));
    // 500 an hour, 6 % less: one minus sign, then the unit.
    EXPECT_EQ(textOf("panel_1>word_numerical"), "500-30/h");
    EXPECT_EQ(textOf("panel_1>word_text_explain"), "Food Production");
    // The second function has no buff, so its figure stands alone, without sign or bonus.
    EXPECT_EQ(textOf("panel_2>word_numerical"), "10000");
    EXPECT_FALSE(isShown("panel_3"));
    savePicture("ArchitectureDetailedLayer1-farm-en.png");
}

TEST_F(Buildings, TheInformationSetsTheFourthFunctionBelowTheSecond) {
    // A building of four functions; the sample rows use two at most.
    TableProto::build record;
    record.set_m_buildid(19001);
    record.set_m_buildtype(190);
    record.set_m_buildlevel(1);
    record.set_m_buildname("build100.build");
    record.set_m_builddes("build100des.build");
    record.set_m_leveldestype(1);
    record.set_m_functiontype1(141);
    record.set_m_functionvalue1(1000);
    record.set_m_functiontype2(125);
    record.set_m_functionvalue2(300);
    record.set_m_functiontype3(108);
    record.set_m_functionvalue3(5000);
    record.set_m_functiontype4(107);
    record.set_m_valuetype4(1);
    record.set_m_functionvalue4(1250);
    // The made-up row has to be in the tables before the building is seeded and the popup looks up
    // type 190.
    ItemManager::getInstance()->insertItem(Item::IT_build, std::make_unique<BuildItem>(record), false);
    build(190, 1);
    // m_positive keeps its default, which makes this a rise: the bonus below carries a plus sign.
    DataStruct::BuffValue rise;
    rise.m_percent = 300;
    BuffProxy::getInstance()->m_buffs.insert_or_assign(107, rise);
    open(BuildInfoLayer::getKey(), Param::createParam(190));
    advance(1s);
    BuffProxy::getInstance()->clear();

    engine::Node* shared = require("panel_2");
    // The second and fourth functions share panel_2, in that order; the two indexes below rely on
    // it.
    ASSERT_EQ(shared->getChildrenCount(), 2U);
    const engine::Node& second = *shared->getChildren()[0];
    const engine::Node& fourth = *shared->getChildren()[1];
    const float height = second.getContentSize().height;
    // The fourth stands right under the second, without touching it, at the same x.
    EXPECT_LE(fourth.convertToWorldSpace({0, 0}).y + height, second.convertToWorldSpace({0, 0}).y);
    // World y grows upward, so a row's top is its y plus its height. With rows 40 high and the
    // second at y 200, the fourth must lie at 160 or lower but above 120: no overlap, and a gap of
    // less than one row.
    EXPECT_GT(fourth.convertToWorldSpace({0, 0}).y + 2 * height, second.convertToWorldSpace({0, 0}).y);
    EXPECT_FLOAT_EQ(fourth.convertToWorldSpace({0, 0}).x, second.convertToWorldSpace({0, 0}).x);
    // The third panel makes room: its row stands below the fourth, nothing overlaps.
    const engine::Node& third = *require("panel_3")->getChildren()[0];
    EXPECT_LE(third.convertToWorldSpace({0, 0}).y + height, fourth.convertToWorldSpace({0, 0}).y);
    // Searches within one row, because both rows in panel_2 hold a node called word_numerical and
    // a search by name from above could not tell them apart.
    auto figure = [](const engine::Node& row) {
        return dynamic_cast<const engine::Text*>(row.findDescendant("word_numerical"))->getString();
    };
    EXPECT_EQ(figure(second), "300");
    // Value type 1: 12.5 %, and a 3 % rise adds 37 (37.5 of 1250, truncated).
    EXPECT_EQ(figure(fourth), "12.5%+37");
    savePicture("ArchitectureDetailedLayer1-four.png");
}

TEST_F(Buildings, TheInformationOfALevelTextBuildingShowsNoFunctions) {
    build(Build::kMainBase, 1);
    open(BuildInfoLayer::getKey(), Param::createParam(static_cast<int>(Build::kMainBase)));
    advance(1s);
    // This second text takes the place of the function panels, the reverse of what the farm's
    // popup shows.
    EXPECT_TRUE(isShown("word_explain_2"));
    EXPECT_FALSE(isShown("panel_1"));
    EXPECT_FALSE(isShown("item_individu"));
    // Switched while the first popup is still up; that one is then removed and the farm's opened
    // anew, so the picture shows a popup built in Chinese.
    chooseLanguage(LocalizationManager::LANG_chinese);
    Utils::removePopup(true);
    build(117, 1);
    open(BuildInfoLayer::getKey(), Param::createParam(117));
    advance(1s);
    savePicture("ArchitectureDetailedLayer1-zh.png");

    Utils::removePopup(true);
    while (director().getSceneDepth() > 0) director().popScene();
    director().closeWindow();
    ASSERT_TRUE(director().openWindow({.title = "tall", .frameSize = {720, 1560}, .headless = true}));
    UIManager::getInstance()->reset();
    UIManager::getInstance()->startGame(engine::Scene::create());
    open(BuildInfoLayer::getKey(), Param::createParam(117));
    advance(1s);
    savePicture("ArchitectureDetailedLayer1-tall.png");
}

// ---- The level table ----

// The rows of the table as placed in the list, top first: each row's cells and whether its stripe shows.
struct TableRow {
    std::vector<std::string> cells;
    bool striped = false;
    // The background is tinted yellow, the mark of the building's current level.
    bool yellow = false;
};

// Reads the table back from the list's children. The word is the column count as the layouts spell
// it, so "four" finds word_numerical_four_1 and its neighbours. A node that is no scroll view
// gives an empty table, which the size checks of the callers catch.
std::vector<TableRow> tableOf(engine::Node* list, std::string_view word) {
    std::vector<TableRow> rows;
    auto* view = dynamic_cast<engine::ScrollView*>(list);
    if (!view) return rows;
    for (const auto& child : view->getInnerContainer()->getChildren()) {
        TableRow row;
        // Six is the widest layout. Names that a row lacks are skipped, so the number of cells is
        // the row's real column count, in order from left to right.
        for (int n = 1; n <= 6; ++n) {
            // The header names its cells word_title_, the level rows word_numerical_; trying both
            // lets one loop read either kind.
            for (const char* kind : {"word_title_", "word_numerical_"}) {
                const std::string name = kind + std::string(word) + "_" + std::to_string(n);
                if (auto* cell = dynamic_cast<engine::Text*>(child->findDescendant(name)))
                    row.cells.push_back(cell->getString());
            }
        }
        if (const engine::Node* back = child->findDescendant("anime_base_map_" + std::string(word))) {
            row.striped = back->isVisible();
            row.yellow = back->getColor() == engine::colors::kYellow;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

TEST_F(Buildings, TheLevelTableListsEveryLevelAndMarksTheCurrentOne) {
    build(117, 2);
    open(BuildInfoLayer::getKey(), Param::createParam(117));
    advance(1s);
    tap("btn_next");
    advance(1s);
    ASSERT_TRUE(isShown(BuildInfoDetailLayer::getKey()));
    EXPECT_EQ(textOf("word_lv"), "2");
    engine::Node* list = require("panel_list");
    // A farm: level, production, storage, power.
    const std::vector<TableRow> rows = tableOf(list, "four");
    // The header and twenty levels. With the header at index 0, the row of level n is rows[n].
    ASSERT_EQ(rows.size(), 21U);
    EXPECT_EQ(rows[0].cells, (std::vector<std::string>{"Level", "Food Production", "Food Storage", "Power"}));
    EXPECT_EQ(rows[1].cells, (std::vector<std::string>{"1", "500", "10000", "10"}));
    EXPECT_EQ(rows[20].cells.front(), "20");
    // Rows 2 (here also the player's level, in yellow) is striped, rows 1 and 3 are not.
    EXPECT_FALSE(rows[1].striped);
    EXPECT_TRUE(rows[2].striped);
    EXPECT_TRUE(rows[2].yellow);
    EXPECT_FALSE(rows[3].striped);
    // Ten levels outgrow the view: the list scrolls, from its top, with the header first.
    auto* view = dynamic_cast<engine::ScrollView*>(list);
    EXPECT_GT(view->getInnerContainerSize().height, view->getContentSize().height);
    const engine::Node& header = *view->getInnerContainer()->getChildren().front();
    // The header's top edge must meet the top of the scrolled content, as y counts from the
    // bottom.
    EXPECT_FLOAT_EQ(header.getPosition().y + header.getContentSize().height, view->getInnerContainerSize().height);
    savePicture("ArchitectureDetailedLayer2-farm-en.png");
}

TEST_F(Buildings, AShortLevelTableFillsTheViewWithItsHeaderAtTheTop) {
    // The bank: five levels and no functions, so two columns.
    build(502, 2);
    // Opens the table directly as a new scene, without going through the information popup and its
    // btn_next.
    open(BuildInfoDetailLayer::getKey(), Param::createParam(502), LayerPush::M_new_scene);
    advance(1s);
    engine::Node* list = require("panel_list");
    const std::vector<TableRow> rows = tableOf(list, "two");
    // The header and the five levels.
    ASSERT_EQ(rows.size(), 6U);
    EXPECT_EQ(rows[0].cells, (std::vector<std::string>{"Level", "Power"}));
    EXPECT_EQ(rows[2].cells, (std::vector<std::string>{"2", "20"}));
    EXPECT_TRUE(rows[2].yellow);
    auto* view = dynamic_cast<engine::ScrollView*>(list);
    // Six rows do not fill the view, so the content is stretched to the view's height. Content
    // only as tall as its rows would leave the header short of the view's top edge.
    EXPECT_FLOAT_EQ(view->getInnerContainerSize().height, view->getContentSize().height);
    const engine::Node& header = *view->getInnerContainer()->getChildren().front();
    EXPECT_FLOAT_EQ(header.getPosition().y + header.getContentSize().height, view->getContentSize().height);
    savePicture("ArchitectureDetailedLayer2-two.png");
}

TEST_F(Buildings, TheLevelTableOfALockedBuildingMarksNoLevel) {
    build(117, 1, Build::S_lock);
    open(BuildInfoDetailLayer::getKey(), Param::createParam(117), LayerPush::M_new_scene);
    advance(1s);
    const std::vector<TableRow> rows = tableOf(require("panel_list"), "four");
    // Also keeps the loop below meaningful: over an empty table it would check nothing and pass.
    EXPECT_EQ(rows.size(), 21U);
    // Level 1 is the seeded level and has a row of its own, yet the lock keeps even that one
    // unmarked.
    for (const TableRow& row : rows) EXPECT_FALSE(row.yellow);
}

TEST_F(Buildings, TheLevelTableOfATrainingBuildingHasSixColumns) {
    chooseLanguage(LocalizationManager::LANG_chinese);
    build(102, 1);
    open(BuildInfoDetailLayer::getKey(), Param::createParam(102), LayerPush::M_new_scene);
    advance(1s);
    const std::vector<TableRow> rows = tableOf(require("panel_list"), "six");
    ASSERT_GE(rows.size(), 2U);
    ASSERT_EQ(rows[0].cells.size(), 6U);
    ASSERT_EQ(rows[1].cells.size(), 6U);
    EXPECT_EQ(rows[0].cells[0], "等级");
    EXPECT_EQ(rows[0].cells[1], "解锁兵种");
    // Level 1 unlocks two soldiers; its unused slots show a space. Level 2 adds the next two.
    EXPECT_EQ(rows[1].cells, (std::vector<std::string>{"1", "陆战队员", "游骑兵", " ", " ", "10"}));
    // Column 0 is the level, 1 to 4 are the soldier slots and 5 is the power, so index 3 is the
    // third slot: the first soldier that level 2 adds to the two of level 1.
    EXPECT_EQ(rows[2].cells[3], "突击兵");
    savePicture("ArchitectureDetailedLayer2-zh.png");
}

}  // namespace
