// The hospital played through: the waiting wounded, the preselected count, the heal request with the counts per
// soldier kind, and a treatment big enough to wrap a 32-bit product; then against the local server, healing with
// resources and time until the soldiers are idle again, healing at once for gold, a running healing finished from the
// speed-up dialog's common pool, and reviving in the grave.
#include <limits>
#include <memory>

#include "Protocol/MsgDefine.pb.h"
#include "Protocol/MsgStruct.pb.h"
#include "base/ResourceNames.h"
#include "config/Localization.h"
#include "config/LocalizationManager.h"
#include "core/TimerKeys.h"
#include "core/UIManager.h"
#include "core/message/Request.h"
#include "core/popup/AlertLayer.h"
#include "core/util/Popups.h"
#include "engine/base/Color.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "home/screens/BuildHospital.h"
#include "home/screens/CityBuffLayer.h"
#include "home/state/BuffProxy.h"
#include "home/state/BuildInfo.h"
#include "home/state/CastleProxy.h"
#include "net/connection/NetworkManager.h"
#include "player/screens/UseSpeedUpLayer.h"
#include "player/state/RoleProxy.h"
#include "player/state/SpeedUpProxy.h"
#include "server/SamplePlayer.h"
#include "support/HomeBaseSeed.h"
#include "support/Journey.h"

using namespace std::chrono_literals;

namespace {

using home_test::city;
using home_test::role;

using Build = DataStruct::BuildInfo;

constexpr int kAttrSoldierHurtMax = 118;
constexpr int kAttrGraveSaveMax = 172;

std::string text(std::string_view key) {
    return Localization::getInstance()->getLocalization(key);
}

class Hospital : public Journey {
protected:
    void SetUp() override {
        Journey::SetUp();
        role().m_roleInfo = DataStruct::RoleInfo();
        role().m_roleInfo.m_gold = 100000;
        city().m_food = 1000000;
        city().m_iron = 1000000;
        city().m_crystal = 1000000;
        // Room for 100 wounded, and a barracks that holds soldiers.
        BuffProxy::getInstance()->m_buffs[kAttrSoldierHurtMax].m_fixed = 100;
        Build& barracks = city().m_builds[Build::kSoldierCapacity];
        barracks.m_type = Build::kSoldierCapacity;
        barracks.m_level = 1;
        barracks.m_state = Build::S_operate;
        barracks.m_buildId = 10601;
    }
    void TearDown() override {
        role().m_roleInfo = DataStruct::RoleInfo();
        BuffProxy::getInstance()->m_buffs.clear();
        Journey::TearDown();
    }
    static Build& hospital(std::vector<DataStruct::PairData> wounded) {
        Build& info = city().m_builds[Build::kHospital];
        info.m_type = Build::kHospital;
        info.m_level = 1;
        info.m_state = Build::S_operate;
        info.m_relive = std::make_unique<DataStruct::BuildFunSoldierRelive>();
        info.m_relive->soldierCollect = std::move(wounded);
        return info;
    }
    // A grave holding six fallen of soldier 2001, with room for 50, and its screen open.
    // The hospital with seven wounded of two kinds, open on its healing side.
    BuildHospital* openHospitalWithSevenWounded() {
        hospital({{1001, 4}, {1002, 3}});
        open(BuildHospital::getKey(), Param::createParam(true));
        advance(1s);
        return dynamic_cast<BuildHospital*>(require(BuildHospital::getKey()));
    }

