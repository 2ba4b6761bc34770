// The local server's trainings shortened from the speed-up pools over real sockets: the training pool and the
// common one serve a training, spend no more than it needs, and another kind's pool is refused.
#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgIndex.pb.h>
#include <Protocol/MsgStruct.pb.h>
#include <Protocol/tables/build.pb.h>
#include <gtest/gtest.h>

#include "PlayerServerTest.h"
#include "server/SampleServer.h"
#include "server/SampleTables.h"

namespace {

using Accelerate = MsgProto::MsgC2SAccelerateUseGold;

// The first training building type, the first soldier kind (10 seconds each) and the sample pools.
constexpr std::uint32_t kBarracks = 102;
constexpr std::uint32_t kSoldier = 1001;
constexpr std::uint32_t kSecondsEach = 10;
constexpr std::uint32_t kTrainingPool = 900;
constexpr std::uint32_t kCommonPool = 3600;

class TrainingFeatureTest : public PlayerServerTest {
protected:
    std::uint32_t barracks() const {
        const auto held = m_server->lock();
        for (const auto& building : m_server->state().player->m_city().m_build()) {
            for (const auto& row : m_server->tables().builds().m_datas()) {
                if (row.m_buildid() == building.m_buildid() && row.m_buildtype() == kBarracks) return row.m_buildid();
            }
        }
        return 0;
    }
    // Queues the training and gives its id and time.
    MsgProto::SoldierTrain train(std::uint32_t count) {
        MsgProto::MsgC2SReqTrainSoldier request;
        request.set_m_bid(barracks());
        request.mutable_m_soldier()->set_m_ukey(kSoldier);
        request.mutable_m_soldier()->set_m_uvalue(count);
        send(request);
        const auto queued = nextUpdate();
        EXPECT_TRUE(queued.count(Update::E_fun_train_add));
        return queued.count(Update::E_fun_train_add)
                   ? parsed<MsgProto::SoldierTrain>(queued.at(Update::E_fun_train_add))
                   : MsgProto::SoldierTrain();
    }
    void spend(std::uint32_t trainId, MsgProto::ESpeedupType pool) {
        Accelerate request;
        request.set_m_dst_type(Accelerate::dt_build_train);
        request.set_m_dst_val(trainId);
        request.set_m_b_use_gold(false);
        request.set_m_speedup_type(pool);
        send(request);
    }
    // The pool's update and then the training's, as the server sends them.
    std::pair<MsgProto::Speedup, MsgProto::SoldierTrain> spent() {
        const auto pool = nextUpdate();
        const auto job = nextUpdate();
        EXPECT_TRUE(pool.count(Update::E_Speedup) && job.count(Update::E_fun_train_add));
        if (!pool.count(Update::E_Speedup) || !job.count(Update::E_fun_train_add)) return {};
        return {parsed<MsgProto::Speedup>(pool.at(Update::E_Speedup)),
                parsed<MsgProto::SoldierTrain>(job.at(Update::E_fun_train_add))};
    }
};

TEST_F(TrainingFeatureTest, ThePoolsOfTrainingAndOfAnyTimerShortenATrainingAsFarAsItNeeds) {
    ASSERT_NE(barracks(), 0u);
    const auto training = train(100);
    ASSERT_EQ(training.m_time().m_leftsecond(), 100 * kSecondsEach);

    // The building pool does not serve a training, and a training that is not there takes nothing.
    spend(training.m_tid(), MsgProto::EST_Build);
    spend(training.m_tid() + 1, MsgProto::EST_Soldier_Train);
    EXPECT_TRUE(nextUpdate().empty());

    // The whole training pool goes, and its time comes off the training's end.
    spend(training.m_tid(), MsgProto::EST_Soldier_Train);
    const auto [trainingPool, shorter] = spent();
    EXPECT_EQ(trainingPool.m_speedup_type(), MsgProto::EST_Soldier_Train);
    EXPECT_EQ(trainingPool.m_time_pool(), 0u);
    EXPECT_EQ(shorter.m_tid(), training.m_tid());
    EXPECT_EQ(shorter.m_time().m_leftsecond(), 100 * kSecondsEach - kTrainingPool);

    // The common pool gives only the rest, and the training ends on the next tick.
    spend(training.m_tid(), MsgProto::EST_Common);
    const auto [commonPool, done] = spent();
    EXPECT_EQ(commonPool.m_time_pool(), kCommonPool - (100 * kSecondsEach - kTrainingPool));
    EXPECT_EQ(done.m_time().m_leftsecond(), 0u);
    const auto finished = nextUpdate();
    ASSERT_TRUE(finished.count(Update::E_fun_train_del) && finished.count(Update::E_Soldiers));
    EXPECT_EQ(number<std::uint32_t>(finished.at(Update::E_fun_train_del)), training.m_tid());

    // An empty pool spends nothing.
    const auto next = train(10);
    spend(next.m_tid(), MsgProto::EST_Soldier_Train);
    EXPECT_TRUE(nextUpdate().empty());
}

}  // namespace
