// The player-update kinds of the own marches, the city's place, incoming-attack warnings, talents, talent skills,
// equipment and tasks.
#include <Protocol/MsgStruct.pb.h>

#include <algorithm>

#include "config/ItemManager.h"
#include "config/rows/TalentItem.h"
#include "config/rows/TaskItem.h"
#include "core/SoundManager.h"
#include "core/TimerKeys.h"
#include "core/TimerManager.h"
#include "core/message/LayerMessage.h"
#include "core/message/TypedUpdate.h"
#include "core/util/MapMath.h"
#include "player/state/EquipProxy.h"
#include "player/state/KnownValues.h"
#include "player/state/PlayerConverters.h"
#include "player/state/PlayerTimers.h"
#include "player/state/RoleProxy.h"
#include "progress/state/NewGuideProxy.h"
#include "progress/state/TaskProxy.h"
#include "world/state/BigMapProxy.h"
#include "world/state/WorldConverters.h"

namespace {

using State = DataStruct::CampaignArmy::CampaignState;

// The talent skill whose use closes the gank frame on the world map.
constexpr std::uint32_t kGankSkill = 4011;
void playSound(const char* key) {
    SoundManager::getInstance()->playEffect(key);
}

// The task screens and the home base's task arrow redraw from the task lists.
void refreshTaskPanels() {
    for (const char* channel : {"TaskLayer", "CastleBuild", "EveryDayTaskLayer"})
        Utils::sendLayerMessage(channel, LayerMessage::MT_task_panel_refresh);
}

}  // namespace

// Stores the march as a whole, replacing the held one. The order matters: the old state picks the
// sound, then the record is stored, then the timer, the world map and the screens follow.
void RoleProxy::applyArmyUpdate(const TypedValue& value) {
    const auto army = value.structure<MsgProto::RoleArmy>();
    if (!army) return;
    DataStruct::CampaignArmy record;
    Utils::initializeCampaignArmy(&record, *army);
    const int armyId = static_cast<int>(record.m_armyId);

    auto& armies = m_roleInfo.m_castle.m_armies;
    const auto held = armies.find(armyId);
    if (held != armies.end()) {
        // The state is copied out because the erase on the next line destroys the record it
        // belongs to.
        const int oldState = held->second.m_state;
        armies.erase(held);
        // A march counts as arrived when it stops moving out for any state but the way back or the
        // wait for a team fight. MoveTo to Fight plays the sound, while MoveTo to BackCity stays
        // silent, as does a march that was not in MoveTo before.
        const bool arrived = oldState == State::E_MoveTo && record.m_state != State::E_MoveTo &&
                             record.m_state != State::E_BackCity && record.m_state != State::E_WaitTeamFight;
        if (arrived) playSound("UI_19");
    } else if (record.m_roleId == m_roleInfo.m_roleId && record.m_state == State::E_MoveTo) {
        // The departure sound needs a march not held before, owned by this player and already
        // moving out. A repeated update of the same march finds it held and does not play it
        // again.
        playSound("UI_18");
    }
    auto& stored = armies.insert_or_assign(armyId, record).first->second;

    // A fight or a hold keeps whatever timer runs.
    const bool holding = record.m_state == State::E_Fight || record.m_state == State::E_HoldTower ||
                         record.m_state == State::E_HoldGuildBuild;
    // Every other state starts the countdown of this march afresh from the seconds left and the
    // total in the update. The timer key is built from the army id, so each march has its own.
    if (!holding)
        PlayerTimers::startCountdown(TimerKeys::of(TK_march, armyId), record.m_leftSecond, record.m_sumSecond);
    // The world map is given the stored record, not the local one, and before the screens are
    // told.
    BigMapProxy::getInstance()->updateMyCampaignTime(stored);
    Utils::broadcastLayerMessage(LayerMessage::MT_soldier_changed, Param::createParam(armyId));
    Utils::broadcastLayerMessage(LayerMessage::MT_army_changed);
}