    BuildHospital* openGraveWithSixFallen() {
        Build& grave = city().m_builds[Build::kGrave];
        grave.m_type = Build::kGrave;
        grave.m_level = 1;
        grave.m_state = Build::S_operate;
        grave.m_relive = std::make_unique<DataStruct::BuildFunSoldierRelive>();
        grave.m_relive->soldierCollect = {{2001, 6}};
        BuffProxy::getInstance()->m_buffs[kAttrGraveSaveMax].m_fixed = 50;
        open(BuildHospital::getKey(), Param::createParam(false));
        advance(1s);
        return dynamic_cast<BuildHospital*>(require(BuildHospital::getKey()));
    }
};

TEST(HospitalCost, CountTimesCostDoesNotWrap) {
    EXPECT_EQ(BuildHospital::treatCost(3, 50), 150u);
    EXPECT_EQ(BuildHospital::treatCost(0, 50), 0u);
    EXPECT_EQ(BuildHospital::treatCost(5, 0), 0u);
    // 100000 soldiers at 50000 food each: 5e9, past what 32 bits hold.
    EXPECT_EQ(BuildHospital::treatCost(100000, 50000), 5000000000ull);
    EXPECT_EQ(BuildHospital::treatCost(UINT32_MAX, INT32_MAX),
              static_cast<std::uint64_t>(UINT32_MAX) * static_cast<std::uint64_t>(INT32_MAX));
}

TEST_F(Hospital, HealingSendsTheChosenCountsPerSoldierKind) {
    auto* screen = openHospitalWithSevenWounded();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->getCells().size(), 2u);
    ASSERT_NE(screen->findDescendant("text_prompt"), nullptr);
    EXPECT_FALSE(screen->findDescendant("text_prompt")->isVisible());
    // Nothing buffs the room, so the selection is what the stocks and free room allow.
    // The stocks pay for all seven; the room holds them too.
    EXPECT_EQ(screen->getSelected(), 7u);
    EXPECT_EQ(textOf("txt_number"), "7/100");
    screen->choose(5);
    EXPECT_EQ(screen->getCells()[0]->getCount(), 4u);
    EXPECT_EQ(screen->getCells()[1]->getCount(), 1u);
    EXPECT_EQ(screen->getSelected(), 5u);
    EXPECT_GT(screen->getFood(), 0u);
    savePicture("Hospital.png");
    // Food held to exactly what the five cost is enough, and so is gold of exactly the price of healing at once.
    city().m_food = screen->getFood();
    ASSERT_GT(screen->getGold(), 0u);
    role().m_roleInfo.m_gold = screen->getGold();
    screen->choose(5);
    ASSERT_EQ(screen->getSelected(), 5u);
    EXPECT_EQ(dynamic_cast<engine::Text*>(require("food>txt_num"))->getTextColor(), engine::colors::kWhite);
    EXPECT_TRUE(isShown("food>img_bg_yes"));
    EXPECT_EQ(dynamic_cast<engine::Text*>(require("word_number_gold_1"))->getTextColor(), engine::colors::kWhite);

    engine::Node* slowPanel = screen->findDescendant("immediatelytreatment_0");
    ASSERT_NE(slowPanel, nullptr);
    auto* slow = slowPanel->findDescendantAs<engine::Button>("btn_immediatelytreatment");
    ASSERT_NE(slow, nullptr);
    ASSERT_GE(CastleProxy::getInstance()->countLeftSoliderCntToAdd(), 5);
    ASSERT_TRUE(slow->isEnabled());
    screen->btnClickHandler(slow);
    const auto sent = requests().sent<MsgProto::MsgC2SReqHealSoldier>();
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(sent[0]->m_soldiers_size(), 2);
    EXPECT_EQ(sent[0]->m_soldiers(0).m_ukey(), 1001u);
    EXPECT_EQ(sent[0]->m_soldiers(0).m_uvalue(), 4u);
    EXPECT_EQ(sent[0]->m_soldiers(1).m_ukey(), 1002u);
    EXPECT_EQ(sent[0]->m_soldiers(1).m_uvalue(), 1u);
    EXPECT_FALSE(slow->isEnabled());

    // The treatment starts: the screen closes itself, and only itself, even under a popup opened over it.
    open(CityBuffLayer::getKey());
    advance(1s);
    ASSERT_TRUE(isShown(CityBuffLayer::getKey()));
    Build& info = city().m_builds[Build::kHospital];
    info.m_relive->state = DataStruct::BuildFunSoldierRelive::S_work;
    CastleProxy::getInstance()->updateBuildFun(info, true);
    advance(1s);
    EXPECT_FALSE(isShown(BuildHospital::getKey()));
    EXPECT_TRUE(isShown(CityBuffLayer::getKey()));
}

