// The speed-up dialog of one timer, the march speed-up and recall screens and the list of pools, played through their
// screens:
// what each way of speeding up shows and sends, and that a screen whose timer ends closes itself and its own
// confirmation only; the pool list's first button opens the bag and its second the shop. Against the local server: an
// upgrade within the free time finished from a pool's button, a training finished for gold, and a research finished
// from the common pool, then another for gold.
#include <algorithm>
#include <string>
#include <vector>

#include "Protocol/MsgDefine.pb.h"
#include "Protocol/MsgStruct.pb.h"
#include "base/ResourceNames.h"
#include "config/ItemManager.h"
#include "config/Localization.h"
#include "config/LocalizationManager.h"
#include "config/rows/BuildItem.h"
#include "config/rows/TechnologyItem.h"
#include "core/BaseLayer.h"
#include "core/TimerKeys.h"
#include "core/TimerManager.h"
#include "core/UIFactory.h"
#include "core/UIManager.h"
#include "core/message/LayerMessage.h"
#include "core/message/LayerPush.h"
#include "core/message/Request.h"
#include "core/popup/AlertLayer.h"
#include "core/util/GoldEstimate.h"
#include "core/util/Popups.h"
#include "core/util/TimeFormat.h"
#include "engine/base/Clock.h"
#include "engine/scene/Director.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "home/screens/GoldClearLayer.h"
#include "home/screens/ProcessMgrLayer.h"
#include "home/state/BuffProxy.h"
#include "home/state/CastleProxy.h"
#include "journeys/ShopStandIn.h"
#include "player/screens/AccelerateMarchLayer.h"
#include "player/screens/BagLayer.h"
#include "player/screens/SpeedUpListLayer.h"
#include "player/screens/UseSpeedUpLayer.h"
#include "player/state/RoleProxy.h"
#include "player/state/SpeedUpProxy.h"
#include "support/HomeBaseSeed.h"
#include "support/Journey.h"
#include "world/screens/ReBackMarchLayer.h"
#include "world/state/CampaignArmy.h"

using namespace std::chrono_literals;

namespace {

using home_test::city;
using home_test::role;

constexpr int kArmy = 42;
constexpr int kTrainId = 7;
constexpr int kMineRow = 20401;
// "Freetime" of the initial values, all that the local server grants.
constexpr int kServerFreeSeconds = 300;

void pool(int type, std::uint32_t seconds) {
    DataStruct::SpeedUpInfo info;
    info.m_type = type;
    info.m_seconds = seconds;
    SpeedUpProxy::getInstance()->m_speedUps[type] = info;
}

void countdown(const std::string& key, int seconds, int total) {
    DataStruct::TimerItem item;
    item.m_time = seconds;
    item.m_total = total;
    item.m_lastSecond = seconds + 1;
    TimerManager::getInstance()->addTimer(key, item);
}

class SpeedUps : public Journey {
protected:
    void SetUp() override {
        Journey::SetUp();
        role().m_roleInfo = DataStruct::RoleInfo();
        role().m_roleInfo.m_gold = 5000;
        SpeedUpProxy::getInstance()->clearSpeedUpData();
    }
    void TearDown() override {
        role().m_roleInfo = DataStruct::RoleInfo();
        SpeedUpProxy::getInstance()->clearSpeedUpData();
        Journey::TearDown();
    }

