// Preloading takes one sheet a frame from its list of 39; the reset after an account switch leaves nothing of the
// first player in what it clears, the speed-up pools and the guild storage's goods and logs included.
#include <gtest/gtest.h>

#include "Protocol/MsgStruct.pb.h"
#include "account/state/LoadingProxy.h"
#include "core/TimerManager.h"
#include "engine/base/Clock.h"
#include "engine/scene/Director.h"
#include "guild/state/GuildBagProxy.h"
#include "player/state/RoleProxy.h"
#include "player/state/SpeedUpProxy.h"
#include "world/state/BookMarkProxy.h"

namespace {

void frame() {
    engine::Director::get().stepFrame(1.0f / 60, false);
}

TEST(LoadingProxy, PreloadsOneSheetAFrameUntilAll39AreDone) {
    const auto loading = LoadingProxy::getInstance();
    EXPECT_TRUE(loading->isLoadComplete()) << "nothing to load before the first start";
    loading->startLoadResource();
    ASSERT_EQ(loading->getPlistNames().size(), 39u);
    EXPECT_EQ(loading->getPlistNames().front(), "activity/activity.plist");
    EXPECT_EQ(loading->getPlistNames().back(), "world/world_ship.plist");
    for (int i = 0; i < 38; ++i) frame();
    EXPECT_FALSE(loading->isLoadComplete());
    EXPECT_EQ(loading->getPlistNames(), std::vector<std::string>{"world/world_ship.plist"});
    frame();
    EXPECT_TRUE(loading->isLoadComplete());
    frame();
    loading->startLoadResource();
    EXPECT_EQ(loading->getPlistNames().size(), 39u) << "a second start begins again with the whole list";
}

TEST(LoadingProxy, ResetLeavesNothingOfTheFirstPlayer) {
    engine::clock::setManual(1000);
    const auto role = RoleProxy::getInstance();
    role->m_roleInfo.m_name = "Vega";
    role->m_redPoints[1] = 4;
    const auto speedUps = SpeedUpProxy::getInstance();
    MsgProto::Speedup pool;
    pool.set_m_speedup_type(MsgProto::EST_Build);
    pool.set_m_time_pool(600);
    speedUps->initSpeedUpData(pool);
    ASSERT_NE(speedUps->getSpeedUpVoByType(SpeedUpProxy::EST_Build), nullptr);
    const auto guildBag = GuildBagProxy::getInstance();
    guildBag->m_goods.emplace_back(7001, 3);
    guildBag->m_inLogs.emplace_back();
    guildBag->m_outLogs.emplace_back();
    guildBag->m_lastInId = 9;
    DataStruct::TimerItem timer;
    timer.m_time = 50;
    TimerManager::getInstance()->addTimer("3_1", timer);

    const auto loading = LoadingProxy::getInstance();
    loading->reset();
    EXPECT_TRUE(role->m_roleInfo.m_name.empty());
    EXPECT_TRUE(role->m_redPoints.empty());
    EXPECT_EQ(speedUps->getSpeedUpVoByType(SpeedUpProxy::EST_Build), nullptr);
    EXPECT_TRUE(guildBag->m_goods.empty());
    EXPECT_TRUE(guildBag->m_inLogs.empty());
    EXPECT_TRUE(guildBag->m_outLogs.empty());
    EXPECT_EQ(guildBag->m_lastInId, 0);
    EXPECT_EQ(TimerManager::getInstance()->timerCount(), 0u);

    loading->reset();  // twice in a row: every clear works on empty state
    EXPECT_TRUE(guildBag->m_goods.empty());
    engine::clock::useSystem();
}

}  // namespace
