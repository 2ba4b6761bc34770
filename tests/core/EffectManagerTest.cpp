// Timed effects: when they fire, what they remove, what clear leaves, and effects added while a pass runs.
#include "core/effect/EffectManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/Scheduler.h"

namespace {

constexpr float kFrame = 1.f / 60;

// Builds an effect in one call. By default it has no node and removes nothing.
DataStruct::EffectItem effect(float delay, std::function<void()> callback, engine::Node* node = nullptr,
                              bool removeNode = false) {
    DataStruct::EffectItem item;
    item.delay = delay;
    item.callback = std::move(callback);
    item.node = node;
    item.removeNode = removeNode;
    return item;
}

TEST(TimedEffects, FireOnTheFrameThatReachesTheirDelayInTheOrderAdded) {
    EffectManager effects;
    std::vector<std::string> fired;
    int frame = 0;
    // The callbacks read frame by reference, so each entry records the frame that was running when
    // it fired.
    effects.addEffect(effect(0.1f, [&] { fired.push_back("tenth@" + std::to_string(frame)); }));
    effects.addEffect(effect(0, [&] { fired.push_back("now@" + std::to_string(frame)); }));
    effects.addEffect(effect(0.1f, [&] { fired.push_back("tenth2@" + std::to_string(frame)); }));
    // The manager runs on the frame's scheduler by itself.
    for (frame = 1; frame <= 7; ++frame) engine::Scheduler::current().tick(kFrame);
    // Six frames of 1/60 s make 0.1 s.
    EXPECT_EQ(fired, (std::vector<std::string>{"now@1", "tenth@6", "tenth2@6"}));
    // Effects that have fired are dropped. The seventh frame above gives a repeated call the
    // chance to show up in the list.
    EXPECT_EQ(effects.getEffectCount(), 0u);
}

TEST(TimedEffects, RemoveTheirNodeAfterTheCallAndLetItGo) {
    EffectManager effects;
    auto parent = engine::Node::create();
    engine::WeakRef<engine::Node> child;
    {
        auto node = engine::Node::create();
        parent->addChild(node);
        child = node.get();
        // The callback still finds the node under its parent, so the call must come before the
        // removal. When this block ends the local reference is gone, leaving the node to the
        // parent and the effect.
        effects.addEffect(effect(0.5f, [&] { EXPECT_EQ(child->getParent(), parent.get()); }, node, true));
    }
    // 0.4 s falls short of the 0.5 s delay and must change nothing; the next 0.1 s reaches it.
    effects.update(0.4f);
    EXPECT_EQ(parent->getChildrenCount(), 1u);
    effects.update(0.1f);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    // The weak reference empties only when the last owner lets go, so this also proves that the
    // manager kept no reference to the node.
    EXPECT_FALSE(child);
}

TEST(TimedEffects, ClearRemovesWhatAskedForItWithoutCalling) {
    EffectManager effects;
    auto parent = engine::Node::create();
    auto removed = engine::Node::create();
    auto kept = engine::Node::create();
    parent->addChild(removed);
    parent->addChild(kept);
    bool called = false;
    effects.addEffect(effect(1, [&] { called = true; }, removed, true));
    effects.addEffect(effect(1, [&] { called = true; }, kept, false));
    effects.clear();
    // Two seconds is past both delays, so an effect that survived clear would fire here.
    effects.update(2);
    EXPECT_FALSE(called);
    EXPECT_EQ(removed->getParent(), nullptr);
    EXPECT_EQ(kept->getParent(), parent.get());
    // One reference is the test's own: neither the parent nor the manager holds the node any more.
    EXPECT_EQ(removed->getReferenceCount(), 1);
}

TEST(TimedEffects, AnEffectAddedByACallbackIsReachedInTheSamePass) {
    EffectManager effects;
    std::vector<int> fired;
    effects.addEffect(effect(0, [&] {
        fired.push_back(1);
        // This adds to the manager while update is walking its effects, so that walk must cope
        // with a list that grows under it. The effect with delay 0 fires in the same pass; the one
        // with delay 1 waits and is the one still counted at the end.
        effects.addEffect(effect(0, [&] { fired.push_back(2); }));
        effects.addEffect(effect(1, [&] { fired.push_back(3); }));
    }));
    effects.update(kFrame);
    EXPECT_EQ(fired, (std::vector<int>{1, 2}));
    EXPECT_EQ(effects.getEffectCount(), 1u);
}

}  // namespace