    UseSpeedUpLayer& openDialog(int accType, DataStruct::GoldClearType clear, int target, const std::string& timer) {
        open(UseSpeedUpLayer::getKey(),
             Param::createParam(0, static_cast<DataStruct::ItemAccType>(accType), clear, target, timer));
        advance(0.5s);
        return *dynamic_cast<UseSpeedUpLayer*>(require(UseSpeedUpLayer::getKey()));
    }
    UseSpeedUpLayer& openTrainingDialog(int seconds) {
        countdown(TimerKeys::train(kTrainId), seconds, 3600);
        return openDialog(DataStruct::IAT_training, DataStruct::GCT_training, kTrainId, TimerKeys::train(kTrainId));
    }
    AccelerateMarchLayer& openMarch(int seconds) {
        role().m_roleInfo.m_castle.m_armies[kArmy].m_armyId = kArmy;
        countdown(TimerKeys::of(TK_march, kArmy), seconds, 600);
        open(AccelerateMarchLayer::getKey(), Param::createParam(kArmy, TimerKeys::of(TK_march, kArmy)));
        advance(0.5s);
        return *dynamic_cast<AccelerateMarchLayer*>(require(AccelerateMarchLayer::getKey()));
    }
    static int freeSeconds() { return CastleProxy::getInstance()->getFreeTime(); }
};

TEST_F(SpeedUps, WithinTheFreeTimeEveryWayFinishesABuildingForNothing) {
    ASSERT_GT(freeSeconds(), 1);
    const std::string timer = TimerKeys::of(TK_build, 204);
    countdown(timer, freeSeconds(), 3600);  // exactly as many seconds as the free time: free
    UseSpeedUpLayer& dialog = openDialog(DataStruct::IAT_build, DataStruct::GCT_build_upgrade, kMineRow, timer);
    EXPECT_TRUE(dialog.isFree());
    EXPECT_EQ(dialog.getGoldPrice(), 0u);
    for (const char* label : {"panel_common>txt_use", "panel_specify>txt_use", "panel_gold>txt_use"})
        EXPECT_EQ(textOf(label), "Free") << label;
    EXPECT_FALSE(isShown("panel_gold>word_goldcost"));
    EXPECT_TRUE(isShown("word_freetime"));
    for (const char* button : {"panel_common>btn_use", "panel_specify>btn_use", "panel_gold>btn_use"}) tap(button);
    const auto sent = requests().sent<MsgProto::MsgC2SReqBuildGoldFinish>();
    ASSERT_EQ(sent.size(), 3u);
    for (const auto* request : sent) EXPECT_EQ(request->m_buildid(), static_cast<unsigned>(kMineRow));
    EXPECT_FALSE(requests().received<MsgProto::MsgC2SAccelerateUseGold>());
}

TEST_F(SpeedUps, AFreeTimeTextWithStrayConversionsIsShownAsWritten) {
    // As a hot update could bring it: conversions that no argument backs, and one that writes.
    Localization::Texts texts;
    LocalizationManager::readLanguageFile(Res::lang_en, texts);
    LocalizationManager::readLanguageFile(Res::lang_en_mail, texts);
    texts["freeTime.AccelerateTime"] = "%d min %s%n%x";
    Localization::getInstance()->replaceLocalizations(std::move(texts));

    const std::string timer = TimerKeys::of(TK_build, 204);
    countdown(timer, 3 * freeSeconds(), 3600);
    openDialog(DataStruct::IAT_build, DataStruct::GCT_build_upgrade, kMineRow, timer);
    EXPECT_EQ(textOf("word_freetime"), std::to_string(freeSeconds() / 60) + " min %s%n%x");
}

TEST_F(SpeedUps, AResearchIsNeverFreeAndPaysForAllItsTime) {
    const std::string timer = TimerKeys::of(TK_tech, 1);
    countdown(timer, 200, 600);
    UseSpeedUpLayer& dialog = openDialog(DataStruct::IAT_research, DataStruct::GCT_research, 3001, timer);
    EXPECT_FALSE(dialog.isFree());
    EXPECT_FALSE(isShown("word_freetime"));
    // The price of every second left, the free time counting for nothing.
    const int left = TimerManager::getInstance()->getTimerItem(timer)->m_curSecond;
    EXPECT_EQ(dialog.getGoldPrice(), Utils::estimateGoldByTime(static_cast<unsigned>(left)));
    EXPECT_GT(dialog.getGoldPrice(), 0u);
    EXPECT_EQ(textOf("panel_specify>word_type"), "Research");
    // No pool and no items: the label leads to the bag and the button sends nothing.
    EXPECT_EQ(textOf("panel_specify>txt_use"), "Use Items");
    EXPECT_EQ(textOf("panel_specify>word_timeleft"), "00:00:00");
    expectWarning("no prompt popup to show an error notice in");  // the error notice, which this journey lacks
    tap("panel_specify>btn_use");
    EXPECT_FALSE(requests().received<MsgProto::MsgC2SAccelerateUseGold>());
    EXPECT_FALSE(requests().received<MsgProto::MsgC2SUseItem>());
}

// Past the free time a building pays in gold only for the seconds beyond it; a pool of a single second is one to use.
TEST_F(SpeedUps, PastTheFreeTimeTheGoldPaysForTheRestAndAOneSecondPoolIsUsed) {
    pool(SpeedUpProxy::EST_Common, 1);
    const std::string timer = TimerKeys::of(TK_build, 204);
    countdown(timer, freeSeconds() + 600, 3600);
    UseSpeedUpLayer& dialog = openDialog(DataStruct::IAT_build, DataStruct::GCT_build_upgrade, kMineRow, timer);
    EXPECT_FALSE(dialog.isFree());
    const int left = TimerManager::getInstance()->getTimerItem(timer)->m_curSecond;
    ASSERT_GT(left, freeSeconds());
    EXPECT_EQ(dialog.getGoldPrice(), Utils::estimateGoldByTime(static_cast<unsigned>(left - freeSeconds())));
    EXPECT_NE(dialog.getGoldPrice(), Utils::estimateGoldByTime(static_cast<unsigned>(left)));
    EXPECT_EQ(textOf("panel_gold>word_goldcost"), std::to_string(dialog.getGoldPrice()));

    EXPECT_EQ(textOf("panel_common>txt_use"), "Use");
    tap("panel_common>btn_use");
    advance(0.5s);
    EXPECT_TRUE(isShown(AlertLayer::getKey())) << "the one second asks to be spent";
    EXPECT_TRUE(dialog.isConfirming());
}

TEST_F(SpeedUps, APoolIsSpentAfterItsConfirmationWhichClearsItsMarkEitherWay) {
    pool(SpeedUpProxy::EST_Common, 600);
    UseSpeedUpLayer& dialog = openTrainingDialog(1800);
    EXPECT_EQ(textOf("panel_common>txt_use"), "Use");
    EXPECT_EQ(textOf("panel_common>word_timeleft"), "00:10:00");

    // Closed with its close button: nothing is sent and the dialog no longer counts it as open.
    tap("panel_common>btn_use");
    advance(0.5s);
    ASSERT_TRUE(isShown(AlertLayer::getKey()));
    EXPECT_TRUE(dialog.isConfirming());
    tap(AlertLayer::getKey() + ">btn_exit");
    advance(0.5s);
    EXPECT_FALSE(isShown(AlertLayer::getKey()));
    EXPECT_FALSE(dialog.isConfirming());
    EXPECT_FALSE(requests().received<MsgProto::MsgC2SAccelerateUseGold>());

    // Confirmed: the general pool on the training.
    tap("panel_common>btn_use");
    advance(0.5s);
    tap(AlertLayer::getKey() + ">btn_confirm");
    advance(0.5s);
    EXPECT_FALSE(dialog.isConfirming());
    const auto sent = requests().sent<MsgProto::MsgC2SAccelerateUseGold>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->m_dst_type(), MsgProto::MsgC2SAccelerateUseGold::dt_build_train);
    EXPECT_EQ(sent[0]->m_dst_val(), static_cast<unsigned>(kTrainId));
    EXPECT_FALSE(sent[0]->m_b_use_gold());
    EXPECT_EQ(sent[0]->m_speedup_type(), MsgProto::EST_Common);
}

