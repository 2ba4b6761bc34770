/*
 * Drives the touch dispatcher and the keyboard through the director and compares what the
 * listeners hear with an expected journal. The listening() helper puts a node with a logging
 * listener into the running scene. The touch tests then feed in raw begins, moves, ends, cancels,
 * sweeps and pinches, and check both the order of the entries and the counts left behind. The last
 * test does the same for key releases and for text typed into a focused receiver.
 */
#include "engine/input/TouchDispatcher.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneFixture.h"
#include "engine/input/Keyboard.h"
#include "engine/scene/Node.h"

using namespace engine;
using ::testing::ElementsAre;

namespace {

class Touches : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        scene = runScene();
    }

    TouchDispatcher& touches() { return director().getTouchDispatcher(); }

    // A node at z in the scene with a listener that writes what it hears to the journal.
    Node* listening(const std::string& name, int z, bool claims, bool swallows, Node* parent = nullptr) {
        // With no parent given, the node goes straight into the running scene. The two flags are
        // independent: claims is what onBegan returns, while swallows only matters once the touch
        // is claimed.
        auto node = Node::create();
        node->setName(name);
        (parent != nullptr ? parent : scene)->addChild(node, z);
        auto listener = TouchListener::create();
        listener->swallow = swallows;
        listener->onBegan = [this, name, claims](const Touch&) {
            journal.push_back(name + " began");
            return claims;
        };
        listener->onMoved = [this, name](const Touch& touch) {
            // The delta is cut to a whole number to keep the expected strings exact: a move from x
            // 10 to x 13 is logged as "moved 3".
            journal.push_back(name + " moved " + std::to_string(static_cast<int>(touch.delta().x)));
        };
        listener->onEnded = [this, name](const Touch&) { journal.push_back(name + " ended"); };
        listener->onCancelled = [this, name](const Touch&) { journal.push_back(name + " cancelled"); };
        touches().addListener(node, listener);
        return node;
    }

    void tap(Vec2 at = {10, 10}) {
        touches().touchBegan(1, at);
        touches().touchEnded(1, at);
    }

    Scene* scene = nullptr;
    std::vector<std::string> journal;
};

TEST_F(Touches, GoFrontToBackInDrawOrderUntilOneClaimsAndSwallows) {
    Node* layer = listening("layer", 0, true, true);
    listening("scroll", 0, true, false, layer);
    listening("widget", 5, true, false, layer);
    listening("behindLayer", -1, true, true);
    Node* hidden = listening("hidden", 10, true, true);
    // The node is hidden after its listener was added, so visibility has to be looked at when the
    // touch arrives, not when the listener registers.
    hidden->setVisible(false);
    // A node that is not in the running scene hears nothing.
    const auto outside = Node::create();
    touches().addListener(outside, TouchListener::create());

    touches().touchBegan(1, {10, 10});
    touches().touchMoved(1, {13, 10});
    touches().touchEnded(1, {13, 10});
    // Children are drawn over their parent, so the order is widget (z 5), scroll (z 0), then layer
    // itself. The layer claims and swallows, so behindLayer at z -1 gets nothing, and hidden is
    // passed over despite z 10.
    EXPECT_THAT(journal, ElementsAre("widget began", "scroll began", "layer began", "widget moved 3", "scroll moved 3",
                                     "layer moved 3", "widget ended", "scroll ended", "layer ended"));
}

TEST_F(Touches, WhatNoListenerClaimsGoesOnAndOnlyClaimantsHearTheRest) {
    listening("back", 0, true, false);
    // The front listener has swallow set but refuses the touch, so the touch still reaches the one
    // behind, and the front one is not told of the cancel.
    listening("front", 1, false, true);
    touches().touchBegan(1, {0, 0});
    touches().touchCancelled(1);
    EXPECT_THAT(journal, ElementsAre("front began", "back began", "back cancelled"));
    EXPECT_EQ(touches().getActiveTouchCount(), 0u);
}

// A sweep touches each point as a touch begun and cancelled there would, in the order the listeners stood in at
// the first point; one whose node goes meanwhile hears no more.
TEST_F(Touches, ASweepBeginsAndCancelsATouchAtEachPointInTurn) {
    Node* back = listening("back", 0, true, false);
    Node* front = listening("front", 1, false, true);
    auto left = TouchListener::create();
    left->swallow = true;
    // Claims only the left part, x below 5. A refusal returns before the journal is written, so it
    // leaves no entry.
    left->onBegan = [this](const Touch& touch) {
        if (touch.location.x >= 5) return false;
        journal.push_back("left began");
        return true;
    };
    left->onCancelled = [this](const Touch&) { journal.push_back("left cancelled"); };
    // This is a second listener on the front node, added after the node's own, and it hears a
    // touch after that one.
    touches().addListener(front, left);
    const std::vector<Vec2> points{{0, 0}, {10, 0}, {10, 0}};
    // At x 0 the left listener claims and swallows, so back hears nothing. At x 10 it refuses, and
    // back claims and is cancelled. The callback runs after the cancel of its point, with that
    // point's index.
    touches().beginAndCancelEach(1, points, [&](std::size_t index) {
        journal.push_back("after " + std::to_string(index));
        // Removing the node between two points changes the set of listeners in mid-sweep. The
        // third point repeats the second, so the missing "back" entries can only come from the
        // removal.
        if (index == 1) back->removeFromParent();
    });
    EXPECT_THAT(journal, ElementsAre("front began", "left began", "left cancelled", "after 0", "front began",
                                     "back began", "back cancelled", "after 1", "front began", "after 2"));
    EXPECT_EQ(touches().getActiveTouchCount(), 0u);
}

