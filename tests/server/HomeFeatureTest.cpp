// The local server's building jobs over real sockets: an upgrade taken by the builder and finished on the server's
// clock, the free finish, building at once and finishing for gold, building on a locked slot, hiring the second
// builder, collecting a producer's stock, and the wall's fire and repair.
#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgIndex.pb.h>
#include <Protocol/MsgStruct.pb.h>
#include <Protocol/tables/build.pb.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <limits>
#include <map>
#include <vector>

#include "PlayerServerTest.h"
#include "server/Features.h"
#include "server/SamplePlayer.h"
#include "server/SampleServer.h"
#include "server/SampleTables.h"

namespace {

// The free time of the sample player's VIP level 2 in the vip table.
constexpr std::uint32_t kFreeSeconds = 600;
// Builder time is sold in units: each adds 7200 seconds for 250 gold, so two make 14400 seconds
// for 500.
constexpr std::uint32_t kHireUnitSeconds = 7200;
constexpr std::uint32_t kHireUnitGold = 250;
constexpr std::uint32_t kFireGold = 100;
constexpr std::uint32_t kRepairCooldownSeconds = 60;
// The sample city's farm that produces; the first farm's slot (117) is still locked.
constexpr std::uint32_t kFoodProducer = 207;
// This and the neighbouring ids are building types, not row ids. Requests want the row id of the
// player's building, which buildingOf() finds from the type.
constexpr std::uint32_t kFirstFarm = 117;
constexpr std::uint32_t kIronProducer = 118;
constexpr std::uint32_t kWall = 101;
constexpr std::uint32_t kMaxDefenceAttribute = 125;

// Plays building jobs against the server with a clock the test moves through m_seconds. Costs,
// times and levels are read from the server's own build table, so the expectations follow the
// table's figures. Many tests read updates one by one, so an update left unread would be taken for
// the answer to the next request.
class HomeFeatureTest : public PlayerServerTest {
protected:
    // Looks the row up by its id from start to end. It takes no lock, so it can be called while
    // the lock is held, as the two methods below do. An unknown id fails the test but still
    // returns a valid, empty row, so the caller can go on.
    const TableProto::build& row(std::uint32_t id) const {
        for (const auto& one : m_server->tables().builds().m_datas()) {
            if (one.m_buildid() == id) return one;
        }
        ADD_FAILURE() << "no row " << id;
        return TableProto::build::default_instance();
    }
    // The row id of the player's building of a type.
    std::uint32_t buildingOf(std::uint32_t type) const {
        const auto held = m_server->lock();
        for (const auto& building : m_server->state().player->m_city().m_build()) {
            if (row(building.m_buildid()).m_buildtype() == type) return building.m_buildid();
        }
        return 0;
    }
    // The row id of a building other than the main base that has a level above it.
    std::uint32_t upgradable() const {
        const auto held = m_server->lock();
        for (const auto& building : m_server->state().player->m_city().m_build()) {
            const auto& current = row(building.m_buildid());
            // The main base is left out because the tests keep the permanent builder busy with it
            // and need a different building for the second job.
            if (current.m_buildtype() == sample::SamplePlayer::kMainBaseType) continue;
            for (const auto& next : m_server->tables().builds().m_datas()) {
                // The next level is found by type and level here, while the tests take it as the
                // next row id, current + 1.
                if (next.m_buildtype() == current.m_buildtype() && next.m_buildlevel() == current.m_buildlevel() + 1) {
                    return building.m_buildid();
                }
            }
        }
        ADD_FAILURE() << "nothing to upgrade";
        return 0;
    }