TEST_F(SpeedUps, TheTimersEndClosesThisDialogAndItsConfirmationAndNothingElse) {
    pool(SpeedUpProxy::EST_Soldier_Train, 900);
    // A popup under the dialog, then the dialog and its confirmation.
    open(ProcessMgrLayer::getKey());
    advance(0.5s);
    openTrainingDialog(3);
    tap("panel_specify>btn_use");
    advance(0.5s);
    ASSERT_TRUE(isShown(AlertLayer::getKey()));
    advance(4s);
    EXPECT_FALSE(isShown(AlertLayer::getKey()));
    EXPECT_FALSE(isShown(UseSpeedUpLayer::getKey()));
    EXPECT_TRUE(isShown(ProcessMgrLayer::getKey()));

    // A popup opened over the dialog (as the shop is from its gold button) stays when the dialog's timer ends.
    Utils::removePopup(true);
    advance(0.5s);
    openTrainingDialog(3);
    open(ProcessMgrLayer::getKey());
    advance(4s);
    EXPECT_FALSE(isShown(UseSpeedUpLayer::getKey()));
    EXPECT_TRUE(isShown(ProcessMgrLayer::getKey()));
}

TEST_F(SpeedUps, TheLoginSnapshotsPoolsReachAnOpenDialog) {
    pool(SpeedUpProxy::EST_Common, 600);
    openTrainingDialog(1800);
    EXPECT_EQ(textOf("panel_common>word_timeleft"), "00:10:00");
    // The snapshot empties the pools and reports its own.
    SpeedUpProxy::getInstance()->clearSpeedUpData();
    pool(SpeedUpProxy::EST_Soldier_Train, 120);
    Utils::broadcastLayerMessage(LayerMessage::MT_role_info_init);
    frames(1);
    EXPECT_EQ(textOf("panel_common>word_timeleft"), "00:00:00");
    EXPECT_EQ(textOf("panel_common>txt_use"), "Use Items");
    EXPECT_EQ(textOf("panel_specify>word_timeleft"), "00:02:00");
    EXPECT_EQ(textOf("panel_specify>txt_use"), "Use");
}

