// The training screen played through: the selection and its lock, what a count costs and where each resource
// shows, and, against the local server, training in the building, training at once for gold and finishing a
// running training for gold, with the queue rows and the queue overview following.
#include <algorithm>
#include <string>

#include "Protocol/MsgDefine.pb.h"
#include "Protocol/MsgStruct.pb.h"
#include "config/LocalizationManager.h"
#include "core/TimerKeys.h"
#include "core/UIManager.h"
#include "core/popup/AlertLayer.h"
#include "core/util/GoldEstimate.h"
#include "core/util/Popups.h"
#include "engine/base/Color.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "home/screens/BuildTrainingLayer.h"
#include "home/screens/GoldClearLayer.h"
#include "home/screens/GoldClearType.h"
#include "home/screens/ProcessMgrLayer.h"
#include "home/state/BuffProxy.h"
#include "home/state/CastleProxy.h"
#include "player/state/RoleProxy.h"
#include "server/SampleServer.h"
#include "server/ServerState.h"
#include "support/HomeBaseSeed.h"
#include "support/Journey.h"

using namespace std::chrono_literals;

namespace {

using home_test::city;
using home_test::role;
using home_test::seedBuilding;

using Build = DataStruct::BuildInfo;

constexpr int kTrainLimit = 200;
// The title bar over a secondary screen, from the top of the frame ("panel_top" of the banner's layout).
constexpr float kTitleBarHeight = 84;
constexpr std::uint64_t kPlenty = 10000000;

// The screen over a city set up by the test, without a server.
class Training : public Journey {
protected:
    void SetUp() override {
        Journey::SetUp();
        role().m_roleInfo = DataStruct::RoleInfo();
        role().m_roleInfo.m_gold = 100000;
        city().m_food = kPlenty;
        city().m_iron = kPlenty;
        city().m_crystal = kPlenty;
        BuffProxy::getInstance()->m_buffs[BuffProxy::A_soldier_train_num].m_fixed = kTrainLimit;
        // A main base below the level that opens iron and crystal, and room for 1000 soldiers.
        seedBuilding(Build::kMainBase, 5);
        seedBuilding(Build::kSoldierCapacity, 1);
    }
    void TearDown() override {
        role().m_roleInfo = DataStruct::RoleInfo();
        BuffProxy::getInstance()->m_buffs.clear();
        Journey::TearDown();
    }
    BuildTrainingLayer& openTraining(int buildType) {
        open(BuildTrainingLayer::getKey(), Param::createParam(buildType));
        advance(1.5s);
        auto* layer = dynamic_cast<BuildTrainingLayer*>(require(BuildTrainingLayer::getKey()));
        EXPECT_NE(layer, nullptr);
        return *layer;
    }
    std::string conditionText(int row, const char* name) const {
        return textOf("panel_cond_" + std::to_string(row) + ">" + name);
    }
    bool conditionShows(int row, const char* name) const {
        return isShown("panel_cond_" + std::to_string(row) + ">" + name);
    }
};

TEST_F(Training, EachResourceFillsItsOwnRowWhenIronTakesNoPart) {
    // The third infantry level costs food and crystal but no iron, and iron is not open yet.
    seedBuilding(102, 3);
    BuildTrainingLayer& layer = openTraining(102);
    ASSERT_EQ(layer.getSelectedSoldierId(), 1003);
    ASSERT_EQ(layer.getCount(), static_cast<unsigned>(kTrainLimit));
    EXPECT_EQ(conditionText(0, "txt_curNum"), "32.0K");
    EXPECT_FALSE(conditionShows(0, "img_none"));
    // Iron's row stays empty, marked as not taking part.
    EXPECT_TRUE(conditionShows(1, "img_none"));
    EXPECT_EQ(conditionText(1, "txt_curNum"), "");
    EXPECT_FALSE(conditionShows(1, "img_finished"));
    EXPECT_FALSE(conditionShows(1, "img_unfinished"));
    // Crystal's figures are in crystal's row: 200 x 30.
    EXPECT_FALSE(conditionShows(2, "img_none"));
    EXPECT_EQ(conditionText(2, "txt_curNum"), "6.0K");
    EXPECT_EQ(conditionText(2, "txt_needNum"), "/10.0M");
    EXPECT_TRUE(conditionShows(2, "img_finished"));
    savePicture("TrainingLayer-en.png");
}

TEST_F(Training, TheGoldPriceIsTheTimeAloneUnlessResourcesFallShort) {
    seedBuilding(102, 2);
    BuildTrainingLayer& layer = openTraining(102);
    ASSERT_EQ(layer.getSelectedSoldierId(), 1002);
    layer.updateSliderNum(10, true);
    // 10 Troopers at 20 s each; nothing buffs the speed.
    EXPECT_EQ(layer.getTrainSeconds(), 200u);
    const unsigned timeGold = Utils::estimateGoldByTime(200);
    ASSERT_GT(timeGold, 0u);
    EXPECT_EQ(layer.getGoldPrice(), timeGold);
    EXPECT_EQ(textOf("btn_train>txt_time"), "00:03:20");
    EXPECT_TRUE(dynamic_cast<engine::Button*>(require("btn_train"))->isEnabled());

    // 1000 food and no iron held against 1000 food and 400 iron needed: the missing iron is bought too.
    city().m_food = 1000;
    city().m_iron = 0;
    layer.updateSliderNum(10, true);
    const auto ironGold = CastleProxy::getInstance()->estimateResGoldCost(400, Build::kIron);
    ASSERT_GT(ironGold, 0u);
    EXPECT_EQ(layer.getGoldPrice(), timeGold + ironGold);
    EXPECT_EQ(textOf("btn_train_now>txt_num"), std::to_string(timeGold + ironGold));
    EXPECT_TRUE(conditionShows(1, "img_unfinished"));
    EXPECT_FALSE(dynamic_cast<engine::Button*>(require("btn_train"))->isEnabled());
}

TEST_F(Training, AStockEqualToTheNeedIsEnoughAtTheSlidersMaximumToo) {
    // The second infantry level costs 100 food, 40 iron and 5 crystal; the city holds exactly enough for the limit.
    constexpr std::uint64_t kCost[] = {100, 40, 5};
    city().m_food = kCost[0] * kTrainLimit;
    city().m_iron = kCost[1] * kTrainLimit;
    city().m_crystal = kCost[2] * kTrainLimit;
    seedBuilding(102, 2);
    BuildTrainingLayer& layer = openTraining(102);
    ASSERT_EQ(layer.getSelectedSoldierId(), 1002);
    drag("bar_training_amount", {2000, 0});
    ASSERT_EQ(layer.getCount(), static_cast<unsigned>(kTrainLimit));
    const auto& train = *dynamic_cast<engine::Button*>(require("btn_train"));
    const auto colourOf = [this](int row) {
        return dynamic_cast<engine::Text*>(require("panel_cond_" + std::to_string(row) + ">txt_curNum"))
            ->getTextColor();
    };
    const engine::Color enough{45, 240, 70, 255};
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(conditionText(row, "txt_curNum"), conditionText(row, "txt_needNum").substr(1));
        EXPECT_TRUE(conditionShows(row, "img_finished"));
        EXPECT_FALSE(conditionShows(row, "img_unfinished"));
        EXPECT_EQ(colourOf(row), enough);
    }
    EXPECT_TRUE(train.isEnabled());
    EXPECT_EQ(layer.getGoldPrice(), Utils::estimateGoldByTime(layer.getTrainSeconds())) << "nothing to buy";
    // Gold of exactly the price of training at once shows the price white; a coin short, red.
    for (const bool covered : {true, false}) {
        SCOPED_TRACE(covered ? "covered" : "a coin short");
        role().m_roleInfo.m_gold = layer.getGoldPrice() - (covered ? 0 : 1);
        layer.updateSliderNum(kTrainLimit, true);
        EXPECT_EQ(dynamic_cast<engine::Text*>(require("btn_train_now>txt_num"))->getTextColor(),
                  covered ? engine::colors::kWhite : engine::colors::kRed);
    }