TEST_F(Hospital, TreatingAsksForRoomForTheWholeSelection) {
    auto* screen = openHospitalWithSevenWounded();
    ASSERT_NE(screen, nullptr);
    auto* slow =
        screen->findDescendant("immediatelytreatment_0")->findDescendantAs<engine::Button>("btn_immediatelytreatment");
    ASSERT_NE(slow, nullptr);
    const int freeRoom = CastleProxy::getInstance()->countLeftSoliderCntToAdd();
    ASSERT_GE(freeRoom, 5);
    const std::string prompt = std::string(Res::path_PromptLayer) + ">text_prompt";
    struct Case {
        int room;
        std::string message;
    };
    // Five chosen: no room at all, room for four, room for exactly five.
    for (const Case& c :
         {Case{0, text("FullSoldierNum.Common")},
          Case{4, Localization::getInstance()->getLocalization("LeftNumToAdd.Common", "d", 4)}, Case{5, ""}}) {
        // Soldiers in training fill the barracks up to the room the case leaves.
        DataStruct::TrainSoldierInfo filler;
        filler.m_soldier = {1001, freeRoom - c.room};
        city().m_trainings.assign(1, filler);
        ASSERT_EQ(CastleProxy::getInstance()->countLeftSoliderCntToAdd(), c.room);
        screen->choose(5);
        screen->btnClickHandler(slow);
        advance(0.1s);
        if (c.message.empty()) {
            EXPECT_FALSE(isShown(Res::path_PromptLayer)) << c.room;
            EXPECT_EQ(requests().sent<MsgProto::MsgC2SReqHealSoldier>().size(), 1u) << c.room;
        } else {
            ASSERT_TRUE(isShown(Res::path_PromptLayer)) << c.room;
            EXPECT_EQ(textOf(prompt), c.message) << c.room;
            EXPECT_TRUE(requests().sent<MsgProto::MsgC2SReqHealSoldier>().empty()) << c.room;
        }
        advance(1.5s);
    }
}

// The capacity bounds the selection, itself included; the share of a resource rounds up; the treatment-speed buff
// shortens healing and leaves reviving as it is.
// Stocks as large as the server may send pay for every wounded soldier: the stock left after the first kind stays
// past what a cast from floating point holds.
TEST_F(Hospital, TheLargestStocksTheServerSendsSelectEveryWoundedSoldier) {
    for (const std::uint64_t stock : {std::numeric_limits<std::uint64_t>::max(), std::uint64_t{1} << 63}) {
        SCOPED_TRACE(stock);
        city().m_food = stock;
        city().m_iron = stock;
        city().m_crystal = stock;
        auto* screen = openHospitalWithSevenWounded();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->getSelected(), 7u);
        Utils::removePopup(false);
        advance(0.5s);
    }
}

TEST_F(Hospital, TheSelectionFillsTheCapacityTheShareRoundsUpAndTheSpeedBuffHealsOnly) {
    constexpr int kAttrSoldierTreatSpeed = 122;
    DataStruct::BuffValue& faster = BuffProxy::getInstance()->m_buffs[kAttrSoldierTreatSpeed];
    faster.m_percent = 5000;
    faster.m_positive = false;
    auto* screen = openHospitalWithSevenWounded();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->getSelected(), 7u);
    EXPECT_EQ(textOf("txt_number"), "7/100");
    struct Row {
        unsigned from, to;
        bool allowed;
    };
    for (const Row& row : {Row{0, 93, true}, Row{0, 94, false}, Row{4, 97, true}, Row{4, 98, false}})
        EXPECT_EQ(screen->trySetCnt(row.from, row.to), row.allowed) << row.from << " to " << row.to;

    // One of the second kind: 100 food, 40 iron and 5 crystal at 0.3, the crystal's 1.5 paid as 2; 10 seconds
    // halved by the buff.
    screen->choose(4);
    screen->getCells()[0]->setTreatNum(0, true);
    screen->getCells()[1]->setTreatNum(1, true);
    screen->NumChanged();
    ASSERT_EQ(screen->getSelected(), 1u);
    EXPECT_EQ(screen->getFood(), 30u);
    EXPECT_EQ(screen->getIron(), 12u);
    EXPECT_EQ(screen->getCrystal(), 2u);
    EXPECT_EQ(screen->getTime(), 5u);
    Utils::removePopup(false);
    advance(0.5s);

    // Six fallen of 8 seconds each, the buff notwithstanding.
    auto* revive = openGraveWithSixFallen();
    ASSERT_NE(revive, nullptr);
    ASSERT_EQ(revive->getSelected(), 6u);
    EXPECT_EQ(revive->getTime(), 48u);
}