TEST_F(SpeedUps, TheMarchScreenUsesOrBuysItsGoods) {
    role().m_roleInfo.m_gold = 200;
    role().m_roleInfo.m_bag.m_goods = {DataStruct::PairData(103001, 5)};
    openMarch(240);
    const int left = TimerManager::getInstance()->getTimerItem(TimerKeys::of(TK_march, kArmy))->m_curSecond;
    EXPECT_EQ(textOf("word_time"), Utils::getTimeFormt(left));
    auto* list = dynamic_cast<engine::ListView*>(require("panel_list"));
    ASSERT_EQ(list->getItemCount(), 2u);
    engine::Widget* first = list->getItem(0);
    engine::Widget* second = list->getItem(1);
    EXPECT_EQ(first->findDescendantAs<engine::Text>("word_number")->getString(), "5");
    EXPECT_TRUE(first->findDescendant("btn_use")->isVisible());
    EXPECT_FALSE(first->findDescendant("btn_buy")->isVisible());
    EXPECT_FALSE(second->findDescendant("btn_use")->isVisible());
    EXPECT_EQ(second->findDescendantAs<engine::Text>("word_gold")->getString(), "300");

    tap("panel_list>btn_use");  // the button of the first cell, the only one shown
    auto used = requests().sent<MsgProto::MsgC2SUseItem>();
    ASSERT_EQ(used.size(), 1u);
    EXPECT_EQ(used[0]->m_itemid(), 103001u);
    EXPECT_EQ(used[0]->m_itemnum(), 1u);
    EXPECT_EQ(used[0]->m_dst_val(), static_cast<unsigned>(kArmy));

    // A shop answer for other goods changes nothing; one for the larger boost uses it on the march at once and
    // leaves no new-goods mark.
    Utils::broadcastLayerMessage(LayerMessage::MT_shop_buy_answered, Param::createParam(555));
    frames(1);
    EXPECT_EQ(requests().sent<MsgProto::MsgC2SUseItem>().size(), 1u);
    Utils::broadcastLayerMessage(LayerMessage::MT_shop_buy_answered, Param::createParam(103002));
    frames(1);
    used = requests().sent<MsgProto::MsgC2SUseItem>();
    ASSERT_EQ(used.size(), 2u);
    EXPECT_EQ(used[1]->m_itemid(), 103002u);
    const auto read = requests().sent<MsgProto::MsgC2SReqReadRedPoint>();
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0]->m_type(), MsgProto::ERedPointType(DataStruct::RPT_items));
    EXPECT_TRUE(read[0]->m_isall());
}

