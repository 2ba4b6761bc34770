// The hospital played through: the waiting wounded, the preselected count, the heal request with the counts per
// soldier kind, and a treatment big enough to wrap a 32-bit product.
#include <memory>

#include "Protocol/MsgDefine.pb.h"
#include "Protocol/MsgStruct.pb.h"
#include "engine/ui/Button.h"
#include "home/screens/BuildHospital.h"
#include "home/state/BuffProxy.h"
#include "home/state/BuildInfo.h"
#include "home/state/CastleProxy.h"
#include "player/state/RoleProxy.h"
#include "support/HomeBaseSeed.h"
#include "support/Journey.h"

using namespace std::chrono_literals;

namespace {

using home_test::city;
using home_test::role;

using Build = DataStruct::BuildInfo;

constexpr int kAttrSoldierHurtMax = 118;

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
    hospital({{1001, 4}, {1002, 3}});
    open(BuildHospital::getKey(), Param::createParam(true));
    advance(1s);
    auto* screen = dynamic_cast<BuildHospital*>(require(BuildHospital::getKey()));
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

    // The treatment starts: the screen closes itself, and only itself.
    Build& info = city().m_builds[Build::kHospital];
    info.m_relive->state = DataStruct::BuildFunSoldierRelive::S_work;
    CastleProxy::getInstance()->updateBuildFun(info, true);
    advance(1s);
    EXPECT_FALSE(isShown(BuildHospital::getKey()));
}

}  // namespace
