// The local server's research over a real socket: a level researched on the server's clock with its resources
// taken, the refusals as error notices (a second research, a level not open, short resources, short gold, the
// highest level), a level bought at once for gold, and the running research sped up from a pool or finished for gold.
#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgIndex.pb.h>
#include <Protocol/MsgStruct.pb.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "PlayerServerTest.h"
#include "server/SampleServer.h"

namespace {

using Error = MsgProto::MsgS2CNotifyError;
using Lvup = MsgProto::TechLvup;
using Accelerate = MsgProto::MsgC2SAccelerateUseGold;

// The sample player starts with Agriculture (kind 1), Metallurgy (2) and Crystal Lore (3) at level 1.
constexpr std::uint32_t kAgriculture = 1;
constexpr std::uint32_t kMetallurgy = 2;
constexpr std::uint32_t kLogistics = 4;

class ResearchFeatureTest : public PlayerServerTest {
protected:
    void research(std::uint32_t kind) {
        MsgProto::MsgC2STechLvUp request;
        request.set_m_tech_type(kind);
        send(request);
    }
    void buy(std::uint32_t kind) {
        MsgProto::MsgC2STechLvUpOneKey request;
        request.set_m_tech_type(kind);
        send(request);
    }
    static std::vector<std::uint32_t> errors(const Frames& frames) {
        std::vector<std::uint32_t> codes;
        for (const auto& notice : all<Error>(frames)) codes.push_back(notice.m_etype());
        return codes;
    }
    void change(const std::function<void(MsgProto::MsgS2CAckRoleInfo&)>& edit) {
        const auto held = m_server->lock();
        edit(*m_server->state().player);
    }
    MsgProto::RoleTech tech() const { return snapshot().m_city().m_tech(); }
    void speedUp(bool gold, MsgProto::ESpeedupType pool = MsgProto::EST_Common) {
        Accelerate request;
        request.set_m_dst_type(Accelerate::dt_build_tech);
        request.set_m_dst_val(102);
        request.set_m_b_use_gold(gold);
        request.set_m_speedup_type(pool);
        send(request);
    }
};

TEST_F(ResearchFeatureTest, AResearchTakesItsResourcesAndEndsOnTheServersClock) {
    const auto before = snapshot().m_city();
    research(kAgriculture);
    const auto started = nextUpdate();
    ASSERT_TRUE(started.count(Update::E_Tech_Lvup) && started.count(Update::E_food));
    const auto lvup = parsed<Lvup>(started.at(Update::E_Tech_Lvup));
    EXPECT_EQ(lvup.m_state(), Lvup::ep_work);
    EXPECT_EQ(lvup.m_tid(), 102u);
    EXPECT_EQ(lvup.m_timer().m_leftsecond(), 480u);
    EXPECT_EQ(number<std::uint64_t>(started.at(Update::E_food)), before.m_food() - 4000);

    // A second research, of any kind, waits for the first.
    research(kMetallurgy);
    EXPECT_EQ(errors(drain()), std::vector<std::uint32_t>{Error::E_Build_worker});

    m_seconds = m_seconds + 479;
    EXPECT_TRUE(nextUpdate().empty());
    m_seconds = m_seconds + 1;
    const auto done = nextUpdate();
    ASSERT_TRUE(done.count(Update::E_Tech_Add) && done.count(Update::E_Tech_Lvup));
    EXPECT_EQ(number<std::uint32_t>(done.at(Update::E_Tech_Add)), 102u);
    EXPECT_EQ(parsed<Lvup>(done.at(Update::E_Tech_Lvup)).m_state(), Lvup::ep_idle);
    const auto ids = tech().m_ids();
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 102u), 1);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 101u), 0);
}

TEST_F(ResearchFeatureTest, ImpossibleResearchIsRefusedWithANotice) {
    // Metallurgy 2 also needs Agriculture 2.
    research(kMetallurgy);
    EXPECT_EQ(errors(drain()), std::vector<std::uint32_t>{Error::E_Tech_Unlock_Not_Lv});
    change([](MsgProto::MsgS2CAckRoleInfo& player) { player.mutable_m_city()->set_m_iron(0); });
    research(kAgriculture);
    EXPECT_EQ(errors(drain()), std::vector<std::uint32_t>{Error::E_Build_res_iron});
    change([](MsgProto::MsgS2CAckRoleInfo& player) { player.mutable_m_role()->set_m_gold(0); });
    buy(kAgriculture);
    EXPECT_EQ(errors(drain()), std::vector<std::uint32_t>{Error::E_Build_gold});
    change([](MsgProto::MsgS2CAckRoleInfo& player) {
        auto& ids = *player.mutable_m_city()->mutable_m_tech()->mutable_m_ids();
        for (auto& id : ids) {
            if (id == 101) id = 103;
        }
    });
    research(kAgriculture);
    EXPECT_EQ(errors(drain()), std::vector<std::uint32_t>{Error::E_Tech_Unlock_Not_Lv});
    EXPECT_EQ(tech().m_lvup().m_state(), Lvup::ep_idle);
}