    // One food fewer, and food alone falls short.
    city().m_food -= 1;
    layer.updateSliderNum(kTrainLimit, true);
    EXPECT_FALSE(conditionShows(0, "img_finished"));
    EXPECT_TRUE(conditionShows(0, "img_unfinished"));
    EXPECT_NE(colourOf(0), enough);
    EXPECT_TRUE(conditionShows(1, "img_finished"));
    EXPECT_FALSE(train.isEnabled());
}

TEST_F(Training, LockedLevelsHideTheControlsUntilTheBuildingRises) {
    seedBuilding(102, 1);
    BuildTrainingLayer& layer = openTraining(102);
    EXPECT_EQ(layer.getLevelCount(), 3u);
    EXPECT_EQ(layer.getMaxUnlockedId(), 1001);
    EXPECT_EQ(layer.getSelectedSoldierId(), 1001);
    EXPECT_TRUE(isShown("panel_train_info"));

    layer.switchSubsoldierClassLv(1, false);
    EXPECT_EQ(layer.getSelectedSoldierId(), 1002);
    EXPECT_FALSE(isShown("panel_train_info"));
    EXPECT_EQ(textOf("word_hint"), "Unlocks at training building level 2.");
    // Neither way to train can be asked for a locked level.
    EXPECT_FALSE(isShown("btn_train"));

    // The building reaches level 2 while the screen is open: level 2 opens and is chosen at once.
    seedBuilding(102, 2);
    CastleProxy::getInstance()->updateBuildLv(city().m_builds[102], true);
    frames(1);
    EXPECT_EQ(layer.getMaxUnlockedId(), 1002);
    EXPECT_EQ(layer.getSelectedSoldierId(), 1002);
    EXPECT_TRUE(isShown("panel_train_info"));
}

