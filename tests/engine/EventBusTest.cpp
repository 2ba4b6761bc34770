/*
 * Checks that the bus calls listeners within dispatch itself, in the order they were added, and
 * that listeners may dispatch, subscribe, unsubscribe or stop the event meanwhile. Each listen
 * returns a Subscription that the test keeps, since ending it removes the listener.
 */
#include "engine/scene/EventBus.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace engine;
using ::testing::ElementsAre;

namespace {

TEST(EventBus, DispatchesSynchronouslyNestedAndListenersMayChangeThePayload) {
    EventBus bus;
    std::vector<std::string> heard;
    int payload = 1;
    Subscription outer = bus.listen("outer", [&](CustomEvent& event) {
        heard.push_back("outer");
        // Hands on the same pointer, so the inner listener's 2 is visible here as soon as this
        // call returns.
        bus.dispatch("inner", event.userData);
        heard.push_back("outer after " + std::to_string(*static_cast<int*>(event.userData)));
    });
    Subscription inner = bus.listen("inner", [&](CustomEvent& event) {
        heard.push_back(std::string(event.name));
        *static_cast<int*>(event.userData) = 2;
    });
    bus.dispatch("outer", &payload);
    EXPECT_THAT(heard, ElementsAre("outer", "inner", "outer after 2"));
    EXPECT_EQ(payload, 2);
}

TEST(EventBus, ListenersComeAndGoDuringADispatch) {
    EventBus bus;
    std::vector<std::string> heard;
    // Optionals declared ahead of the first listener let it end one subscription and create
    // another from inside its own call.
    std::optional<Subscription> second;
    std::optional<Subscription> added;
    Subscription first = bus.listen("e", [&](CustomEvent&) {
        heard.push_back("first");
        second.reset();  // removed during the dispatch: not called
        // A listener added during a dispatch waits for the next one: the first dispatch hears only
        // "first".
        if (!added) added = bus.listen("e", [&](CustomEvent&) { heard.push_back("added"); });
    });
    second = bus.listen("e", [&](CustomEvent&) { heard.push_back("second"); });
    bus.dispatch("e");
    EXPECT_THAT(heard, ElementsAre("first"));
    bus.dispatch("e");
    EXPECT_THAT(heard, ElementsAre("first", "first", "added"));

    // By name, from inside: nobody after hears it, and none are left.
    Subscription remover = bus.listen("e", [&](CustomEvent&) { bus.removeListeners("e"); });
    heard.clear();
    bus.dispatch("e");
    // These two were added before the remover and so had their turn already.
    EXPECT_THAT(heard, ElementsAre("first", "added"));
    EXPECT_FALSE(bus.hasListeners("e"));

    // A listener can keep the rest from hearing an event.
    Subscription stopper = bus.listen("s", [](CustomEvent& event) { event.stopped = true; });
    Subscription after = bus.listen("s", [&](CustomEvent&) { heard.push_back("after"); });
    bus.dispatch("s");
    EXPECT_THAT(heard, ElementsAre("first", "added"));
}

TEST(EventBus, ASubscriptionMayOutliveItsBus) {
    Subscription late;
    {
        EventBus bus;
        late = bus.listen("e", [](CustomEvent&) {});
    }
    // Cancelling after the bus is gone must do nothing but empty the subscription.
    late.cancel();
    EXPECT_FALSE(late);
}

}  // namespace
