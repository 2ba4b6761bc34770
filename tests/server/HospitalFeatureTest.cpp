// The local server's hospital over a real socket: what it refuses without a word (more than waits, unknown or no
// soldiers, a second job while one runs, too little gold, reviving where nobody has fallen), and the job's end on the
// server's clock, sooner for a speed-up pool's time or at once for gold.
#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgIndex.pb.h>
#include <Protocol/MsgStruct.pb.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <vector>

#include "PlayerServerTest.h"
#include "server/SampleServer.h"

namespace {

// The tests take 40 marines to be waiting, since 41 is one too many, and at least 4 troopers. A
// marine heals in 5 seconds and a trooper in 10.
constexpr std::uint32_t kMarine = 1001;
constexpr std::uint32_t kTrooper = 1002;

class HospitalFeatureTest : public PlayerServerTest {
protected:
    // Healing, reviving and healing for gold all carry the same soldier list, so one template
    // fills any of them. The result only tells that the client sent the request: refused requests
    // return true as well, and a refusal shows as an update that does not come.
    template <typename Request>
    bool send(std::uint16_t id, std::initializer_list<std::pair<std::uint32_t, std::uint32_t>> soldiers) {
        Request request;
        // A zero count is still added as an entry, so {{kMarine, 0}} and {} reach the server as
        // two different requests.
        for (const auto& [kind, count] : soldiers) {
            auto& pair = *request.add_m_soldiers();
            pair.set_m_ukey(kind);
            pair.set_m_uvalue(count);
        }
        return m_client.send(id, request);
    }
    bool heal(std::initializer_list<std::pair<std::uint32_t, std::uint32_t>> soldiers) {
        return send<MsgProto::MsgC2SReqHealSoldier>(MsgProto::MSG_MsgC2SReqHealSoldier, soldiers);
    }
    // Returns a copy made under the server's lock, so a test can compare it while the server goes
    // on working.
    MsgProto::FunSoldierRelive hospital() const {
        const auto held = m_server->lock();
        return m_server->state().player->m_city().m_fun_hospital();
    }
    // Edits the player the server itself works from, under its lock and without any request, to
    // set up what a test needs.
    void change(const std::function<void(MsgProto::MsgS2CAckRoleInfo&)>& edit) {
        const auto held = m_server->lock();
        edit(*m_server->state().player);
    }
};

TEST_F(HospitalFeatureTest, ImpossibleRequestsAreRefusedAndChangeNothing) {
    const auto before = hospital().SerializeAsString();
    const struct {
        const char* what;
        std::function<bool()> send;
    } cases[] = {
        {"more than wait", [&] { return heal({{kMarine, 41}}); }},
        {"a soldier that does not wait", [&] { return heal({{2001, 1}}); }},
        {"an unknown soldier", [&] { return heal({{999999, 1}}); }},
        {"no soldiers", [&] { return heal({}); }},
        {"only zero counts", [&] { return heal({{kMarine, 0}}); }},
        {"reviving where nobody has fallen",
         [&] { return send<MsgProto::MsgC2SReqReliveSoldier>(MsgProto::MSG_MsgC2SReqReliveSoldier, {{kMarine, 1}}); }},
    };
    // The wait for an update after each request ties a wrong answer to the case that caused it.
    for (const auto& one : cases) {
        ASSERT_TRUE(one.send()) << one.what;
        EXPECT_TRUE(nextUpdate().empty()) << one.what;
    }
    EXPECT_EQ(hospital().SerializeAsString(), before);

    // Too little gold for healing at once.
    change([](MsgProto::MsgS2CAckRoleInfo& player) { player.mutable_m_role()->set_m_gold(0); });
    // All 40 marines wait, so the count is acceptable and only the missing gold can be the reason
    // for the refusal.
    ASSERT_TRUE(send<MsgProto::MsgC2SReqHealAllByGold>(MsgProto::MSG_MsgC2SReqHealAllByGold, {{kMarine, 40}}));
    EXPECT_TRUE(nextUpdate().empty());
    EXPECT_EQ(hospital().SerializeAsString(), before);
}

TEST_F(HospitalFeatureTest, AJobRunsOnTheServersClockAndASecondWaitsForIt) {
    ASSERT_TRUE(heal({{kMarine, 10}, {kTrooper, 4}}));
    const auto started = nextUpdate();
    ASSERT_TRUE(started.count(Update::E_fun_hospital) && started.count(Update::E_food));
    MsgProto::FunSoldierRelive job;
    ASSERT_TRUE(job.ParseFromString(started.at(Update::E_fun_hospital)));
    EXPECT_EQ(job.m_state(), MsgProto::FunSoldierRelive::ep_work);
    ASSERT_EQ(job.m_soldier_build_size(), 2);
    // 10 x 5 + 4 x 10 seconds.
    EXPECT_EQ(job.m_buildtime().m_sumsecond(), 90u);

    // While it runs the hospital takes no second job.
    ASSERT_TRUE(heal({{kMarine, 1}}));
    EXPECT_TRUE(nextUpdate().empty());

    // At 89 of the 90 seconds nothing may happen yet; the next second reaches the end exactly and
    // finishes the job.
    m_seconds = m_seconds + 89;
    EXPECT_TRUE(nextUpdate().empty());
    m_seconds = m_seconds + 1;
    // No request precedes this update: the server sends it by itself once its clock reaches the
    // end.
    const auto done = nextUpdate();
    ASSERT_TRUE(done.count(Update::E_fun_hospital) && done.count(Update::E_Soldiers));
    // Parsing clears the message first, so the two entries of the started job cannot linger in the
    // count below.
    ASSERT_TRUE(job.ParseFromString(done.at(Update::E_fun_hospital)));
    EXPECT_EQ(job.m_state(), MsgProto::FunSoldierRelive::ep_idle);
    EXPECT_EQ(job.m_soldier_build_size(), 0);
    EXPECT_EQ(hospital().m_state(), MsgProto::FunSoldierRelive::ep_idle);
}

TEST_F(HospitalFeatureTest, TheRunningHealingIsSpedUpFromAPoolOrFinishedForGold) {
    const auto speedUp = [this](bool gold, MsgProto::ESpeedupType pool) {
        MsgProto::MsgC2SAccelerateUseGold request;
        request.set_m_dst_type(MsgProto::MsgC2SAccelerateUseGold::dt_build_treat);
        request.set_m_b_use_gold(gold);
        request.set_m_speedup_type(pool);
        // The name must be qualified, because the fixture's own send template hides the one of the
        // base class.
        PlayerServerTest::send(request);
    };
    // This has to come before the healing starts: with no job to shorten, the request is answered
    // with an error and not with silence.
    speedUp(false, MsgProto::EST_Common);
    EXPECT_EQ(errors(drain()), std::vector<std::uint32_t>{MsgProto::MsgS2CNotifyError::E_Move_DstPointError});

    ASSERT_TRUE(heal({{kMarine, 10}, {kTrooper, 4}}));
    ASSERT_TRUE(nextUpdate().count(Update::E_fun_hospital));
    // The job runs now, so the error changes to the one for a pool of the wrong kind.
    speedUp(false, MsgProto::EST_Soldier_Train);
    EXPECT_EQ(errors(drain()), std::vector<std::uint32_t>{MsgProto::MsgS2CNotifyError::E_Speedup_Type_Error});

    // 40 s of the common pool leave 50 s of the 90 s job.
    change([](MsgProto::MsgS2CAckRoleInfo& player) {
        for (auto& pool : *player.mutable_m_city()->mutable_m_speed_pool()->mutable_m_speedup()) {
            if (pool.m_speedup_type() == MsgProto::EST_Common) pool.set_m_time_pool(40);
        }
    });
    speedUp(false, MsgProto::EST_Common);
    const auto shortened = nextUpdate();
    ASSERT_TRUE(shortened.count(Update::E_Speedup) && shortened.count(Update::E_fun_hospital));
    // The clock is not moved in this test, so the drop from 90 to 50 comes from the pool alone.
    EXPECT_EQ(parsed<MsgProto::FunSoldierRelive>(shortened.at(Update::E_fun_hospital)).m_buildtime().m_leftsecond(),
              50u);

    const auto goldBefore = snapshot().m_role().m_gold();
    speedUp(true, MsgProto::EST_Common);
    const auto done = nextUpdate();
    ASSERT_TRUE(done.count(Update::E_Gold) && done.count(Update::E_Soldiers) && done.count(Update::E_fun_hospital));
    // Only the fall in gold is checked, not the price of the 50 seconds left.
    EXPECT_LT(number<std::uint32_t>(done.at(Update::E_Gold)), goldBefore);
    EXPECT_EQ(hospital().m_state(), MsgProto::FunSoldierRelive::ep_idle);
    EXPECT_EQ(hospital().m_soldier_build_size(), 0);
}

}  // namespace
