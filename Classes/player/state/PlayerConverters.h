// Copies of the player's protocol structures into the player records: they overwrite the fields they set, leave
// the others, and never fail on missing data (an absent field reads as its default).
#pragma once

#include "player/state/PlayerRecords.h"
#include "player/state/RoleInfo.h"

namespace MsgProto {
class Equip;
class MonthlyCard;
class MsgS2CAckRoleInfo;
class RoleTalentSkill;
class TimeInfo;
}  // namespace MsgProto

namespace Utils {

void initializeTimeInfo(DataStruct::TimeInfo* info, const MsgProto::TimeInfo& time);
// The chests of the card are added, a chest id already held stays: pass a fresh record.
void initializeMonthlyCard(DataStruct::MonthlyCard* card, const MsgProto::MonthlyCard& src);
void initEquipData(DataStruct::Equip* equip, const MsgProto::Equip& src);
// Seconds left and total of the cooldown and of the buff's life.
void initializeRoleTalentSkillInfo(DataStruct::RoleTalentSkill* skill, const MsgProto::RoleTalentSkill& src);
// The identity and own-city fields of the login answer, the research, the builders and the purchases; the rest of
// the answer is handed out by the login snapshot.
void initializeRoleInfo(DataStruct::RoleInfo* info, const MsgProto::MsgS2CAckRoleInfo& answer);

}  // namespace Utils
