/*
 * Drives the event bus through small fake screens and compares what was delivered with what was
 * expected. A screen holds two subscriptions, one to the messages on its channel and one for its
 * name on the broadcast list. A dispatch without a channel name walks that list, and the listeners
 * reached append their names to one shared log, so the log shows both who was reached and in which
 * order. The bus is a single instance shared by the tests, so the fixture clears it around each
 * test and drops the screens before the final clear.
 */
#include "core/EventManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/message/LayerMessage.h"
#include "core/message/LayerPop.h"

namespace {

using Log = std::vector<std::string>;

// A screen as far as the bus sees it: a listener on its channel and its place on the broadcast list.
struct Screen {
    Screen(std::string channel, Log& log) : name(std::move(channel)) {
        auto& bus = *EventManager::getInstance();
        // Captures this and the log by reference, so a screen must stay at one address while it
        // listens; open() therefore keeps screens behind unique_ptr, where growth of the vector
        // does not move them.
        listening = bus.listen(name, [this, &log](BaseMessage& message) {
            log.push_back(name);
            // Looked up at delivery time, so a test can set onMessage long after the listener was
            // registered.
            if (onMessage) onMessage(message);
        });
        onList = bus.setEventName(name);
    }

    std::string name;
    std::function<void(BaseMessage&)> onMessage;
    // Declared after name and onMessage, so both subscriptions are destroyed before the members
    // that the listener uses.
    engine::Subscription listening;
    engine::Subscription onList;
};

class EventManagerTest : public ::testing::Test {
public:
    void SetUp() override { bus().clear(); }
    // Also called by the table test to start each row from an empty bus.
    void TearDown() override {
        screens.clear();
        bus().clear();
    }

    static EventManager& bus() { return *EventManager::getInstance(); }

    Screen& open(const std::string& name) { return *screens.emplace_back(std::make_unique<Screen>(name, log)); }

    // Empties the log first, so the returned copy holds the deliveries of this one broadcast,
    // including those of broadcasts nested in it.
    Log broadcast() {
        log.clear();
        LayerMessage message = Utils::createLayerMessage(LayerMessage::MT_gold_changed);
        bus().dipatcherEvent(message);
        return log;
    }

