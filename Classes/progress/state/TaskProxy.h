// The player's tasks: main and branch tasks, daily and guild daily tasks and the monthly-card missions, the daily
// score and its boxes. The player state feeds it at login and by updates; the task screens read it in display
// order, claim rewards through it and use its jump to take the player to a task's target.
#pragma once

#include <map>
#include <vector>

#include "base/Singleton.h"
#include "progress/state/TaskRecords.h"

class EveryDayTaskRewardItem;
class TaskItem;

namespace MsgProto {
class DailyTaskScore;
class Task;
}  // namespace MsgProto

class TaskProxy : public Singleton<TaskProxy> {
public:
    using TaskType = DataStruct::Task::TaskType;

    // Jump codes of the go buttons; a code below JC_world_map is a building type of the home base.
    enum JumpCode : int {
        JC_world_map = 20000,
        JC_battle_info = 20001,
        JC_task_panel = 20002,
        JC_player_info = 20003,
        JC_guild = 20004,
        JC_account = 20005,
        JC_world_boss = 20006,
        JC_bag = 20007,
        JC_online_reward = 20008,
        JC_world_search = 20009,
        JC_daily_tasks = 20010,
    };
    // While the guide of this task runs, go buttons still work.
    static constexpr int kJumpingGuideTask = 51009;

    ~TaskProxy() override = default;

    // Feeding, by the player state.
    void clearTaskList();
    void pushTask(const DataStruct::Task& task);
    void updateTask(const MsgProto::Task& task);
    void removeTaskById(int taskId);
    void initEveryDayTask(const MsgProto::DailyTaskScore& score);

    // The live list of a type, sorted first; null for a type without a list.
    std::vector<DataStruct::Task>* getTaskList(TaskType type);
    int getTaskCount(TaskType type) const;
    // Null when none; valid until the lists change.
    const DataStruct::Task* getMainTaskVo() const;
    const DataStruct::Task* getTaskVoById(int taskId) const;
    const TaskItem* getTaskPoById(int taskId) const;
    std::vector<const TaskItem*> getTaskPoListsByType(TaskType type) const;
    // Copies of the daily tasks that give score and have a row, in daily order.
    std::vector<DataStruct::Task> getEveryDayTaskList() const;
    // The rows of the daily task screen: first those of getEveryDayTaskList, position by position, then the other
    // daily rows that give score, by unlocking level.
    std::vector<const TaskItem*> getEveryDayTaskPoList() const;
    std::vector<const EveryDayTaskRewardItem*> getTaskRewardPoList() const;
    const EveryDayTaskRewardItem* getTaskRewardPoById(int id) const;
    const DataStruct::ScoreStateInfo* getEveryDayRewardInfoById(int id) const;
    int getDailyScore() const { return dailyScore.score; }
    const DataStruct::DailyTaskScoreInfo& getDailyScoreInfo() const { return dailyScore; }

    // A finished task whose reward waits and counts (a daily task never does, a guild daily task only in a guild).
    bool hasRewardTask() const;
    bool hasRewardTaskByType(TaskType type) const;

    // Requests.
    void getTaskReward(int taskId);
    void getEveryDayTaskReward(int scoreBoxId);
    void handleMsgS2CAckTaskReward(const unsigned char* body, unsigned short length);
    void handleMsgS2CAckDailyTaskReward(const unsigned char* body, unsigned short length);

    // Takes the player to a task's target; `code` is the row's jump code or a fixed one of a screen.
    void jump(int taskId, int code);

    // The display orders.
    static bool campare(const DataStruct::Task& first, const DataStruct::Task& second);
    bool dailyCampare(const DataStruct::Task& first, const DataStruct::Task& second) const;

private:
    std::vector<DataStruct::Task>* listOf(int type);
    const std::vector<DataStruct::Task>* listOf(int type) const;
    static void sortTaskList(std::vector<DataStruct::Task>& list);
    long long dailyWeight(const DataStruct::Task& task) const;

    DataStruct::DailyTaskScoreInfo dailyScore;
    // Main and branch tasks together.
    std::vector<DataStruct::Task> mainTaskList;
    std::vector<DataStruct::Task> dailyTaskList;
    std::vector<DataStruct::Task> guildDailyTaskList;
    // Every task given, of every type; the monthly-card missions live only here.
    std::map<int, DataStruct::Task> taskMap;
};