TEST_F(Training, TheCountControlsKeepTheirBounds) {
    seedBuilding(102, 1);
    BuildTrainingLayer& layer = openTraining(102);
    layer.updateSliderNum(0, true);
    EXPECT_EQ(layer.getCount(), 1u);
    tap("btn_min");
    EXPECT_EQ(layer.getCount(), 1u) << "minus from 1 asks for 0, which counts as 1";
    tap("btn_plus");
    EXPECT_EQ(layer.getCount(), 2u);
    layer.updateSliderNum(kTrainLimit, true);
    tap("btn_plus");
    EXPECT_EQ(layer.getCount(), static_cast<unsigned>(kTrainLimit));

    // Nothing trains while the limit is 0.
    BuffProxy::getInstance()->m_buffs.clear();
    layer.switchSubsoldierClassLv(0, true);
    EXPECT_EQ(layer.getMaxCount(), 0u);
    EXPECT_EQ(layer.getCount(), 0u);
    tap("btn_train");
    tap("btn_train_now");
    advance(0.5s);
    EXPECT_TRUE(requests().sent<MsgProto::MsgC2SReqTrainSoldier>().empty());
    EXPECT_FALSE(isShown(AlertLayer::getKey()));
}

TEST_F(Training, AFullCityOrABusyBuildingSendsNothing) {
    seedBuilding(102, 1);
    BuildTrainingLayer& layer = openTraining(102);
    layer.updateSliderNum(50, true);
    // Room for 30 more: the count drops to 30.
    city().m_soldiers[1001].m_count = 970;
    tap("btn_train");
    EXPECT_EQ(layer.getCount(), 30u);
    EXPECT_TRUE(requests().sent<MsgProto::MsgC2SReqTrainSoldier>().empty());
    // A training of this building runs already.
    DataStruct::TrainSoldierInfo running;
    running.m_trainId = 9;
    running.m_buildType = 102;
    city().m_trainings.push_back(running);
    tap("btn_train");
    EXPECT_TRUE(requests().sent<MsgProto::MsgC2SReqTrainSoldier>().empty());
    EXPECT_EQ(layer.checkCanTrainProcessCnt(), "This building is already training soldiers.");
    city().m_trainings.clear();
    tap("btn_train");
    const auto sent = requests().sent<MsgProto::MsgC2SReqTrainSoldier>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->m_bid(), 10201u);
    EXPECT_EQ(sent[0]->m_soldier().m_ukey(), 1001u);
    EXPECT_EQ(sent[0]->m_soldier().m_uvalue(), 30u);
}

TEST_F(Training, AConfirmationThatOutlivesTheScreenSendsNothing) {
    seedBuilding(102, 1);
    BuildTrainingLayer& layer = openTraining(102);
    tap("btn_train_now");
    advance(0.5s);
    ASSERT_TRUE(isShown(AlertLayer::getKey()));
    Utils::removePopupSelf(&layer);
    advance(0.5s);
    ASSERT_FALSE(isShown(BuildTrainingLayer::getKey()));
    ASSERT_TRUE(isShown(AlertLayer::getKey()));
    tap("btn_confirm");
    advance(0.5s);
    EXPECT_TRUE(requests().sent<MsgProto::MsgC2SReqTrainSoldierOneKey>().empty());
}