    Log log;
    std::vector<std::unique_ptr<Screen>> screens;
};

TEST_F(EventManagerTest, NamedDispatchReachesOnlyThatChannelAndCarriesTheMessage) {
    open("BagLayer");
    Screen& castle = open("CastleLayer");
    int seenType = -1;
    castle.onMessage = [&](BaseMessage& message) {
        // A failed ASSERT leaves just this lambda; seenType then stays -1 and the check after the
        // dispatch fails too.
        ASSERT_EQ(message.as<LayerPop>(), nullptr);
        seenType = message.as<LayerMessage>()->type;
    };
    Utils::sendLayerMessage("CastleLayer", LayerMessage::MT_build_changed);
    EXPECT_EQ(log, Log{"CastleLayer"});
    EXPECT_EQ(seenType, LayerMessage::MT_build_changed);

    log.clear();
    Utils::sendLayerMessage("nobody", LayerMessage::MT_build_changed);
    EXPECT_TRUE(log.empty());
}

TEST_F(EventManagerTest, BroadcastWalksTheListInOrderAndNamesJoinOnce) {
    open("A");
    open("B");
    open("C");
    // Kept in a variable so that the second hold on "B" is alive while the list is checked.
    auto again = bus().setEventName("B");
    EXPECT_EQ(bus().broadcastList(), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(broadcast(), (Log{"A", "B", "C"}));
}

// The changes that listeners make during a broadcast, one case per row: what the listener of "A" does, what the
// broadcast reached, what the next one reaches.
TEST_F(EventManagerTest, ChangesDuringABroadcastAreDeferred) {
    struct Case {
        const char* what;
        // The map outlives the listener call. A subscription left in a local ends with that call,
        // which is how the last row takes "D" off again.
        std::function<void(EventManagerTest&, std::map<std::string, engine::Subscription>&)> duringA;
        Log first;
        Log second;
    };
    const std::vector<Case> cases = {
        {"a new name waits for the next broadcast",
         [](EventManagerTest& test, auto& held) { held["D"] = test.bus().setEventName("D"); },
         {"A", "B", "C"},
         {"A", "B", "C", "D"}},
        {"a name removed before its turn is skipped and gone",
         [](EventManagerTest& test, auto&) { test.screens[2]->onList.cancel(); },
         {"A", "B"},
         {"A", "B"}},
        {"removed and added again, it stays and keeps its place",
         [](EventManagerTest& test, auto& held) {
             test.screens[2]->onList.cancel();
             held["C"] = test.bus().setEventName("C");
         },
         {"A", "B", "C"},
         {"A", "B", "C"}},
        {"a new name added and removed again never joins",
         [](EventManagerTest& test, auto&) { auto brief = test.bus().setEventName("D"); },
         {"A", "B", "C"},
         {"A", "B", "C"}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.what);
        // The previous row's listener refers to that row's held and once, which are gone by now,
        // so its screens must go before anything is broadcast again.
        TearDown();
        open("A");
        open("B");
        open("C");
        std::map<std::string, engine::Subscription> held;
        bool once = true;
        screens[0]->onMessage = [&](BaseMessage&) {
            // Makes the change in the first broadcast alone; the second one then shows the settled
            // list.
            if (std::exchange(once, false)) row.duringA(*this, held);
        };
        // "D" is heard when it is on the list.
        engine::Subscription hearD = bus().listen("D", [this](BaseMessage&) { log.push_back("D"); });
        EXPECT_EQ(broadcast(), row.first);
        EXPECT_EQ(broadcast(), row.second);
    }
}

TEST_F(EventManagerTest, ANestedBroadcastReachesTheWholeListAndTheOuterOneMerges) {
    open("A");
    open("B");
    bool nested = false;
    std::vector<std::string> listInside;
    engine::Subscription lateName;
    screens[0]->onMessage = [&](BaseMessage& message) {
        // The inner broadcast reaches "A" again; the flag is already set by then, so the listener
        // returns instead of recursing without end.
        if (std::exchange(nested, true)) return;
        lateName = bus().setEventName("late");
        screens[1]->onList.cancel();
        bus().dipatcherEvent(message);  // inside: "B" is already skipped, "late" not yet there
        listInside = bus().broadcastList();
    };
    EXPECT_EQ(broadcast(), (Log{"A", "A"}));
    // "late" has no listener and could not show up in the log, so the list itself is checked:
    // inside, the removed "B" is still on it and "late" is not, because both changes wait for the
    // outer broadcast to finish.
    EXPECT_EQ(listInside, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(bus().broadcastList(), (std::vector<std::string>{"A", "late"}));
}

// Two alerts share one channel name: closing one must not deafen the other.
TEST_F(EventManagerTest, TwoScreensOnOneNameAndOneLeaving) {
    open("AlertLayer");
    open("AlertLayer");
    EXPECT_EQ(bus().broadcastHolders("AlertLayer"), 2);
    // The name stands on the list once, yet both listeners on that channel are called, hence two
    // entries.
    EXPECT_EQ(broadcast(), (Log{"AlertLayer", "AlertLayer"}));

    screens.erase(screens.begin());
    EXPECT_TRUE(bus().isOnBroadcastList("AlertLayer"));
    EXPECT_EQ(broadcast(), Log{"AlertLayer"});

    screens.clear();
    EXPECT_FALSE(bus().isOnBroadcastList("AlertLayer"));
    EXPECT_EQ(bus().broadcastHolders("AlertLayer"), 0);
}

TEST_F(EventManagerTest, AScreenClosedDuringABroadcastIsNotCalledAfterwards) {
    open("A");
    open("B");
    // Destroys the second screen while the bus is still walking the list; its slot in screens
    // stays behind as a null pointer.
    screens[0]->onMessage = [&](BaseMessage&) { screens[1].reset(); };
    EXPECT_EQ(broadcast(), Log{"A"});
    EXPECT_EQ(bus().broadcastList(), std::vector<std::string>{"A"});
}

TEST_F(EventManagerTest, ClearDropsEveryNameAndOldSubscriptionsEndQuietly) {
    open("A");
    auto held = bus().setEventName("B");
    bus().clear();
    EXPECT_TRUE(bus().broadcastList().empty());
    auto fresh = bus().setEventName("B");
    held.cancel();  // made before the clear: must not take the new "B" off
    EXPECT_TRUE(bus().isOnBroadcastList("B"));
}

}  // namespace
