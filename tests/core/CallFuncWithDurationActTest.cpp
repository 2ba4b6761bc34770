// The progress action: progress from 0 to 1 on every step, the node form, and its reverse and clone.
#include "core/widget/CallFuncWithDurationAct.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/Scheduler.h"

namespace {

// The six ticks last 1.5 s, longer than the 1 s and 0.5 s actions run here, so an action ends
// inside this call and a stray step after progress 1 would show in the recorded values.
void run(engine::Node& node, engine::Ref<engine::ActionInterval> action) {
    node.runAction(action);
    for (int i = 0; i < 6; ++i) engine::Scheduler::current().tick(0.25f);
}

TEST(ProgressAction, HandsEveryStepsProgressToItsFunctionAndItsReverseRunsForwardToo) {
    auto node = engine::Node::create();
    std::vector<float> seen;
    auto action = CallFuncWithDurationAct::create(1, [&seen](float progress) { seen.push_back(progress); });
    run(*node, action);
    EXPECT_EQ(seen, (std::vector<float>{0, 0.25f, 0.5f, 0.75f, 1}));

    // The reverse and the clone call the same function and so append to the same vector, which has
    // to be emptied before each run.
    seen.clear();
    run(*node, action->reverse());
    EXPECT_EQ(seen, (std::vector<float>{0, 0.25f, 0.5f, 0.75f, 1}));
    seen.clear();
    run(*node, action->clone());
    EXPECT_EQ(seen.size(), 5u);
}

TEST(ProgressAction, TheNodeFormGetsTheTarget) {
    auto node = engine::Node::create();
    auto action = CallFuncWithDurationAct::create(
        0.5f, [](engine::Node* target, float progress) { target->setPositionX(progress * 100); });
    run(*node, action);
    // Only the end is checked: progress 1 times 100.
    EXPECT_FLOAT_EQ(node->getPosition().x, 100);
}

}  // namespace
