// What the home-base screen asks of the features that come after it (the tasks, the online reward, the bank, the
// help desk), as functions that those features or the application plug in. Each one left empty reads as "nothing
// there": no main task, no reward left to give, no matured deposit, no help desk.
#pragma once

#include <functional>
#include <optional>

#include "base/Singleton.h"

class CastleServices : public Singleton<CastleServices> {
public:
    // The first main task: its id (a row of the task table) and its state (kTaskRewardWaiting: done, the reward
    // waits).
    struct MainTask {
        int id = 0;
        int state = 0;
    };
    static constexpr int kTaskRewardWaiting = 2;

    // The online reward's states.
    enum OnlineRewardState : int { OR_counting = 0, OR_claimable = 1, OR_none_left = 2 };

    std::function<std::optional<MainTask>()> getMainTask;
    std::function<void(int taskId)> getTaskReward;
    std::function<void(int taskId, int jump)> jumpToTask;
    std::function<int()> getOnlineRewardState;
    std::function<int()> getOnlineRewardGiftId;
    // Whether a deposit of the bank has matured (the bank building shows its animation only then).
    std::function<bool()> isBankMatured;
    // Opens the help desk's list of questions, with the player's details attached.
    std::function<void()> showFAQs;

    // The calls, safe when nothing is plugged in.
    std::optional<MainTask> mainTask() const { return getMainTask ? getMainTask() : std::nullopt; }
    void taskReward(int taskId) const {
        if (getTaskReward) getTaskReward(taskId);
    }
    void jump(int taskId, int target) const {
        if (jumpToTask) jumpToTask(taskId, target);
    }
    int onlineRewardState() const { return getOnlineRewardState ? getOnlineRewardState() : OR_none_left; }
    int onlineRewardGiftId() const { return getOnlineRewardGiftId ? getOnlineRewardGiftId() : 0; }
    bool bankMatured() const { return isBankMatured && isBankMatured(); }
    void faqs() const {
        if (showFAQs) showFAQs();
    }

    // Unplugs everything (tests).
    void clear() { *this = CastleServices(); }
};
