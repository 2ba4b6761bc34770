// Copies the server's task structure into the client's task record.
#pragma once

namespace DataStruct {
struct Task;
}

namespace MsgProto {
class Task;
}

namespace Utils {

// Id, type, status, target kind, object, target amount and progress; the server's counters stay behind.
void initTaskData(DataStruct::Task* task, const MsgProto::Task& source);

}  // namespace Utils
