// Preloading takes one sheet a frame from its list of 39; the reset after an account switch leaves nothing of the
// first player in what it clears, the speed-up pools and the guild storage's goods and logs included, and every
// holder of a login's state joins it when it is made.
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "Protocol/MsgStruct.pb.h"
#include "account/state/LoadingProxy.h"
#include "base/LoginReset.h"
#include "battle/state/IntelligenceProxy.h"
#include "battle/state/PVEProxy.h"
#include "commerce/state/GiftPackProxy.h"
#include "commerce/state/GiftProxy.h"
#include "config/ItemManager.h"
#include "core/TimerManager.h"
#include "core/UIManager.h"
#include "core/effect/EffectManager.h"
#include "core/skeleton/SkeletonManager.h"
#include "engine/base/Clock.h"
#include "engine/scene/Director.h"
#include "guild/state/GuildBagProxy.h"
#include "guild/state/GuildProxy.h"
#include "guild/state/HelpProxy.h"
#include "home/state/BuffProxy.h"
#include "net/connection/NetworkManager.h"
#include "net/update/DownloadManager.h"
#include "player/state/RoleProxy.h"
#include "player/state/SpeedUpProxy.h"
#include "progress/state/NewGuideProxy.h"
#include "social/state/ChatProxy.h"
#include "social/state/EmailProxy.h"
#include "world/state/BigMapProxy.h"
#include "world/state/BookMarkProxy.h"
#include "world/state/CampaignManager.h"
#include "world/state/MotherShipProxy.h"
#include "world/state/RelicProxy.h"
#include "world/state/SmallMapProxy.h"

namespace {

// Steps frames by hand to check the preloading of sheets, then checks the reset between two
// accounts from both sides. One test fills several shared state holders as a first player would
// and looks at what is left after the reset. The other makes every holder and compares the steps
// they registered with a table in reset order. The holders are shared instances that outlive a
// single test, so a test may find some of them already made.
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
    // Sheets leave the list from the front, one a frame: after 38 frames only the last name
    // remains, and frame 39 empties the list.
    for (int i = 0; i < 38; ++i) frame();
    EXPECT_FALSE(loading->isLoadComplete());
    EXPECT_EQ(loading->getPlistNames(), std::vector<std::string>{"world/world_ship.plist"});
    frame();
    EXPECT_TRUE(loading->isLoadComplete());
    // A frame after the end has nothing to take and must do no harm; the second start then fills
    // the list anew.
    frame();
    loading->startLoadResource();
    EXPECT_EQ(loading->getPlistNames().size(), 39u) << "a second start begins again with the whole list";
}

TEST(LoadingProxy, ResetLeavesNothingOfTheFirstPlayer) {
    // A clock held at 1000 keeps the speed-up pool and the timer independent of how long the test
    // runs. The clock is shared too, so the system one is put back at the end.
    engine::clock::setManual(1000);
    const auto role = RoleProxy::getInstance();
    role->m_roleInfo.m_name = "Vega";
    role->m_redPoints[1] = 4;
    const auto speedUps = SpeedUpProxy::getInstance();
    MsgProto::Speedup pool;
    pool.set_m_speedup_type(MsgProto::EST_Build);
    pool.set_m_time_pool(600);
    speedUps->initSpeedUpData(pool);
    // The pool is seen to exist first, so the null after the reset shows that it was removed and
    // not that it was never there.
    ASSERT_NE(speedUps->getSpeedUpVoByType(SpeedUpProxy::EST_Build), nullptr);
    const auto guildBag = GuildBagProxy::getInstance();
    // Each list gets one entry and the last id a value other than 0, since an empty holder would
    // pass the checks below without any reset.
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
    // After the reset the type has no pool at all, not a pool with zero time.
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

// Each holder, once made, has its one place in the reset, and the places run in this order: the connection first,
// the configuration rows before what reads them, the layers after the player. A step added without its holder
// here fails too.
TEST(LoadingProxy, EveryHolderOfALoginsStateJoinsTheResetAtItsStepOnceMade) {
    using Step = LoginResetStep;
    // The order of the rows is part of the check, because the steps are compared as a sequence.
    // Each row holds a function and not an instance, so a holder is made when the loop below calls
    // it.
    const std::pair<Step, std::function<void()>> holders[] = {
        {Step::connection, [] { NetworkManager::getInstance(); }},
        {Step::configRows, [] { ItemManager::getInstance(); }},
        {Step::marchLines, [] { CampaignManager::getInstance(); }},
        {Step::timers, [] { TimerManager::getInstance(); }},
        {Step::effects, [] { EffectManager::getInstance(); }},
        {Step::player, [] { RoleProxy::getInstance(); }},
        {Step::speedUps, [] { SpeedUpProxy::getInstance(); }},
        {Step::layers, [] { UIManager::getInstance(); }},
        {Step::guild, [] { GuildProxy::getInstance(); }},
        {Step::guildStorage, [] { GuildBagProxy::getInstance(); }},
        {Step::dungeons, [] { PVEProxy::getInstance(); }},
        {Step::guildHelp, [] { HelpProxy::getInstance(); }},
        {Step::mail, [] { EmailProxy::getInstance(); }},
        {Step::intelligence, [] { IntelligenceProxy::getInstance(); }},
        {Step::buffs, [] { BuffProxy::getInstance(); }},
        {Step::guide, [] { NewGuideProxy::getInstance(); }},
        {Step::chat, [] { ChatProxy::getInstance(); }},
        {Step::worldMap, [] { BigMapProxy::getInstance(); }},
        {Step::giftPacks, [] { GiftPackProxy::getInstance(); }},
        {Step::hotUpdate, [] { DownloadManager::getInstance(); }},
        {Step::skeletons, [] { SkeletonManager::getInstance(); }},
        {Step::gifts, [] { GiftProxy::getInstance(); }},
        {Step::bookmarks, [] { BookMarkProxy::getInstance(); }},
        {Step::miniMap, [] { SmallMapProxy::getInstance(); }},
        {Step::relic, [] { RelicProxy::getInstance(); }},
        {Step::motherShips, [] { MotherShipProxy::getInstance(); }},
    };
    std::vector<int> expected;
    for (const auto& [step, make] : holders) {
        // Making a holder is what registers it, so all of them are made before the registered
        // steps are read. A holder made by an earlier test is only fetched here and must still
        // have a single place.
        make();
        expected.push_back(static_cast<int>(step));
    }
    std::vector<int> registered;
    // Holders may have been made in another order before, as when the reset test takes the player
    // before the timers. The comparison therefore needs the steps reported in reset order, not in
    // the order of making.
    for (const Step step : LoginReset::registeredSteps()) registered.push_back(static_cast<int>(step));
    // The enumeration's count stands for the number of its steps. This catches a new step that
    // neither the table nor any holder uses, which the comparison of the two lists would miss.
    EXPECT_EQ(expected.size(), static_cast<std::size_t>(Step::count)) << "a step without its holder in this table";
    EXPECT_EQ(registered, expected);
}

}  // namespace
