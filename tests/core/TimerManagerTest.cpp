/*
 * Feeds a separate TimerManager with chosen frame times and checks which whole seconds its
 * callbacks see. A manual clock stands in for the system's, so the time spent away and the
 * server's time can be worked out exactly. The fixture's start() adds a timer whose callback
 * records each second and the exact time, while a listener on the network channel collects the
 * time requests. Updates move the timers but not the clock, which the tests advance on their own.
 * Removing a timer takes effect at the next update, so several tests look both before and after
 * one.
 */
#include "core/TimerManager.h"

#include <Protocol/MsgDefine.pb.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "core/TimerKeys.h"
#include "core/message/ProtoSend.h"
#include "engine/base/Clock.h"
#include "support/GameReset.h"

namespace {

class TimerManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The quarter second shows that whole-second results drop the fraction: the server time
        // starts at 1000, not 1000.25. The clock is set before the manager is made, so the manager
        // cannot pick up the system's time.
        engine::clock::setManual(1000.25);
        resetGame();
        timers = std::make_unique<TimerManager>();
        // The time requests that the manager sends, by their m_local.
        network = EventManager::getInstance()->listen(EventManager::kNetworkChannel, [this](BaseMessage& message) {
            const auto* send = message.as<ProtoSend>();
            // A failed ASSERT leaves only this lambda. The test itself goes on, with the request
            // missing from the list.
            ASSERT_NE(send, nullptr);
            const auto* request = dynamic_cast<const MsgProto::MsgC2SReqTime*>(send->message.get());
            ASSERT_NE(request, nullptr);
            EXPECT_FALSE(send->showLoading);
            requests.push_back(request->m_local());
        });
    }
    void TearDown() override {
        network.cancel();
        timers.reset();
        // The clock is shared by the whole program, so it goes back to the system's time for the
        // tests that follow.
        engine::clock::useSystem();
    }

    // Adds a timer whose callback writes the whole second it sees, as owners do: m_lastSecond = seconds + 1.
    void start(const std::string& key, double time, bool countUp = false, double total = 0) {
        DataStruct::TimerItem item;
        item.m_time = time;
        item.m_total = total;
        item.m_isCountUp = countUp;
        // A callback runs when the current whole second differs from m_lastSecond. Starting one
        // higher makes the first update call it at once: a timer of 10.0 gets 11, and the first
        // frame reports second 10.
        item.m_lastSecond = static_cast<int>(time) + 1;
        item.addCallBack("screen", [this, key](const DataStruct::TimerItem& timer) {
            seen[key].push_back(timer.m_curSecond);
            lastTime[key] = timer.m_time;
        });
        timers->addTimer(key, item);
        EXPECT_EQ(item.m_curSecond, static_cast<int>(time)) << "the caller's item learns its whole seconds";
    }

    void run(float dt, int frames) {
        for (int i = 0; i < frames; ++i) timers->update(dt);
    }

    std::unique_ptr<TimerManager> timers;
    engine::Subscription network;
    std::vector<std::uint64_t> requests;
    std::map<std::string, std::vector<int>> seen;
    std::map<std::string, double> lastTime;
};

TEST_F(TimerManagerTest, CountdownsAndCountUpsCallOncePerWholeSecondAndEnd) {
    start(TimerKeys::of(TK_build, 100), 10.0);
    start("up", 0.0, true, 5.0);
    EXPECT_EQ(TimerKeys::of(TK_build, 100), "3_100");

    // Countdowns round up and count-ups round down: 9.984 s left is still second 10, and 0.016 s
    // passed is second 0.
    timers->update(0.016F);
    EXPECT_EQ(seen["3_100"], std::vector<int>{10});
    EXPECT_EQ(seen["up"], std::vector<int>{0});
    run(0.25F, 4);  // 8.984 s left: second 9
    EXPECT_EQ(seen["3_100"], (std::vector<int>{10, 9}));
    run(0.25F, 16);  // the count-up reaches 5.0 and ends
    EXPECT_EQ(seen["up"], (std::vector<int>{0, 1, 2, 3, 4, 5}));
    // A timer that runs out by itself gets its last call and is erased within the same update,
    // unlike one ended by removeTimer.
    EXPECT_FALSE(timers->isFindTimer("up"));
    run(0.25F, 20);  // 10.016 s in all: the countdown's last call sees m_time <= 0
    EXPECT_EQ(seen["3_100"], (std::vector<int>{10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}));
    EXPECT_LE(lastTime["3_100"], 0);
    EXPECT_FALSE(timers->isFindTimer("3_100"));
    EXPECT_EQ(timers->timerCount(), 0u);
}

