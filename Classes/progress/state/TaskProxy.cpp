/*
 * Keeps the player's tasks twice: in a list for each displayed group and in a map by id over all
 * types. Feeding methods write both, so lookups by id and the reward check read the map while the
 * screens read the lists. Updates and removals then broadcast whether a reward waits; the filling
 * calls do not send that message. Claims go out as requests, and their answers bring just the
 * sound, the notice and, for a daily box, a message. The jump turns a numeric code into a layer
 * message or a popup.
 */
#include "progress/state/TaskProxy.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "Protocol/MsgDefine.pb.h"
#include "Protocol/MsgStruct.pb.h"
#include "base/ResourceNames.h"
#include "config/ItemManager.h"
#include "config/Localization.h"
#include "config/rows/EveryDayTaskRewardItem.h"
#include "config/rows/TaskItem.h"
#include "core/Param.h"
#include "core/SoundManager.h"
#include "core/UIManager.h"
#include "core/message/LayerMessage.h"
#include "core/message/ParseMessage.h"
#include "core/message/Request.h"
#include "core/util/Popups.h"
#include "guild/state/GuildProxy.h"
#include "net/connection/ErrorManager.h"
#include "player/state/RoleProxy.h"
#include "progress/state/NewGuideProxy.h"
#include "progress/state/TaskConverters.h"

namespace {

using Task = DataStruct::Task;

// The weights of the display order.
constexpr int kMainWeight = 1000;
// The gap to the main weight is larger than the completion bonus, so completion reorders tasks
// within a kind but never lifts a branch task over a main one.
constexpr int kOtherWeight = 10;
constexpr int kCompleteWeight = 100;
// The weights of the daily order.
constexpr long long kDailyAcceptWeight = 1000000;
constexpr long long kDailyCompleteWeight = 100000;
// Multiplied by the castle level the row asks for, so a task that unlocks later sinks deeper.
constexpr long long kDailyLockedWeight = 1000000;

constexpr const char* kRewardSound = "UI_12";
constexpr const char* kRewardText = "getRewardSuccess.task";

// The popups of the go buttons: kept open by outside touches, with the banner, not on the top layer, banner type 1.
void openPopup(std::string_view key, std::string title, int mode, Param* param = nullptr) {
    constexpr int kBannerType = 1;
    Utils::createPopup(std::string(key), std::move(title), param, false, true, false, kBannerType, mode, 0, false,
                       false);
}

std::string text(std::string_view key) {
    return Localization::getInstance()->getLocalization(key);
}

void announceReward() {
    SoundManager::getInstance()->playEffect(kRewardSound);
    ErrorManager::getInstance()->showErrorPopup(kRewardText);
}

}  // namespace

void TaskProxy::clearTaskList() {
    mainTaskList.clear();
    dailyTaskList.clear();
    guildDailyTaskList.clear();
    taskMap.clear();
}

// Main and branch tasks share one list. Guide and monthly-card tasks have none, so callers must
// handle null; such tasks are still kept in the map.
std::vector<Task>* TaskProxy::listOf(int type) {
    switch (type) {
        case Task::TT_main:
        case Task::TT_branch: return &mainTaskList;
        case Task::TT_daily: return &dailyTaskList;
        case Task::TT_guild_daily: return &guildDailyTaskList;
        default: return nullptr;
    }
}

const std::vector<Task>* TaskProxy::listOf(int type) const {
    // The other overload just picks a member's address and changes nothing, so the cast lets both
    // share one switch.
    return const_cast<TaskProxy*>(this)->listOf(type);
}

// Heavier tasks come first: a finished main task weighs 1100, an open main task 1000, a finished
// branch task 110 and an open one 10.
bool TaskProxy::campare(const Task& first, const Task& second) {
    const auto weight = [](const Task& task) {
        return (task.taskType == Task::TT_main ? kMainWeight : kOtherWeight) +
               (task.taskStatus == Task::TS_complete ? kCompleteWeight : 0);
    };
    // The strict comparison answers false both ways for equal weights, which std::sort requires
    // and sortTaskList relies on to detect a tie.
    return weight(first) > weight(second);
}

void TaskProxy::sortTaskList(std::vector<Task>& list) {
    // Tasks of one weight keep their order, so that a list sorted again after a claim moves no card but the ones
    // whose weight changed: the places break the ties.
    std::vector<std::size_t> places(list.size());
    for (std::size_t i = 0; i < places.size(); ++i) places[i] = i;
    // Sorts positions instead of tasks. With weights 10, 110, 10 the places become 1, 0, 2: the
    // finished task moves up and the two equal ones stay in their order.
    std::sort(places.begin(), places.end(), [&list](std::size_t first, std::size_t second) {
        if (campare(list[first], list[second])) return true;
        return !campare(list[second], list[first]) && first < second;
    });
    std::vector<Task> sorted;
    sorted.reserve(list.size());
    // Each place occurs once, so each task is moved out exactly once; until the assignment below,
    // the list holds moved-from tasks.
    for (const std::size_t place : places) sorted.push_back(std::move(list[place]));
    list = std::move(sorted);
}