TEST_F(SpeedUps, TheMarchScreenClosesItselfWhenItsMarchEndsChangesOrGoes) {
    // The timer runs out under a popup opened over the screen: the screen goes, the popup stays.
    openMarch(2);
    open(ProcessMgrLayer::getKey());
    advance(3s);
    EXPECT_FALSE(isShown(AccelerateMarchLayer::getKey()));
    EXPECT_TRUE(isShown(ProcessMgrLayer::getKey()));
    Utils::removePopup(true);

    // An update of another march is no concern; a new state of this one closes the screen.
    AccelerateMarchLayer& screen = openMarch(300);
    EXPECT_EQ(screen.getArmyState(), DataStruct::CampaignArmy::E_MoveTo);
    Utils::broadcastLayerMessage(LayerMessage::MT_soldier_changed, Param::createParam(kArmy + 1));
    frames(1);
    ASSERT_TRUE(isShown(AccelerateMarchLayer::getKey()));
    role().m_roleInfo.m_castle.m_armies[kArmy].m_state = DataStruct::CampaignArmy::E_BackCity;
    Utils::broadcastLayerMessage(LayerMessage::MT_soldier_changed, Param::createParam(kArmy));
    frames(1);
    EXPECT_FALSE(isShown(AccelerateMarchLayer::getKey()));

    // The march is deleted, which says only that the armies changed: held, the screen stays; gone, it closes.
    openMarch(300);
    Utils::broadcastLayerMessage(LayerMessage::MT_army_changed);
    frames(1);
    ASSERT_TRUE(isShown(AccelerateMarchLayer::getKey()));
    role().m_roleInfo.m_castle.m_armies.erase(kArmy);
    Utils::broadcastLayerMessage(LayerMessage::MT_army_changed);
    frames(1);
    EXPECT_FALSE(isShown(AccelerateMarchLayer::getKey()));
}

TEST_F(SpeedUps, TheRecallOffersATeamFightsGoodsTurnsBuyIntoUseAndClosesOnlyOnANewState) {
    role().m_roleInfo.m_gold = 1000;
    auto& march = role().m_roleInfo.m_castle.m_armies[kArmy];
    march.m_armyId = kArmy;
    march.m_moveType = DataStruct::CampaignArmy::mt_teamfight;
    countdown(TimerKeys::of(TK_march, kArmy), 240, 600);
    open(ReBackMarchLayer::getKey(), Param::createParam(kArmy, TimerKeys::of(TK_march, kArmy)));
    advance(0.5s);
    auto* screen = dynamic_cast<ReBackMarchLayer*>(require(ReBackMarchLayer::getKey()));
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->isTeamFight());
    ASSERT_EQ(screen->getItemIds(), std::vector<int>{ReBackMarchLayer::kTeamFightRecallGoods});
    EXPECT_EQ(textOf("word_name"), "Rally Recall Beacon");
    EXPECT_EQ(textOf("word_gold"), "400");
    tap("btn_use_2");
    const auto bought = requests().sent<MsgProto::MsgC2SShopBuyGoods>();
    ASSERT_EQ(bought.size(), 1u);
    EXPECT_EQ(bought[0]->m_goodsid(), static_cast<unsigned>(ReBackMarchLayer::kTeamFightRecallGoods));

    // The bag gets the goods: the row offers them for use.
    role().m_roleInfo.m_bag.m_goods = {DataStruct::PairData(ReBackMarchLayer::kTeamFightRecallGoods, 1)};
    Utils::broadcastLayerMessage(LayerMessage::MT_goods_changed);
    frames(1);
    EXPECT_TRUE(isShown("btn_use"));
    EXPECT_FALSE(isShown("btn_use_2"));
    EXPECT_EQ(textOf("word_number"), "1");

    // A march that is not found counts as on its way out: no change, the screen stays; a new state closes it.
    role().m_roleInfo.m_castle.m_armies.erase(kArmy);
    Utils::broadcastLayerMessage(LayerMessage::MT_soldier_changed, Param::createParam(kArmy));
    frames(1);
    ASSERT_TRUE(isShown(ReBackMarchLayer::getKey()));
    EXPECT_TRUE(screen->isTeamFight()) << "the flag keeps its value";
    role().m_roleInfo.m_castle.m_armies[kArmy].m_state = DataStruct::CampaignArmy::E_BackCity;
    Utils::broadcastLayerMessage(LayerMessage::MT_soldier_changed, Param::createParam(kArmy));
    frames(1);
    EXPECT_FALSE(isShown(ReBackMarchLayer::getKey()));
}

