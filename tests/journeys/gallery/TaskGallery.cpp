// The task screens with tasks in them: the task screen's main tab with a finished, a part-done and a fresh task;
// the daily board with the first box ready and the second taken; a daily task's detail; a ready box's contents
// and a locked one's.
#include <string>

#include "config/Localization.h"
#include "core/Param.h"
#include "core/message/LayerPush.h"
#include "core/util/Popups.h"
#include "journeys/GallerySamples.h"
#include "progress/screens/EveryDayTaskInfoLayer.h"
#include "progress/screens/EveryDayTaskLayer.h"
#include "progress/screens/EveryDayTaskRewardTipsLayer.h"
#include "progress/screens/TaskLayer.h"
#include "progress/state/TaskProxy.h"
#include "support/Journey.h"

namespace {

using Task = DataStruct::Task;

// A null title gives an empty caption without a localization lookup. The defaults make a bannered
// popup that a touch beside it does not close; the detail and box samples below flip both flags.
void open(const std::string& key, const char* title, engine::Ref<Param> param = nullptr, bool outside = false,
          bool banner = true) {
    // The popup call takes a raw pointer, and the by-value Ref keeps the param alive until that
    // call returns.
    Utils::createPopup(key, title ? Localization::getInstance()->getLocalization(title) : std::string(), param.get(),
                       outside, banner, false, LayerPush::kDefaultBannerType, LayerPush::M_popup,
                       LayerPush::kDefaultZOrder, false, false);
}

// Status and counts are stored as given, with no check between them, so the caller keeps them in
// agreement: TS_complete goes with 2 of 2, TS_accept with 1 of 3.
void addTask(int id, int type, int status, int reached, int sum) {
    Task task;
    task.taskId = id;
    task.taskType = type;
    task.taskStatus = status;
    task.curNum = reached;
    task.sum = sum;
    TaskProxy::getInstance()->pushTask(task);
}

// Clears the list first, so these six tasks are all it holds no matter what was there before.
void sampleTasks() {
    auto tasks = TaskProxy::getInstance();
    tasks->clearTaskList();
    addTask(1001, Task::TT_main, Task::TS_complete, 1, 1);
    addTask(1002, Task::TT_main, Task::TS_accept, 1, 3);
    addTask(2001, Task::TT_branch, Task::TS_accept, 0, 1);
    addTask(10136, Task::TT_main, Task::TS_accept, 0, 1);
    // The detail sample opens this task by its id, so 3001 has to stay the same in both places.
    addTask(3001, Task::TT_daily, Task::TS_accept, 1, 3);
    addTask(3004, Task::TT_daily, Task::TS_complete, 2, 2);
}

// The tasks go in before the screen opens, so they are already in the proxy while it is being
// built.
const GallerySample::Add kTasksSample{TaskLayer::getKey(), {[](Journey&) {
                                          sampleTasks();
                                          open(TaskLayer::getKey(), "task.layerTitle");
                                      }}};

const GallerySample::Add kBoardSample{EveryDayTaskLayer::getKey(), {[](Journey&) {
                                          sampleTasks();
                                          open(EveryDayTaskLayer::getKey(), "everyDayTask.layerTitle");
                                      }}};

// The param carries only the task id; the progress, 1 of 3, has to come from the seeded list.
const GallerySample::Add kDetailSample{EveryDayTaskInfoLayer::getKey(), {[](Journey&) {
                                           sampleTasks();
                                           open(EveryDayTaskInfoLayer::getKey(), nullptr, Param::createParam(3001),
                                                true, false);
                                       }}};

// No tasks are seeded here: the box number and its state travel in the param, the state cast to a
// plain int.
const GallerySample::Add kBoxSample{
    EveryDayTaskRewardTipsLayer::getKey(), {[](Journey&) {
        open(EveryDayTaskRewardTipsLayer::getKey(), nullptr,
             Param::createParam(1, static_cast<int>(DataStruct::ScoreStateInfo::ERS_Can_Get)), true, false);
    }}};

}  // namespace