TEST_F(Touches, AllListenersCanBeRemovedInsideAClickAndTheNodeRemovedToo) {
    Node* front = listening("front", 1, true, false);
    listening("back", 0, true, false);
    // Watches the node without owning it, so the check after the tap can tell whether it was
    // really destroyed.
    WeakRef<Node> watched = front;
    auto closing = TouchListener::create();
    bool ranOn = false;
    closing->onBegan = [](const Touch&) { return true; };
    // The front pointer is captured by value and does not own the node. Reading the name after the
    // removal needs the dispatcher to keep the node alive until the handler returns, and the
    // expired weak reference shows that it lets go afterwards.
    closing->onEnded = [&, front](const Touch&) {
        touches().removeAllListeners();
        front->removeFromParent();
        ranOn = front->getName() == "front";
    };
    touches().addListener(front, closing);
    tap();
    EXPECT_TRUE(ranOn);
    EXPECT_FALSE(watched);
    // The others in line heard their began, but none hears its end after the removal.
    EXPECT_THAT(journal, ElementsAre("front began", "back began", "front ended"));
    EXPECT_EQ(touches().getListenerCount(), 0u);
}

TEST_F(Touches, ListenersEndWithTheirNode) {
    Node* node = listening("node", 0, true, true);
    EXPECT_EQ(touches().getListenerCount(), 1u);
    node->removeFromParent();
    EXPECT_EQ(touches().getListenerCount(), 0u);
    tap();
    EXPECT_TRUE(journal.empty());
}

TEST_F(Touches, AllAtOnceListenersHearWhatIsNotSwallowedAndTheWheelPinch) {
    auto node = Node::create();
    scene->addChild(node);
    auto multi = MultiTouchListener::create();
    std::vector<std::string> heard;
    multi->onBegan = [&](std::span<const Touch* const> list) {
        heard.push_back("began " + std::to_string(list.size()));
    };
    multi->onEnded = [&](std::span<const Touch* const>) { heard.push_back("ended"); };
    multi->onPinch = [&](Vec2 focus, float factor) {
        // Comparing the factor with 1 gives a bool, which prints as 1 for zooming in, so 1.1 ends
        // the entry with "1" and no float has to be formatted.
        heard.push_back("pinch " + std::to_string(static_cast<int>(focus.x)) + " " + std::to_string(factor > 1));
        return true;
    };
    touches().addListener(node, multi);
    tap();
    touches().pinch({50, 60}, 1.1f);
    EXPECT_THAT(heard, ElementsAre("began 1", "ended", "pinch 50 1"));

    heard.clear();
    // A swallowed single touch is withheld from the all-at-once listener altogether, so neither
    // its began nor its ended runs.
    listening("swallower", 1, true, true);
    tap();
    EXPECT_TRUE(heard.empty());
}

TEST_F(Touches, TheBackKeyAndTypedTextReachTheirListeners) {
    Keyboard& keyboard = director().getKeyboard();
    int backs = 0;
    Subscription listening = keyboard.listenKeyReleased([&backs](Key key) { backs += key == Key::back; });
    keyboard.keyReleased(Key::back);
    // The subscription is what keeps the handler connected. After the cancel the second release is
    // not counted, so the total stays at 1.
    listening.cancel();
    keyboard.keyReleased(Key::back);
    EXPECT_EQ(backs, 1);

    // A node and a text receiver in one object, since the focus takes an owner and a receiver
    // separately. Its backspace drops one byte, which is enough here because it only ever removes
    // the "b".
    struct Field : Node, TextReceiver {
        std::string text;
        bool lost = false;
        void insertText(std::string_view utf8) override { text += utf8; }
        void editKey(EditKey key) override {
            if (key == EditKey::backspace && !text.empty()) text.pop_back();
        }
        void onFocusLost() override { lost = true; }
    };
    auto field = make<Field>();
    // Nothing has the focus yet, so this text is dropped and must not turn up in the field later.
    keyboard.insertText("lost");
    keyboard.setFocus(field, field.get());
    keyboard.insertText("ab");
    keyboard.editKey(EditKey::backspace);
    // Three bytes that form one UTF-8 character; they have to arrive whole and in order after the
    // "a" that the backspace left.
    keyboard.insertText("\xe4\xb8\xad");
    EXPECT_EQ(field->text, "a\xe4\xb8\xad");
    keyboard.clearFocus(field);
    EXPECT_TRUE(field->lost);
    keyboard.insertText("x");
    EXPECT_EQ(field->text, "a\xe4\xb8\xad");
    // A receiver whose owner died takes nothing.
    keyboard.setFocus(field, field.get());
    // Drops the test's only reference. The focus must not keep its owner alive, and the owner then
    // reads as null.
    field.reset();
    keyboard.insertText("y");
    EXPECT_EQ(keyboard.getFocusOwner(), nullptr);
}

}  // namespace