TEST_F(SpeedUps, ThePoolListShowsEveryKindThreeToALine) {
    pool(SpeedUpProxy::EST_Common, 3600);
    pool(SpeedUpProxy::EST_Soldier_Train, 900);
    open(SpeedUpListLayer::getKey(), nullptr, LayerPush::M_new_scene);
    advance(0.5s);
    auto* list = dynamic_cast<engine::ListView*>(require("panel_list"));
    ASSERT_EQ(list->getItemCount(), 2u);
    const auto amount = [list](std::size_t line, int cell) {
        return list->getItem(line)
            ->findDescendant("Panel_detail_" + std::to_string(cell))
            ->findDescendantAs<engine::Text>("word_item_amount")
            ->getString();
    };
    EXPECT_EQ(amount(0, 1), "01:00:00");
    EXPECT_EQ(amount(0, 2), "00:00:00");  // no construction pool held
    EXPECT_EQ(amount(1, 1), "00:15:00");
    EXPECT_EQ(amount(1, 3), "00:00:00");
    EXPECT_TRUE(list->getItem(1)->findDescendant("Panel_detail_3")->isVisible());
}

TEST_F(SpeedUps, ThePoolListsFirstButtonOpensTheBagAndItsSecondTheShop) {
    addLayout(ShopStandIn::kKey, ShopStandIn::kLayout);
    ShopStandIn::install();
    open(SpeedUpListLayer::getKey(), nullptr, LayerPush::M_new_scene);
    advance(0.5s);
    tap("btn_goshop");
    advance(0.5s);
    auto* bag = dynamic_cast<BagLayer*>(require(BagLayer::getKey()));
    ASSERT_NE(bag, nullptr);
    EXPECT_EQ(bag->getTabIndex(), BagLayer::kGoodsTab);
    EXPECT_FALSE(isShown(ShopStandIn::kKey));
    Utils::removePopupSelf(bag);
    advance(0.5s);
    ASSERT_FALSE(isShown(BagLayer::getKey()));
    tap("btn_gopackage");
    advance(0.5s);
    EXPECT_TRUE(isShown(ShopStandIn::kKey));
    EXPECT_FALSE(isShown(BagLayer::getKey()));
}

// Against the local server: the sample player logs in with the goods and resources of the sample city.
class SpeedUpsOnServer : public Journey {
protected:
    void SetUp() override {
        Journey::SetUp();
        role().m_roleInfo = DataStruct::RoleInfo();
        server().keepOnlySoldiers(1001, 100);
        ASSERT_TRUE(enterGameOnServer());
        advance(0.5s);
        BuffProxy::getInstance()->m_buffs[BuffProxy::A_soldier_train_num].m_fixed = 50;
    }
    void TearDown() override {
        role().m_roleInfo = DataStruct::RoleInfo();
        BuffProxy::getInstance()->m_buffs.clear();
        Journey::TearDown();
    }
};