// Takes a march off the list. An id that is not held returns early, so a repeated delete sends
// nothing.
void RoleProxy::applyArmyDel(const TypedValue& value) {
    const auto armyId = value.u32();
    if (!armyId) return;
    auto& armies = m_roleInfo.m_castle.m_armies;
    const auto held = armies.find(static_cast<int>(*armyId));
    if (held == armies.end()) return;
    // The world map is told the march is home while it is still held, so that a listener looking it up finds it
    // home; it gets a copy, since a listener may change the list. The timer runs out by itself.
    held->second.m_state = State::E_ArriveHome;
    const DataStruct::CampaignArmy record = held->second;
    BigMapProxy::getInstance()->updateMyCampaignTime(record);
    // Erased by key, not through the iterator: a listener called above may have changed the list,
    // and the iterator could then be invalid. Erasing a key that is already gone does nothing.
    armies.erase(static_cast<int>(*armyId));
    Utils::broadcastLayerMessage(LayerMessage::MT_army_changed);
}

// The city's rectangle is built from its two corner tiles, and each coordinate goes through
// tileOnMap first. Both screens are told only after it is stored.
void RoleProxy::applyCityPos(const TypedValue& value) {
    const auto view = value.structure<MsgProto::WorldView>();
    if (!view) return;
    m_roleInfo.m_castle.m_rect = Utils::getRect(
        engine::Vec2(Utils::tileOnMap(view->m_pos_from().m_x()), Utils::tileOnMap(view->m_pos_from().m_y())),
        engine::Vec2(Utils::tileOnMap(view->m_pos_to().m_x()), Utils::tileOnMap(view->m_pos_to().m_y())));
    Utils::sendLayerMessage("BigMapLayer", LayerMessage::MT_city_transferred);
    Utils::sendLayerMessage("BagLayer", LayerMessage::MT_city_transferred);
}

// Adds or refreshes warnings and never removes one: armies missing from the list keep theirs, and
// removal is left to applyWarningDel.
void RoleProxy::applyWarnings(const TypedValue& value) {
    const auto list = value.structure<MsgProto::IntelligenceVec>();
    if (!list) return;
    for (const auto& intelligence : list->m_intelligence_vec()) {
        DataStruct::BattleWarningBrief warning;
        Utils::initializeBattleWarningBrief(&warning, intelligence);
        // The army id is the key, which keeps one warning per army. With armies 7 and 9 held, an
        // update for 9 and 12 overwrites 9 in its place and appends 12.
        const auto held = std::ranges::find_if(m_battleWarnings, [&](const DataStruct::BattleWarningBrief& brief) {
            return brief.m_commander.m_armyId == warning.m_commander.m_armyId;
        });
        if (held != m_battleWarnings.end())
            *held = warning;
        else
            m_battleWarnings.push_back(warning);
    }
    // The alarm sounds once for the whole list, however many warnings it holds. An empty list is
    // silent, but the messages below still go out.
    if (list->m_intelligence_vec_size() > 0) playSound("UI_20");
    Utils::broadcastLayerMessage(LayerMessage::MT_warning_list_on);
    Utils::sendLayerMessage("CastleBuild", LayerMessage::MT_battle_warning_changed);
}

void RoleProxy::applyWarningDel(const TypedValue& value) {
    const auto armyId = value.u32();
    if (!armyId) return;
    const auto held = std::ranges::find_if(m_battleWarnings, [&](const DataStruct::BattleWarningBrief& brief) {
        return brief.m_commander.m_armyId == *armyId;
    });
    // Without a match the list has not changed, so no screen is told.
    if (held == m_battleWarnings.end()) return;
    // Erasing one entry is enough, because applyWarnings overwrites an army's warning instead of
    // adding a second.
    m_battleWarnings.erase(held);
    Utils::broadcastLayerMessage(LayerMessage::MT_warning_list_off);
    Utils::sendLayerMessage("CastleBuild", LayerMessage::MT_battle_warning_changed);
}

