/*
 * Fills a client task record from a protocol task, narrowing each field to int; it overwrites
 * these seven fields of the record passed in, which must not be null, and registers nothing.
 */
#include "progress/state/TaskConverters.h"

#include "Protocol/MsgStruct.pb.h"
#include "progress/state/TaskRecords.h"

namespace Utils {

void initTaskData(DataStruct::Task* task, const MsgProto::Task& source) {
    task->taskId = static_cast<int>(source.m_taskid());
    task->taskType = static_cast<int>(source.m_task_type());
    task->taskStatus = static_cast<int>(source.m_task_status());
    task->targetType = static_cast<int>(source.m_target_type());
    task->objId = static_cast<int>(source.m_objid());
    task->sum = static_cast<int>(source.m_sum());
    task->curNum = static_cast<int>(source.m_cur_num());
}

}  // namespace Utils
