/*
 * Checks how a CallBackProxy keeps one function per owner, the owner being only an address, and
 * what happens when listeners change the list while it is being run through. During a pass
 * additions wait until the outermost pass has ended, while a removed owner is skipped from then
 * on. The fixture's listeners write their names to `calls`, and pass() runs the list once and
 * returns the names. Where the order of owners does not matter, the names are sorted or only
 * counted.
 */
#include "core/CallBackProxy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;

class CallBackProxyTest : public ::testing::Test {
public:
    // A listener that writes its owner's name and, when its turn comes, runs `action` once.
    CallBackProxy<int>::CallBack listener(const std::string& name, std::function<void()> action = {}) {
        // The action is taken out before it runs. A listener called again from inside its own
        // action then only writes its name; otherwise the nested pass below would never end.
        return [this, name, action = std::move(action)](int, void*) mutable {
            calls.push_back(name);
            if (action) std::exchange(action, nullptr)();
        };
    }

    Calls pass() {
        calls.clear();
        list.doCallBack(1, nullptr);
        return calls;
    }

    CallBackProxy<int> list;
    Calls calls;
    // Only the addresses are used, as owners; the values are never read.
    int a = 0, b = 0;
};

TEST_F(CallBackProxyTest, OutsideAPassTheFirstRegistrationWinsAndDataArrives) {
    void* seen = nullptr;
    int value = 0;
    list.addCallBack(
        [&](int v, void* data) {
            value = v;
            seen = data;
        },
        &a);
    list.addCallBack(listener("second"), &a);
    list.doCallBack(42, &b);
    EXPECT_EQ(value, 42);
    // The data is what doCallBack was given, not the owner: the function is registered under a but
    // receives the address of b.
    EXPECT_EQ(seen, &b);
    EXPECT_TRUE(calls.empty());

    list.removeCallBack(&b);  // not registered: nothing
    list.removeCallBack(&a);
    EXPECT_EQ(list.callBackCount(), 0u);
}

TEST_F(CallBackProxyTest, ChangesDuringAPassWaitForItsEnd) {
    struct Case {
        const char* what;
        std::function<void(CallBackProxyTest&)> duringA;  // run by a's listener
        // What the second pass must call, after the changes of the first have been applied.
        Calls second;                                     // the pass after it, sorted
    };
    const std::vector<Case> cases = {
        {"a re-registers: the new function, after the pass",
         [](CallBackProxyTest& t) { t.list.addCallBack(t.listener("a2"), &t.a); },
         {"a2", "b"}},
        {"a removes itself and registers again: the old function stays",
         [](CallBackProxyTest& t) {
             // The reverse of the last case: here the registration follows the removal, and the
             // owner stays with its old function. There the removal comes last, and the owner is
             // gone.
             t.list.removeCallBack(&t.a);
             t.list.addCallBack(t.listener("a2"), &t.a);
         },
         {"a", "b"}},
        {"a new owner registers and removes itself: never there",
         [](CallBackProxyTest& t) {
             int c = 0;
             t.list.addCallBack(t.listener("c"), &c);
             // Removed before c goes out of scope, so its address is not left in the list.
             t.list.removeCallBack(&c);
         },
         {"a", "b"}},
        {"a registers a new function and then removes itself: gone altogether",
         [](CallBackProxyTest& t) {
             t.list.addCallBack(t.listener("a2"), &t.a);
             t.list.removeCallBack(&t.a);
         },
         {"b"}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.what);
        // Outside a pass an owner's first registration wins, so those left from the previous row
        // would keep this row's listeners out. Removing an owner that is already gone does
        // nothing.
        list.removeCallBack(&a);
        list.removeCallBack(&b);
        list.addCallBack(listener("a", [this, &row] { row.duringA(*this); }), &a);
        list.addCallBack(listener("b"), &b);
        Calls first = pass();
        std::ranges::sort(first);
        // Both names appear even where a removes itself, since a has already been called by then.
        EXPECT_EQ(first, (Calls{"a", "b"})) << "a change made during a pass applies only after it";
        // The action of a is used up, so this pass shows the result without changing the list
        // again.
        Calls second = pass();
        std::ranges::sort(second);
        EXPECT_EQ(second, row.second);
    }
}

// Whichever of two owners runs first removes the other: the removed one is not called in that pass or later.
TEST_F(CallBackProxyTest, AnOwnerRemovedDuringAPassIsNotCalledAgain) {
    list.addCallBack(listener("a", [this] { list.removeCallBack(&b); }), &a);
    list.addCallBack(listener("b", [this] { list.removeCallBack(&a); }), &b);
    // The order does not matter: if a runs first, b is skipped, and the other way round. The
    // survivor's action is spent, so it stays.
    EXPECT_EQ(pass().size(), 1u);
    EXPECT_EQ(pass().size(), 1u);
    EXPECT_EQ(list.callBackCount(), 1u);
}

TEST_F(CallBackProxyTest, ANestedPassAppliesChangesOnlyWhenTheOuterOneEnds) {
    int c = 0;
    std::size_t countInside = 0;
    list.addCallBack(listener("a",
                              [&] {
                                  list.addCallBack(listener("c"), &c);
                                  // The inner pass calls a again, which gives the second "a", but
                                  // not c, which is still waiting.
                                  list.doCallBack(2, nullptr);
                                  countInside = list.callBackCount();
                              }),
                     &a);
    Calls first = pass();
    EXPECT_EQ(first, (Calls{"a", "a"}));
    // Read after the inner pass has ended but within the outer one: c is still not counted.
    EXPECT_EQ(countInside, 1u);
    EXPECT_TRUE(list.hasCallBack(&c));
}

TEST_F(CallBackProxyTest, ASubscriptionEndsTheRegistrationAndMayOutliveTheList) {
    // Declared outside the block so that it outlives the list it came from.
    engine::Subscription kept;
    {
        CallBackProxy<int> brief;
        auto held = brief.subscribe(listener("a"), &a);
        kept = brief.subscribe(listener("b"), &b);
        EXPECT_EQ(brief.callBackCount(), 2u);
        // Cancelling one subscription takes out its own owner and leaves the other registered.
        held.cancel();
        EXPECT_FALSE(brief.hasCallBack(&a));
        EXPECT_TRUE(brief.hasCallBack(&b));
    }
    kept.cancel();  // the list has gone: nothing happens
}

}  // namespace
