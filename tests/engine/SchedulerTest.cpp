/*
 * Drives a Scheduler by hand: each test registers callbacks or actions, calls tick with chosen
 * seconds, and compares what ran with a recorded list or count. Time moves on only through those
 * calls, so the expected counts are plain arithmetic. Plain targets carry updates and keyed
 * timers, while actions hang on nodes. The last tests go through the director instead, since a
 * node schedules on the director's own scheduler, and stepFrame takes the place of tick there.
 */
#include "engine/scene/Scheduler.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "SceneFixture.h"
#include "engine/scene/Action.h"
#include "engine/scene/Node.h"

using namespace engine;
using ::testing::ElementsAre;

namespace {

// Has no behaviour: updates and timers need just an Object to belong to.
struct Target : Object {};

// An action of a set length that runs a hook on every step.
struct Timed : Action {
    float duration = 1;
    // Grows by the full step and is not capped: a duration of 0.25 stepped by 0.2 and 0.1 ends at
    // 0.3.
    float elapsed = 0;
    bool stopped = false;
    std::function<void()> onStep;

    void step(float dt) override {
        elapsed += dt;
        // Runs after the time is added, so the hook sees this step counted. An empty std::function
        // would throw if called, hence the check.
        if (onStep) onStep();
    }
    bool isDone() const override { return elapsed >= duration; }
    // The flag shows a test that the scheduler ended the action; the base call must stay, so that
    // the action is also stopped as any other.
    void stop() override {
        stopped = true;
        Action::stop();
    }
};

Ref<Timed> timed(float duration, std::function<void()> onStep = {}) {
    auto action = make<Timed>();
    action->duration = duration;
    action->onStep = std::move(onStep);
    return action;
}

// Lower priorities run first, whatever the order of the calls. Timers follow all updates, even one
// of priority 5, and actions come last. The a5 callback must not appear, as a target has one
// update entry.
TEST(Scheduler, RunsUpdatesByPriorityThenTimersThenActions) {
    Scheduler scheduler;
    std::vector<std::string> order;
    const auto a = make<Target>();
    const auto b = make<Target>();
    const auto c = make<Target>();
    const auto node = Node::create();
    scheduler.scheduleUpdate(a, 5, [&](float) { order.push_back("a5"); });
    scheduler.scheduleUpdate(b, -1, [&](float) { order.push_back("b-1"); });
    scheduler.scheduleUpdate(c, 5, [&](float) { order.push_back("c5"); });
    scheduler.schedule(a, "timer", [&](float) { order.push_back("timer"); }, 0, Node::kRepeatForever, 0);
    scheduler.addAction(node, timed(10, [&] { order.push_back("action"); }));
    // Scheduling again replaces: one entry, at the new priority.
    scheduler.scheduleUpdate(a, -2, [&](float) { order.push_back("a-2"); });
    scheduler.tick(0.016f);
    EXPECT_THAT(order, ElementsAre("a-2", "b-1", "c5", "timer", "action"));
}

TEST(Scheduler, ChangesDuringAPassTakeEffectSafely) {
    Scheduler scheduler;
    std::vector<std::string> calls;
    const auto first = make<Target>();
    const auto second = make<Target>();
    const auto late = make<Target>();
    // The callback takes out a later entry, adds a new one and drops its own, all while the
    // scheduler walks its list. Callbacks therefore must not be able to upset that walk or destroy
    // the function being run.
    scheduler.scheduleUpdate(first, 0, [&](float) {
        calls.push_back("first");
        // Removed during the pass: not called again. Added during the pass: first heard next frame.
        scheduler.unscheduleUpdate(second);
        scheduler.scheduleUpdate(late, 0, [&](float) { calls.push_back("late"); });
        scheduler.unscheduleUpdate(first);
    });
    scheduler.scheduleUpdate(second, 0, [&](float) { calls.push_back("second"); });
    scheduler.tick(0.1f);
    EXPECT_THAT(calls, ElementsAre("first"));
    scheduler.tick(0.1f);
    EXPECT_THAT(calls, ElementsAre("first", "late"));

    // A timer that schedules its own key again from inside its call is replaced, not run twice.
    int again = 0;
    scheduler.schedule(
        first, "self",
        [&](float) {
            ++again;
            scheduler.schedule(first, "self", [&](float) { again += 10; }, 0, 0, 0);
        },
        0, Node::kRepeatForever, 0);
    scheduler.tick(0.1f);
    scheduler.tick(0.1f);
    scheduler.tick(0.1f);
    // The first call adds 1 and puts the second function in its place. That one has a repeat of 0,
    // so it adds 10 once: 1 + 10 = 11, and no frame after it adds more.
    EXPECT_EQ(again, 11);
}

TEST(Scheduler, IntervalsCarryTheirRemainderOverAndHonourDelayAndRepeat) {
    Scheduler scheduler;
    const auto target = make<Target>();
    std::vector<float> ticks;
    scheduler.schedule(target, "tick", [&](float passed) { ticks.push_back(passed); }, 0.08f, Node::kRepeatForever, 0);
    // 30 frames of 1/60 s are 0.5 s: six calls of 0.08 s, with 0.02 s carried into the next.
    for (int frame = 0; frame < 30; ++frame) scheduler.tick(1.f / 60);
    EXPECT_EQ(ticks.size(), 6u);
    // The carried 0.02 s plus 0.06 s complete the seventh interval. The callback is handed the
    // interval, 0.08, not the length of the frame.
    scheduler.tick(0.06f);
    EXPECT_EQ(ticks.size(), 7u);
    EXPECT_FLOAT_EQ(ticks.back(), 0.08f);
    // A long frame makes up for every interval it covers.
    scheduler.tick(0.25f);
    // 0.01 s at most is left over here: 0.25 / 0.08 gives three whole intervals, so 7 + 3 = 10
    // calls.
    EXPECT_EQ(ticks.size(), 10u);

    // First after the delay, then `repeat` more times.
    int calls = 0;
    // The arguments after the callback are interval 1, repeat 2 and delay 0.5. The frames of 0.4
    // and 0.1 s reach the delay for the first call. The 5 s frame has room for five intervals, but
    // the repeat count stops it after two, and the used-up timer is removed.
    scheduler.schedule(target, "limited", [&](float) { ++calls; }, 1, 2, 0.5f);
    scheduler.tick(0.4f);
    EXPECT_EQ(calls, 0);
    scheduler.tick(0.1f);
    EXPECT_EQ(calls, 1);
    scheduler.tick(5);
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(scheduler.isScheduled(target, "limited"));
}

TEST(Scheduler, PausedTargetsKeepTheirEntriesWithoutRunningThem) {
    Scheduler scheduler;
    const auto target = make<Target>();
    const auto node = Node::create();
    int updates = 0;
    int timers = 0;
    scheduler.scheduleUpdate(target, 0, [&](float) { ++updates; });
    scheduler.schedule(target, "t", [&](float) { ++timers; }, 1, Node::kRepeatForever, 0);
    const auto action = timed(1);
    scheduler.addAction(node, action);
    scheduler.pauseTarget(target);
    scheduler.pauseTarget(node);
    scheduler.tick(2);
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(timers, 0);
    EXPECT_EQ(action->elapsed, 0);
    // Time does not pass for a paused timer.
    scheduler.resumeTarget(target);
    scheduler.resumeTarget(node);
    // Had the 2 paused seconds counted, the timer of 1 s would have fired by now; it has gathered
    // 0.5 s.
    scheduler.tick(0.5f);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(timers, 0);
    EXPECT_FLOAT_EQ(action->elapsed, 0.5f);
    EXPECT_TRUE(scheduler.isScheduled(target, "t"));
}

TEST(Scheduler, EntriesEndWithTheirTargetAndANewObjectInheritsNone) {
    Scheduler scheduler;
    int calls = 0;
    auto target = make<Target>();
    scheduler.scheduleUpdate(target, 0, [&](float) { ++calls; });
    scheduler.schedule(target, "t", [&](float) { ++calls; }, 0, Node::kRepeatForever, 0);
    // Drops the test's reference. The entries must not keep the target alive, nor call on its
    // behalf afterwards.
    target.reset();
    scheduler.tick(0.1f);
    EXPECT_EQ(calls, 0);
    // The new object may land at the address just freed, so an entry matched by address alone
    // could wrongly pass to it.
    const auto other = make<Target>();
    EXPECT_FALSE(scheduler.isScheduled(other, "t"));
}

TEST(Scheduler, ActionsStartStepAndStopAndMayChangeTheirNodesActionsWhileStepping) {
    Scheduler scheduler;
    const auto node = Node::create();
    const auto action = timed(0.25f);
    action->setTag(3);
    scheduler.addAction(node, action);
    EXPECT_EQ(action->getTarget(), node.get());
    EXPECT_EQ(scheduler.getActionByTag(node, 3), action.get());
    scheduler.tick(0.2f);
    EXPECT_FALSE(action->stopped);
    scheduler.tick(0.1f);
    EXPECT_TRUE(action->stopped);
    EXPECT_EQ(scheduler.runningActionCount(node), 0u);

    // One action stops the others of its node and starts a new one; the stopped ones do not step again.
    const auto victim = timed(10);
    Ref<Timed> started;
    // Added before the victim, so it steps first and the victim never gets any time. The check on
    // started makes the change happen once, though the hook runs every frame.
    const auto changer = timed(10, [&] {
        if (started) return;
        scheduler.removeAction(victim);
        started = timed(10);
        scheduler.addAction(node, started);
    });
    scheduler.addAction(node, changer);
    scheduler.addAction(node, victim);
    scheduler.tick(0.1f);
    EXPECT_TRUE(victim->stopped);
    EXPECT_EQ(victim->elapsed, 0);
    // An action added during a pass waits for the next frame, as a late update does.
    EXPECT_EQ(started->elapsed, 0);
    scheduler.tick(0.1f);
    EXPECT_FLOAT_EQ(started->elapsed, 0.1f);
    scheduler.removeAllActions(node);
    EXPECT_TRUE(changer->stopped);
    EXPECT_TRUE(started->stopped);
}

class SchedulerOfTheDirector : public SceneFixture {};

TEST_F(SchedulerOfTheDirector, ANodeRemovingItsParentInsideItsTimerOrActionRunsOn) {
    Scene* scene = runScene();
    WeakRef<Node> parent;
    WeakRef<Node> child;
    bool ranOn = false;
    {
        const auto outer = Node::create();
        const auto inner = Node::create();
        outer->addChild(inner);
        scene->addChild(outer);
        parent = outer.get();
        child = inner.get();
        // The capture is a raw pointer on purpose of the check below: after the block the scene
        // alone holds the outer node, which holds the inner one. Removing the outer node would
        // free both if the scheduler did not keep them for the length of the call.
        inner->scheduleOnce(
            [&, self = inner.get()](float) {
                self->getParent()->removeFromParent();
                // Both are still whole here; they go when the callback returns.
                self->setPosition({1, 1});
                ranOn = self->getPosition() == Vec2(1, 1) && self->getParent() != nullptr;
            },
            0.1f, "leave");
    }
    director().stepFrame(0.2f, false);
    EXPECT_TRUE(ranOn);
    EXPECT_FALSE(parent);
    EXPECT_FALSE(child);

    // The same from inside an action's step.
    auto node = Node::create();
    scene->addChild(node);
    const WeakRef<Node> watched = node.get();
    bool stepped = false;
    node->runAction(timed(1, [&, self = node.get()] {
        self->removeFromParent();
        // Removal has already cleared the node's actions, although one of them is still in its
        // step; at 0.1 s of 1 s it had not finished by itself.
        stepped = self->getNumberOfRunningActions() == 0;
    }));
    // Leaves the scene as the holder, so removal inside the step is what lets the node go.
    node.reset();
    director().stepFrame(0.1f, false);
    EXPECT_TRUE(stepped);
    EXPECT_FALSE(watched);
}

TEST_F(SchedulerOfTheDirector, ANodeMayScheduleFromItsConstructorAndTwice) {
    struct Ticking : Node {
        int updates = 0;
        // Runs before make has returned a Ref, so scheduling must cope with an object still being
        // built. The second call replaces the first: two frames give 2 updates, not 4. The node is
        // in no scene, and its updates run all the same.
        Ticking() {
            scheduleUpdate();
            scheduleUpdate();
        }
        void update(float) override { ++updates; }
    };
    const auto node = make<Ticking>();
    director().stepFrame(0.1f, false);
    director().stepFrame(0.1f, false);
    EXPECT_EQ(node->updates, 2);
}

}  // namespace
