// The player's values that other features own: the login answer's tasks, guide tasks, online reward, guild
// technology, daily-task scores, greeting and deposits, the update kinds that carry them, and the read marks of
// reports and mail.
#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgStruct.pb.h>

#include "battle/state/IntelligenceProxy.h"
#include "commerce/state/CIntergalacticBankProxy.h"
#include "commerce/state/OnlineRewardProxy.h"
#include "config/ItemManager.h"
#include "config/rows/TaskItem.h"
#include "core/message/LayerMessage.h"
#include "core/message/TypedUpdate.h"
#include "core/message/UnknownEnum.h"
#include "guild/state/CAllianceTechProxy.h"
#include "guild/state/GuildSayHiProxy.h"
#include "home/state/CityBuffProxy.h"
#include "player/state/RoleProxy.h"
#include "player/state/SpeedUpProxy.h"
#include "progress/state/NewGuideProxy.h"
#include "progress/state/TaskProxy.h"
#include "social/state/EmailProxy.h"
#include "world/state/MotherShipProxy.h"
#include "world/state/RelicProxy.h"

namespace {

using Kind = MsgProto::MsgS2CUpdateRoleInfo;

// Newbie-guide tasks, and the status of an accepted one.
constexpr int kGuideTaskType = 5;
constexpr int kTaskAccepted = 1;

constexpr const char* kTaskChannels[] = {"TaskLayer", "CastleBuild", "EveryDayTaskLayer"};

void refreshTaskPanels() {
    for (const char* channel : kTaskChannels) Utils::sendLayerMessage(channel, LayerMessage::MT_task_panel_refresh);
}

template <typename Structure, typename Apply>
void withStructure(const TypedValue& value, Apply apply) {
    if (const auto parsed = value.structure<Structure>()) apply(*parsed);
}

}  // namespace

void RoleProxy::shareSnapshot(const MsgProto::RoleCity& city) {
    auto tasks = TaskProxy::getInstance();
    auto guide = NewGuideProxy::getInstance();
    tasks->clearTaskList();
    for (const auto& task : city.m_task_list().m_task()) {
        if (task.m_task_type() == kGuideTaskType) {
            guide->addGuideTaskId(static_cast<int>(task.m_taskid()), false);
            continue;
        }
        DataStruct::Task record;
        Utils::initTaskData(&record, task);
        tasks->pushTask(record);
    }
    auto online = OnlineRewardProxy::getInstance();
    DataStruct::OnlineGift gift;
    online->initializeOnlineReward(&gift, city.m_onlinegift());
    online->m_onlineGift = gift;
    CAllianceTechProxy::getInstance()->InitializeRoleAllianceTech(city.m_guildtech());
    tasks->initEveryDayTask(city.m_daily_task_score());
}

void RoleProxy::shareSnapshotLate(const MsgProto::RoleCity& city) {
    GuildSayHiProxy::getInstance()->initData(city.m_sayhi());
    CIntergalacticBankProxy::getInstance()->InitBankDeposit(city.m_bankdeposit());
}

