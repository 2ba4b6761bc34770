// The login answer: the whole player record rebuilt from scratch, every feature given its share (home base,
// buffs, tasks and guide tasks, online reward, relic, guild technology, daily score, motherships, greeting, bank),
// the research, march and talent-skill countdowns started, and the screens told that the player is ready.
#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgStruct.pb.h>

#include "commerce/state/CIntergalacticBankProxy.h"
#include "commerce/state/OnlineRewardProxy.h"
#include "config/ItemManager.h"
#include "config/rows/TechnologyItem.h"
#include "core/TimerKeys.h"
#include "core/message/LayerMessage.h"
#include "core/message/ParseMessage.h"
#include "core/message/UnknownEnum.h"
#include "guild/state/CAllianceTechProxy.h"
#include "guild/state/GuildSayHiProxy.h"
#include "home/state/BuffProxy.h"
#include "home/state/CastleProxy.h"
#include "home/state/CityBuffProxy.h"
#include "player/state/EquipProxy.h"
#include "player/state/KnownValues.h"
#include "player/state/PlayerConverters.h"
#include "player/state/PlayerTimers.h"
#include "player/state/RoleProxy.h"
#include "player/state/SpeedUpProxy.h"
#include "progress/state/NewGuideProxy.h"
#include "progress/state/TaskConverters.h"
#include "progress/state/TaskProxy.h"
#include "world/state/BigMapProxy.h"
#include "world/state/MotherShipProxy.h"
#include "world/state/RelicProxy.h"
#include "world/state/WorldConverters.h"

namespace {

// A technology id of 0 means that nothing is being researched.
void startResearchTimer(const DataStruct::TechnologyInfo& research) {
    if (research.m_techId == 0) return;
    const auto* row =
        ItemManager::getInstance()->getItem<TechnologyItem>(Item::IT_magic, static_cast<int>(research.m_techId));
    // Without the row there is no m_MagicOwner to build the timer key from, so no countdown
    // starts.
    if (!row) return;
    // The key uses the row's m_MagicOwner and not the technology id, so whoever reads or stops
    // this timer must build the key the same way.
    PlayerTimers::startCountdown(TimerKeys::of(TK_tech, row->m_MagicOwner),
                                 static_cast<std::int32_t>(research.m_leftSecond), research.m_sumSecond);
}

// The login's tasks: guide tasks wait for their guide, the others fill the task lists afresh.
void initializeTasks(const MsgProto::TaskList& list) {
    auto tasks = TaskProxy::getInstance();
    // pushTask adds to what is there, so the list is emptied before the loop; otherwise the tasks
    // of an earlier login would remain.
    tasks->clearTaskList();
    auto guide = NewGuideProxy::getInstance();
    for (const auto& task : list.m_task()) {
        // Tasks that carry values unknown to this client are dropped before either the guide or
        // the task list sees them.
        if (!KnownValues::isKnownTask(task)) continue;
        if (task.m_task_type() == MsgProto::ett_NewerGuide) {
            guide->addGuideTaskId(static_cast<int>(task.m_taskid()), false);
            // Skipping the rest keeps a guide task out of the ordinary task list.
            continue;
        }
        DataStruct::Task record;
        Utils::initTaskData(&record, task);
        tasks->pushTask(record);
    }
}

void initializeOnlineGift(const MsgProto::OnlineGift& src) {
    auto rewards = OnlineRewardProxy::getInstance();
    DataStruct::OnlineGift gift;
    // A state from a newer server says neither waiting nor collectable: no gift then.
    if (KnownValues::isKnownOnlineGift(src)) rewards->initializeOnlineReward(&gift, src);
    // Assigned even when the state was unknown, so that the default gift replaces one left from an
    // earlier login. The update kind E_OnlineGift behaves differently and keeps the current gift.
    rewards->m_gift = gift;
}

}  // namespace