// Appends without looking for the id, so it is meant for filling after a clear; a task that may
// already be held goes through updateTask. The map entry is overwritten in either case. No message
// is sent.
void TaskProxy::pushTask(const Task& task) {
    if (auto* list = listOf(task.taskType)) {
        list->push_back(task);
        sortTaskList(*list);
    }
    taskMap.insert_or_assign(task.taskId, task);
}

// Replaces the held copy in place or appends a new one, looking only in the list of the type the
// server now reports. The list is not sorted here; getTaskList does that when a screen asks.
void TaskProxy::updateTask(const MsgProto::Task& source) {
    Task task;
    Utils::initTaskData(&task, source);
    if (auto* list = listOf(task.taskType)) {
        const auto held =
            std::find_if(list->begin(), list->end(), [&](const Task& one) { return one.taskId == task.taskId; });
        if (held != list->end()) {
            *held = task;
        } else {
            list->push_back(task);
        }
    }
    taskMap.insert_or_assign(task.taskId, task);
    // Sent after the map is written, because hasRewardTask reads the map and would otherwise
    // report the state before the update.
    Utils::broadcastLayerMessage(LayerMessage::MT_task_updated, Param::createParam(hasRewardTask()));
}

void TaskProxy::removeTaskById(int taskId) {
    // The id alone does not tell the type, so each list is searched. An unknown id removes
    // nothing, yet the message still goes out.
    for (auto* list : {&mainTaskList, &dailyTaskList, &guildDailyTaskList}) {
        const auto held =
            std::find_if(list->begin(), list->end(), [&](const Task& one) { return one.taskId == taskId; });
        if (held != list->end()) list->erase(held);
    }
    taskMap.erase(taskId);
    Utils::broadcastLayerMessage(LayerMessage::MT_task_updated, Param::createParam(hasRewardTask()));
}

void TaskProxy::initEveryDayTask(const MsgProto::DailyTaskScore& score) {
    dailyScore.score = static_cast<int>(score.m_score());
    // The message carries the full set of box states, so the old ones are dropped first; otherwise
    // each update would append the boxes again.
    dailyScore.states.clear();
    for (const auto& state : score.m_state()) {
        DataStruct::ScoreStateInfo info;
        info.id = static_cast<int>(state.m_id());
        info.state = static_cast<int>(state.m_state());
        dailyScore.states.push_back(info);
    }
    Utils::broadcastLayerMessage(LayerMessage::MT_daily_task_init);
}

// Sorts the live list itself, not a copy, so a position or pointer taken from it before the call
// may afterwards belong to another task.
std::vector<Task>* TaskProxy::getTaskList(TaskType type) {
    auto* list = listOf(type);
    if (list) sortTaskList(*list);
    return list;
}

// Counts the whole shared list: asking for main tasks counts the branch tasks too, and the other
// way round. A type without a list gives 0.
int TaskProxy::getTaskCount(TaskType type) const {
    const auto* list = listOf(type);
    return list ? static_cast<int>(list->size()) : 0;
}

const Task* TaskProxy::getMainTaskVo() const {
    // Branch tasks sit in the same list, so the type is checked and the front is not simply taken.
    const auto held = std::find_if(mainTaskList.begin(), mainTaskList.end(),
                                   [](const Task& one) { return one.taskType == Task::TT_main; });
    return held != mainTaskList.end() ? &*held : nullptr;
}

const Task* TaskProxy::getTaskVoById(int taskId) const {
    const auto held = taskMap.find(taskId);
    // Points into the map: a later update of the same id changes the task behind the pointer,
    // while removing it or clearing the tasks leaves the pointer dangling.
    return held != taskMap.end() ? &held->second : nullptr;
}

const TaskItem* TaskProxy::getTaskPoById(int taskId) const {
    return ItemManager::getInstance()->getItem<TaskItem>(Item::IT_task, taskId);
}

std::vector<const TaskItem*> TaskProxy::getTaskPoListsByType(TaskType type) const {
    std::vector<const TaskItem*> rows;
    for (const auto& [id, item] : ItemManager::getInstance()->getTableWithId(Item::IT_task)) {
        const auto* row = static_cast<const TaskItem*>(item);
        if (row->m_type == type) rows.push_back(row);
    }
    return rows;
}

