/*
 * Copies one server message field by field into a record the caller owns; the pointer must not be
 * null. Both functions overwrite all the fields the record itself declares, so a reused record
 * keeps only what it inherits from BaseData.
 */
#include "battle/state/PveConverters.h"

#include "Protocol/MsgStruct.pb.h"
#include "battle/state/PveRecords.h"

namespace Utils {

void initiallizeMonsterInfo(DataStruct::MonsterInfo* info, const MsgProto::MonsterInfo& monster) {
    info->monsterid = monster.m_monsterid();
    info->killLevel = monster.m_kill_level();
    info->killScore = monster.m_kill_score();
    info->timer = monster.m_timer();
}

void initiallizePveRoleInfo(DataStruct::PveRoleInfo* info, const MsgProto::PveRoleInfo& role) {
    info->id = role.m_id();
    info->roleid = role.m_roleid();
    info->name = role.m_name();
    info->avatar = role.m_avatar();
    info->time = role.m_time();
    info->firstType = role.m_first_type();
    info->rankType = role.m_rank_type();
}

}  // namespace Utils