// The order matters: the record is reset and converted first, the other features then take their
// shares, and the announcement follows once those shares are in place. The only failure is the
// parse at the top, so after that point the function runs to the end and returns true.
bool RoleProxy::initializeRoleInfo(const unsigned char* data, unsigned short length) {
    // Parsed first: an answer that does not parse leaves the player and every feature as they were.
    const auto answer = parseMessage<MsgProto::MsgS2CAckRoleInfo>(data, length);
    if (!answer) return false;
    const auto& city = answer->m_city();

    // Starts from a default record, because the loops below only add entries. Pointers into the
    // previous record must not be used any more.
    m_roleInfo = DataStruct::RoleInfo();
    // The warnings live outside m_roleInfo, so the reset above does not empty them.
    m_battleWarnings.clear();
    Utils::initializeRoleInfo(&m_roleInfo, *answer);
    Utils::initializeMonthlyCard(&m_roleInfo.m_monthlyCard, city.m_monthly_card());
    BuffProxy::getInstance()->initalizeBuffer(answer->m_nodelist());
    auto& castle = m_roleInfo.m_castle;
    // Needs the technology part of the record, so it has to come after the conversion of the
    // answer.
    startResearchTimer(castle.m_technology);

    for (const auto& soldier : city.m_soldier()) {
        DataStruct::SoldierInfo info;
        info.m_soldierId = soldier.m_usoldierid();
        info.m_count = soldier.m_usoldiernum();
        castle.m_soldiers.emplace(static_cast<int>(info.m_soldierId), info);
    }

    const auto bigMap = BigMapProxy::getInstance();
    for (const auto& army : city.m_armys()) {
        DataStruct::CampaignArmy march;
        Utils::initializeCampaignArmy(&march, army);
        castle.m_armies.emplace(static_cast<int>(march.m_armyId), march);
        // A march with no seconds left has nothing to count down and gets no timer, but the big
        // map is still told about it.
        if (march.m_leftSecond != 0)
            PlayerTimers::startCountdown(TimerKeys::of(TK_march, march.m_armyId), march.m_leftSecond,
                                         march.m_sumSecond);
        bigMap->updateMyCampaignTime(march);
    }

    // Buildings, further producers and training queues, with their timers.
    CastleProxy::getInstance()->initializeCity(castle, city);

    for (const auto& goods : city.m_bag().m_items()) {
        // The count is read as signed, so 0 and values beyond the signed range are both left out:
        // 0xFFFFFFFF becomes -1 and is skipped.
        if (static_cast<std::int32_t>(goods.m_uvalue()) <= 0) continue;
        m_roleInfo.m_bag.m_goods.emplace_back(static_cast<int>(goods.m_ukey()), static_cast<int>(goods.m_uvalue()));
    }

    auto& talent = m_roleInfo.m_talent;
    talent.m_point = city.m_talent().m_point();
    talent.m_pointUsed = city.m_talent().m_point_used();
    // Being in this map is what makes a talent owned for isTalentMeetCondition and
    // getUsableTalentInfoByTalentTypeId, whatever its state says.
    for (const auto& one : city.m_talent().m_talents()) {
        DataStruct::TalentInfo info;
        info.m_talentId = one.m_tid();
        info.m_state = one.m_state();
        talent.m_talents.emplace(static_cast<int>(info.m_talentId), info);
    }

    for (const auto& skill : city.m_skill().m_skill()) {
        DataStruct::RoleTalentSkill record;
        Utils::initializeRoleTalentSkillInfo(&record, skill);
        m_roleInfo.m_talentSkills.emplace(static_cast<int>(record.m_skillId), record);
        // Unlike marches, skills are passed on even with 0 seconds left, and the total is given as
        // 0.
        PlayerTimers::startCountdown(TimerKeys::of(TK_talent_skill, record.m_skillId), record.m_cd.leftsecond, 0);
    }

    auto equipProxy = EquipProxy::getInstance();
    // Has to precede the loop, which hands each piece of equipment to EquipProxy one by one.
    equipProxy->initEquipVect();
    for (const auto& equip : city.m_equipbag().m_equips()) {
        DataStruct::Equip record;
        Utils::initEquipData(&record, equip);
        equipProxy->insetEquip(record);
        // Each piece is held twice, in EquipProxy and in the record by equip id; a change to one
        // has to be made in the other too.
        m_roleInfo.m_equips.emplace(record.m_equipId, record);
    }
    m_roleInfo.m_equipPos.m_level = city.m_equip_pos().m_lv();
    initializeTasks(city.m_task_list());

    auto cityBuffs = CityBuffProxy::getInstance();
    // The two loops below use the same calls as the single-buff updates, which do not clear
    // anything, so the old buffs have to go here first.
    cityBuffs->clearItemBuffList();
    for (const auto& buff : city.m_item_buffs().m_datas()) cityBuffs->initItemBuffData(buff);
    for (const auto& buff : city.m_item_special_buffs().m_datas()) cityBuffs->initItemSpecialBuffData(buff);

    // Each login reports the pools of its own account: none of another account's may stay.
    auto speedUps = SpeedUpProxy::getInstance();
    speedUps->clearSpeedUpData();
    for (const auto& pool : city.m_speed_pool().m_speedup()) {
        // An unknown type would be read as the enum's default value and stored under the wrong
        // pool.
        if (cameAsUnknown(pool, MsgProto::Speedup::kMSpeedupTypeFieldNumber)) continue;
        speedUps->initSpeedUpData(pool);
    }
    initializeOnlineGift(city.m_onlinegift());

    auto relics = RelicProxy::getInstance();
    DataStruct::RelicData relic;
    relics->initializeRelic(relic, city.m_relic_data());
    // The relic is filled in a local copy and assigned whole, so nothing of the previous relic
    // data survives.
    relics->m_relicData = relic;
    relics->requestRelicInfo();
    CAllianceTechProxy::getInstance()->InitializeRoleAllianceTech(city.m_guildtech());
    TaskProxy::getInstance()->initEveryDayTask(KnownValues::knownScoreStates(city.m_daily_task_score()));

    // Sent after the record, tasks, buffs, speed-ups, gift and relic are filled. Moved further up,
    // it would let listeners read a half-built player.
    Utils::broadcastLayerMessage(LayerMessage::MT_role_info_init);

    // Listeners of the announcement still see the previous team fight, motherships, greeting and deposits.
    castle.m_teamFightId = city.m_teamfight_id();
    castle.m_teamFightArmyId = city.m_teamfight_armyid();
    MotherShipProxy::getInstance()->initData(city.m_aircraft_data());
    GuildSayHiProxy::getInstance()->initData(city.m_sayhi());
    // Deposits with values this client does not know are filtered out first; later changes arrive
    // one at a time through the E_BankDeposit kinds.
    CIntergalacticBankProxy::getInstance()->InitBankDeposit(KnownValues::knownDeposits(city.m_bankdeposit()));
    // Addressed to one named layer rather than broadcast.
    Utils::sendLayerMessage("CScientificPopupLayer", LayerMessage::MT_tech_research_changed);
    return true;
}