// Orders daily tasks as open, finished, then the rest, with locked ones at the bottom. Unlocked
// task 3001 weighs 996999 when accepted, 96999 when complete and -3001 when ended. If it is
// accepted but needs castle level 5 and the player has 3, it weighs 996999 - 5000000 = -4003001.
long long TaskProxy::dailyWeight(const Task& task) const {
    // The negated id breaks ties within a state: the lower id weighs more and comes first.
    long long weight = -static_cast<long long>(task.taskId);
    if (task.taskStatus == Task::TS_accept) weight += kDailyAcceptWeight;
    if (task.taskStatus == Task::TS_complete) weight += kDailyCompleteWeight;
    const auto* row = getTaskPoById(task.taskId);
    const auto castleLevel = static_cast<long long>(RoleProxy::getInstance()->getCastleLevel());
    // The full required level is subtracted, not the levels still lacking, so the order among
    // locked tasks does not shift as the castle grows. A task without a row counts as unlocked.
    if (row && row->m_condition2 > castleLevel) weight -= row->m_condition2 * kDailyLockedWeight;
    return weight;
}

bool TaskProxy::dailyCampare(const Task& first, const Task& second) const {
    return dailyWeight(first) > dailyWeight(second);
}

std::vector<Task> TaskProxy::getEveryDayTaskList() const {
    // Works on a copy, as the method is const and the live list must keep its own order.
    auto sorted = dailyTaskList;
    sortTaskList(sorted);
    std::vector<Task> list;
    for (const auto& task : sorted) {
        // A task the table does not know has nothing to show and no score to give.
        const auto* row = getTaskPoById(task.taskId);
        if (row && row->m_active_score != 0) list.push_back(task);
    }
    // This order decides the result; the sort above settles just the sequence in which tasks are
    // filtered.
    std::sort(list.begin(), list.end(),
              [this](const Task& first, const Task& second) { return dailyCampare(first, second); });
    return list;
}

std::vector<const TaskItem*> TaskProxy::getEveryDayTaskPoList() const {
    std::vector<const TaskItem*> rows;
    // The lookup cannot give null here, since getEveryDayTaskList drops tasks without a row.
    // Keeping one row for each task in the same order lets a screen match task and row by
    // position.
    for (const auto& task : getEveryDayTaskList()) rows.push_back(getTaskPoById(task.taskId));
    auto others = getTaskPoListsByType(Task::TT_daily);
    std::sort(others.begin(), others.end(),
              [](const TaskItem* first, const TaskItem* second) { return first->m_condition2 < second->m_condition2; });
    // Marks where the rows of the player's own tasks end. Only those are searched for duplicates,
    // as the rows added below come from one walk over the table.
    const auto taken = rows.size();
    for (const auto* row : others) {
        if (row->m_active_score == 0) continue;
        // Computed anew in each round, because push_back may move the vector's storage and
        // invalidate an iterator kept from before.
        const auto end = rows.begin() + static_cast<std::ptrdiff_t>(taken);
        if (std::any_of(rows.begin(), end, [&](const TaskItem* one) { return one->m_id == row->m_id; })) continue;
        rows.push_back(row);
    }
    return rows;
}

std::vector<const EveryDayTaskRewardItem*> TaskProxy::getTaskRewardPoList() const {
    std::vector<const EveryDayTaskRewardItem*> rows;
    for (const auto& [id, item] : ItemManager::getInstance()->getTableWithId(Item::IT_activescorereward))
        rows.push_back(static_cast<const EveryDayTaskRewardItem*>(item));
    // Lowest score first, so the boxes line up along the score the player gathers.
    std::sort(rows.begin(), rows.end(), [](const EveryDayTaskRewardItem* first, const EveryDayTaskRewardItem* second) {
        return first->m_score < second->m_score;
    });
    return rows;
}

const EveryDayTaskRewardItem* TaskProxy::getTaskRewardPoById(int id) const {
    return ItemManager::getInstance()->getItem<EveryDayTaskRewardItem>(Item::IT_activescorereward, id);
}

const DataStruct::ScoreStateInfo* TaskProxy::getEveryDayRewardInfoById(int id) const {
    const auto held = std::find_if(dailyScore.states.begin(), dailyScore.states.end(),
                                   [id](const DataStruct::ScoreStateInfo& one) { return one.id == id; });
    return held != dailyScore.states.end() ? &*held : nullptr;
}

bool TaskProxy::hasRewardTask() const {
    // Walks the map and not the lists, so finished tasks of types without a list, such as the
    // monthly-card missions, count too.
    for (const auto& [id, task] : taskMap) {
        if (task.taskStatus != Task::TS_complete) continue;
        if (task.taskType == Task::TT_daily) continue;
        if (task.taskType == Task::TT_guild_daily && !GuildProxy::getInstance()->hasGuild()) continue;
        return true;
    }
    return false;
}

// Looks at the whole list behind the type, so a finished branch task also answers for main. Unlike
// hasRewardTask it counts daily tasks and does not ask for a guild; a type without a list gives
// false.
bool TaskProxy::hasRewardTaskByType(TaskType type) const {
    const auto* list = listOf(type);
    return list &&
           std::any_of(list->begin(), list->end(), [](const Task& one) { return one.taskStatus == Task::TS_complete; });
}

