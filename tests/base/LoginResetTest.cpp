// The reset before the next login clears a holder because it was made, and only while it lives, step by step
// whatever the order the holders were made in.
#include "base/LoginReset.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using testing::ElementsAre;

namespace {

// A throwaway holder of per-login state, which notes its name when its clear runs.
struct Holder {
    Holder(LoginResetStep step, std::string name, std::vector<std::string>& cleared, std::function<void()> also = {})
        : entry(step, [this, name = std::move(name), &cleared, also = std::move(also)] {
              cleared.push_back(name);
              state.clear();
              if (also) also();
          }) {}

    std::vector<int> state{7, 8, 9};
    LoginResetEntry entry;
};

TEST(LoginReset, ClearsEveryHolderThatLivesByStepThenByTheOrderTheyWereMade) {
    std::vector<std::string> cleared;
    Holder bookmarks(LoginResetStep::bookmarks, "bookmarks", cleared);
    Holder chat(LoginResetStep::chat, "chat", cleared);
    Holder secondChat(LoginResetStep::chat, "second chat", cleared);
    Holder connection(LoginResetStep::connection, "connection", cleared);
    auto gone = std::make_unique<Holder>(LoginResetStep::timers, "gone", cleared);
    gone.reset();

    LoginReset::run();
    EXPECT_THAT(cleared, ElementsAre("connection", "chat", "second chat", "bookmarks"));
    EXPECT_TRUE(bookmarks.state.empty());
    EXPECT_TRUE(chat.state.empty());
    EXPECT_TRUE(secondChat.state.empty());

    cleared.clear();
    bookmarks.state = {1};
    LoginReset::run();
    EXPECT_THAT(cleared, ElementsAre("connection", "chat", "second chat", "bookmarks")) << "a second run clears again";
    EXPECT_TRUE(bookmarks.state.empty());
}

TEST(LoginReset, AHolderMadeOrLetGoByAClearIsLeftToTheNextRun) {
    std::vector<std::string> cleared;
    auto doomed = std::make_unique<Holder>(LoginResetStep::bookmarks, "doomed", cleared);
    std::unique_ptr<Holder> late;
    const Holder maker(LoginResetStep::connection, "maker", cleared, [&] {
        if (!late) late = std::make_unique<Holder>(LoginResetStep::gifts, "late", cleared);
        doomed.reset();
    });

    LoginReset::run();
    EXPECT_THAT(cleared, ElementsAre("maker"));
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(late->state.size(), 3u);

    cleared.clear();
    LoginReset::run();
    EXPECT_THAT(cleared, ElementsAre("maker", "late"));
}

}  // namespace
