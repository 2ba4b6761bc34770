// Copies of the server's PVE structures into the client's records.
#pragma once

namespace DataStruct {
struct MonsterInfo;
struct PveRoleInfo;
}  // namespace DataStruct

namespace MsgProto {
class MonsterInfo;
class PveRoleInfo;
}  // namespace MsgProto

namespace Utils {

// Every field but the kill count.
void initiallizeMonsterInfo(DataStruct::MonsterInfo* info, const MsgProto::MonsterInfo& monster);
void initiallizePveRoleInfo(DataStruct::PveRoleInfo* info, const MsgProto::PveRoleInfo& role);

}  // namespace Utils