// Sends the claim and changes nothing locally: the task keeps its state until the player state
// feeds in the change.
void TaskProxy::getTaskReward(int taskId) {
    MsgProto::MsgC2SReqTaskReward request;
    request.set_m_taskid(static_cast<std::uint32_t>(taskId));
    sendRequest(std::move(request));
}

void TaskProxy::getEveryDayTaskReward(int scoreBoxId) {
    MsgProto::MsgC2SReqDailyTaskReward request;
    request.set_m_score_lv_id(static_cast<std::uint32_t>(scoreBoxId));
    sendRequest(std::move(request));
}

void TaskProxy::handleMsgS2CAckTaskReward(const unsigned char* body, unsigned short length) {
    // A body that does not parse ends here, so no reward is announced for it.
    if (!parseMessage<MsgProto::MsgS2CAckTaskReward>(body, length)) return;
    announceReward();
}

void TaskProxy::handleMsgS2CAckDailyTaskReward(const unsigned char* body, unsigned short length) {
    // The answer has no fields; the box's new state comes with the score update.
    if (!parseMessage<MsgProto::MsgS2CAckDailyTaskReward>(body, length)) return;
    Utils::broadcastLayerMessage(LayerMessage::MT_daily_task_reward);
    announceReward();
}

void TaskProxy::jump(int taskId, int code) {
    auto guide = NewGuideProxy::getInstance();
    // While a guide runs, go buttons do nothing unless the guide's current task is the exempt one.
    if (guide->isNewGuideActive() && guide->getCurGuideTaskId() != kJumpingGuideTask) return;
    // Recorded before anything is broadcast or opened, so the guide knows the task by the time a
    // screen reacts. Id 0 stands for a jump without a task.
    if (taskId != 0) guide->addGuideTaskId(taskId, true);

    constexpr int kScene = 0;
    constexpr int kPopup = 1;
    // Codes below 20000 share one message that carries the task's id and not the code, so the
    // receiver has to find the building from the task.
    if (code < JC_world_map) {
        Utils::broadcastLayerMessage(LayerMessage::MT_task_goto_building, Param::createParam(taskId));
        return;
    }
    switch (code) {
        case JC_world_map: Utils::broadcastLayerMessage(LayerMessage::MT_task_goto_world); break;
        case JC_battle_info: Utils::broadcastLayerMessage(LayerMessage::MT_task_goto_reports); break;
        // Goes to the building like the low codes, then asks for the arrow as a second message.
        case JC_task_panel:
            Utils::broadcastLayerMessage(LayerMessage::MT_task_goto_building, Param::createParam(taskId));
            Utils::broadcastLayerMessage(LayerMessage::MT_show_task_arrow);
            break;
        case JC_player_info:
            openPopup(Res::path_PlayerInfoLayer, RoleProxy::getInstance()->m_roleInfo.m_name, kScene);
            break;
        case JC_guild:
            Utils::broadcastLayerMessage(LayerMessage::MT_task_goto_guild, Param::createParam(taskId));
            break;
        case JC_account: openPopup(Res::path_SystemAccountLayer, text("systemaccount.layerTitle"), kPopup); break;
        case JC_world_boss: openPopup(Res::path_BossLayer, text("worldboss.layerTitle"), kPopup); break;
        case JC_bag: {
            // The bag reads a pair: its first tab, and the entry to point at.
            const auto* row = getTaskPoById(taskId);
            // A task id without a row opens nothing. Id 0 still opens the bag, on tab 0 and with
            // entry 0 to point at.
            if (taskId != 0 && !row) break;
            const auto param = Param::createParam(0, row ? row->m_target_guide : 0);
            // The popup gets a plain pointer, while the local handle keeps the pair alive until
            // the call has returned.
            openPopup(Res::path_PackageLayer, text("bag.layerTitle"), kPopup, param.get());
            break;
        }
        case JC_online_reward: Utils::broadcastLayerMessage(LayerMessage::MT_show_online_reward_arrow); break;
        case JC_world_search:
            // Away from the castle the search popup opens directly; at the castle the player is
            // sent to the world first, with the task's id passed along.
            if (UIManager::getInstance()->getCurSceneLocal() != DataStruct::SL_castle) {
                Utils::createPopup(std::string(Res::path_Velmara_Layer), "", nullptr, true, false, false, 0, kPopup, 0,
                                   false, false);
            } else {
                Utils::broadcastLayerMessage(LayerMessage::MT_task_goto_world, Param::createParam(taskId));
            }
            break;
        case JC_daily_tasks: openPopup(Res::path_EveryDayTask, text("everyDayTask.layerTitle"), kPopup); break;
        default: break;
    }
}