TEST_F(Hospital, TheGraveRevivesTheFallenWithItsOwnTextsAndRequests) {
    auto* screen = openGraveWithSixFallen();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->getCells().size(), 1u);
    EXPECT_EQ(textOf("txt_number"), "6/50");
    EXPECT_EQ(textOf("immediatelytreatment_0>text_immediatelytreatment"), "Revive");
    EXPECT_EQ(textOf("immediatelytreatment>text_immediatelytreatment"), "Revive now");
    // Reviving costs half the training price where healing costs 0.3 of it: 6 x 50 food.
    EXPECT_EQ(screen->getFood(), 150u);
    savePicture("Hospital-grave.png");

    engine::Node* now = require("immediatelytreatment");
    ASSERT_NE(now, nullptr);
    screen->btnClickHandler(now->findDescendantAs<engine::Button>("btn_immediatelytreatment"));
    const auto sent = requests().sent<MsgProto::MsgC2SReqReliveAllByGold>();
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(sent[0]->m_soldiers_size(), 1);
    EXPECT_EQ(sent[0]->m_soldiers(0).m_ukey(), 2001u);
    EXPECT_EQ(sent[0]->m_soldiers(0).m_uvalue(), 6u);
    EXPECT_TRUE(requests().sent<MsgProto::MsgC2SReqHealAllByGold>().empty());
}

TEST_F(Hospital, ThePicturesInChineseAndOnATallFrame) {
    hospital({{1001, 4}, {1002, 3}, {2001, 12}});
    chooseLanguage(LocalizationManager::LANG_chinese);
    open(BuildHospital::getKey(), Param::createParam(true));
    advance(1s);
    EXPECT_EQ(textOf("immediatelytreatment_0>text_immediatelytreatment"), text("heal.treatment"));
    savePicture("Hospital-zh.png");
    chooseLanguage(LocalizationManager::LANG_english);

    Utils::removePopup(true);
    while (director().getSceneDepth() > 0) director().popScene();
    director().closeWindow();
    ASSERT_TRUE(director().openWindow({.title = "tall", .frameSize = {720, 1560}, .headless = true}));
    UIManager::getInstance()->reset();
    UIManager::getInstance()->startGame(engine::Scene::create());
    open(BuildHospital::getKey(), Param::createParam(true));
    advance(1s);
    ASSERT_TRUE(isShown("word_army_name"));
    savePicture("Hospital-tall.png");
}

// The player of the local server, logged in over the real connection: its hospital holds wounded of two kinds.
class HospitalOnTheServer : public Journey {
protected:
    static constexpr std::uint32_t kIdleEach = 100;

    void SetUp() override {
        Journey::SetUp();
        role().m_roleInfo = DataStruct::RoleInfo();
        auto& local = server();
        {
            // Few enough idle soldiers that the healed ones find room in the barracks, whatever its level.
            const auto held = local.server().lock();
            for (auto& soldier : *local.server().state().player->mutable_m_city()->mutable_m_soldier())
                soldier.set_m_usoldiernum(kIdleEach);
        }
        ASSERT_TRUE(enterGameOnServer());
        advance(1s);
    }
    void TearDown() override {
        NetworkManager::getInstance()->close();
        role().m_roleInfo = DataStruct::RoleInfo();
        Journey::TearDown();
    }