    // Starts the main base's upgrade and reads its two updates; the next row's build time.
    std::uint32_t startMainBaseUpgrade() {
        const std::uint32_t current = buildingOf(sample::SamplePlayer::kMainBaseType);
        MsgProto::MsgC2SReqBuildUpdate request;
        request.set_m_buildid(current);
        EXPECT_TRUE(m_client.send(MsgProto::MSG_MsgC2SReqBuildUpdate, request));
        // Reading this update first also clears it out of the way of the next read.
        const auto paid = nextUpdate();
        if (!paid.count(Update::E_food)) {
            ADD_FAILURE() << "the upgrade was refused";
            return 0;
        }
        EXPECT_EQ(number<std::uint64_t>(paid.at(Update::E_food)),
                  sample::SamplePlayer::kFood - row(current + 1).m_food());
        const auto started = nextUpdate();
        if (!started.count(Update::E_Build) || !started.count(Update::E_Worker)) {
            ADD_FAILURE() << "the upgrade did not start";
            return 0;
        }
        const auto building = parsed<MsgProto::RoleBuild>(started.at(Update::E_Build));
        EXPECT_EQ(building.m_state(), MsgProto::RoleBuild::ebs_update);
        // While the job runs the building keeps its old row and shows the work by its state. The
        // builder's record names the row being built, so the two ids differ by one.
        EXPECT_EQ(building.m_buildid(), current);
        EXPECT_EQ(building.m_finishtime().m_leftsecond(), row(current + 1).m_buildtime());
        const auto builder = parsed<MsgProto::RoleWorker>(started.at(Update::E_Worker));
        // The flag marks the permanent builder, not an idle one: it is set here although the
        // builder is working, and a hired builder has it unset. Whether a builder is idle is told
        // by its state.
        EXPECT_TRUE(builder.m_isfree());
        EXPECT_EQ(builder.m_state(), MsgProto::RoleWorker::es_working);
        EXPECT_EQ(builder.m_bid(), current + 1);
        return row(current + 1).m_buildtime();
    }