TEST_F(TimerManagerTest, ResettingAndFinishingATimer) {
    start("up", 2.0, true, 10.0);
    DataStruct::TimerItem reset;  // a countdown, without callbacks
    reset.m_time = 6.5;
    reset.m_total = 8;
    // Adding under a key that exists resets the stored timer's times and keeps its callbacks,
    // which is why the recorder from start() still hears second 8 below.
    timers->addTimer("up", reset);
    const DataStruct::TimerItem* stored = timers->getTimerItem("up");
    ASSERT_NE(stored, nullptr);
    EXPECT_TRUE(stored->m_isCountUp) << "the stored direction stays";
    // The whole part of 6.5 is 6, plus one gives 7. The count-up therefore stays silent at 7.0 and
    // 7.5.
    EXPECT_EQ(stored->m_lastSecond, 7);
    EXPECT_EQ(stored->m_total, 8);
    run(0.5F, 3);  // 8.0: the count-up reaches its new total; 7.0 and 7.5 were no new second
    EXPECT_EQ(seen["up"], std::vector<int>{8});
    EXPECT_FALSE(timers->isFindTimer("up"));

    start("down", 30.0);
    timers->update(0.1F);
    timers->removeTimer("down");
    EXPECT_TRUE(timers->isFindTimer("down")) << "finished, but erased by the next update";
    timers->update(0.1F);
    // The seconds between are skipped. Ending a timer early still gives its callbacks one last
    // call, with second 0 and a time below zero, so owners can finish their display.
    EXPECT_EQ(seen["down"], (std::vector<int>{30, 0}));
    EXPECT_LT(lastTime["down"], 0);
    EXPECT_FALSE(timers->isFindTimer("down"));
    // An unknown key is ignored.
    timers->removeTimer("absent");
    EXPECT_EQ(timers->getTimerItem("absent"), nullptr);
}

TEST_F(TimerManagerTest, CallbacksComeAndGoByName) {
    start("t", 5.0);
    DataStruct::TimerItem* item = timers->getTimerItem("t");
    int replaced = 0, second = 0;
    item->addCallBack("screen", [&](const DataStruct::TimerItem&) { ++replaced; });
    // Detaches itself from inside its own call, and attaches another.
    item->addCallBack("once", [&](const DataStruct::TimerItem&) {
        ++second;
        // The timer is in the middle of calling its callbacks here, so the manager has to allow
        // removing and adding during that round. A callback added now waits for the next second.
        timers->removeItemCallBack("t", "once");
        timers->getTimerItem("t")->addCallBack("late", [&](const DataStruct::TimerItem&) { ++second; });
    });
    run(1.0F, 2);
    EXPECT_EQ(replaced, 2) << "the second callback of a name replaces the first";
    EXPECT_TRUE(seen["t"].empty());
    EXPECT_EQ(second, 2) << "'once' ran once, 'late' from the next second on";
    EXPECT_FALSE(timers->getTimerItem("t")->m_callBackMap.contains("once"));

    {
        // The returned handle keeps the watcher attached, and leaving this block detaches it.
        auto watching = timers->watchTimer("t", "watcher", [&](const DataStruct::TimerItem&) { ++replaced; });
        run(1.0F, 1);
    }
    run(1.0F, 1);
    EXPECT_EQ(replaced, 5);  // two more seconds of "screen", and one call of the watcher before it ended
}

TEST_F(TimerManagerTest, OncePerSecondListenersCatchUpOneSecondPerFrame) {
    std::vector<float> carried;
    auto listening = timers->subscribe([&](float fraction, void*) { carried.push_back(fraction); }, this);
    // 3.5 s arrive in one frame, but listeners are called once per update and get what is left
    // over: 3.5 - 1 = 2.5. The next frames give 2.5 + 0.016 - 1 = 1.516 and then 0.532.
    timers->update(3.5F);
    timers->update(0.016F);
    timers->update(0.016F);
    timers->update(0.016F);
    ASSERT_EQ(carried.size(), 3u);
    EXPECT_FLOAT_EQ(carried[0], 2.5F);
    EXPECT_NEAR(carried[1], 1.516F, 1e-4);
    EXPECT_NEAR(carried[2], 0.532F, 1e-4);
    run(0.016F, 28);  // 0.548 carried: 0.996
    EXPECT_EQ(carried.size(), 3u) << "not again until a whole second has gathered";
    // 0.996 + 0.016 = 1.012 passes a whole second, so the fourth call comes.
    run(0.016F, 1);
    EXPECT_EQ(carried.size(), 4u);
}