    static const DataStruct::BuildFunSoldierRelive* relive(int type) {
        const Build* info = RoleProxy::getInstance()->getBuildInfo(type);
        return info ? info->m_relive.get() : nullptr;
    }
    static int waitingOf(int type, int soldierId) {
        const auto* record = relive(type);
        if (!record) return -1;
        for (const auto& pair : record->soldierCollect) {
            if (pair.m_first == soldierId) return pair.m_second;
        }
        return 0;
    }
    BuildHospital* openHospital(bool heal) {
        open(BuildHospital::getKey(), Param::createParam(heal));
        advance(1s);
        return dynamic_cast<BuildHospital*>(find(BuildHospital::getKey()));
    }
    // The two kinds' counts, chosen as a player does: the whole selection off, then the plus button per soldier.
    void pick(BuildHospital& screen, unsigned first, unsigned second) {
        screen.choose(0);
        const unsigned counts[] = {first, second};
        for (std::size_t i = 0; i < 2 && i < screen.getCells().size(); ++i) {
            auto* plus = screen.getCells()[i]->getRow()->findDescendantAs<engine::Button>("btn_plus");
            ASSERT_NE(plus, nullptr);
            for (unsigned n = 0; n < counts[i]; ++n) screen.getCells()[i]->btnClickedHandler(plus);
        }
    }
    engine::Button* action(std::string_view panel) {
        engine::Node* holder = require(panel);
        return holder ? holder->findDescendantAs<engine::Button>("btn_immediatelytreatment") : nullptr;
    }
};

constexpr int kMarine = 1001;
constexpr int kTrooper = 1002;

TEST_F(HospitalOnTheServer, HealingTakesTheCostsAndTheTimeThenTheSoldiersAreIdleAgain) {
    ASSERT_EQ(waitingOf(Build::kHospital, kMarine), 40);
    ASSERT_EQ(waitingOf(Build::kHospital, kTrooper), 20);
    const int idleBefore = CastleProxy::getInstance()->getIdleSoldierCount(kMarine);
    const auto foodBefore = city().m_food;
    BuildHospital* screen = openHospital(true);
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->getCells().size(), 2u);
    savePicture("Hospital-server.png");

    pick(*screen, 10, 4);
    EXPECT_EQ(screen->getSelected(), 14u);
    const std::uint64_t food = screen->getFood();
    const std::uint32_t seconds = screen->getTime();
    // A share of 300 in thousandths of 10 x 50 + 4 x 100 food: 270, as the server takes it.
    EXPECT_EQ(food, 270u);
    EXPECT_GT(seconds, 0u);
    engine::Button* heal = action("immediatelytreatment_0");
    ASSERT_NE(heal, nullptr);
    ASSERT_TRUE(heal->isEnabled());
    screen->btnClickHandler(heal);
    ASSERT_TRUE(server().settle());
    advance(1s);

    // The server took the food and started the job; the wounded drop; the screen closed itself.
    const auto received = server().received<MsgProto::MsgC2SReqHealSoldier>();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(city().m_food, foodBefore - food);
    ASSERT_NE(relive(Build::kHospital), nullptr);
    EXPECT_EQ(relive(Build::kHospital)->state, DataStruct::BuildFunSoldierRelive::S_work);
    EXPECT_EQ(waitingOf(Build::kHospital, kMarine), 30);
    EXPECT_EQ(waitingOf(Build::kHospital, kTrooper), 16);
    EXPECT_FALSE(isShown(BuildHospital::getKey()));
    EXPECT_EQ(CastleProxy::getInstance()->getIdleSoldierCount(kMarine), idleBefore);

    // When the time is up on the server's clock, the soldiers are back among the idle ones.
    advance(std::chrono::seconds(seconds + 2));
    ASSERT_TRUE(server().settle());
    advance(1s);
    EXPECT_EQ(relive(Build::kHospital)->state, DataStruct::BuildFunSoldierRelive::S_idle);
    EXPECT_EQ(CastleProxy::getInstance()->getIdleSoldierCount(kMarine), idleBefore + 10);
    EXPECT_EQ(CastleProxy::getInstance()->getSoldierCntInHospital(0), 46);
}