TEST_F(Training, PagesKindsTheDetailPanelAndFourQueueRows) {
    seedBuilding(102, 2);
    // Four trainings, one in each training building, each with its timer.
    for (int type = 102; type <= 105; ++type) {
        DataStruct::TrainSoldierInfo train;
        train.m_trainId = static_cast<std::uint32_t>(type - 100);
        train.m_buildType = static_cast<std::uint32_t>(type);
        train.m_soldier = {1001, 5};
        train.m_sumSecond = 100;
        train.m_leftSecond = 60;
        city().m_trainings.push_back(train);
        CastleProxy::getInstance()->updateTrainFun(static_cast<int>(train.m_trainId), type, true, false);
    }
    BuildTrainingLayer& layer = openTraining(102);
    for (int row = 0; row < BuildTrainingLayer::kQueueRows; ++row) {
        EXPECT_EQ(layer.getQueueRows()[static_cast<std::size_t>(row)]->getTrainId(), row + 2) << row;
        EXPECT_TRUE(isShown("panel_progress_" + std::to_string(row))) << row;
    }
    // 40 of 100 s had run; the screen took 1.5 s to open.
    EXPECT_EQ(textOf("panel_progress_0>word_time"), "00:00:59");

    // The greyed kind stays unchosen; the page arrows step through the classes.
    EXPECT_FALSE(isShown("btn_switchpages_left"));
    tap("panel_touch_subclass1");
    EXPECT_EQ(layer.getCurrentSubclass(), SoldierItem::SS_1);
    tap("btn_switchpages_right");
    advance(0.6s);
    EXPECT_EQ(layer.getCurrentClass(), SoldierItem::SC_2);
    EXPECT_EQ(layer.getCurrentSubclass(), SoldierItem::SS_4);
    EXPECT_EQ(textOf("txt_soldierName"), "Vehicles");
    EXPECT_TRUE(isShown("btn_switchpages_left"));
    tap("btn_switchpages_left");
    advance(0.6s);
    EXPECT_EQ(layer.getCurrentClass(), SoldierItem::SC_1);

    // The detail panel comes over the controls and goes with its back button.
    tap("btn_detail");
    advance(1s);
    ASSERT_TRUE(layer.isDetailShown());
    EXPECT_FALSE(dynamic_cast<engine::Widget*>(require("btn_train"))->isTouchEnabled());
    // Its heading and its back button stand below the title bar that the game opens the screen under.
    const engine::Size frame = engine::Director::get().getDesignSize();
    const float barBottom = frame.height - kTitleBarHeight;
    for (const char* name : {"panel_stats>txt_att", "panel_stats>btn_back"}) {
        const engine::Node* node = require(name);
        const engine::Vec2 top = node->convertToWorldSpace({0, node->getContentSize().height});
        EXPECT_LE(top.y, barBottom) << name;
    }
    savePicture("TrainingLayer-detail.png");
    tap("btn_back");
    advance(1.5s);
    EXPECT_FALSE(layer.isDetailShown());
    EXPECT_TRUE(dynamic_cast<engine::Widget*>(require("btn_train"))->isTouchEnabled());
}

TEST_F(Training, TheScreenInChineseAndOnATallFrame) {
    seedBuilding(102, 2);
    seedBuilding(104, 1);
    chooseLanguage(LocalizationManager::LANG_chinese);
    openTraining(104);
    EXPECT_EQ(textOf("txt_soldierName"), "战车");
    savePicture("TrainingLayer-zh.png");
    chooseLanguage(LocalizationManager::LANG_english);
    Utils::removePopup(false);
    advance(0.5s);

    director().closeWindow();
    ASSERT_TRUE(director().openWindow({.title = "tall", .frameSize = {720, 1560}, .headless = true}));
    openTraining(102);
    savePicture("TrainingLayer-720x1560.png");
}

// Against the local server: the sample player logs in, with room for the soldiers the journey trains.
class TrainingOnServer : public Journey {
protected:
    void SetUp() override {
        Journey::SetUp();
        role().m_roleInfo = DataStruct::RoleInfo();
        server().keepOnlySoldiers(1001, 100);
        ASSERT_TRUE(enterGameOnServer());
        ASSERT_TRUE(city().m_builds.contains(102));
        advance(0.5s);
        // The training limit comes from the buildings' buffs.
        BuffProxy::getInstance()->m_buffs[BuffProxy::A_soldier_train_num].m_fixed = kTrainLimit;
    }
    void TearDown() override {
        role().m_roleInfo = DataStruct::RoleInfo();
        BuffProxy::getInstance()->m_buffs.clear();
        Journey::TearDown();
    }
    int idle(int soldierId) const { return CastleProxy::getInstance()->getIdleSoldierCount(soldierId); }
    BuildTrainingLayer& openTraining() {
        open(BuildTrainingLayer::getKey(), Param::createParam(102));
        advance(1.5s);
        return *dynamic_cast<BuildTrainingLayer*>(require(BuildTrainingLayer::getKey()));
    }
};

