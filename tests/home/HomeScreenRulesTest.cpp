// The rules behind the ring menu, the queue overview, the second builder's offer and the finish-for-gold price.
#include <vector>

#include "Protocol/tables/gold.pb.h"
#include "config/rows/GoldItem.h"
#include "core/message/LayerPush.h"
#include "home/HomeFixture.h"
#include "home/screens/ArchitectureKeyHUD.h"
#include "home/screens/GoldClearLayer.h"
#include "home/screens/HireWorkerLayer.h"
#include "home/screens/ProcessMgrLayer.h"
#include "home/screens/TopAndBottomLayer.h"

namespace {

using Ring = ArchitectureKeyHUD;
using Kinds = std::vector<Ring::ArchitectureFunType>;
using Build = DataStruct::BuildInfo;

// Checks the decisions behind several home screens by calling their static functions, without
// creating a screen. The helpers write buildings and trainings straight into the player's city,
// and the rules under test read them from there or take them as arguments. Most cases are small
// tables whose labels appear when an expectation fails. State builds up within a test, so the
// order of its steps matters wherever a case does not clear the trainings or timers first.
class HomeScreenRules : public HomeFixture {
protected:
    // The first call for a type creates the record and later calls change that same one, so parts
    // not set here keep their earlier content. Leaving out the row id sets it back to 0. The
    // reference points into the city, so a test can alter the building through it.
    Build& build(int type, int state, std::uint32_t rowId = 0) const {
        Build& info = city().m_builds[type];
        info.m_type = type;
        info.m_state = state;
        info.m_buildId = rowId;
        return info;
    }
    // The kinds are returned in the order the rule added them, and comparing vectors checks that
    // order as well as the content.
    static Kinds ringOf(const Build* info) {
        Kinds kinds;
        Ring::switchArchitectureFun(info, &kinds);
        return kinds;
    }
    // Adds the stored training only. No timer is started, so a test that needs one adds it
    // separately.
    void train(std::uint32_t id, std::uint32_t buildType) const {
        DataStruct::TrainSoldierInfo training;
        training.m_trainId = id;
        training.m_buildType = buildType;
        city().m_trainings.push_back(training);
    }
};

// Neighbouring buttons are 30 apart and the first stands at 15 x (count - 1). With four buttons
// that gives 45, 15, -15 and -45; an odd count has its middle button at 0.
TEST_F(HomeScreenRules, TheFanIsSymmetricAboutTheVertical) {
    struct Case {
        int count;
        std::vector<float> angles;
    };
    for (const Case& c : {Case{1, {0}}, Case{2, {15, -15}}, Case{3, {30, 0, -30}}, Case{4, {45, 15, -15, -45}},
                          Case{5, {60, 30, 0, -30, -60}}}) {
        for (int i = 0; i < c.count; ++i) {
            EXPECT_FLOAT_EQ(Ring::buttonAngle(i, c.count), c.angles[static_cast<std::size_t>(i)])
                << c.count << " buttons, button " << i;
        }
    }
}

TEST_F(HomeScreenRules, TheRingOffersWhatTheBuildingCanDoInItsState) {
    // The rows decide whether an upgrade is left: types kHospital and 102 have a level 2 to go to,
    // while the main base ends at level 1.
    addBuild(11101, Build::kHospital, 1);
    addBuild(11102, Build::kHospital, 2);
    addBuild(10001, Build::kMainBase, 1);
    addBuild(10201, 102, 1);
    addBuild(10202, 102, 2);

    EXPECT_EQ(ringOf(&build(117, Build::S_lock)), (Kinds{Ring::AFT_INFO, Ring::AFT_UNLOCK}));
    EXPECT_EQ(ringOf(&build(Build::kBank, Build::S_lock)), (Kinds{Ring::AFT_UNLOCK}));
    EXPECT_EQ(ringOf(&build(Build::kScience, Build::S_new)), (Kinds{Ring::AFT_INFO, Ring::AFT_LEVEL_UP_SPEED}));

    Build& hospital = build(Build::kHospital, Build::S_update, 11101);
    // The revival part is a unique_ptr and has to be created before its state can be set. Its work
    // adds a second speed-up beside the one for the running upgrade.
    hospital.m_relive = std::make_unique<DataStruct::BuildFunSoldierRelive>();
    hospital.m_relive->state = DataStruct::BuildFunSoldierRelive::S_work;
    EXPECT_EQ(ringOf(&hospital), (Kinds{Ring::AFT_INFO, Ring::AFT_LEVEL_UP_SPEED, Ring::AFT_PRODUCT_SPEED}));
    // The same record goes on to the next case: the upgrade is over and the revival idle, so both
    // speed-ups give way to the upgrade and heal buttons.
    hospital.m_state = Build::S_operate;
    hospital.m_relive->state = DataStruct::BuildFunSoldierRelive::S_idle;
    EXPECT_EQ(ringOf(&hospital), (Kinds{Ring::AFT_INFO, Ring::AFT_LEVEL_UP, Ring::AFT_HEAL}));

    // At its top level nothing is left to upgrade; without a row at all neither.
    EXPECT_EQ(ringOf(&build(Build::kMainBase, Build::S_operate, 10001)), (Kinds{Ring::AFT_INFO, Ring::AFT_GROWTH}));
    EXPECT_EQ(ringOf(&build(Build::kGrave, Build::S_operate)), (Kinds{Ring::AFT_INFO, Ring::AFT_REVIVE}));
    EXPECT_EQ(ringOf(&build(501, Build::S_operate)), (Kinds{Ring::AFT_EVENT, Ring::AFT_DAILY_TASK}));
    EXPECT_EQ(ringOf(&build(Build::kBank, Build::S_operate)), (Kinds{Ring::AFT_DIAMOND_BANK, Ring::AFT_TIME_BANK}));
    EXPECT_EQ(ringOf(&build(205, Build::S_operate)), (Kinds{Ring::AFT_INFO, Ring::AFT_COLLECTION}));

    Build& barracks = build(102, Build::S_operate, 10201);
    EXPECT_EQ(ringOf(&barracks), (Kinds{Ring::AFT_INFO, Ring::AFT_LEVEL_UP, Ring::AFT_TRAIN}));
    // A training in building type 103 must leave the ring of type 102 as it was; only the next
    // one, in 102 itself, adds the speed-up, placed before the train button.
    train(7, 103);
    EXPECT_EQ(ringOf(&barracks), (Kinds{Ring::AFT_INFO, Ring::AFT_LEVEL_UP, Ring::AFT_TRAIN}));
    train(8, 102);
    EXPECT_EQ(ringOf(&barracks), (Kinds{Ring::AFT_INFO, Ring::AFT_LEVEL_UP, Ring::AFT_PRODUCT_SPEED, Ring::AFT_TRAIN}));

    // A null building is accepted and leaves the list empty.
    EXPECT_TRUE(ringOf(nullptr).empty());
}

TEST_F(HomeScreenRules, TheTrainingSpeedUpPassesTheTrainingWithTheLeastTimeLeft) {
    constexpr double kWhole = 100;
    // A running training's timer counts the seconds trained, up to the whole time.
    const auto running = [this](std::uint32_t id, double left) {
        // The time left is the total minus the time counted: with 10 left, m_time is 90 of 100. A
        // rule that compared m_time directly would pick the wrong training.
        DataStruct::TimerItem timer;
        timer.m_isCountUp = true;
        timer.m_total = kWhole;
        timer.m_time = kWhole - left;
        timers->addTimer(TimerKeys::train(static_cast<int>(id)), timer);
    };
    struct Case {
        const char* name;
        double firstLeft;
        double secondLeft;
        int passed;
    };
    // On equal times the training later in the list wins, so the comparison has to accept "equal"
    // as well as "less".
    for (const Case& c : {Case{"the first has less left", 10, 90, 7}, Case{"the second has less left", 90, 10, 8},
                          Case{"equal: the later", 40, 40, 8}}) {
        city().m_trainings.clear();
        timers->clear();
        // Training 7 must come before 8: the tie case expects the later one, and the stored times
        // below are assigned by position.
        train(7, 102);
        train(8, 102);
        train(9, 103);  // another building's, with the least of all
        running(7, c.firstLeft);
        running(8, c.secondLeft);
        running(9, 1);
        EXPECT_EQ(Ring::trainingToSpeedUp(102), c.passed) << c.name;
        // Without timers, as stored.
        timers->clear();
        // With the timers cleared, the rule has to fall back on the seconds stored in the training
        // and reach the same choice.
        city().m_trainings.front().m_leftSecond = static_cast<std::uint32_t>(c.firstLeft);
        std::next(city().m_trainings.begin())->m_leftSecond = static_cast<std::uint32_t>(c.secondLeft);
        EXPECT_EQ(Ring::trainingToSpeedUp(102), c.passed) << c.name << ", as stored";
    }
    // The trainings of the last case are still in the city, for types 102 and 103, so 0 here means
    // none matched, not that the list was empty.
    EXPECT_EQ(Ring::trainingToSpeedUp(104), 0) << "none of its own";
}

TEST_F(HomeScreenRules, TheMonthlyCardEntranceOpensByTheCardsBoughtAndTheActiveOne) {
    using Choice = TopAndBottomLayer::MonthlyCardChoice;
    // The goods number matters only for the item screen and is 0 for the offers. With a set, c
    // chooses between 103067 and 103066; without a, only b without c leads to an item.
    struct Case {
        bool a, b, c;
        Choice::Screen inactive;
        int goods;
    };
    // With a card active, each case that would offer goods shows the information instead.
    for (const Case& k :
         {Case{false, false, false, Choice::offers, 0}, Case{false, false, true, Choice::offers, 0},
          Case{false, true, false, Choice::item, 103062}, Case{false, true, true, Choice::offers, 0},
          Case{true, false, false, Choice::item, 103066}, Case{true, false, true, Choice::item, 103067},
          Case{true, true, false, Choice::item, 103066}, Case{true, true, true, Choice::item, 103067}}) {
        const std::string name = std::string(k.a ? "a" : "-") + (k.b ? "b" : "-") + (k.c ? "c" : "-");
        const Choice idle = TopAndBottomLayer::chooseMonthlyCard(k.a, k.b, k.c, false);
        EXPECT_EQ(idle.screen, k.inactive) << name;
        EXPECT_EQ(idle.goods, k.goods) << name;
        const Choice active = TopAndBottomLayer::chooseMonthlyCard(k.a, k.b, k.c, true);
        // An active card turns an item into the information screen but leaves the offers as they
        // are. Only the screen is compared here, not the goods number.
        EXPECT_EQ(active.screen, k.inactive == Choice::item ? Choice::info : Choice::offers) << name << " active";
    }
}

TEST_F(HomeScreenRules, GuideTypesAndStepsNameTheirButtons) {
    struct Case {
        int guide;
        int kind;
    };
    // The guide types with a button run from 300 to 307. 299 and 308 lie just outside on either
    // side and give -1.
    for (const Case& c : {Case{299, -1}, Case{300, Ring::AFT_UNLOCK}, Case{301, Ring::AFT_LEVEL_UP},
                          Case{304, Ring::AFT_WALL_DEF}, Case{307, Ring::AFT_ARMY_SUPPORT}, Case{308, -1}}) {
        EXPECT_EQ(Ring::funTypeOfGuide(c.guide), c.kind) << c.guide;
    }
    // The same structure now holds guide steps. They run from 5101 to 5106, and again the
    // neighbours on both sides give -1.
    for (const Case& c : {Case{5100, -1}, Case{5101, Ring::AFT_UNLOCK}, Case{5104, Ring::AFT_PRODUCT_SPEED},
                          Case{5106, Ring::AFT_MOTHERSHIP}, Case{5107, -1}}) {
        EXPECT_EQ(Ring::funTypeOfGuideStep(c.guide), c.kind) << c.guide;
    }
}

// The missing time is rounded up to whole units of 24 h. For a 30 h job, 8 h left means 22 h
// missing and one unit; 6 h left means exactly 24 h and still one; one second less means 24 h and
// 1 s, hence two.
TEST_F(HomeScreenRules, TheHireOfferCoversTheJobInWholeUnits) {
    constexpr unsigned kHour = 3600;
    constexpr unsigned kUnit = 24 * kHour;
    struct Case {
        const char* what;
        std::uint64_t needed;
        std::uint64_t remaining;
        std::uint64_t expected;
    };
    for (const Case& c : {
             Case{"8 h left of a 30 h job: one unit", 30 * kHour, 8 * kHour, kUnit},
             Case{"exactly 6 h left: still one unit", 30 * kHour, 6 * kHour, kUnit},
             Case{"one second short of 6 h: two units", 30 * kHour, 6 * kHour - 1, 2 * kUnit},
             Case{"the time left covers the job", 10 * kHour, 20 * kHour, 0},
             Case{"equal times", 10 * kHour, 10 * kHour, 0},
         }) {
        EXPECT_EQ(HireWorkerLayer::secondsToBuy(c.needed, c.remaining, kUnit), c.expected) << c.what;
    }
    // Ten seconds are missing here, but a unit of zero cannot be divided by, so the answer is 0.
    EXPECT_EQ(HireWorkerLayer::secondsToBuy(10, 0, 0), 0u) << "no unit length: nothing on offer";
}

TEST_F(HomeScreenRules, TheTrainingJumpTriesTheBarracksIn102_104_103_105Order) {
    std::vector<int> opened;
    // The listener writes into the vector by reference. The subscription is declared after it and
    // so is destroyed first.
    const engine::Subscription ui = events->listen(EventManager::kUiChannel, [&opened](BaseMessage& message) {
        const auto* push = message.as<LayerPush>();
        int type = 0;
        // Only a push of the training layer that carries a readable building type is recorded;
        // other pushes on the channel are passed over.
        if (push && push->key == "csd/TrainingLayer.csb" && push->param && push->param->getParam(type))
            opened.push_back(type);
    });
    for (const int type : {102, 103, 104, 105}) build(type, Build::S_operate);
    struct Case {
        std::vector<std::uint32_t> training;
        std::vector<int> opens;
    };
    // From case to case one more barracks is busy, in the order in which they are tried, so the
    // next free one must open. With four busy, nothing opens.
    for (const Case& c : {Case{{}, {102}}, Case{{102}, {104}}, Case{{102, 104}, {103}}, Case{{102, 104, 103}, {105}},
                          Case{{102, 103, 104, 105}, {}}}) {
        city().m_trainings.clear();
        opened.clear();
        for (const std::uint32_t type : c.training) train(type, type);
        ProcessMgrLayer::jumpToTrain();
        EXPECT_EQ(opened, c.opens) << c.training.size() << " training";
    }
}

TEST_F(HomeScreenRules, FinishForGoldChargesTheTimeLeftLessTheFreeTimeOfBuildings) {
    // One gold a second, so that the price reads as the seconds charged.
    TableProto::gold row;
    row.set_m_id(1);
    row.set_m_min(0);
    // The upper bound is the largest 32-bit unsigned value, so this single row covers whatever
    // time is charged below.
    row.set_m_max(4294967295u);
    row.set_m_gold(1000);
    store->insertItem(Item::IT_gold, std::make_unique<GoldItem>(row), false);

    struct Case {
        const char* what;
        DataStruct::GoldClearType type;
        unsigned remaining;
        int freeTime;
        unsigned price;
    };
    // For the two building types the free time is taken off first: 600 - 300 = 300, 301 - 300 = 1,
    // and 240 within 300 costs nothing. Training and revival ignore it, so 60 s still cost 60.
    for (const Case& c : {
             Case{"upgrade within the free time", DataStruct::GCT_build_upgrade, 240, 300, 0},
             Case{"upgrade beyond it", DataStruct::GCT_build_upgrade, 600, 300, 300},
             Case{"first construction beyond it", DataStruct::GCT_new_build, 301, 300, 1},
             Case{"training pays every second", DataStruct::GCT_training, 600, 300, 600},
             Case{"revival pays every second", DataStruct::GCT_revival, 60, 300, 60},
         }) {
        EXPECT_EQ(GoldClearLayer::priceOf(c.type, c.remaining, c.freeTime), c.price) << c.what;
    }

    // For a timer that counts up, the rest is the total minus the current second, rounded up: 100
    // - 40 = 60, and 100.5 - 40 = 60.5 becomes 61. At 101, past the total, the result stops at 0
    // instead of wrapping round as an unsigned number.
    DataStruct::TimerItem countUp;
    countUp.m_isCountUp = true;
    countUp.m_total = 100;
    countUp.m_curSecond = 40;
    EXPECT_EQ(GoldClearLayer::remainingOf(countUp), 60u);
    countUp.m_total = 100.5;
    EXPECT_EQ(GoldClearLayer::remainingOf(countUp), 61u) << "a part of a second counts whole";
    countUp.m_curSecond = 101;
    EXPECT_EQ(GoldClearLayer::remainingOf(countUp), 0u);
    // A timer not marked as counting up already holds the seconds left in m_curSecond, so 42 is
    // returned unchanged.
    DataStruct::TimerItem countdown;
    countdown.m_curSecond = 42;
    EXPECT_EQ(GoldClearLayer::remainingOf(countdown), 42u);
}

TEST_F(HomeScreenRules, QueueRowsCountWhatIsInUseAndWhatExists) {
    using Row = ProcessMgrLayer;
    // Without a built science building there is no research queue at all.
    build(Build::kScience, Build::S_new);
    city().m_technology.m_techId = 0;
    EXPECT_EQ(Row::usageOf(Row::R_research).available, 0);
    build(Build::kScience, Build::S_operate);
    // A technology id other than 0 marks research as running, and the finished building provides
    // the one place for it.
    city().m_technology.m_techId = 11;
    EXPECT_EQ(Row::usageOf(Row::R_research).inUse, 1);
    EXPECT_EQ(Row::usageOf(Row::R_research).available, 1);

    // A barracks counts as available when it works or is being upgraded, but not while it is new:
    // 102 and 104 count, 103 does not, which gives 2.
    build(102, Build::S_operate);
    build(104, Build::S_update);
    build(103, Build::S_new);
    train(1, 102);
    EXPECT_EQ(Row::usageOf(Row::R_training).inUse, 1);
    EXPECT_EQ(Row::usageOf(Row::R_training).available, 2);

    city().m_workers.resize(2);
    // The first builder counts as available without its unlock flag being set here. The second one
    // counts only once m_isUnlock is true, which raises the number from 1 to 2.
    city().m_workers[0].m_state = 1;
    EXPECT_EQ(Row::usageOf(Row::R_builders).inUse, 1);
    EXPECT_EQ(Row::usageOf(Row::R_builders).available, 1);
    city().m_workers[1].m_isUnlock = true;
    EXPECT_EQ(Row::usageOf(Row::R_builders).available, 2);

    // Nothing was set up for this row, yet it reports one place.
    EXPECT_EQ(Row::usageOf(Row::R_planet).available, 1);
}

}  // namespace
