/*
 * Turns raw task counts, levels and states into what a card, score box or daily slot shows.
 * Nothing is kept between calls; only buttonTask looks outside its arguments, at the item store.
 */
#include "progress/screens/TaskScreenRules.h"

#include <algorithm>

#include "config/ItemManager.h"
#include "config/rows/TaskItem.h"

namespace TaskScreenRules {

namespace {

constexpr float kFull = 100;
constexpr engine::Color kLockedColor{185, 185, 185, 255};
constexpr engine::Color kCompleteColor{250, 227, 56, 255};
constexpr engine::Color kOpenColor{210, 244, 248, 255};

}  // namespace

Progress progress(int curNum, int sum, bool complete) {
    // A target of 0 or less never reaches the division below, and its shown count comes out as 0.
    if (sum <= 0) return {std::max(0, std::min(curNum, sum)), complete ? kFull : 0};
    // With a target of 20, a count of 5 gives 25 percent, and a count of 30 is shown as 20 with a
    // full bar.
    const int shown = std::clamp(curNum, 0, sum);
    return {shown, static_cast<float>(shown) * kFull / static_cast<float>(sum)};
}

std::string countText(int curNum, int target) {
    return std::to_string(std::min(curNum, target)) + "/" + std::to_string(target);
}

const DataStruct::Task* buttonTask(const std::vector<DataStruct::Task>* list, int index) {
    if (!list || index < 0 || index >= static_cast<int>(list->size())) return nullptr;
    const DataStruct::Task& task = (*list)[static_cast<std::size_t>(index)];
    if (!ItemManager::getInstance()->getItem<TaskItem>(Item::IT_task, task.taskId)) return nullptr;
    return &task;
}

std::optional<int> boxState(const DataStruct::DailyTaskScoreInfo& score, int boxId) {
    for (const auto& entry : score.states) {
        if (entry.id == boxId) return entry.state;
    }
    return std::nullopt;
}

SlotLook slotLook(int castleLevel, int unlockLevel, bool complete) {
    // The level is tested first, so a complete slot above the castle's level still looks locked.
    if (castleLevel < unlockLevel) return SlotLook::locked;
    return complete ? SlotLook::complete : SlotLook::open;
}

engine::Color slotColor(SlotLook look) {
    switch (look) {
        case SlotLook::locked: return kLockedColor;
        case SlotLook::complete: return kCompleteColor;
        case SlotLook::open: break;
    }
    return kOpenColor;
}

}  // namespace TaskScreenRules