TEST_F(ResearchFeatureTest, GoldBuysTheNextLevelAtOnce) {
    const auto before = snapshot();
    buy(kLogistics);
    const auto frames = drain();
    EXPECT_TRUE(errors(frames).empty());
    const auto pairs = updates(frames);
    ASSERT_TRUE(pairs.count(Update::E_Tech_Add) && pairs.count(Update::E_Gold));
    // Logistics was not learned: its first level, for 120 s of time (two gold) with everything held.
    EXPECT_EQ(number<std::uint32_t>(pairs.at(Update::E_Tech_Add)), 401u);
    EXPECT_EQ(number<std::uint32_t>(pairs.at(Update::E_Gold)), before.m_role().m_gold() - 2);
    EXPECT_EQ(tech().m_lvup().m_state(), Lvup::ep_idle);
}

TEST_F(ResearchFeatureTest, TheRunningResearchIsSpedUpFromAPoolOrFinishedForGold) {
    // Nothing runs yet: each speed-up is refused with a sentence.
    speedUp(false);
    speedUp(true);
    EXPECT_EQ(errors(drain()), (std::vector<std::uint32_t>{Error::E_Move_DstPointError, Error::E_Move_DstPointError}));

    research(kAgriculture);
    ASSERT_TRUE(nextUpdate().count(Update::E_Tech_Lvup));
    // The construction pool serves no research; the sample player holds no research pool.
    speedUp(false, MsgProto::EST_Build);
    speedUp(false, MsgProto::EST_Tech);
    EXPECT_EQ(errors(drain()),
              (std::vector<std::uint32_t>{Error::E_Speedup_Type_Error, Error::E_Speedup_Time_Not_Enough}));

    // 100 s of the common pool come off the 480 s research.
    change([](MsgProto::MsgS2CAckRoleInfo& player) {
        for (auto& pool : *player.mutable_m_city()->mutable_m_speed_pool()->mutable_m_speedup()) {
            if (pool.m_speedup_type() == MsgProto::EST_Common) pool.set_m_time_pool(100);
        }
    });
    speedUp(false);
    const auto shortened = nextUpdate();
    ASSERT_TRUE(shortened.count(Update::E_Speedup) && shortened.count(Update::E_Tech_Lvup));
    EXPECT_EQ(parsed<MsgProto::Speedup>(shortened.at(Update::E_Speedup)).m_time_pool(), 0u);
    EXPECT_EQ(parsed<Lvup>(shortened.at(Update::E_Tech_Lvup)).m_timer().m_leftsecond(), 380u);
    EXPECT_EQ(tech().m_lvup().m_state(), Lvup::ep_work);

    // Too little gold, then enough: the level is learned at once for the gold of its 380 s left.
    change([](MsgProto::MsgS2CAckRoleInfo& player) { player.mutable_m_role()->set_m_gold(0); });
    speedUp(true);
    EXPECT_EQ(errors(drain()), std::vector<std::uint32_t>{Error::E_Build_gold});
    change([](MsgProto::MsgS2CAckRoleInfo& player) { player.mutable_m_role()->set_m_gold(100); });
    speedUp(true);
    const auto done = nextUpdate();
    ASSERT_TRUE(done.count(Update::E_Tech_Add) && done.count(Update::E_Gold) && done.count(Update::E_Tech_Lvup));
    EXPECT_EQ(number<std::uint32_t>(done.at(Update::E_Tech_Add)), 102u);
    EXPECT_LT(number<std::uint32_t>(done.at(Update::E_Gold)), 100u);
    EXPECT_EQ(parsed<Lvup>(done.at(Update::E_Tech_Lvup)).m_state(), Lvup::ep_idle);
    const auto ids = tech().m_ids();
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 102u), 1);

    // A pool that holds more than the time left gives only that time; the rest stays in the pool.
    research(kAgriculture);
    const auto next = nextUpdate();
    ASSERT_TRUE(next.count(Update::E_Tech_Lvup));
    const std::uint32_t left = parsed<Lvup>(next.at(Update::E_Tech_Lvup)).m_timer().m_leftsecond();
    ASSERT_GT(left, 0u);
    constexpr std::uint32_t kHeld = 100'000;
    change([](MsgProto::MsgS2CAckRoleInfo& player) {
        for (auto& pool : *player.mutable_m_city()->mutable_m_speed_pool()->mutable_m_speedup()) {
            if (pool.m_speedup_type() == MsgProto::EST_Common) pool.set_m_time_pool(kHeld);
        }
    });
    speedUp(false);
    const auto spent = nextUpdate();
    ASSERT_TRUE(spent.count(Update::E_Speedup) && spent.count(Update::E_Tech_Lvup));
    EXPECT_EQ(parsed<MsgProto::Speedup>(spent.at(Update::E_Speedup)).m_time_pool(), kHeld - left);
    EXPECT_EQ(parsed<Lvup>(spent.at(Update::E_Tech_Lvup)).m_timer().m_leftsecond(), 0u);
}

}  // namespace