TEST_F(SpeedUpsOnServer, AnUpgradeWithinTheFreeTimeFinishesFromAPoolAndTheDialogCloses) {
    // The quickest upgrade of the sample city that the main base allows, with what the city holds.
    const int mainLevel = RoleProxy::getInstance()->getBuildInfo(DataStruct::BuildInfo::kMainBase)->m_level;
    const auto fits = [](std::uint64_t cost, std::uint64_t held) { return cost <= held; };
    int type = 0;
    int quickest = 0;
    for (const auto& [candidate, info] : city().m_builds) {
        if (candidate == DataStruct::BuildInfo::kMainBase || info.m_state != DataStruct::BuildInfo::S_operate ||
            info.m_level < 1 || info.m_level >= mainLevel)
            continue;
        const auto* next =
            ItemManager::getInstance()->getItem<BuildItem>(Item::IT_build, static_cast<int>(info.m_buildId) + 1);
        if (!next || next->m_Item != 0 || next->m_ConditionId2 != 0 || !fits(next->m_Food, city().m_food) ||
            !fits(next->m_Iron, city().m_iron) || !fits(next->m_Crystal, city().m_crystal))
            continue;
        if (type == 0 || next->m_BuildTime < quickest) {
            type = candidate;
            quickest = next->m_BuildTime;
        }
    }
    ASSERT_NE(type, 0);
    const int level = RoleProxy::getInstance()->getBuildInfo(type)->m_level;
    MsgProto::MsgC2SReqBuildUpdate upgrade;
    upgrade.set_m_buildid(RoleProxy::getInstance()->getBuildInfo(type)->m_buildId);
    sendRequest(std::move(upgrade));
    advance(1s);
    ASSERT_EQ(RoleProxy::getInstance()->getBuildInfo(type)->m_state, DataStruct::BuildInfo::S_update);
    const std::string timer = TimerKeys::of(TK_build, type);
    ASSERT_TRUE(TimerManager::getInstance()->isFindTimer(timer));
    // On the server's clock, in whole seconds, until the job is within the free time of the client and of the
    // local server, which grants no more than the initial value whatever the VIP level.
    const int freeTime = std::min(CastleProxy::getInstance()->getFreeTime(), kServerFreeSeconds);
    const int wait = TimerManager::getInstance()->getTimerItem(timer)->m_curSecond - freeTime + 2;
    for (int second = 1; second <= wait; ++second) {
        engine::clock::advance(1.0);
        director().stepFrame(1.0f, false);
        if (second % 5 == 0) server().settle();
    }
    advance(0.5s);
    ASSERT_TRUE(TimerManager::getInstance()->isFindTimer(timer));
    // The target is the building's own row, as its openers send it.
    const int target = static_cast<int>(RoleProxy::getInstance()->getBuildInfo(type)->m_buildId);

    open(UseSpeedUpLayer::getKey(),
         Param::createParam(type, DataStruct::IAT_build, DataStruct::GCT_build_upgrade, target, timer));
    advance(0.5s);
    ASSERT_TRUE(isShown(UseSpeedUpLayer::getKey()));
    EXPECT_EQ(textOf("panel_common>txt_use"), "Free");
    savePicture("UseSpeedUpLayer-free.png");
    tap("panel_common>btn_use");
    advance(1s);
    EXPECT_EQ(server().received<MsgProto::MsgC2SReqBuildGoldFinish>().size(), 1u);
    EXPECT_EQ(RoleProxy::getInstance()->getBuildInfo(type)->m_level, level + 1);
    EXPECT_FALSE(TimerManager::getInstance()->isFindTimer(timer));
    EXPECT_FALSE(isShown(UseSpeedUpLayer::getKey()));
}

TEST_F(SpeedUpsOnServer, ATrainingIsFinishedForGoldFromTheDialog) {
    MsgProto::MsgC2SReqTrainSoldier train;
    train.set_m_bid(RoleProxy::getInstance()->getBuildInfo(102)->m_buildId);
    train.mutable_m_soldier()->set_m_ukey(1001);
    train.mutable_m_soldier()->set_m_uvalue(30);
    sendRequest(std::move(train));
    advance(1s);
    ASSERT_EQ(city().m_trainings.size(), 1u);
    const int trainId = static_cast<int>(city().m_trainings.front().m_trainId);
    const std::uint32_t gold = role().m_roleInfo.m_gold;

    open(UseSpeedUpLayer::getKey(),
         Param::createParam(0, DataStruct::IAT_training, DataStruct::GCT_training, trainId, TimerKeys::train(trainId)));
    advance(0.5s);
    auto* dialog = dynamic_cast<UseSpeedUpLayer*>(require(UseSpeedUpLayer::getKey()));
    ASSERT_NE(dialog, nullptr);
    ASSERT_GT(dialog->getGoldPrice(), 0u);
    tap("panel_gold>btn_use");
    advance(0.5s);
    ASSERT_TRUE(isShown(GoldClearLayer::getKey()));
    tap("btn_determine");
    advance(1s);
    const auto asked = server().received<MsgProto::MsgC2SAccelerateUseGold>();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(asked[0].m_b_use_gold());
    EXPECT_EQ(asked[0].m_dst_val(), static_cast<unsigned>(trainId));
    EXPECT_TRUE(city().m_trainings.empty());
    EXPECT_LT(role().m_roleInfo.m_gold, gold);
    EXPECT_FALSE(isShown(GoldClearLayer::getKey()));
    EXPECT_FALSE(isShown(UseSpeedUpLayer::getKey()));
}

