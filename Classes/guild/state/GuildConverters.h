// Copies of the server's guild structures into the guild records. They set the fields they name and never fail
// on missing data: an absent field or sub-structure reads as its default.
#pragma once

#include "guild/state/GuildMilitaryRecords.h"
#include "guild/state/GuildRecords.h"

namespace MsgProto {
class GuildBaseInfo;
class GuildBuild;
class GuildDB;
class GuildFightingMember;
class GuildFightingReport;
class GuildHistoryReport;
class GuildMember;
class GuildMemberReqJoin;
class GuildSuperMineInfo;
class GuildTechNode;
class TeamFight;
class TeamFightMember;
}  // namespace MsgProto

namespace Utils {

void initializeGuildMemInfo(DataStruct::GuildMember* member, const MsgProto::GuildMember& src);
void initializeGuildMemReqJoin(DataStruct::GuildMemReqJoin* request, const MsgProto::GuildMemberReqJoin& src);
void initializeGuildBaseInfo(DataStruct::GuildBaseInfo* info, const MsgProto::GuildBaseInfo& src);
void initializeGuildSuperMineInfo(DataStruct::GuildSuperMineInfo& mine, const MsgProto::GuildSuperMineInfo& src);
// Appends the placed instances to those the record holds: pass a fresh record.
void initializeGuildBuildInfo(DataStruct::GuildBuild& build, const MsgProto::GuildBuild& src);
void initializeGuildMiliMem(DataStruct::GuildMiliMem* fighter, const MsgProto::GuildFightingMember& src);
void initializeGuildMiliNewInfo(DataStruct::GuildMilitaryNewInfo* battle, const MsgProto::GuildFightingReport& src);
void initializeGuildMiliHistoryInfo(DataStruct::GuildMilitaryHistoryInfo* battle,
                                    const MsgProto::GuildHistoryReport& src);
// The summary, members (message order), join requests, buildings, super mines, recommended technology and the
// technology nodes; buffs and deposits are not read. Every list is emptied first.
void initializeGuildInfo(DataStruct::GuildInfo* info, const MsgProto::GuildDB& db);

// A technology node keyed by its row's technology type, 0 when the alliancmagic table has no row for it.
DataStruct::SGuildTechNode makeGuildTechNode(const MsgProto::GuildTechNode& src);
void initializeTeamFightMember(DataStruct::TeamFightMemberInfo* member, const MsgProto::TeamFightMember& src);
// Every field and the members, which are emptied first.
void initializeTeamFight(DataStruct::TeamFightInfo* fight, const MsgProto::TeamFight& src);

}  // namespace Utils
