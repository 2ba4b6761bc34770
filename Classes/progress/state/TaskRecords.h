// The client's copy of the player's tasks as the server sent them, and the daily task score with the states of
// its reward boxes.
#pragma once

#include <vector>

#include "base/BaseData.h"

namespace DataStruct {

struct Task : BaseData {
    // The protocol's task types.
    enum TaskType : int {
        TT_main = 1,
        TT_branch = 2,
        TT_daily = 3,
        TT_guild_daily = 4,
        TT_newer_guide = 5,
        TT_monthly_card = 6,
    };
    // The protocol's task states.
    enum TaskStatus : int {
        TS_accept = 1,
        // Finished; its reward waits.
        TS_complete = 2,
        TS_end = 3,
    };

    // Also the id of the task's row.
    int taskId = 0;
    int taskType = 0;
    int taskStatus = 0;
    int targetType = 0;
    int objId = 0;
    int sum = 0;
    int curNum = 0;
};

// One daily score box: its row and whether its reward can be taken.
struct ScoreStateInfo : BaseData {
    enum ERewardState : int {
        ERS_None = 0,
        ERS_Can_Get = 1,
        ERS_Already_Get = 2,
    };

    int id = 0;
    int state = ERS_None;
};

struct DailyTaskScoreInfo : BaseData {
    int score = 0;
    // In the server's order.
    std::vector<ScoreStateInfo> states;
};

}  // namespace DataStruct