void RoleProxy::applyWarningTime(const TypedValue& value) {
    const auto time = value.structure<MsgProto::ArmyTimeInfo>();
    if (!time) return;
    const auto held = std::ranges::find_if(m_battleWarnings, [&](const DataStruct::BattleWarningBrief& brief) {
        return brief.m_commander.m_armyId == time->m_armyid();
    });
    // Only the arrival time changes, and no message is sent. A time for an army without a warning
    // is dropped and creates none.
    if (held != m_battleWarnings.end()) held->m_arriveTime = time->m_timer().m_dsttime();
}

// Stores one talent, keeping one level per talent type. If ids 101 and 102 share a type, the
// arrival of 102 removes 101 and stores 102.
void RoleProxy::applyTalent(const TypedValue& value) {
    const auto talent = value.structure<MsgProto::TalentInfo>();
    if (!talent) return;
    const auto store = ItemManager::getInstance();
    auto& talents = m_roleInfo.m_talent.m_talents;
    // A new level replaces the older level of the same talent; without a row there is no type to compare.
    if (const auto* row = store->getItem<TalentItem>(Item::IT_talent, static_cast<int>(talent->m_tid()))) {
        for (auto held = talents.begin(); held != talents.end(); ++held) {
            const auto* heldRow = store->getItem<TalentItem>(Item::IT_talent, held->first);
            if (heldRow && heldRow->m_TalentType == row->m_TalentType) {
                talents.erase(held);
                // The loop must end here, since the erase has made its iterator invalid.
                break;
            }
        }
    }
    DataStruct::TalentInfo info;
    info.m_talentId = talent->m_tid();
    info.m_state = talent->m_state();
    // emplace does not overwrite a key that is held, so a talent that comes again with a new state
    // depends on the removal above to make room.
    talents.emplace(static_cast<int>(info.m_talentId), info);
    Utils::broadcastLayerMessage(LayerMessage::MT_talent_changed,
                                 Param::createParam(static_cast<int>(info.m_talentId)));
    playSound("UI_39");
}

// Replaces the skill's record and starts its cooldown from the seconds left in the update. The
// timer key is built from the skill id, so skills cool down independently.
void RoleProxy::applyTalentSkill(const TypedValue& value) {
    const auto skill = value.structure<MsgProto::RoleTalentSkill>();
    if (!skill) return;
    DataStruct::RoleTalentSkill record;
    Utils::initializeRoleTalentSkillInfo(&record, *skill);
    const int skillId = static_cast<int>(record.m_skillId);
    m_roleInfo.m_talentSkills.insert_or_assign(skillId, record);
    // A march passes its total length as the last argument; a skill passes 0 there.
    PlayerTimers::startCountdown(TimerKeys::of(TK_talent_skill, skillId), record.m_cd.leftsecond, 0);
    if (record.m_skillId == kGankSkill) Utils::sendLayerMessage("BigMapLayer", LayerMessage::MT_gank_frame_remove);
    Utils::broadcastLayerMessage(LayerMessage::MT_talent_skill_used, Param::createParam(skillId));
}

// Replaces the whole talent state. The list is cleared first, so a talent missing from the update
// is gone afterwards, and entries are taken as sent, without the type comparison of applyTalent.
// One message covers them all.
void RoleProxy::applyTalentAll(const TypedValue& value) {
    const auto all = value.structure<MsgProto::RoleTalent>();
    if (!all) return;
    auto& talent = m_roleInfo.m_talent;
    talent.m_talents.clear();
    talent.m_point = all->m_point();
    talent.m_pointUsed = all->m_point_used();
    for (const auto& one : all->m_talents()) {
        DataStruct::TalentInfo info;
        info.m_talentId = one.m_tid();
        info.m_state = one.m_state();
        talent.m_talents.emplace(static_cast<int>(info.m_talentId), info);
    }
    Utils::broadcastLayerMessage(LayerMessage::MT_talent_all_changed);
}

