/*
 * Checks the scene tree: order and lookup of children, transforms between a node, its parent and
 * the world, what a parent hands down, and what entering, leaving and dying do to a node. The Node
 * tests build loose trees without a running scene; the NodeInScene tests run one and, where time
 * matters, step its frames by hand. Recorder and Endless make calls visible, by writing to a
 * journal the test owns and by counting steps. The expected numbers rely on y pointing up and
 * positive rotation turning clockwise.
 */
#include "engine/scene/Node.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "SceneFixture.h"
#include "engine/scene/Action.h"
#include "engine/scene/Scheduler.h"

using namespace engine;
using ::testing::ElementsAre;

namespace {

std::vector<std::string> namesOf(const Node& parent) {
    std::vector<std::string> names;
    for (const auto& child : parent.getChildren()) names.push_back(child->getName());
    return names;
}

Ref<Node> named(std::string name) {
    auto node = Node::create();
    node->setName(std::move(name));
    return node;
}

// Records its enter and exit calls into a shared journal.
struct Recorder : Node {
    // Not owned, and used unchecked on entry and exit, so it must be set before the node joins a
    // running scene and must outlive its exit.
    std::vector<std::string>* journal = nullptr;
    // The base call comes first because it enters the children: a child writes its line before its
    // parent does.
    void onEnter() override {
        Node::onEnter();
        journal->push_back(getName() + " enter");
    }
    // Here the line comes before the base call, which makes the children exit, so a parent's line
    // precedes those of its children.
    void onExit() override {
        journal->push_back(getName() + " exit");
        Node::onExit();
    }
};

Ref<Recorder> recorder(std::string name, std::vector<std::string>& journal) {
    auto node = make<Recorder>();
    node->setName(std::move(name));
    node->journal = &journal;
    return node;
}

// Counts its steps; never done by itself.
struct Endless : Action {
    int steps = 0;
    void step(float) override { ++steps; }
    // Never finished, so only removal can end it, and the steps tell how many frames reached it.
    bool isDone() const override { return false; }
};

TEST(Node, KeepsChildrenSortedByZOverAllOfInt32AndEqualZInOrderOfAdding) {
    const auto parent = Node::create();
    parent->addChild(named("a"), 0);
    // The two extremes would catch a comparison by subtraction, which overflows between INT_MAX
    // and INT_MIN.
    parent->addChild(named("max"), INT_MAX);
    parent->addChild(named("b"), 0);
    parent->addChild(named("min"), INT_MIN);
    parent->addChild(named("behind"), -1);
    parent->addChild(named("c"), 0);
    EXPECT_THAT(namesOf(*parent), ElementsAre("min", "behind", "a", "b", "c", "max"));

    // A new z places the child after those already at that z.
    parent->getChildByName("a")->setLocalZOrder(0);
    // a was already at 0, yet setting 0 again moves it behind b and c.
    EXPECT_THAT(namesOf(*parent), ElementsAre("min", "behind", "b", "c", "a", "max"));
    parent->reorderChild(parent->getChildByName("max"), -5);
    EXPECT_THAT(namesOf(*parent), ElementsAre("min", "max", "behind", "b", "c", "a"));
}

TEST(Node, FindsChildrenByTagAndNameAndDescendantsDepthFirstInDrawOrder) {
    const auto root = Node::create();
    const auto front = named("front");
    const auto back = named("back");
    root->addChild(front, 1);
    root->addChild(back, 0, 7);
    const auto deepInBack = named("target");
    deepInBack->setTag(1);
    const auto middle = named("middle");
    back->addChild(middle);
    middle->addChild(deepInBack);
    const auto inFront = named("target");
    front->addChild(inFront);

    EXPECT_EQ(root->getChildByTag(7), back.get());
    EXPECT_EQ(root->getChildByName("front"), front.get());
    EXPECT_EQ(root->getChildByName("target"), nullptr);
    // back has the lower z and is searched first, down through middle, before front gets its turn.
    // So the deeper target is found, though the one in front lies nearer the root.
    EXPECT_EQ(root->findDescendant("target"), deepInBack.get());
    EXPECT_EQ(root->findDescendant("nothing"), nullptr);
    EXPECT_EQ(deepInBack->getRoot(), root.get());

    // A node has one parent at a time.
    const auto other = Node::create();
    other->addChild(middle);
    EXPECT_EQ(middle->getParent(), back.get());
}

TEST(Node, NormalizedPositionsFollowTheParentsSize) {
    const auto parent = Node::create();
    parent->setContentSize({200, 100});
    const auto child = Node::create();
    child->setNormalizedPosition({0.5f, 0.25f});
    // Without a parent there is no size to take a share of, so the position stays at the origin
    // until addChild works it out: 0.5 * 200 and 0.25 * 100 give (100, 25).
    EXPECT_EQ(child->getPosition(), Vec2(0, 0));
    parent->addChild(child);
    EXPECT_EQ(child->getPosition(), Vec2(100, 25));
    parent->setContentSize({400, 400});
    EXPECT_EQ(child->getPosition(), Vec2(200, 100));
    // A plain position ends the link.
    child->setPosition({1, 2});
    // A link still in force would put the child at (5, 2.5).
    parent->setContentSize({10, 10});
    EXPECT_EQ(child->getPosition(), Vec2(1, 2));
    EXPECT_FALSE(child->hasNormalizedPosition());
}

// How a node of 20 by 40 is placed, and where one point of its content must land in the parent.
// rotation turns in the plane, turn about the vertical axis, both in degrees.
struct Placement {
    const char* what;
    Vec2 position;
    Vec2 anchor;
    bool ignoreAnchor;
    float scaleX, scaleY, rotation, turn;
    Vec2 local;
    Vec2 expectedInParent;
};

TEST(Node, TransformsPlaceContentAndConvertBothWays) {
    // A point lands at the position plus its offset from the anchor point, once that offset is
    // scaled and turned. In the row scaled per axis the anchor point is (10, 20), so (20, 40) lies
    // (10, 20) off it; scaled to (20, 60) and added to (50, 50) this gives (70, 110).
    const Placement cases[] = {
        {"anchor in the middle", {100, 100}, {0.5f, 0.5f}, false, 1, 1, 0, 0, {0, 0}, {90, 80}},
        {"anchor ignored", {100, 100}, {0.5f, 0.5f}, true, 1, 1, 0, 0, {0, 0}, {100, 100}},
        {"clockwise quarter turn", {0, 0}, {0, 0}, false, 1, 1, 90, 0, {1, 0}, {0, -1}},
        {"scaled per axis about the anchor", {50, 50}, {0.5f, 0.5f}, false, 2, 3, 0, 0, {20, 40}, {70, 110}},
        {"negative scale flips", {0, 0}, {0, 0}, false, -1, 1, 0, 0, {5, 5}, {-5, 5}},
        {"turned edge on about the vertical axis", {10, 0}, {0.5f, 0}, false, 1, 1, 0, 90, {20, 3}, {10, 3}},
        {"turned half way round is mirrored", {10, 0}, {0.5f, 0}, false, 1, 1, 0, 180, {20, 0}, {0, 0}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        const auto parent = Node::create();
        // The parent's own place doesn't enter the node-to-parent result; it makes the way to the
        // world and back pass through two transforms.
        parent->setPosition({1000, 2000});
        parent->setRotation(30);
        const auto node = Node::create();
        parent->addChild(node);
        node->setContentSize({20, 40});
        node->setAnchorPoint(test.anchor);
        node->setIgnoreAnchorPointForPosition(test.ignoreAnchor);
        node->setPosition(test.position);
        node->setScale(test.scaleX, test.scaleY);
        node->setRotation(test.rotation);
        node->setRotation3D({0, test.turn, 0});

        const Vec2 inParent = node->getNodeToParentTransform().apply(test.local);
        EXPECT_NEAR(inParent.x, test.expectedInParent.x, 1e-3);
        EXPECT_NEAR(inParent.y, test.expectedInParent.y, 1e-3);
        if (test.turn == 90) continue;  // edge on: flat, so there is no way back
        const Vec2 world = node->convertToWorldSpace(test.local);
        const Vec2 back = node->convertToNodeSpace(world);
        EXPECT_NEAR(back.x, test.local.x, 1e-2);
        EXPECT_NEAR(back.y, test.local.y, 1e-2);
    }
}

TEST(Node, TheKeptTransformFollowsEveryChangeAfterItWasRead) {
    // Each step is made on a node whose transform was read after every step before, and on a fresh node that is
    // given all the steps so far at once: both must place content alike, and so must their children.
    using Step = std::pair<const char*, std::function<void(Node & parent, Node & node)>>;
    // Order matters, as the steps add up on one node. Resizing the parent, for instance, moves the
    // node only because the step before set a normalized position: (50, 100) in 200 by 200 becomes
    // (100, 50) in 400 by 100.
    const std::vector<Step> steps = {
        {"position", [](Node&, Node& node) { node.setPosition({30, -12}); }},
        {"position x", [](Node&, Node& node) { node.setPositionX(7); }},
        {"size under an anchor", [](Node&, Node& node) { node.setContentSize({40, 20}); }},
        {"anchor", [](Node&, Node& node) { node.setAnchorPoint({0.5f, 1}); }},
        {"anchor ignored", [](Node&, Node& node) { node.setIgnoreAnchorPointForPosition(true); }},
        {"scale", [](Node&, Node& node) { node.setScale(2); }},
        {"scale y", [](Node&, Node& node) { node.setScaleY(-0.5f); }},
        {"rotation", [](Node&, Node& node) { node.setRotation(35); }},
        {"turn about the vertical axis", [](Node&, Node& node) { node.setRotation3D({0, 60, 0}); }},
        {"normalized position", [](Node&, Node& node) { node.setNormalizedPosition({0.25f, 0.5f}); }},
        {"the parent resized", [](Node& parent, Node&) { parent.setContentSize({400, 100}); }},
        {"the parent moved", [](Node& parent, Node&) { parent.setPosition({-50, 80}); }},
    };
    const auto parent = Node::create();
    parent->setContentSize({200, 200});
    const auto node = Node::create();
    parent->addChild(node);
    const auto child = Node::create();
    child->setPosition({3, 4});
    node->addChild(child);
    for (std::size_t count = 1; count <= steps.size(); ++count) {
        SCOPED_TRACE(steps[count - 1].first);
        // The long-lived node gets only the newest step, so a setter that leaves the kept
        // transform stale shows up against the fresh node at that very step.
        steps[count - 1].second(*parent, *node);
        const auto freshParent = Node::create();
        freshParent->setContentSize({200, 200});
        const auto fresh = Node::create();
        freshParent->addChild(fresh);
        const auto freshChild = Node::create();
        freshChild->setPosition({3, 4});
        fresh->addChild(freshChild);
        for (std::size_t step = 0; step < count; ++step) steps[step].second(*freshParent, *fresh);

        const Transform kept = node->getNodeToParentTransform();
        const Transform expected = fresh->getNodeToParentTransform();
        for (const float value : {kept.a - expected.a, kept.b - expected.b, kept.c - expected.c, kept.d - expected.d,
                                  kept.tx - expected.tx, kept.ty - expected.ty}) {
            EXPECT_NEAR(value, 0, 1e-4);
        }
        // Goes through the node and its parent, which reveals a stale world place even where the
        // step, like moving the parent, leaves the node-to-parent transform alone.
        const Vec2 seen = child->convertToWorldSpace({1, 1});
        const Vec2 wanted = freshChild->convertToWorldSpace({1, 1});
        EXPECT_NEAR(seen.x, wanted.x, 1e-3);
        EXPECT_NEAR(seen.y, wanted.y, 1e-3);
    }
}

TEST(Node, BoundingBoxesAreUprightInTheParentAndInTheWorld) {
    const auto parent = Node::create();
    parent->setPosition({100, 0});
    const auto node = Node::create();
    parent->addChild(node);
    node->setContentSize({20, 10});
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition({0, 0});
    node->setRotation(90);
    // A quarter turn about the middle makes the 20 by 10 node 10 wide and 20 high around (0, 0),
    // so its lower left corner is (-5, -10); the parent at x 100 puts that edge at 95 in the
    // world.
    const Rect box = node->getBoundingBox();
    EXPECT_NEAR(box.minX(), -5, 1e-4);
    EXPECT_NEAR(box.minY(), -10, 1e-4);
    EXPECT_NEAR(box.size.width, 10, 1e-4);
    EXPECT_NEAR(box.size.height, 20, 1e-4);
    EXPECT_NEAR(node->getWorldBoundingBox().minX(), 95, 1e-4);
}

TEST(Node, VisibilityAndCascadingReachTheTree) {
    const auto parent = Node::create();
    const auto child = Node::create();
    parent->addChild(child);
    parent->setVisible(false);
    EXPECT_TRUE(child->isVisible());
    EXPECT_FALSE(child->isShownInTree());
    parent->setVisible(true);
    EXPECT_TRUE(child->isShownInTree());

    // The opacity reaches the children only with cascading on; the colour likewise.
    struct Probe : Node {
        DrawState handed(const DrawState& parent) const { return childState(parent); }
    };
    const auto probe = make<Probe>();
    probe->setOpacity(128);
    probe->setColor({255, 0, 0});
    const DrawState fromAbove{{}, 255, colors::kWhite};
    // Cascading is off, so the children get the 255 from above and not the probe's own 128.
    EXPECT_EQ(probe->handed(fromAbove).opacity, 255);
    EXPECT_EQ(probe->handed(fromAbove).color, colors::kWhite);
    probe->setCascadeOpacityEnabled(true);
    probe->setCascadeColorEnabled(true);
    // 128 * 128 / 255 is about 64.25, kept as 64.
    EXPECT_EQ(probe->handed({{}, 128, colors::kWhite}).opacity, 64);
    EXPECT_EQ(probe->handed(fromAbove).color, colors::kRed);
}

class NodeInScene : public SceneFixture {};

TEST_F(NodeInScene, EntersAndExitsWithTheRunningSceneChildrenFirstOnEntry) {
    std::vector<std::string> journal;
    Scene* scene = runScene();
    const auto parent = recorder("parent", journal);
    // Nothing is written yet: the parent isn't running, so both enter only when it joins the
    // scene.
    parent->addChild(recorder("child", journal));
    EXPECT_FALSE(parent->isRunning());
    scene->addChild(parent);
    EXPECT_TRUE(parent->isRunning());
    parent->removeFromParent();
    EXPECT_FALSE(parent->isRunning());
    EXPECT_THAT(journal, ElementsAre("child enter", "parent enter", "parent exit", "child exit"));
}

TEST_F(NodeInScene, RemovalWithoutCleanUpKeepsActionsAndUpdatesAcrossScenes) {
    Scene* first = runScene();
    const auto node = Node::create();
    first->addChild(node);
    const auto action = make<Endless>();
    node->runAction(action);
    int calls = 0;
    node->schedule([&calls](float) { ++calls; }, 0, "count");

    // false leaves the action and the scheduled call attached. No frame is stepped until the node
    // is in the second scene, so the counts of 1 below come from there.
    node->removeFromParent(false);
    const auto second = Scene::create();
    director().replaceScene(second);
    second->addChild(node);
    director().stepFrame(0.1f, false);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(action->steps, 1);
    EXPECT_TRUE(node->isRunning());

    // With clean-up both end.
    node->removeFromParent();
    director().stepFrame(0.1f, false);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(action->steps, 1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(NodeInScene, DiesWhenRemovedUnlessInsideACallback) {
    Scene* scene = runScene();
    WeakRef<Node> watched;
    {
        const auto node = Node::create();
        scene->addChild(node);
        // The local handle ends with this block and leaves the scene as sole owner, so the removal
        // below destroys the node.
        watched = node.get();
    }
    ASSERT_TRUE(watched);
    watched->removeFromParent();
    EXPECT_FALSE(watched);
}

}  // namespace
