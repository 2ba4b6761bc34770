// The castle's timers and derived numbers over a hand-built player record.
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "Protocol/tables/soldier.pb.h"
#include "Protocol/tables/vip.pb.h"
#include "config/rows/SoldierItem.h"
#include "config/rows/VipItem.h"
#include "home/HomeFixture.h"

namespace {

using DataStruct::BuildInfo;

// Each test writes a city by hand, calls the castle and reads back what it answers or leaves
// behind. Live state goes into city(), table rows into store and buffs in through setBuff; a
// lookup that joins a building with its row needs both sides filled. Results come back as return
// values, as timers found by key, as notices in heard and as layer messages tallied by count.
// Steps inside a test build on one another, so their order matters. Where a timer is expected to
// go, the test runs timers->update before looking for its absence.
class Castle : public HomeFixture {
protected:
    // A food producer at slot 117, row 11701: 3600 food an hour (one a second), storage 1000.
    BuildInfo& addFoodProducer(unsigned stock, int state = DataStruct::BuildFunRes::S_work) {
        // The row carries the rates and buff ids (104 for production, 107 for storage), while the
        // city record below carries the live state. Capacity and rate come from the row, the stock
        // from the record.
        addBuild(11701, 117, 1, 104, 3600, 107, 1000);
        BuildInfo& info = city().m_builds[117];
        info.m_buildId = 11701;
        info.m_type = 117;
        info.m_level = 1;
        info.m_state = BuildInfo::S_operate;
        info.m_funRes = std::make_unique<DataStruct::BuildFunRes>();
        info.m_funRes->state = state;
        info.m_funRes->hp = stock;
        // The reference points at the city's own record, so a test can change stock or state
        // afterwards and pass it to the castle again.
        return info;
    }
    // Fills the three columns the soldier tests rely on: the id links counts to a row, and type
    // and level are the two keys of the statistics.
    void addSoldierRow(int id, int type, int level) const {
        TableProto::soldier record;
        record.set_m_soldierid(static_cast<unsigned>(id));
        record.set_m_soldiertype(static_cast<unsigned>(type));
        record.set_m_level(static_cast<unsigned>(level));
        store->insertItem(Item::IT_soldier, std::make_unique<SoldierItem>(record), false);
    }
};

TEST_F(Castle, UpgradeTimerFollowsTheCountdown) {
    BuildInfo wall;
    wall.m_type = 101;
    wall.m_leftSecond = 30;
    wall.m_sumSecond = 60;
    // The second argument asks for a level notice. The calls in this test pass true, false and
    // true for the wall, which is why two notices are expected further down.
    castle->updateBuildLv(wall, true);
    const std::string key = TimerKeys::of(TK_build, 101);
    ASSERT_NE(timer(key), nullptr);
    EXPECT_DOUBLE_EQ(timer(key)->m_time, 30);
    EXPECT_DOUBLE_EQ(timer(key)->m_total, 60);
    EXPECT_FALSE(timer(key)->m_isCountUp);

    // A second update reuses the timer under the same key and overwrites its remaining time, here
    // from 30 to 12.
    wall.m_leftSecond = 12;
    castle->updateBuildLv(wall, false);
    EXPECT_DOUBLE_EQ(timer(key)->m_time, 12);
    // The last reported second is set one above the remaining 12, so the next tick sees a changed
    // second and reports at once instead of waiting for 11.
    EXPECT_EQ(timer(key)->m_lastSecond, 13) << "callbacks run on the next tick";

    wall.m_leftSecond = 0;
    castle->updateBuildLv(wall, true);
    // A countdown of zero asks for removal, and the timer is looked up again after this tiny tick
    // has let the removal take effect.
    timers->update(0.01F);
    EXPECT_EQ(timer(key), nullptr);
    ASSERT_EQ(heard.size(), 2U) << "one notice per update that asks for it";
    EXPECT_EQ(heard[0].type, DataStruct::CB_level_changed);
    EXPECT_EQ(heard[0].buildType, 101);
    EXPECT_EQ(count(LayerMessage::MT_build_lv_changed), 0) << "only training buildings announce their level";

    // The barracks has no countdown at all, yet its level message still goes out, so the message
    // does not depend on a timer.
    BuildInfo barracks;
    barracks.m_type = 103;
    castle->updateBuildLv(barracks, true);
    EXPECT_EQ(count(LayerMessage::MT_build_lv_changed), 1);
}

TEST_F(Castle, ProductionTimerCountsToFullStorage) {
    BuildInfo& info = addFoodProducer(400);
    const std::string key = TimerKeys::work(117);
    castle->updateBuildFun(info, true);
    ASSERT_NE(timer(key), nullptr);
    EXPECT_TRUE(timer(key)->m_isCountUp);
    EXPECT_DOUBLE_EQ(timer(key)->m_total, 600) << "600 units missing at one a second";
    EXPECT_EQ(castle->caculateCurCrop(11701), 400);
    // The record's hp stays at 400 throughout; the growing stock is read from the timer. After 250
    // seconds at one a second it is 400 + 250 = 650.
    timers->update(250.0F);
    EXPECT_EQ(castle->caculateCurCrop(11701), 650);
    // Only 350 seconds are left, so this overshoots the end, and the stock must stop at 1000
    // rather than reach 1650.
    timers->update(1000.0F);
    EXPECT_EQ(timer(key), nullptr) << "the timer ends with full storage";
    EXPECT_EQ(castle->caculateCurCrop(11701), 1000) << "no timer: full";
    // The one notice stems from the update that passed true; the timer running out adds none.
    ASSERT_EQ(heard.size(), 1U);
    EXPECT_EQ(heard[0].type, DataStruct::CB_function_changed);

    info.m_funRes->hp = 1000;
    castle->updateBuildFun(info, false);
    EXPECT_EQ(timer(key), nullptr) << "a full store gets no timer";

    // A stock of 100 brings the timer back first, so that its later absence can be put down to the
    // idle state and not to a full store.
    info.m_funRes->hp = 100;
    castle->updateBuildFun(info, false);
    ASSERT_NE(timer(key), nullptr);
    info.m_funRes->state = DataStruct::BuildFunRes::S_idle;
    castle->updateBuildFun(info, false);
    timers->update(0.01F);
    EXPECT_EQ(timer(key), nullptr) << "state 0 removes the timer below capacity too";
}

TEST_F(Castle, CapacityAndRateAreBuffed) {
    addFoodProducer(0);
    // The arguments are the buff id, a flat amount and a share in ten-thousandths. A share of 2000
    // is 20 percent, so storage becomes 1000 * 1.2 = 1200.
    setBuff(107, 500, 2000);  // storage: percent-only, so the 500 does not count
    setBuff(104, 100, 0);     // production: percent-only as well
    setBuff(169, 40, 5000);   // the common production buff
    const auto* row = castle->getBuildItemByBuildType(117);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(castle->getMaxCapacity(row), 1200);
    // The 5000 of buff 169 adds 50 percent, and dividing by 3600 turns the hourly figure into one
    // per second: 3600 * 1.5 / 3600 = 1.5. The flat 100 and 40 leave no trace.
    EXPECT_FLOAT_EQ(castle->getProductRate(row), 3600 * 1.5F / 3600);
    // The combined getter takes a row id instead of a row and must agree with the two separate
    // getters above.
    int capacity = 0;
    float rate = 0;
    castle->getMaxCpacityAndRate(11701, capacity, rate);
    EXPECT_EQ(capacity, 1200);
    EXPECT_FLOAT_EQ(rate, 1.5F);
    EXPECT_EQ(castle->getBuildItemByBuildType(118), nullptr);
    EXPECT_EQ(castle->caculateCurCrop(99999), 0) << "a row the table lacks";
}

// Buffs come from the server and may be anything: the whole numbers made of them stop at an int's limits.
TEST_F(Castle, NumbersBuffedPastTheirRangeSaturate) {
    constexpr int kMost = std::numeric_limits<int>::max();
    addBuild(11801, 118, 1, 104, 3600, 107, 1000000);
    // A share of 2147483647 ten-thousandths is a factor of about 214,749. On a storage of
    // 1,000,000 that gives some 2.1 * 10^11, far past an int.
    setBuff(107, 0, kMost);
    setBuff(CastleProxy::kAttrTrainNum, kMost, kMost);
    setBuff(116, kMost, kMost);
    // A lambda, because the same question is asked again after the buff has been turned round.
    const auto capacity = [this] {
        int most = 0;
        float rate = 0;
        castle->getMaxCpacityAndRate(11801, most, rate);
        return most;
    };
    EXPECT_EQ(capacity(), kMost);
    EXPECT_EQ(castle->countMaxTrainCnt(), kMost);
    EXPECT_EQ(RoleProxy::getInstance()->getBattleLimit(0), kMost);
    // The last argument false makes the buff lower the value. The factor turns negative, and the
    // result stops at the smallest int, not at zero.
    setBuff(107, 0, kMost, false);
    EXPECT_EQ(capacity(), std::numeric_limits<int>::min()) << "lowered past the bottom";
}

TEST_F(Castle, GoldForMissingResources) {
    // The value is the gold for one started block of 1000 missing units. With 100 food in stock, a
    // need of 101 lacks 1 and costs 5, while a need of 1101 lacks 1001, which is two blocks and
    // costs 10.
    addInitial(1, "Food_Value", 5);
    addInitial(2, "Iron_Value", 7);
    city().m_food = 100;
    city().m_iron = 0;
    struct Case {
        std::int64_t need;
        int type;
        std::uint64_t gold;
    };
    // Iron starts from an empty stock, so 2001 missing units make three blocks at 7, or 21. Types
    // 119 and 120 are given no price here and are expected to cost nothing.
    for (const Case& c : {Case{101, 117, 5}, Case{1101, 117, 10}, Case{100, 117, 0}, Case{0, 117, 0},
                          Case{2001, 118, 21}, Case{5, 119, 0}, Case{5, 120, 0}}) {
        EXPECT_EQ(castle->estimateResGoldCost(c.need, c.type), c.gold) << c.need << " of " << c.type;
    }
    // This overload takes amounts by resource and adds up the costs: 10 for the food and 21 for
    // the iron make 31.
    EXPECT_EQ(castle->estimateResGoldCost(1101, 2001, 0), 31U);
}

TEST_F(Castle, FreeTimeFromTheInitialRowBelowVipOneAndFromTheVipPrivilegeFromOneOn) {
    addInitial(1, "Freetime", 300);
    // Level 0 gets no vip row, so the 300 seconds expected for it below must come from the initial
    // row.
    for (const auto& [level, seconds] : {std::pair{1u, 420u}, {2u, 600u}}) {
        TableProto::vip row;
        row.set_m_id(level);
        row.set_m_buildtime_free(seconds);
        store->insertItem(Item::IT_vip, std::make_unique<VipItem>(row), false);
    }
    for (const auto& [level, seconds] : {std::pair{0u, 300}, {1u, 420}, {2u, 600}}) {
        city().m_vipLevel = level;
        EXPECT_EQ(castle->getFreeTime(), seconds) << "VIP " << level;
    }
}

TEST_F(Castle, BuildConditions) {
    addBuild(11703, 117, 3);
    addBuild(10005, 100, 5);
    BuildInfo& base = city().m_builds[100];
    base.m_type = 100;
    base.m_buildId = 10005;
    base.m_state = BuildInfo::S_update;
    std::string message;
    // An id of 0 stands for no condition and holds without a row.
    EXPECT_TRUE(castle->checkBuildCond(0, message));
    EXPECT_TRUE(castle->checkBuildCond(10005)) << "an upgrade that started away from the level holds";
    // Same row id as before, only the state differs. This pins the rule that at the exact level
    // the state decides, whereas the higher row below holds even in this state.
    base.m_state = BuildInfo::S_new;
    EXPECT_FALSE(castle->checkBuildCond(10005, message)) << "a level merely started";
    EXPECT_FALSE(message.empty());
    base.m_buildId = 10006;
    EXPECT_TRUE(castle->checkBuildCond(10005)) << "a higher row holds";

    // Food: slot 117 is lower, but a further producer stands at the level.
    BuildInfo& first = city().m_builds[117];
    // The main slot now stands at level 1 against the required 3, so it cannot meet the condition
    // itself and the result hangs on the further producer.
    first.m_type = 117;
    first.m_buildId = 11701;
    first.m_level = 1;
    first.m_state = BuildInfo::S_operate;
    EXPECT_FALSE(castle->checkBuildCond(11703));
    BuildInfo& further = city().m_builds[205];
    further.m_type = 205;
    further.m_level = 3;
    further.m_state = BuildInfo::S_new;
    EXPECT_FALSE(castle->checkBuildCond(11703)) << "same level, only started";
    further.m_state = BuildInfo::S_operate;
    // The message still holds the text of the earlier failure, so finding it empty afterwards
    // shows that success clears it.
    EXPECT_TRUE(castle->checkBuildCond(11703, message));
    EXPECT_TRUE(message.empty());
    EXPECT_FALSE(castle->checkBuildCond(424242)) << "a condition without a row cannot be met";
}

TEST_F(Castle, Builders) {
    auto& workers = city().m_workers;
    workers.resize(2);
    workers[0].m_isFree = true;
    // State 2 marks a builder as available and state 1 as working; the lock is a separate flag,
    // and the two queries treat it differently.
    workers[0].m_state = 2;
    workers[1].m_state = 2;
    workers[1].m_isUnlock = false;
    EXPECT_EQ(castle->getIdleWorker(), &workers[0]) << "the free builder first";
    workers[0].m_state = 1;
    EXPECT_EQ(castle->getIdleWorker(), &workers[1]) << "the hired one, locked or not";
    EXPECT_FALSE(castle->doExistWorkerIdle()) << "a locked hired builder takes no job";
    workers[1].m_isUnlock = true;
    EXPECT_TRUE(castle->doExistWorkerIdle());

    // A builder stores a row id, while upgrade timers are keyed by building type. These rows
    // supply the step between: 10103 leads to type 101 and 11102 to type 111.
    addBuild(10103, 101, 3);
    addBuild(11102, 111, 2);
    workers[0].m_buildId = 10103;
    workers[1].m_state = 1;
    workers[1].m_buildId = 11102;
    EXPECT_EQ(castle->getBussyWorkProcess(), nullptr) << "no upgrade timer, no busy builder";
    // A local record is enough here, since the timer created from it is what the query compares.
    // The wall has 50 seconds left and the hospital 20, so the second builder wins although he
    // comes later in the list.
    BuildInfo wall;
    wall.m_type = 101;
    wall.m_leftSecond = 50;
    wall.m_sumSecond = 100;
    castle->updateBuildLv(wall, false);
    BuildInfo hospital;
    hospital.m_type = 111;
    hospital.m_leftSecond = 20;
    hospital.m_sumSecond = 100;
    castle->updateBuildLv(hospital, false);
    EXPECT_EQ(castle->getBussyWorkProcess(), &workers[1]) << "the one finishing first";
}

TEST_F(Castle, SoldierCounts) {
    auto& soldiers = city().m_soldiers;
    soldiers[1].m_soldierId = 1;
    soldiers[1].m_count = 10;
    soldiers[2].m_soldierId = 2;
    soldiers[2].m_count = 5;
    BuildInfo& hospital = city().m_builds[111];
    hospital.m_type = 111;
    hospital.m_relive = std::make_unique<DataStruct::BuildFunSoldierRelive>();
    // Soldier 1 appears twice on purpose. Asked by id, a list gives its first match, so id 1
    // yields 3 and not 103, while id 2 yields 4 + 6 from the two lists. An id of 0 adds up the
    // pairs: 3 + 4 + 100 + 6 = 113.
    hospital.m_relive->soldierCollect = {{1, 3}, {2, 4}, {1, 100}};
    hospital.m_relive->soldierBuild = {{2, 6}};
    DataStruct::TrainSoldierInfo train;
    train.m_soldier = {1, 7};
    city().m_trainings.push_back(train);
    city().m_armies[9].m_soldiers[1].m_count = 20;

    EXPECT_EQ(castle->getIdleSoldierCount(0), 15);
    EXPECT_EQ(castle->getIdleSoldierCount(2), 5);
    EXPECT_EQ(castle->getSoldierCntInHospital(0), 113) << "both lists";
    EXPECT_EQ(castle->getSoldierCntInHospital(1), 3) << "stops after the id's first pair";
    EXPECT_EQ(castle->getSoldierCntInHospital(2), 10);
    EXPECT_EQ(castle->getSoldierCntInGrave(0), 0);
    // The total joins four sources: 10 idle, 3 in hospital, 7 in training and 20 in an army.
    EXPECT_EQ(castle->getSoldierTotalCount(1), 10U + 3 + 7 + 20);

    addBuild(10602, 106, 2, 0, 100);
    BuildInfo& tent = city().m_builds[106];
    tent.m_type = 106;
    tent.m_buildId = 10602;
    EXPECT_EQ(castle->countMaxSoldierNumToHold(), 100U);
    // The 155 are 15 idle, 113 in hospital, 7 in training and 20 marching. The shortfall of 55 is
    // reported as 0, not as a negative number.
    EXPECT_EQ(castle->countLeftSoliderCntToAdd(), 0) << "155 soldiers exceed the 100 places";
    city().m_armies.clear();
    hospital.m_relive->soldierCollect.clear();
    hospital.m_relive->soldierBuild.clear();
    // With the army and the hospital emptied, 15 idle and 7 in training remain, which leaves 78
    // places.
    EXPECT_EQ(castle->countLeftSoliderCntToAdd(), 100 - 22);

    setBuff(143, 20, 0);
    EXPECT_EQ(castle->countMaxTrainCnt(), 20);
    // A lowering share of 2500 ten-thousandths takes a quarter off, and the seconds are changed in
    // place: 100 becomes 75.
    setBuff(119, 0, 2500, false);
    unsigned seconds = 100;
    castle->speedUpTrainSecond(seconds);
    EXPECT_EQ(seconds, 75U);
}

// Counts from the server that add up past an int stop at its limit, and the total at an unsigned's.
TEST_F(Castle, SoldierCountsPastTheirRangeSaturate) {
    constexpr int kMost = std::numeric_limits<int>::max();
    auto& soldiers = city().m_soldiers;
    // The count is unsigned and can hold about twice an int's maximum, so even a single entry has
    // to be limited before it is returned as an int. The id field is left unset, as the lookup
    // goes by the map's key.
    soldiers[1].m_count = std::numeric_limits<std::uint32_t>::max();
    soldiers[2].m_count = 1;
    BuildInfo& hospital = city().m_builds[111];
    hospital.m_type = 111;
    hospital.m_relive = std::make_unique<DataStruct::BuildFunSoldierRelive>();
    hospital.m_relive->soldierCollect = {{1, kMost}, {2, kMost}};
    EXPECT_EQ(castle->getIdleSoldierCount(1), kMost);
    EXPECT_EQ(castle->getIdleSoldierCount(0), kMost);
    EXPECT_EQ(castle->getSoldierCntInHospital(0), kMost);
    // The idle and hospital parts are limited separately and then added as unsigned, giving
    // 4294967294, one short of the type's limit.
    EXPECT_EQ(castle->getSoldierTotalCount(0), 2U * kMost);
    // Another 2147483647 would wrap a 32-bit sum round to a small number; the total must stay at
    // the maximum.
    city().m_armies[9].m_soldiers[1].m_count = kMost;
    EXPECT_EQ(castle->getSoldierTotalCount(0), std::numeric_limits<unsigned>::max());

    addBuild(10602, 106, 2, 0, 100);
    BuildInfo& tent = city().m_builds[106];
    tent.m_type = 106;
    tent.m_buildId = 10602;
    // Plain unsigned arithmetic would turn 100 - 4294967295 into 101 free places, so the
    // comparison has to come before the subtraction.
    EXPECT_EQ(castle->countLeftSoliderCntToAdd(), 0);
}

TEST_F(Castle, SoldierRowsAndStatistics) {
    // Entered with id 3 ahead of id 1, so the order expected below cannot be mere insertion order.
    addSoldierRow(3, 2, 1);
    addSoldierRow(1, 2, 2);
    addSoldierRow(2, 5, 1);
    const auto rows = castle->getAllLevelSoldierBy(SoldierItem::SoldierSubclass(2));
    ASSERT_EQ(rows.size(), 2U);
    EXPECT_EQ(rows[0]->m_id, 1);
    EXPECT_EQ(rows[1]->m_id, 3);

    city().m_soldiers[1].m_count = 4;
    city().m_soldiers[3].m_count = 0;
    city().m_soldiers[77].m_count = 8;  // no row
    city().m_armies[5].m_soldiers[1].m_count = 6;
    city().m_armies[5].m_soldiers[2].m_count = 1;
    // The result is keyed by type and then by level, and merges idle and marching soldiers:
    // soldier 1 is type 2, level 2, with 4 + 6 = 10. Soldier 77 has no row to give a type, so it
    // adds no third type.
    const auto statistics = castle->getSoldierStaticalData();
    EXPECT_EQ(statistics.at(2).at(2), 10);
    EXPECT_FALSE(statistics.at(2).contains(1)) << "a count of 0 adds no entry";
    EXPECT_EQ(statistics.at(5).at(1), 1);
    EXPECT_EQ(statistics.size(), 2U);
}

TEST_F(Castle, WallBurnsWithFireOrDuringTheDefenceLesson) {
    EXPECT_FALSE(castle->isWallOnFire());
    BuildInfo& wall = city().m_builds[101];
    wall.m_type = 101;
    wall.m_wallDef = std::make_unique<DataStruct::BuildWallDef>();
    wall.m_wallDef->fireLeft = 3;
    EXPECT_TRUE(castle->isWallOnFire());
    // With the fire out, a burning wall can from here on be due to the guide alone.
    wall.m_wallDef->fireLeft = 0;

    // A minimal guide with a lesson active and task 51005 current. The done flag is the one thing
    // that varies, and the test keeps its pointer so it can flip the flag after handing the guide
    // over.
    struct Lesson : CastleGuide {
        bool isNewGuideActive() const override { return true; }
        int getCurGuideTaskId() const override { return 51005; }
        bool hasFinishKeyStepByTaskId(int) const override { return done; }
        int getCurGuideStepType() const override { return kNoStepType; }
        int getCurGuideStepKey() const override { return kNoStepKey; }
        std::string getCurGuideData() const override { return {}; }
        void startNextStep(int) override {}
        bool done = false;
    };
    auto lesson = std::make_shared<Lesson>();
    castle->setGuide(lesson);
    EXPECT_TRUE(castle->isWallOnFire());
    lesson->done = true;
    EXPECT_FALSE(castle->isWallOnFire());
}

TEST_F(Castle, NextLevelRow) {
    addBuild(11001, 110, 1);
    addBuild(11002, 110, 2);
    // A decoy: it has the wanted level 2 but another type, so a search by level alone could pick
    // the wrong row.
    addBuild(12002, 120, 2);
    const auto* first = store->getItem<BuildItem>(Item::IT_build, 11001);
    const auto* next = castle->getNextLvBuildItem(first);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->m_id, 11002);
    EXPECT_EQ(castle->getNextLvBuildItem(next), nullptr);
}

}  // namespace