void RoleProxy::applyOtherOwner(int kind, const TypedValue& value) {
    switch (kind) {
        case Kind::E_udpate_item_buf:
            withStructure<MsgProto::ItemFunBuffer>(value, [](const auto& buff) {
                CityBuffProxy::getInstance()->initItemBuffData(buff);
                Utils::broadcastLayerMessage(LayerMessage::MT_city_buff_changed);
            });
            return;
        case Kind::E_updata_special_buff:
            withStructure<MsgProto::SpecialBuffInfo>(
                value, [](const auto& buff) { CityBuffProxy::getInstance()->initItemSpecialBuffData(buff); });
            return;
        case Kind::E_Speedup:
            withStructure<MsgProto::Speedup>(value, [](const auto& pool) {
                // A pool of a type this client does not know is not stored as the common pool.
                if (cameAsUnknown(pool, MsgProto::Speedup::kMSpeedupTypeFieldNumber)) return;
                SpeedUpProxy::getInstance()->initSpeedUpData(pool);
                Utils::broadcastLayerMessage(LayerMessage::MT_speedup_changed);
            });
            return;
        case Kind::E_OnlineGift:
            withStructure<MsgProto::OnlineGift>(value, [](const auto& src) {
                auto online = OnlineRewardProxy::getInstance();
                DataStruct::OnlineGift gift;
                online->initializeOnlineReward(&gift, src);
                online->m_onlineGift = gift;
                Utils::broadcastLayerMessage(LayerMessage::MT_online_reward_state);
            });
            return;
        case Kind::E_RelicData:
            withStructure<MsgProto::RelicData>(value, [](const auto& src) {
                auto relics = RelicProxy::getInstance();
                DataStruct::RelicData relic;
                relics->initializeRelic(relic, src);
                relics->m_relicData = relic;
                Utils::broadcastLayerMessage(LayerMessage::MT_relic_data_changed);
            });
            return;
        case Kind::E_GuildTech:
            withStructure<MsgProto::RoleGuildTechInfo>(
                value, [](const auto& tech) { CAllianceTechProxy::getInstance()->InitializeRoleAllianceTech(tech); });
            return;
        case Kind::E_DailyTask_Score_Update:
            withStructure<MsgProto::DailyTaskScore>(
                value, [](const auto& score) { TaskProxy::getInstance()->initEveryDayTask(score); });
            return;
        case Kind::E_AircraftData:
            withStructure<MsgProto::AircraftData>(value, [](const auto& data) {
                MotherShipProxy::getInstance()->initData(data);
                Utils::broadcastLayerMessage(LayerMessage::MT_mothership_changed);
            });
            return;
        case Kind::E_BankDeposit:
            withStructure<MsgProto::Deposit>(
                value, [](const auto& deposit) { CIntergalacticBankProxy::getInstance()->UpdateDeposit(deposit); });
            return;
        case Kind::E_BankDeposit_del:
            if (const auto id = value.u32()) CIntergalacticBankProxy::getInstance()->DelBankDeposit(static_cast<int>(*id));
            return;
        case Kind::E_SayHi_Update:
            withStructure<MsgProto::SayHi>(value, [](const auto& sayHi) {
                GuildSayHiProxy::getInstance()->initData(sayHi);
                Utils::broadcastLayerMessage(LayerMessage::MT_guild_say_hi_done);
            });
            return;
        default: return;
    }
}

void RoleProxy::markRead(int tag, const std::vector<int>& ids, bool isAll) {
    auto reports = IntelligenceProxy::getInstance();
    if (tag == DataStruct::RPT_battle_report || tag == DataStruct::RPT_scout_report) {
        if (isAll)
            reports->markAllBriefsRead(tag);
        else
            for (const int id : ids) reports->markBriefRead(tag, id);
    }
    if (tag == DataStruct::RPT_system_mail || tag == DataStruct::RPT_guild_mail || tag == DataStruct::RPT_event_mail)
        EmailProxy::getInstance()->updEmailReadState(tag, ids, isAll);
}

void RoleProxy::applyTaskUpdate(const TypedValue& value) {
    const auto task = value.structure<MsgProto::Task>();
    if (!task) return;
    if (task->m_task_type() == kGuideTaskType) {
        if (task->m_task_status() == kTaskAccepted)
            NewGuideProxy::getInstance()->addGuideTaskId(static_cast<int>(task->m_taskid()), true);
        return;
    }
    TaskProxy::getInstance()->updateTask(*task);
    refreshTaskPanels();
}

void RoleProxy::applyTaskDel(const TypedValue& value) {
    const auto taskId = value.u32();
    if (!taskId) return;
    const int id = static_cast<int>(*taskId);
    NewGuideProxy::getInstance()->removeGuideTaskId(id);
    // Without a row the task is no known guide task, so the task lists drop it.
    const auto* row = ItemManager::getInstance()->getItem<TaskItem>(Item::IT_task, id);
    if (row && row->m_type == kGuideTaskType) return;
    TaskProxy::getInstance()->removeTaskById(id);
    refreshTaskPanels();
}
