/*
 * Joins two sources under one task id: the configured row gives the texts, the goal and the points
 * per step, and the task state gives the count reached. The id comes in through the opening
 * parameter and is used again when the go button is pressed. That button jumps to the target, then
 * broadcasts MT_daily_task_goto, on which EveryDayTaskLayer removes itself, and last removes this
 * popup.
 */
#include "progress/screens/EveryDayTaskInfoLayer.h"

#include <algorithm>
#include <string>

#include "config/Localization.h"
#include "config/rows/TaskItem.h"
#include "core/Param.h"
#include "core/SoundManager.h"
#include "core/message/LayerMessage.h"
#include "core/util/Popups.h"
#include "engine/ui/Text.h"
#include "progress/screens/TaskScreenRules.h"
#include "progress/state/TaskProxy.h"

namespace {

std::string text(std::string_view key) {
    return Localization::getInstance()->getLocalization(key);
}

}  // namespace

const std::string& EveryDayTaskInfoLayer::getKey() {
    static const std::string key = "csd/taskTipsPopup.csb";
    return key;
}

EveryDayTaskInfoLayer::EveryDayTaskInfoLayer() : BaseLayer(getKey()) {}

bool EveryDayTaskInfoLayer::init() {
    if (!BaseLayer::init()) return false;
    Param::read(getParam(), taskId);
    onClick("btn_exit", [this] { closeBtnClick(); });
    onClick("gotoBtn", [this] { gotoBtnClick(); });
    auto& name = widget<engine::Text>("nameTxt");
    auto& des = widget<engine::Text>("desTxt");
    auto& target = widget<engine::Text>("targetDesTxt");
    auto& finish = widget<engine::Text>("finishValueTxt");
    auto& score = widget<engine::Text>("scoreTxt");
    const TaskItem* row = TaskProxy::getInstance()->getTaskPoById(taskId);
    if (!row) {
        // Without its row the popup shows nothing and its go button leads nowhere.
        for (engine::Text* label : {&name, &des, &target, &finish, &score}) label->setString(std::string());
        return true;
    }
    const DataStruct::Task* task = TaskProxy::getInstance()->getTaskVoById(taskId);
    // Keeps the count between 0 and the goal: with a goal of 5, a count of 7 shows as 5, and a
    // task without state counts as 0.
    const int done = std::max(0, std::min(task ? task->curNum : 0, row->m_value));
    name.setString(text(row->m_name));
    des.setString(text(row->m_des));
    target.setString(text(row->m_target_des));
    finish.setString(TaskScreenRules::countText(done, row->m_value));
    // Points follow the clamped count: 2 of 5 steps at 10 points each read 20/50.
    score.setString(std::to_string(done * row->m_active_score) + "/" +
                    std::to_string(row->m_active_score * row->m_value));
    return true;
}

void EveryDayTaskInfoLayer::gotoBtnClick() {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    // The row is looked up anew, and without one the popup merely closes, with no jump and no
    // message.
    if (const TaskItem* row = TaskProxy::getInstance()->getTaskPoById(taskId)) {
        TaskProxy::getInstance()->jump(taskId, row->m_target_jump);
        Utils::broadcastLayerMessage(LayerMessage::MT_daily_task_goto);
    }
    Utils::removePopupSelf(this);
}

void EveryDayTaskInfoLayer::closeBtnClick() {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    Utils::removePopupSelf(this);
}
