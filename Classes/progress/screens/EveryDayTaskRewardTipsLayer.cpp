/*
 * Shows what one score box holds, in one of two layouts chosen by the box's state. init reads the
 * box id and state, then initUI picks the layout and initRewardList fills that layout's list from
 * the box's config row. A click on the claim button only asks TaskProxy for the reward; the popup
 * stays open, and handleEvent switches it to the claimed look when the reward message arrives.
 */
#include "progress/screens/EveryDayTaskRewardTipsLayer.h"

#include <string>

#include "config/ItemManager.h"
#include "config/Localization.h"
#include "config/rows/EveryDayTaskRewardItem.h"
#include "config/rows/GoodsItem.h"
#include "core/Param.h"
#include "core/SoundManager.h"
#include "core/message/LayerMessage.h"
#include "core/util/Popups.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "progress/screens/TaskIcons.h"
#include "progress/state/TaskProxy.h"
#include "progress/state/TaskRecords.h"

namespace {

constexpr const char* kChannel = "EveryDayTaskRewardTipsLayer";

}  // namespace

const std::string& EveryDayTaskRewardTipsLayer::getKey() {
    static const std::string key = "csd/taskRewardPopup.csb";
    return key;
}

EveryDayTaskRewardTipsLayer::EveryDayTaskRewardTipsLayer() : BaseLayer(getKey()) {}

bool EveryDayTaskRewardTipsLayer::init() {
    if (!BaseLayer::init()) return false;
    setEventName(kChannel, Broadcasts::yes);
    // The id is read first and the state second, before initUI and initRewardList, which both
    // choose their layout from boxState.
    Param::read(getParam(), boxId, boxState);
    initUI();
    initRewardList();
    return true;
}

void EveryDayTaskRewardTipsLayer::initUI() {
    widget("listitem").setVisible(false);
    auto& reward = widget("rewardLayout");
    auto& info = widget("infoLayout");
    onClick(widget(&reward, "getBtn"), [this] { getBtnClick(); });
    onClick(widget(&info, "okBtn"), [this] { okBtnClick(); });
    // ERS_None alone leads to infoLayout; every other state uses rewardLayout, where taken decides
    // between the claimed mark and the button.
    const bool opened = boxState != DataStruct::ScoreStateInfo::ERS_None;
    reward.setVisible(opened);
    info.setVisible(!opened);
    const bool taken = boxState == DataStruct::ScoreStateInfo::ERS_Already_Get;
    widget(&reward, "alreadyBg").setVisible(taken);
    widget(&reward, "getBtn").setVisible(!taken);
}

void EveryDayTaskRewardTipsLayer::initRewardList() {
    const bool opened = boxState != DataStruct::ScoreStateInfo::ERS_None;
    auto& layout = widget(opened ? "rewardLayout" : "infoLayout");
    auto& list = widget<engine::ListView>(&layout, "list");
    auto& model = widget("listitem");
    list.setItemModel(&model);
    list.removeAllItems();
    const EveryDayTaskRewardItem* box = TaskProxy::getInstance()->getTaskRewardPoById(boxId);
    // An id without a config row leaves the list empty, since the old items are already removed.
    if (!box) return;
    for (std::size_t k = 0; k < box->m_rewardid.size(); ++k) {
        const auto* goods = ItemManager::getInstance()->getItem<GoodsItem>(Item::IT_item, box->m_rewardid[k]);
        if (!goods) continue;
        // Ids and amounts are parallel lists; with three ids and two amounts, the third item shows
        // 0 instead of reading past the end.
        const int count = k < box->m_reward_number.size() ? box->m_reward_number[k] : 0;
        engine::Ref<engine::Widget> item = model.clone();
        item->setName("listitem_" + std::to_string(k));
        item->setVisible(true);
        // Both halves of the copy are filled but one shows: when opened is false, "info" compares
        // false with false and is visible, while "reward" is hidden.
        for (const char* partName : {"reward", "info"}) {
            auto& part = widget(item.get(), partName);
            part.setVisible(opened == (std::string_view(partName) == "reward"));
            widget<engine::Text>(&part, "nameTxt")
                .setString(Localization::getInstance()->getLocalization(goods->m_Name));
            widget<engine::Text>(&part, "countTxt").setString("\xC3\x97" + std::to_string(count));
            TaskIcons::placeGoods(widget(&part, "iconLayout"), box->m_rewardid[k]);
        }
        list.pushBackCustomItem(item);
    }
}

void EveryDayTaskRewardTipsLayer::getBtnClick() {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    TaskProxy::getInstance()->getEveryDayTaskReward(boxId);
}

void EveryDayTaskRewardTipsLayer::okBtnClick() {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    Utils::removePopupSelf(this);
}

void EveryDayTaskRewardTipsLayer::handleEvent(BaseMessage& message) {
    const auto* layerMessage = message.as<LayerMessage>();
    // The type can be read only once the message is known to be a LayerMessage.
    if (!layerMessage || layerMessage->type != LayerMessage::MT_daily_task_reward) return;
    auto& reward = widget("rewardLayout");
    widget(&reward, "alreadyBg").setVisible(true);
    widget(&reward, "getBtn").setVisible(false);
}