TEST_F(SpeedUpsOnServer, AResearchEndsFromTheCommonPoolAndTheNextForGold) {
    const auto& technology = role().m_roleInfo.m_castle.m_technology;
    const auto learned = [&technology](int id) {
        return std::ranges::find(technology.m_techIds, id) != technology.m_techIds.end();
    };
    // Agriculture 2, then Metallurgy 2, which needs it: each opened as the research screen opens its dialog.
    const struct {
        std::uint32_t kind;
        int row;
        bool gold;
    } researches[] = {{1, 102, false}, {2, 202, true}};
    for (const auto& one : researches) {
        MsgProto::MsgC2STechLvUp start;
        start.set_m_tech_type(one.kind);
        sendRequest(std::move(start));
        ASSERT_TRUE(server().settle());
        advance(1s);
        ASSERT_EQ(technology.m_techId, static_cast<std::uint32_t>(one.row));
        const auto* row = ItemManager::getInstance()->getItem<TechnologyItem>(Item::IT_magic, one.row);
        ASSERT_NE(row, nullptr);
        const std::uint32_t gold = role().m_roleInfo.m_gold;
        open(UseSpeedUpLayer::getKey(), Param::createParam(0, DataStruct::IAT_research, DataStruct::GCT_research,
                                                           one.row, TimerKeys::of(TK_tech, row->m_MagicOwner)));
        advance(0.5s);
        if (one.gold) {
            tap("panel_gold>btn_use");
            advance(0.5s);
            tap("btn_determine");
        } else {
            tap("panel_common>btn_use");
            advance(0.5s);
            tap(AlertLayer::getKey() + ">btn_confirm");
        }
        ASSERT_TRUE(server().settle());
        advance(2s);
        ASSERT_TRUE(server().settle());
        advance(1s);
        const auto asked = server().received<MsgProto::MsgC2SAccelerateUseGold>();
        ASSERT_FALSE(asked.empty()) << one.row;
        EXPECT_EQ(asked.back().m_dst_type(), MsgProto::MsgC2SAccelerateUseGold::dt_build_tech);
        EXPECT_EQ(asked.back().m_b_use_gold(), one.gold);
        EXPECT_TRUE(learned(one.row)) << one.row;
        EXPECT_EQ(technology.m_techId, 0u) << one.row;
        if (one.gold) EXPECT_LT(role().m_roleInfo.m_gold, gold);
        EXPECT_FALSE(isShown(UseSpeedUpLayer::getKey())) << one.row;
    }
}

TEST_F(SpeedUpsOnServer, TheMarchSpeedUpScreenOpensByItsKey) {
    role().m_roleInfo.m_castle.m_armies[kArmy].m_armyId = kArmy;
    countdown(TimerKeys::of(TK_march, kArmy), 300, 600);
    // As the march's time bar on the world map opens it: a popup under a banner with its title.
    auto chain = Param::createParam(kArmy, TimerKeys::of(TK_march, kArmy));
    Utils::createPopup(AccelerateMarchLayer::getKey(),
                       Localization::getInstance()->getLocalization("AccMarch.layerTitle"), chain.get(), false, true,
                       false, LayerPush::kDefaultBannerType, LayerPush::M_popup, LayerPush::kDefaultZOrder, false,
                       false);
    advance(0.5s);
    ASSERT_TRUE(isShown(AccelerateMarchLayer::getKey()));
    EXPECT_EQ(dynamic_cast<engine::ListView*>(require("panel_list"))->getItemCount(), 2u);
    savePicture("UseLiftingSpeedLayer-journey.png");
}

}  // namespace
