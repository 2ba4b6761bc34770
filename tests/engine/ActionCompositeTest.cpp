// Sequences, spawns, repeats and their boundaries; lengths of 0; calls that stop actions or are stopped first;
// reversal; removal of the node from inside its own sequence; actions on another node.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/scene/Actions.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scheduler.h"

using namespace engine;

namespace {

constexpr float kFirstStep = 1.0f / 60;
constexpr float kTolerance = 1e-3f;

void tick(float dt) {
    Scheduler::current().tick(dt);
}

// Whether the node stands at (x, y), give or take rounding.
::testing::AssertionResult isAt(const Node* node, float x, float y) {
    const Vec2 at = node->getPosition();
    if (std::abs(at.x - x) <= kTolerance && std::abs(at.y - y) <= kTolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "at (" << at.x << ", " << at.y << "), not (" << x << ", " << y << ")";
}

class ActionComposite : public ::testing::Test {
protected:
    // Runs the first step, which shows t = 0.
    void start(Ref<Action> action) {
        node->runAction(std::move(action));
        tick(kFirstStep);
    }
    Ref<CallFunc> counting() {
        return CallFunc::create([this] { ++calls; });
    }
    bool running() const { return node->getNumberOfRunningActions() > 0; }

    Ref<Node> node = Node::create();
    int calls = 0;
};

TEST_F(ActionComposite, ASequenceRunsItsPartsInTurnAndCrossesBoundariesInOneStep) {
    start(Sequence::create({MoveBy::create(0.5f, {100, 0}), counting(), MoveBy::create(0.5f, {0, 100})}));
    EXPECT_TRUE(isAt(node, 0, 0));
    tick(0.25f);
    EXPECT_TRUE(isAt(node, 50, 0));
    EXPECT_EQ(calls, 0);
    tick(0.25f);  // exactly on the boundary: the first move ends and the call acts
    EXPECT_TRUE(isAt(node, 100, 0));
    EXPECT_EQ(calls, 1);
    tick(0.375f);
    EXPECT_TRUE(isAt(node, 100, 75));
    tick(0.125f);
    EXPECT_TRUE(isAt(node, 100, 100));
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(running());

    // One long step passes a whole part: it still ends on its end and the call between still acts, once.
    node->setPosition({0, 0});
    start(Sequence::create({MoveBy::create(0.5f, {100, 0}), counting(), MoveBy::create(0.5f, {0, 100})}));
    tick(0.75f);
    EXPECT_TRUE(isAt(node, 100, 50));
    EXPECT_EQ(calls, 2);
}

TEST_F(ActionComposite, ASpawnLastsAsLongAsItsLongestPartAndCallsOnce) {
    start(Spawn::create({MoveBy::create(1, {100, 0}), FadeOut::create(0.5f), counting()}));
    EXPECT_EQ(calls, 1);
    tick(0.25f);
    EXPECT_TRUE(isAt(node, 25, 0));
    EXPECT_EQ(node->getOpacity(), 128);
    tick(0.25f);
    EXPECT_EQ(node->getOpacity(), 0);
    tick(0.25f);
    EXPECT_TRUE(isAt(node, 75, 0));
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_TRUE(running());
    tick(0.25f);
    EXPECT_TRUE(isAt(node, 100, 0));
    EXPECT_FALSE(running());
    EXPECT_EQ(calls, 1);

    // A part that has ended rests: it does not hold its property against a later part that takes it over.
    node->setOpacity(255);
    start(Spawn::create({Sequence::create({DelayTime::create(0.75f), FadeTo::create(0, 200)}), FadeOut::create(0.5f)}));
    tick(0.5f);
    EXPECT_EQ(node->getOpacity(), 0);
    tick(0.25f);
    EXPECT_EQ(node->getOpacity(), 200);
    tick(0.25f);
    EXPECT_EQ(node->getOpacity(), 200);
}

TEST_F(ActionComposite, ARepeatEndsAtItsTimesTheDurationAndCarriesTheRemainderIntoTheNextRound) {
    // Rounds of 0.375 s in steps of 0.25 s: the rounds' ends fall between steps.
    start(Repeat::create(Sequence::create({MoveBy::create(0.375f, {30, 0}), counting()}), 3));
    const float expectedX[] = {20, 40, 60, 80};  // 30 per round, the remainder carried on
    const int expectedCalls[] = {0, 1, 2, 2};
    for (int frame = 0; frame < 4; ++frame) {
        tick(0.25f);
        SCOPED_TRACE(frame);
        EXPECT_TRUE(isAt(node, expectedX[frame], 0));
        EXPECT_EQ(calls, expectedCalls[frame]);
    }
    EXPECT_TRUE(running());
    tick(0.125f);  // 1.125 s: exactly three rounds
    EXPECT_TRUE(isAt(node, 90, 0));
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(running());

    // Forever: a round ends every 0.375 s, without end.
    calls = 0;
    start(RepeatForever::create(Sequence::create({DelayTime::create(0.375f), counting()})));
    for (int frame = 0; frame < 9; ++frame) tick(0.25f);  // 2.25 s
    EXPECT_EQ(calls, 6);
    EXPECT_TRUE(running());
    node->stopAllActions();
}

TEST_F(ActionComposite, BoundariesThatStepsReachExactlyActInThatStepDespiteRounding) {
    // 0.1 of 2.5 seconds, times 2.5, falls just short of 0.1 in floats.
    start(Sequence::create({DelayTime::create(0.1f), counting(), DelayTime::create(2.4f)}));
    tick(0.1f);
    EXPECT_EQ(calls, 1);
    node->stopAllActions();

    // Rounds of 0.02 seconds, seven of them: each starts with a call, in the step that reaches it.
    calls = 0;
    start(Repeat::create(Spawn::create({counting(), DelayTime::create(0.02f)}), 7));
    for (int round = 1; round <= 6; ++round) {
        EXPECT_EQ(calls, round);
        tick(0.02f);
    }
    EXPECT_EQ(calls, 7);
    tick(0.02f);
    EXPECT_FALSE(running());

    calls = 0;
    // Five steps of 0.02 seconds add up to a little less than 0.1 in floats.
    start(RepeatForever::create(Spawn::create({counting(), DelayTime::create(0.1f)})));
    for (int frame = 0; frame < 25; ++frame) tick(0.02f);
    EXPECT_EQ(calls, 6);
    node->stopAllActions();
}

TEST_F(ActionComposite, ACallActsOnceThoughAnEasedSequencePassesItAgain) {
    // A bounce reaches the end at 1 / 2.75 of its time, falls back and comes again at the end.
    start(Ease::create(EaseCurve::BounceOut, Sequence::create({MoveBy::create(2.75f, {100, 0}), counting()})));
    tick(1);
    EXPECT_EQ(calls, 1);
    tick(0.375f);
    EXPECT_LT(node->getPosition().x, 90);
    tick(1.375f);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(isAt(node, 100, 0));
    EXPECT_FALSE(running());
}

TEST_F(ActionComposite, ActionsOfLengthZeroFinishInTheirFirstStep) {
    start(MoveBy::create(0, {5, 5}));
    EXPECT_TRUE(isAt(node, 5, 5));
    EXPECT_FALSE(running());

    start(Sequence::create({Place::create({1, 2}), counting(), FadeTo::create(0, 10), Hide::create(),
                            Spawn::create({ScaleTo::create(0, 3), counting()}), DelayTime::create(0)}));
    EXPECT_TRUE(isAt(node, 1, 2));
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(node->getOpacity(), 10);
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->getScale(), 3);
    EXPECT_FALSE(running());

    start(Repeat::create(counting(), 3));
    EXPECT_EQ(calls, 5);
    EXPECT_FALSE(running());

    start(Ease::create(EaseCurve::BounceOut, Show::create()));
    EXPECT_TRUE(node->isVisible());
    EXPECT_FALSE(running());

    // Forever at length 0: once a step.
    start(RepeatForever::create(counting()));
    tick(kFirstStep);
    EXPECT_EQ(calls, 7);
    node->stopAllActions();
}

TEST_F(ActionComposite, ACallMayStopOrStartActionsOnItsOwnNode) {
    node->runAction(MoveBy::create(1, {100, 0}));
    start(Sequence::create({DelayTime::create(0.5f), CallFunc::create([this] { node->stopAllActions(); }), counting(),
                            MoveBy::create(1, {0, 100})}));
    tick(0.5f);
    EXPECT_FALSE(running());
    EXPECT_EQ(calls, 0);  // the rest of the stopped sequence does nothing
    const Vec2 stoppedAt = node->getPosition();
    tick(0.5f);
    EXPECT_EQ(node->getPosition(), stoppedAt);

    // A call that starts an action on its own node, and one that gets the node.
    Node* heard = nullptr;
    start(Sequence::create({CallFunc::create([this] { node->runAction(MoveBy::create(0, {0, 7})); }),
                            CallFunc::create([&heard](Node* target) { heard = target; })}));
    EXPECT_EQ(heard, node.get());
    tick(kFirstStep);
    EXPECT_NEAR(node->getPosition().y, stoppedAt.y + 7, kTolerance);
}

TEST_F(ActionComposite, StoppingASequenceBeforeItsCallCancelsTheCall) {
    int cancelled = 0;
    const auto delayedCall = [](int& count) {
        return Sequence::create({DelayTime::create(1), CallFunc::create([&count] { ++count; })});
    };
    Ref<Node> parent = Node::create();
    parent->addChild(node);
    Action* byHandle = node->runAction(delayedCall(cancelled));
    node->runAction(delayedCall(cancelled))->setTag(7);
    Ref<Node> child = Node::create();
    node->addChild(child);
    child->runAction(delayedCall(cancelled));
    node->runAction(delayedCall(calls));  // the one left running
    tick(kFirstStep);
    tick(0.5f);
    node->stopAction(byHandle);
    node->stopActionByTag(7);
    child->removeFromParent();  // with clean-up, which stops its actions
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    for (int frame = 0; frame < 4; ++frame) tick(0.5f);
    EXPECT_EQ(cancelled, 0);
    EXPECT_EQ(calls, 1);
}

TEST_F(ActionComposite, AReversedActionRetracesTheForwardOneBackwards) {
    // Sampled forwards at s and reversed at 1 - s, each of these is at the same place.
    const std::vector<std::pair<const char*, Ref<ActionInterval>>> cases = {
        {"move by", MoveBy::create(1, {100, 40})},
        {"jump by", JumpBy::create(1, {100, 0}, 30, 2)},
        {"bezier by", BezierBy::create(1, {{0, 100}, {100, 50}, {120, -20}})},
        {"spline by", CardinalSplineBy::create(1, {{0, 0}, {40, 80}, {100, 0}, {150, 30}}, 0.5f)},
        {"eased", Ease::create(EaseCurve::In, MoveBy::create(1, {100, 0}), 3)},
        {"sequence", Sequence::create({MoveBy::create(0.5f, {50, 0}), DelayTime::create(0.25f),
                                       Ease::create(EaseCurve::SineOut, MoveBy::create(0.25f, {0, 50}))})},
        {"spawn", Spawn::create({MoveBy::create(1, {100, 0}), MoveBy::create(0.5f, {0, 60})})},
        {"repeat", Repeat::create(MoveBy::create(0.25f, {20, 10}), 4)},
    };
    for (const auto& [name, action] : cases) {
        SCOPED_TRACE(name);
        std::vector<Vec2> forward;
        node->setPosition({0, 0});
        start(action);
        forward.push_back(node->getPosition());
        for (int frame = 0; frame < 4; ++frame) {
            tick(0.25f);
            forward.push_back(node->getPosition());
        }
        const Ref<ActionInterval> reversed = action->reverse();
        ASSERT_NE(reversed, nullptr);
        start(reversed);
        for (int frame = 4;; --frame) {
            EXPECT_TRUE(isAt(node, forward[frame].x, forward[frame].y));
            if (frame == 0) break;
            tick(0.25f);
        }
        EXPECT_FALSE(running());
    }
    EXPECT_EQ(MoveTo::create(1, {1, 1})->reverse(), nullptr);
    EXPECT_EQ(Sequence::create({MoveBy::create(1, {1, 1}), ScaleTo::create(1, 2)})->reverse(), nullptr);
}

TEST_F(ActionComposite, ReversedTimeStartsAtTheEndAndGoesBackToHowTheTargetWas) {
    // A beam that starts large and shrinks to its own scale while it fades in, eased.
    node->setScale(0.8f);
    node->setOpacity(0);
    start(Ease::create(EaseCurve::Out,
                       Spawn::create({ReverseTime::create(ScaleTo::create(0.3f, 1.3f)), FadeIn::create(0.3f)}), 0.2f));
    EXPECT_NEAR(node->getScale(), 1.3f, kTolerance);
    EXPECT_EQ(node->getOpacity(), 0);
    tick(0.15f);
    // Out by rate 0.2 is t^5: 1/32 of the way half way through.
    EXPECT_NEAR(node->getScale(), 1.3f - 0.5f / 32, kTolerance);
    tick(0.15f);
    EXPECT_NEAR(node->getScale(), 0.8f, kTolerance);
    EXPECT_EQ(node->getOpacity(), 255);
    EXPECT_FALSE(running());

    // A sequence with time reversed goes to its end at once and takes its parts back last first.
    node->setPosition({0, 0});
    start(ReverseTime::create(Sequence::create({MoveBy::create(0.5f, {100, 0}), MoveBy::create(0.5f, {0, 100})})));
    const Vec2 expected[] = {{100, 100}, {100, 50}, {100, 0}, {50, 0}, {0, 0}};
    for (const Vec2 at : expected) {
        EXPECT_TRUE(isAt(node, at.x, at.y));
        tick(0.25f);
    }
}

TEST_F(ActionComposite, ANodeRemovingItselfInsideItsSequenceDiesAndTheRestNeverRuns) {
    Ref<Node> parent = Node::create();
    parent->addChild(node);
    const WeakRef<Node> watched = node;
    node->runAction(Sequence::create({DelayTime::create(0.5f), RemoveSelf::create(), counting()}));
    node.reset();  // the parent holds the only handle
    tick(kFirstStep);
    tick(0.25f);
    EXPECT_TRUE(watched);
    tick(0.25f);
    EXPECT_FALSE(watched);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    tick(0.25f);
    EXPECT_EQ(calls, 0);

    // Without clean-up the node leaves its parent and the sequence goes on.
    node = Node::create();
    parent->addChild(node);
    start(Sequence::create({RemoveSelf::create(false), counting(), MoveBy::create(0.5f, {10, 0})}));
    EXPECT_EQ(node->getParent(), nullptr);
    EXPECT_EQ(calls, 1);
    tick(0.5f);
    EXPECT_TRUE(isAt(node, 10, 0));
}

TEST_F(ActionComposite, ATargetedActionMovesTheOtherNodeAtThisOnesPace) {
    Ref<Node> other = Node::create();
    start(Sequence::create(
        {DelayTime::create(0.5f), TargetedAction::create(other, MoveBy::create(0.5f, {10, 0})), counting()}));
    tick(0.5f);
    tick(0.25f);
    EXPECT_TRUE(isAt(other, 5, 0));
    EXPECT_TRUE(isAt(node, 0, 0));
    EXPECT_EQ(other->getNumberOfRunningActions(), 0u);
    tick(0.25f);
    EXPECT_TRUE(isAt(other, 10, 0));
    EXPECT_EQ(calls, 1);

    // The other node is held weakly: once it is gone the action runs on, doing nothing.
    const WeakRef<Node> watched = other;
    start(Sequence::create({TargetedAction::create(other, MoveBy::create(1, {10, 0})), counting()}));
    tick(0.5f);
    other.reset();
    EXPECT_FALSE(watched);
    tick(0.5f);
    EXPECT_EQ(calls, 2);
}

}  // namespace