TEST_F(TrainingOnServer, TrainingInTheBuildingCountsDownAndAddsTheSoldiers) {
    BuildTrainingLayer& layer = openTraining();
    layer.switchSubsoldierClassLv(0, true);
    ASSERT_EQ(layer.getSelectedSoldierId(), 1001);
    layer.updateSliderNum(6, true);
    EXPECT_EQ(textOf("word_army_number_1"), "6");
    const std::uint64_t food = city().m_food;
    tap("btn_train");
    advance(0.5s);
    const auto sent = server().received<MsgProto::MsgC2SReqTrainSoldier>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].m_soldier().m_ukey(), 1001u);
    EXPECT_EQ(sent[0].m_soldier().m_uvalue(), 6u);
    ASSERT_EQ(city().m_trainings.size(), 1u);
    const int trainId = static_cast<int>(city().m_trainings.front().m_trainId);
    EXPECT_EQ(city().m_food, food - 6 * 50);
    // The first queue row follows it: 6 x 10 s.
    ASSERT_EQ(layer.getQueueRows()[0]->getTrainId(), trainId);
    EXPECT_EQ(textOf("panel_progress_0>word_time"), "00:01:00");
    advance(20s);
    EXPECT_EQ(textOf("panel_progress_0>word_time"), "00:00:40");
    EXPECT_FALSE(isShown("panel_progress_1"));
    savePicture("TrainingLayer-training.png");

    // The queue overview counts it.
    open(ProcessMgrLayer::getKey());
    advance(0.5s);
    bool listed = false;
    for (const auto& item : dynamic_cast<engine::ListView*>(require("panel_pop_list"))->getItems()) {
        if (item->getTag() != ProcessMgrLayer::R_training) continue;
        const auto* title = item->findDescendantAs<engine::Text>("processTitle");
        listed = title && title->getString().rfind("Training 1/", 0) == 0;
    }
    EXPECT_TRUE(listed);
    Utils::removePopup(false);

    advance(41s);
    EXPECT_TRUE(city().m_trainings.empty());
    EXPECT_EQ(idle(1001), 106);
    EXPECT_EQ(layer.getQueueRows()[0]->getTrainId(), 0);
    EXPECT_EQ(textOf("txt_curCnt"), "106");
}

TEST_F(TrainingOnServer, TrainingAtOnceForGoldAsksFirst) {
    BuildTrainingLayer& layer = openTraining();
    layer.switchSubsoldierClassLv(0, true);
    layer.updateSliderNum(4, true);
    const std::uint32_t price = layer.getGoldPrice();
    ASSERT_GT(price, 0u);
    const std::uint32_t gold = role().m_roleInfo.m_gold;
    tap("btn_train_now");
    advance(0.5s);
    ASSERT_TRUE(isShown(AlertLayer::getKey()));
    EXPECT_TRUE(server().received<MsgProto::MsgC2SReqTrainSoldierOneKey>().empty());
    tap("btn_confirm");
    advance(0.5s);
    ASSERT_EQ(server().received<MsgProto::MsgC2SReqTrainSoldierOneKey>().size(), 1u);
    EXPECT_EQ(role().m_roleInfo.m_gold, gold - price);
    EXPECT_EQ(idle(1001), 104);
    EXPECT_TRUE(city().m_trainings.empty());
}

TEST_F(TrainingOnServer, FinishingARunningTrainingForGoldEndsIt) {
    BuildTrainingLayer& layer = openTraining();
    layer.switchSubsoldierClassLv(0, true);
    layer.updateSliderNum(30, true);
    tap("btn_train");
    advance(0.5s);
    ASSERT_EQ(city().m_trainings.size(), 1u);
    const int trainId = static_cast<int>(city().m_trainings.front().m_trainId);
    const std::uint32_t gold = role().m_roleInfo.m_gold;

    open(GoldClearLayer::getKey(), Param::createParam(DataStruct::GCT_training, trainId, TimerKeys::train(trainId)));
    advance(0.5s);
    ASSERT_TRUE(isShown(GoldClearLayer::getKey()));
    tap("btn_determine");
    advance(0.5s);
    const auto asked = server().received<MsgProto::MsgC2SAccelerateUseGold>();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].m_dst_val(), static_cast<std::uint32_t>(trainId));
    EXPECT_TRUE(city().m_trainings.empty());
    EXPECT_EQ(idle(1001), 130);
    EXPECT_LT(role().m_roleInfo.m_gold, gold);
    EXPECT_FALSE(isShown(GoldClearLayer::getKey()));
    EXPECT_EQ(layer.getQueueRows()[0]->getTrainId(), 0);
}

}  // namespace