    // The wall's defence, fire and cooldown as the next update tells them; fails when none comes.
    MsgProto::CityDef nextWall() {
        const auto update = nextUpdate();
        if (!update.count(Update::E_CityDef)) {
            ADD_FAILURE() << "no wall update";
            return {};
        }
        return parsed<MsgProto::CityDef>(update.at(Update::E_CityDef));
    }
    // The wall's row holds its maximum defence as its first function value, so the maximum depends
    // on the wall's level.
    std::uint32_t maxDefence() const { return row(buildingOf(kWall)).m_functionvalue1(); }
};

// Checks the job's end to the second: with one second left nothing is told, and with the last
// second gone the building, its builder and the power come in one update.
TEST_F(HomeFeatureTest, AnUpgradeEndsWhenItsTimeIsUpOnTheServersClock) {
    const std::uint32_t before = buildingOf(sample::SamplePlayer::kMainBaseType);
    const std::uint32_t power = snapshot().m_city().m_power();
    const std::uint32_t time = startMainBaseUpgrade();

    // A second job finds no idle builder: nothing is answered.
    MsgProto::MsgC2SReqBuildUpdate other;
    // This building could be upgraded if a builder were idle, so the silence that follows is due
    // to the busy builder.
    other.set_m_buildid(upgradable());
    ASSERT_TRUE(m_client.send(MsgProto::MSG_MsgC2SReqBuildUpdate, other));
    // One second short of the end, a single empty read shows two things: the second job was not
    // taken, and the first has not finished early.
    m_seconds = m_seconds + time - 1;
    EXPECT_TRUE(nextUpdate().empty());
    // The city's m_utableid follows the main base's level, not its row id, and rises when the job
    // ends and not when it starts.
    EXPECT_EQ(snapshot().m_city().m_utableid(), row(before).m_buildlevel());

    m_seconds = m_seconds + 1;
    const auto done = nextUpdate();
    ASSERT_TRUE(done.count(Update::E_Build) && done.count(Update::E_Worker) && done.count(Update::E_Power));
    const auto building = parsed<MsgProto::RoleBuild>(done.at(Update::E_Build));
    EXPECT_EQ(building.m_state(), MsgProto::RoleBuild::ebs_operate);
    EXPECT_EQ(building.m_buildid(), before + 1);
    EXPECT_EQ(building.m_finishtime().m_leftsecond(), 0u);
    const auto builder = parsed<MsgProto::RoleWorker>(done.at(Update::E_Worker));
    EXPECT_EQ(builder.m_state(), MsgProto::RoleWorker::es_idle);
    // The city gains the difference between the two rows, as the old level's power is already in
    // its total.
    EXPECT_EQ(number<std::uint32_t>(done.at(Update::E_Power)),
              power + row(before + 1).m_buildpower() - row(before).m_buildpower());
    // The next login's snapshot holds the new level.
    EXPECT_EQ(snapshot().m_city().m_utableid(), row(before + 1).m_buildlevel());
}

TEST_F(HomeFeatureTest, TheFreeFinishTakesOnlyAJobWithinTheFreeTime) {
    const std::uint32_t time = startMainBaseUpgrade();
    // The first request has to be refused for being too early, so the job must be longer than the
    // free time. It also keeps the subtraction below from wrapping around.
    ASSERT_GT(time, kFreeSeconds);
    MsgProto::MsgC2SReqBuildGoldFinish request;
    request.set_m_buildid(buildingOf(sample::SamplePlayer::kMainBaseType));
    ASSERT_TRUE(m_client.send(MsgProto::MSG_MsgC2SReqBuildGoldFinish, request));
    EXPECT_TRUE(nextUpdate().empty());

    // Leaves exactly 600 seconds on the job, which already counts as within the free time.
    m_seconds = m_seconds + time - kFreeSeconds;
    ASSERT_TRUE(m_client.send(MsgProto::MSG_MsgC2SReqBuildGoldFinish, request));
    const auto done = nextUpdate();
    ASSERT_TRUE(done.count(Update::E_Build));
    // The request still holds the row id from before the upgrade, so the finished building is that
    // id plus one.
    EXPECT_EQ(parsed<MsgProto::RoleBuild>(done.at(Update::E_Build)).m_buildid(), request.m_buildid() + 1);
    EXPECT_FALSE(done.count(Update::E_Gold));
}

TEST_F(HomeFeatureTest, APoolSpendsWhatTheJobNeedsAndAnotherKindsPoolIsRefused) {
    const std::uint32_t time = startMainBaseUpgrade();
    MsgProto::MsgC2SAccelerateUseGold request;
    request.set_m_dst_type(MsgProto::MsgC2SAccelerateUseGold::dt_build_lvup);
    request.set_m_dst_val(buildingOf(sample::SamplePlayer::kMainBaseType));
    // With gold off, the time comes from the pool of the kind named in the request.
    request.set_m_b_use_gold(false);
    // The training pool does not serve a building.
    request.set_m_speedup_type(MsgProto::EST_Soldier_Train);
    ASSERT_TRUE(m_client.send(MsgProto::MSG_MsgC2SAccelerateUseGold, request));
    EXPECT_TRUE(nextUpdate().empty());

    // The general pool's hour comes off the job's end, and the pool is empty.
    request.set_m_speedup_type(MsgProto::EST_Common);
    ASSERT_TRUE(m_client.send(MsgProto::MSG_MsgC2SAccelerateUseGold, request));
    const auto spent = nextUpdate();
    ASSERT_TRUE(spent.count(Update::E_Speedup));
    const auto pool = parsed<MsgProto::Speedup>(spent.at(Update::E_Speedup));
    EXPECT_EQ(pool.m_speedup_type(), MsgProto::EST_Common);
    EXPECT_EQ(pool.m_time_pool(), 0u);
    // The building may come in the same update as the pool or in the one after it; both are
    // accepted.
    const auto shortened = spent.count(Update::E_Build) ? spent : nextUpdate();
    ASSERT_TRUE(shortened.count(Update::E_Build));
    // A job of more than an hour keeps what is left of it, 5000 - 3600 = 1400 for example, and a
    // shorter one ends at 0 instead of wrapping below it.
    EXPECT_EQ(parsed<MsgProto::RoleBuild>(shortened.at(Update::E_Build)).m_finishtime().m_leftsecond(),
              time > 3600 ? time - 3600 : 0);
}

// Finishes the job at its very start, when all of its time is left, so the charge is the build
// time less the free 600 seconds. The job has to be longer than that for the subtraction to hold.
TEST_F(HomeFeatureTest, FinishingForGoldChargesTheTimeBeyondTheFreeTime) {
    const std::uint32_t time = startMainBaseUpgrade();
    MsgProto::MsgC2SAccelerateUseGold request;
    request.set_m_dst_type(MsgProto::MsgC2SAccelerateUseGold::dt_build_lvup);
    request.set_m_dst_val(buildingOf(sample::SamplePlayer::kMainBaseType));
    request.set_m_b_use_gold(true);
    ASSERT_TRUE(m_client.send(MsgProto::MSG_MsgC2SAccelerateUseGold, request));
    const auto done = nextUpdate();
    ASSERT_TRUE(done.count(Update::E_Gold) && done.count(Update::E_Build) && done.count(Update::E_Worker));
    // The gold table's rate for what is charged, per 1000 seconds, rounded up.
    const std::uint32_t charged = time - kFreeSeconds;
    // The bracket is chosen by the whole time charged and its rate applies to all of it, not step
    // by step. For 100 seconds that is 100 * 15 = 1500, and (1500 + 999) / 1000 = 2 gold, so 1.5
    // is rounded up.
    const std::uint32_t rate = charged < 60 ? 20 : charged < 3600 ? 15 : charged < 86400 ? 10 : 8;
    EXPECT_EQ(number<std::uint32_t>(done.at(Update::E_Gold)),
              sample::SamplePlayer::kGold - (charged * rate + 999) / 1000);
    EXPECT_EQ(parsed<MsgProto::RoleBuild>(done.at(Update::E_Build)).m_state(), MsgProto::RoleBuild::ebs_operate);
    EXPECT_EQ(parsed<MsgProto::RoleWorker>(done.at(Update::E_Worker)).m_state(), MsgProto::RoleWorker::es_idle);
}

TEST_F(HomeFeatureTest, UpgradingAtOnceNeedsNoBuilderAndPaysTheWholeTime) {
    // Whichever building upgradable() finds first, not necessarily the wall.
    const std::uint32_t wall = upgradable();
    MsgProto::MsgC2SReqBuildLvupOnekey request;
    request.set_m_bid(wall);
    ASSERT_TRUE(m_client.send(MsgProto::MSG_MsgC2SReqBuildLvupOnekey, request));
    const auto done = nextUpdate();
    ASSERT_TRUE(done.count(Update::E_Build));
    // The exact price is not worked out here, just that gold was taken.
    EXPECT_LT(number<std::uint32_t>(done.at(Update::E_Gold)), sample::SamplePlayer::kGold);
    const auto building = parsed<MsgProto::RoleBuild>(done.at(Update::E_Build));
    EXPECT_EQ(building.m_state(), MsgProto::RoleBuild::ebs_operate);
    EXPECT_EQ(building.m_buildid(), wall + 1);
    // No builder takes part, so none is told, and the building goes straight to its next row in
    // the working state.
    EXPECT_FALSE(done.count(Update::E_Worker));
}

// A locked slot of the sample city comes as a record of its first level; building it, with a builder or at once,
// turns that record into the building instead of adding a second one of the type, and a farm built starts making.
TEST_F(HomeFeatureTest, BuildingOnALockedSlotTurnsItsRecordIntoTheBuilding) {
    constexpr std::uint32_t kArtilleryYard = 105;
    // Collects the records of a type from a fresh snapshot on each call. The tests count them,
    // because a second record of the type would mean that the slot was added to instead of turned
    // into the building.
    const auto records = [this](std::uint32_t type) {
        std::vector<MsgProto::RoleBuild> found;
        // Kept in a variable so that it lasts as long as the loop over its buildings.
        const auto player = snapshot();
        for (const auto& building : player.m_city().m_build()) {
            if (row(building.m_buildid()).m_buildtype() == type) found.push_back(building);
        }
        return found;
    };
    ASSERT_EQ(records(kArtilleryYard).size(), 1u);
    EXPECT_EQ(records(kArtilleryYard)[0].m_state(), MsgProto::RoleBuild::ebs_lock);
    ASSERT_EQ(records(kFirstFarm).size(), 1u);
    EXPECT_EQ(records(kFirstFarm)[0].m_state(), MsgProto::RoleBuild::ebs_lock);

    MsgProto::MsgC2SReqBuildUnlock build;
    // The request names the row id of the locked record itself, which buildingOf() returns like
    // that of a finished building.
    build.set_m_buildid(buildingOf(kArtilleryYard));
    ASSERT_TRUE(m_client.send(MsgProto::MSG_MsgC2SReqBuildUnlock, build));
    std::map<int, std::string> started;
    // Other updates may come before the building's, so up to three are read until one carries it.
    // An empty read counts as one of the three, so the loop ends in any case.
    for (int update = 0; update < 3 && !started.count(Update::E_Build); ++update) started = nextUpdate();
    ASSERT_TRUE(started.count(Update::E_Build));
    // With a builder the slot is first a building under construction; below, building at once
    // makes it ready straight away.
    EXPECT_EQ(parsed<MsgProto::RoleBuild>(started.at(Update::E_Build)).m_state(), MsgProto::RoleBuild::ebs_new);
    ASSERT_EQ(records(kArtilleryYard).size(), 1u);
    EXPECT_EQ(records(kArtilleryYard)[0].m_state(), MsgProto::RoleBuild::ebs_new);

    MsgProto::MsgC2SReqBuildUnlockOnekey atOnce;
    // The builder is still at work on the first slot, since the clock has not moved, so this also
    // shows that building at once does not need one.
    atOnce.set_m_bid(buildingOf(kFirstFarm));
    ASSERT_TRUE(m_client.send(MsgProto::MSG_MsgC2SReqBuildUnlockOnekey, atOnce));
    const auto done = nextUpdate();
    ASSERT_TRUE(done.count(Update::E_Build));
    ASSERT_EQ(records(kFirstFarm).size(), 1u);
    EXPECT_EQ(records(kFirstFarm)[0].m_state(), MsgProto::RoleBuild::ebs_operate);
    ASSERT_TRUE(done.count(Update::E_fun_food));
    const auto production = parsed<MsgProto::FunRes>(done.at(Update::E_fun_food));
    EXPECT_EQ(production.m_build_type(), kFirstFarm);
    // A start time of zero would mean that the farm's production is not running.
    EXPECT_NE(production.m_buildtime().m_srctime(), 0u) << "it makes from now on";
}

TEST_F(HomeFeatureTest, HiringTheSecondBuilderUnlocksItForTheUnitsBought) {
    MsgProto::MsgC2SReqBuilderUnlock request;
    request.set_m_buy_num(2);
    ASSERT_TRUE(m_client.send(MsgProto::MSG_MsgC2SReqBuilderUnlock, request));
    const auto hired = nextUpdate();
    ASSERT_TRUE(hired.count(Update::E_Worker));
    // Two units of 250 gold, so 500 less than at the start.
    EXPECT_EQ(number<std::uint32_t>(hired.at(Update::E_Gold)), sample::SamplePlayer::kGold - 2 * kHireUnitGold);
    const auto builder = parsed<MsgProto::RoleWorker>(hired.at(Update::E_Worker));
    // Not set for a hired builder, which has an end to its time; the permanent one keeps it set.
    EXPECT_FALSE(builder.m_isfree());
    EXPECT_FALSE(builder.m_islock());
    EXPECT_EQ(builder.m_timer().m_leftsecond(), 2 * kHireUnitSeconds);
    // The acknowledgement comes after the update and has to be read as a frame of its own before
    // the next job's updates are awaited.
    const auto ack = nextFrame();
    ASSERT_TRUE(ack);
    EXPECT_EQ(ack->id, MsgProto::MSG_MsgS2CAckBuilderUnlock);

    // With the permanent builder busy, the hired one takes the next job; the hire ends with its time.
    startMainBaseUpgrade();
    MsgProto::MsgC2SReqBuildUpdate other;
    other.set_m_buildid(upgradable());
    ASSERT_TRUE(m_client.send(MsgProto::MSG_MsgC2SReqBuildUpdate, other));
    // The first update of a job is its payment and is skipped here; the builder comes in the
    // second.
    nextUpdate();
    const auto second = nextUpdate();
    ASSERT_TRUE(second.count(Update::E_Worker));
    EXPECT_FALSE(parsed<MsgProto::RoleWorker>(second.at(Update::E_Worker)).m_isfree());
}

TEST_F(HomeFeatureTest, CollectingCreditsWhatWasProducedAndStartsTheStoreAfresh) {
    const std::uint32_t food = buildingOf(kFoodProducer);
    const std::uint32_t iron = buildingOf(kIronProducer);
    ASSERT_TRUE(food && iron);
    // A further farm keeps its production in the list of the further farms.
    const auto store = [](const MsgProto::MsgS2CAckRoleInfo& player) {
        for (const auto& entry : player.m_city().m_resourceex_data().m_fun_food_ex()) {
            if (entry.m_build_type() == kFoodProducer) return entry;
        }
        ADD_FAILURE() << "no production of " << kFoodProducer;
        return MsgProto::FunRes();
    };
    // What the store holds before the clock moves: collecting pays this out together with the
    // hour's production.
    const std::uint32_t held = store(snapshot()).m_hp();
    m_seconds = m_seconds + 3600;
    MsgProto::MsgC2SReqBuildGetRes request;
    request.set_m_buildid(food);
    send(request);
    const auto collected = nextUpdate();
    ASSERT_TRUE(collected.count(Update::E_food) && collected.count(Update::E_fun_food));
    // An hour at the row's rate on top of what the store held, no more than it holds.
    const std::uint64_t made =
        std::min<std::uint64_t>(row(food).m_functionvalue2(), held + row(food).m_functionvalue1());
    EXPECT_EQ(number<std::uint64_t>(collected.at(Update::E_food)), sample::SamplePlayer::kFood + made);
    const auto emptied = parsed<MsgProto::FunRes>(collected.at(Update::E_fun_food));
    EXPECT_EQ(emptied.m_hp(), 0u);
    EXPECT_EQ(emptied.m_build_type(), kFoodProducer);
    // The new starting time told to the client has to be the one the server keeps, or the two
    // would count the next production from different moments.
    EXPECT_EQ(emptied.m_buildtime().m_srctime(), store(snapshot()).m_buildtime().m_srctime());
    EXPECT_EQ(store(snapshot()).m_hp(), 0u);
    EXPECT_EQ(snapshot().m_city().m_food(), sample::SamplePlayer::kFood + made);

    // At once again: nothing has been made since. Iron keeps its own store; the main base produces nothing.
    send(request);
    EXPECT_TRUE(nextUpdate().empty());
    MsgProto::MsgC2SReqBuildGetRes mainBase;
    mainBase.set_m_buildid(buildingOf(sample::SamplePlayer::kMainBaseType));
    send(mainBase);
    EXPECT_TRUE(nextUpdate().empty());
    // The iron store was not touched by collecting food, so the hour that passed still counts for
    // it. It is told under keys of its own.
    request.set_m_buildid(iron);
    send(request);
    const auto ironCollected = nextUpdate();
    ASSERT_TRUE(ironCollected.count(Update::E_Iron) && ironCollected.count(Update::E_fun_iron));
    EXPECT_GT(number<std::uint64_t>(ironCollected.at(Update::E_Iron)), sample::SamplePlayer::kIron);
    EXPECT_FALSE(ironCollected.count(Update::E_food));
}

// Starts one below the largest 64-bit figure, so an hour's production would overflow. A plain sum
// would wrap: with 100 produced it would come to 98. The credit has to stop at the largest figure,
// in the update and in the state alike.
TEST_F(HomeFeatureTest, CollectingOntoTheLargestFigureStaysThere) {
    constexpr std::uint64_t kLargest = std::numeric_limits<std::uint64_t>::max();
    {
        const auto held = m_server->lock();
        m_server->state().player->mutable_m_city()->set_m_food(kLargest - 1);
    }
    m_seconds = m_seconds + 3600;
    MsgProto::MsgC2SReqBuildGetRes request;
    request.set_m_buildid(buildingOf(kFoodProducer));
    send(request);
    const auto collected = nextUpdate();
    ASSERT_TRUE(collected.count(Update::E_food));
    EXPECT_EQ(number<std::uint64_t>(collected.at(Update::E_food)), kLargest);
    EXPECT_EQ(snapshot().m_city().m_food(), kLargest);
}

TEST_F(HomeFeatureTest, TheSnapshotCarriesTheWallsMaximumDefence) {
    const auto buffs = snapshot().m_nodelist().m_buffnode();
    // The maximum is told as an attribute among the buffs and not in the wall's own record, which
    // carries the current defence.
    const auto wall = std::find_if(buffs.begin(), buffs.end(), [](const auto& node) {
        return node.m_etype() == MsgProto::EAttrTypeDef(kMaxDefenceAttribute);
    });
    ASSERT_NE(wall, buffs.end());
    EXPECT_EQ(wall->m_val(), maxDefence());
    // The repair tests depend on this: a full wall would refuse the first repair.
    EXPECT_LT(snapshot().m_city().m_def().m_defnum(), maxDefence()) << "the sample wall is damaged";
}

// Walks through a repair's limits in turn: the first goes through, one within the cooldown is
// refused, then repairs are repeated until the wall is full, and at last one is refused with the
// cooldown over.
TEST_F(HomeFeatureTest, ARepairRaisesTheDefenceUpToItsMaximumWithACooldownBetween) {
    const std::uint32_t maximum = maxDefence();
    std::uint32_t defence = snapshot().m_city().m_def().m_defnum();
    send(MsgProto::MsgC2SReqAddCityDef());
    const auto repaired = nextWall();
    // A repair adds a fifth of the maximum in whole numbers, 1000 / 5 = 200 for example. The check
    // is exact, so the sample wall must be missing at least that much.
    EXPECT_EQ(repaired.m_defnum(), defence + maximum / 5);
    EXPECT_EQ(repaired.m_repair_timer().m_leftsecond(), kRepairCooldownSeconds);
    EXPECT_EQ(repaired.m_repair_timer().m_sumsecond(), kRepairCooldownSeconds);
    defence = repaired.m_defnum();

    // Within the cooldown nothing happens; after it, repairs go on and stop at the maximum.
    m_seconds = m_seconds + kRepairCooldownSeconds - 1;
    send(MsgProto::MsgC2SReqAddCityDef());
    EXPECT_TRUE(nextUpdate().empty());
    EXPECT_EQ(snapshot().m_city().m_def().m_repair_timer().m_leftsecond(), 1u);
    // Each round waits out a full cooldown first. With a maximum of 1000 and a defence of 700 it
    // would go to 900 and then 1000, the last step being cut short.
    while (defence < maximum) {
        m_seconds = m_seconds + kRepairCooldownSeconds;
        send(MsgProto::MsgC2SReqAddCityDef());
        const auto next = nextWall();
        // Stops the test if a repair does not raise the defence, which would otherwise keep the
        // loop going for ever. The empty record of a missing update, with its defence of 0, ends
        // it as well.
        ASSERT_GT(next.m_defnum(), defence);
        defence = next.m_defnum();
    }
    EXPECT_EQ(defence, maximum);
    // The cooldown is let run out first, so that a full wall is the one reason left for the
    // refusal.
    m_seconds = m_seconds + kRepairCooldownSeconds;
    send(MsgProto::MsgC2SReqAddCityDef());
    EXPECT_TRUE(nextUpdate().empty()) << "a full wall needs no repair";
}

// Goes through the fire's rules in the order they depend on each other: putting out needs a fire,
// repairing needs none, and putting out needs the whole price. The clock stands still, so the fire
// cannot burn out by itself in between.
TEST_F(HomeFeatureTest, ABurningWallIsPutOutForGoldAndNotRepairedWhileItBurns) {
    send(MsgProto::MsgC2SReqFireCtrl());
    EXPECT_TRUE(nextUpdate().empty()) << "no fire, nothing to pay";

    ASSERT_TRUE(sample::WallFire::start(*m_server, 300));
    // Reading the update that lighting the fire sends also keeps it from being taken for an answer
    // to the repair below.
    EXPECT_EQ(nextWall().m_fire_left(), 300u);
    send(MsgProto::MsgC2SReqAddCityDef());
    EXPECT_TRUE(nextUpdate().empty()) << "no repair while it burns";

    // Short of the price: refused.
    {
        const auto held = m_server->lock();
        // One gold short of the price, 99 against 100.
        m_server->state().player->mutable_m_role()->set_m_gold(kFireGold - 1);
    }
    send(MsgProto::MsgC2SReqFireCtrl());
    EXPECT_TRUE(nextUpdate().empty());
    {
        const auto held = m_server->lock();
        // Back to the sample's amount, so that the price can be checked as an exact difference.
        m_server->state().player->mutable_m_role()->set_m_gold(sample::SamplePlayer::kGold);
    }
    send(MsgProto::MsgC2SReqFireCtrl());
    const auto out = nextUpdate();
    ASSERT_TRUE(out.count(Update::E_Gold) && out.count(Update::E_CityDef));
    EXPECT_EQ(number<std::uint32_t>(out.at(Update::E_Gold)), sample::SamplePlayer::kGold - kFireGold);
    EXPECT_EQ(parsed<MsgProto::CityDef>(out.at(Update::E_CityDef)).m_fire_left(), 0u);

    // Now the repair is taken.
    const std::uint32_t before = snapshot().m_city().m_def().m_defnum();
    send(MsgProto::MsgC2SReqAddCityDef());
    // The repair goes through without the clock having moved, so the one refused during the fire
    // started no cooldown. The minimum covers a wall that is missing less than a fifth.
    EXPECT_EQ(nextWall().m_defnum(), std::min(maxDefence(), before + maxDefence() / 5));
}

TEST_F(HomeFeatureTest, AFireLeftAloneBurnsOutOnTheServersClock) {
    ASSERT_TRUE(sample::WallFire::start(*m_server, 30));
    EXPECT_EQ(nextWall().m_fire_left(), 30u);
    // The wall's update was read after a tick of the server's (every read of the test runs one), so the tick has seen
    // the fire lit before the clock moves on.
    m_seconds = m_seconds + 29;
    // The seconds burning down are not told one by one; the client hears of the fire again when it
    // is out.
    EXPECT_TRUE(nextUpdate().empty());
    EXPECT_EQ(snapshot().m_city().m_def().m_fire_left(), 1u);
    m_seconds = m_seconds + 1;
    // At exactly 30 seconds the fire is out and the server tells it without a request.
    EXPECT_EQ(nextWall().m_fire_left(), 0u);
}

}  // namespace
