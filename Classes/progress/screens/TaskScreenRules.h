// The plain rules of the task screens: what a progress bar and its count show, which task a card's button stands
// for, a score box's state, and how a daily slot looks. Kept apart from the screens so they can be tested alone.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "progress/state/TaskRecords.h"

class TaskItem;

namespace TaskScreenRules {

struct Progress {
    // The count as shown, never above the target.
    int shown = 0;
    float percent = 0;
};

// A task with target 0 shows a full bar when complete, else an empty one.
Progress progress(int curNum, int sum, bool complete);
// "shown/target".
std::string countText(int curNum, int target);

// The task a card's button stands for: only one inside the shown list whose row exists (the list may have been
// refilled since the card was drawn). Null otherwise.
const DataStruct::Task* buttonTask(const std::vector<DataStruct::Task>* list, int index);

// A score box's state, looked up by the box's own row id; none when the server listed no such box.
std::optional<int> boxState(const DataStruct::DailyTaskScoreInfo& score, int boxId);

enum class SlotLook { locked, complete, open };
SlotLook slotLook(int castleLevel, int unlockLevel, bool complete);
engine::Color slotColor(SlotLook look);

}  // namespace TaskScreenRules