TEST_F(HospitalOnTheServer, HealingAtOnceTakesGoldAndTheSoldiersAreIdleAtOnce) {
    const int idleBefore = CastleProxy::getInstance()->getIdleSoldierCount(kTrooper);
    const auto goldBefore = role().m_roleInfo.m_gold;
    BuildHospital* screen = openHospital(true);
    ASSERT_NE(screen, nullptr);
    pick(*screen, 0, 5);
    const std::uint32_t gold = screen->getGold();
    EXPECT_GT(gold, 0u);
    engine::Button* now = action("immediatelytreatment");
    ASSERT_NE(now, nullptr);
    ASSERT_TRUE(now->isEnabled());
    screen->btnClickHandler(now);
    ASSERT_TRUE(server().settle());
    advance(1s);

    EXPECT_EQ(server().received<MsgProto::MsgC2SReqHealAllByGold>().size(), 1u);
    EXPECT_EQ(role().m_roleInfo.m_gold, goldBefore - gold);
    EXPECT_EQ(waitingOf(Build::kHospital, kTrooper), 15);
    EXPECT_EQ(waitingOf(Build::kHospital, kMarine), 40);
    EXPECT_EQ(CastleProxy::getInstance()->getIdleSoldierCount(kTrooper), idleBefore + 5);
    EXPECT_EQ(relive(Build::kHospital)->state, DataStruct::BuildFunSoldierRelive::S_idle);
}

TEST_F(HospitalOnTheServer, TheCommonPoolOfTheSpeedUpDialogEndsARunningHealing) {
    MsgProto::MsgC2SReqHealSoldier heal;
    auto& pair = *heal.add_m_soldiers();
    pair.set_m_ukey(kMarine);
    pair.set_m_uvalue(10);
    sendRequest(std::move(heal));
    ASSERT_TRUE(server().settle());
    advance(1s);
    ASSERT_EQ(relive(Build::kHospital)->state, DataStruct::BuildFunSoldierRelive::S_work);
    const int idleBefore = CastleProxy::getInstance()->getIdleSoldierCount(kMarine);
    const auto* pool = SpeedUpProxy::getInstance()->getSpeedUpVoByType(SpeedUpProxy::EST_Common);
    ASSERT_NE(pool, nullptr);
    const auto poolBefore = pool->m_seconds;

    // As the hospital's ring opens the dialog: no target id, the hospital's work timer.
    open(UseSpeedUpLayer::getKey(), Param::createParam(static_cast<int>(Build::kHospital), DataStruct::IAT_healing,
                                                       DataStruct::GCT_healing, 0, TimerKeys::work(Build::kHospital)));
    advance(0.5s);
    tap("panel_common>btn_use");
    advance(0.5s);
    tap(AlertLayer::getKey() + ">btn_confirm");
    ASSERT_TRUE(server().settle());
    advance(2s);
    ASSERT_TRUE(server().settle());
    advance(1s);

    const auto asked = server().received<MsgProto::MsgC2SAccelerateUseGold>();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].m_dst_type(), MsgProto::MsgC2SAccelerateUseGold::dt_build_treat);
    EXPECT_EQ(relive(Build::kHospital)->state, DataStruct::BuildFunSoldierRelive::S_idle);
    EXPECT_EQ(CastleProxy::getInstance()->getIdleSoldierCount(kMarine), idleBefore + 10);
    EXPECT_LT(SpeedUpProxy::getInstance()->getSpeedUpVoByType(SpeedUpProxy::EST_Common)->m_seconds, poolBefore);
    EXPECT_FALSE(isShown(UseSpeedUpLayer::getKey()));
}

}  // namespace