// Compares the held piece with the new one to find a change of wear, so the comparison has to come
// before the record is overwritten.
void RoleProxy::applyEquipUpdate(const TypedValue& value) {
    const auto equip = value.structure<MsgProto::Equip>();
    if (!equip) return;
    DataStruct::Equip record;
    Utils::initEquipData(&record, *equip);
    auto equipProxy = EquipProxy::getInstance();
    const auto held = m_roleInfo.m_equips.find(record.m_equipId);
    // A piece won just now changes no wear state, so that an open selection stays open.
    equipProxy->m_wearChange = EquipProxy::WC_none;
    if (held == m_roleInfo.m_equips.end()) {
        m_roleInfo.m_equips.emplace(record.m_equipId, record);
    } else {
        // Only a step out of or into ES_not_worn counts. A change between two other states, or a
        // repeat of the same one, keeps WC_none and plays nothing.
        if (held->second.m_state == DataStruct::Equip::ES_not_worn && record.m_state == DataStruct::Equip::ES_worn) {
            playSound("UI_14");
            equipProxy->m_wearChange = EquipProxy::WC_put_on;
        } else if (held->second.m_state != DataStruct::Equip::ES_not_worn &&
                   record.m_state == DataStruct::Equip::ES_not_worn) {
            playSound("UI_15");
            equipProxy->m_wearChange = EquipProxy::WC_taken_off;
        }
        held->second = record;
    }
    // EquipProxy has both the wear change and the piece before the messages go out, so a screen
    // that reads them while redrawing sees the new values.
    equipProxy->updateEquip(record);
    Utils::broadcastLayerMessage(LayerMessage::MT_equip_changed);
    Utils::sendLayerMessage("SelectEquipLayer", LayerMessage::MT_equip_changed);
    Utils::sendLayerMessage("EquipBagLayer", LayerMessage::MT_equip_changed);
}

// The piece is held in two places, the player record and EquipProxy, and must leave both. The
// lists are refreshed even if the id was not in the record.
void RoleProxy::applyEquipDel(const TypedValue& value) {
    const auto equipId = value.u64();
    if (!equipId) return;
    m_roleInfo.m_equips.erase(*equipId);
    EquipProxy::getInstance()->removeEquip(*equipId);
    // The bag's equipment tab lists pieces too.
    for (const char* channel : {"SelectEquipLayer", "EquipBagLayer", "BagLayer"})
        Utils::sendLayerMessage(channel, LayerMessage::MT_equip_list_refresh);
}

void RoleProxy::applyTaskUpdate(const TypedValue& value) {
    const auto task = value.structure<MsgProto::Task>();
    // A type or state from a newer server says nothing this client could file the task under.
    if (!task || !KnownValues::isKnownTask(*task)) return;
    // A guide task is no task of the lists: an accepted one waits for its guide.
    if (task->m_task_type() == MsgProto::ett_NewerGuide) {
        // A guide task in any other state is dropped here, and the task panels are not refreshed
        // for it.
        if (task->m_task_status() == MsgProto::ets_Accept)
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
    // A delete carries only an id, so the id is taken from the guide's waiting tasks first,
    // whatever kind of task it is.
    NewGuideProxy::getInstance()->removeGuideTaskId(id);
    // Without a row nothing marks the task as a guide task: it leaves the lists like any other.
    const auto* row = ItemManager::getInstance()->getItem<TaskItem>(Item::IT_task, id);
    // The table row tells the task's type. A guide task ends here, because applyTaskUpdate never
    // puts one in the lists.
    if (row && row->m_type == DataStruct::Task::TT_newer_guide) return;
    TaskProxy::getInstance()->removeTaskById(id);
    refreshTaskPanels();
}