TEST_F(TimerManagerTest, TheBackgroundMovesEveryTimerByTheTimeAway) {
    start("down", 100.0);
    start("up", 10.0, true, 1000.0);
    timers->update(0.016F);
    // Leaving notes the moment, and resetStartSecond works out the time away from it, so the two
    // must be called in this order with the clock moved between them.
    timers->updateStartSecondToBackground();
    engine::clock::advance(120);
    timers->resetStartSecond();
    EXPECT_EQ(timers->getBackgroundSeconds(), 120);
    EXPECT_EQ(requests, std::vector<std::uint64_t>{1120}) << "coming back asks for the server's time";
    // 100 - 0.016 - 120 = -20.016. The countdown is past its end but still stored, since only an
    // update calls its callbacks and erases it.
    EXPECT_NEAR(timers->getTimerItem("down")->m_time, -20.016, 1e-6);
    EXPECT_NEAR(timers->getTimerItem("up")->m_time, 130.016, 1e-6);
    // One above the new whole second, 130, so that the next update calls the callback at once.
    EXPECT_EQ(timers->getTimerItem("up")->m_lastSecond, 131);
    EXPECT_EQ(seen["down"].size(), 1u) << "no callback while correcting";

    timers->update(0.016F);
    // The last call reports second 0, not -20, although the time is far below zero.
    EXPECT_EQ(seen["down"], (std::vector<int>{100, 0}));
    EXPECT_FALSE(timers->isFindTimer("down"));
    EXPECT_EQ(seen["up"], (std::vector<int>{10, 130}));
}

TEST_F(TimerManagerTest, ServerTimeFollowsTheAnswerAndIsAskedForAgain) {
    const auto answer = [](std::uint64_t local, std::uint64_t server) {
        MsgProto::MsgS2CAckTime message;
        message.set_m_local(local);
        message.set_m_server(server);
        return message.SerializeAsString();
    };
    EXPECT_EQ(timers->getSeverTime(), 1000);
    std::string body = answer(990, 1'700'000'000);
    timers->handleMsgS2CAckTime(reinterpret_cast<const unsigned char*>(body.data()), body.size());
    EXPECT_EQ(timers->getSeverOffset(), 1'700'000'000 - 990);
    engine::clock::advance(5);
    // The offset is the server's time minus the echoed local time, and it is added to the current
    // whole second: 1'699'999'010 + 1005 = 1'700'000'015.
    EXPECT_EQ(timers->getSeverTime(), 1'700'000'000 - 990 + 1005);

    body = answer(0, 1'700'000'000);  // no echo: the current tick stands for the request's moment
    timers->handleMsgS2CAckTime(reinterpret_cast<const unsigned char*>(body.data()), body.size());
    EXPECT_EQ(timers->getSeverTime(), 1'700'000'000);

    // Each answer starts a countdown whose end sends the next request, so the time is asked for
    // again without any other trigger.
    const DataStruct::TimerItem* resync = timers->getTimerItem(TimerKeys::kServerTime);
    ASSERT_NE(resync, nullptr);
    EXPECT_EQ(resync->m_time, TimerManager::kServerTimeResync);
    // Eight steps of 100 s leave the countdown running and the ninth ends it. The request still
    // carries 1005, because update() does not move the manual clock.
    run(100.0F, 8);
    EXPECT_TRUE(requests.empty());
    run(100.0F, 1);
    EXPECT_EQ(requests, std::vector<std::uint64_t>{1005});
    EXPECT_FALSE(timers->isFindTimer(TimerKeys::kServerTime)) << "made again by the next answer";

    // Without its last byte the message ends inside a field, so it cannot be parsed.
    const std::string cut = body.substr(0, body.size() - 1);
    timers->handleMsgS2CAckTime(reinterpret_cast<const unsigned char*>(cut.data()), cut.size());
    EXPECT_EQ(timers->getSeverTime(), 1'700'000'000) << "a broken answer keeps the offset";
}

// The logout that a timer's callback may start clears every timer from inside the update.
TEST_F(TimerManagerTest, ClearingFromInsideACallback) {
    start("a", 1.0);
    start("b", 50.0);
    bool cleared = false;
    int later = 0;
    DataStruct::TimerItem* item = timers->getTimerItem("a");
    item->addCallBack("reset", [&](const DataStruct::TimerItem& timer) {
        // Timer "a" has 0.4 s left after the first frame, so this returns. The second frame brings
        // it to -0.2 s, and the clear happens in its last call.
        if (timer.m_time > 0) return;
        timers->clear();
        cleared = true;
        // A timer added after the clear, still inside the same update, must survive the rest of
        // that update.
        start("fresh", 20.0);
    });
    // This adds one only for a call made after the clear, so the check holds whichever of the two
    // callbacks comes first.
    item->addCallBack("other", [&](const DataStruct::TimerItem&) { later += cleared; });
    run(0.6F, 2);
    EXPECT_EQ(later, 0) << "no callback of the clearing timer runs after the clear";
    EXPECT_FALSE(timers->isFindTimer("a"));
    EXPECT_FALSE(timers->isFindTimer("b"));
    EXPECT_TRUE(timers->isFindTimer("fresh"));
}

}  // namespace
