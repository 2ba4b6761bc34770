// Copies the server's world structures into the client's records: map elements, marches, bookmarks and incoming
// attacks. Absent sub-structures read as their defaults; some converters start the countdowns of the element's
// timed state against the server clock.
#pragma once

namespace MsgProto {
class WorldCity;
class WorldMine;
class WorldTower;
class WorldBoss;
class WorldNpc;
class WorldKingBuild;
class WorldBuild;
class WorldPlanet;
class WorldArmy;
class RoleArmy;
class Favorite;
class Intelligence;
class IntelligenceDetail;
class WorldView;
}  // namespace MsgProto

namespace engine {
struct Rect;
}

namespace DataStruct {
struct CastleInfo;
struct ResourceInfo;
struct TowerInfo;
struct BossInfo;
struct NPCInfo;
struct KingCastleInfo;
struct WorldBuild;
struct PlanetInfo;
struct CampaignArmy;
struct BookMark;
struct BattleWarningBrief;
struct BattleWarning;
}  // namespace DataStruct

namespace Utils {

// The tile rectangle of a protocol footprint: origin at its first tile, one tile per step on each axis.
engine::Rect getViewRect(const MsgProto::WorldView& view);

void initializeCastleInfo(DataStruct::CastleInfo* record, const MsgProto::WorldCity& city);
void initializeResourceInfo(DataStruct::ResourceInfo* record, const MsgProto::WorldMine& mine);
void initiallizeTowerInfo(DataStruct::TowerInfo* record, const MsgProto::WorldTower& tower);
void initiallizeBossInfo(DataStruct::BossInfo* record, const MsgProto::WorldBoss& boss);
void initiallizeNPCInfo(DataStruct::NPCInfo* record, const MsgProto::WorldNpc& npc);
void initiallizeKingCastleInfo(DataStruct::KingCastleInfo* record, const MsgProto::WorldKingBuild& king);
void initializeWorldBuildInfo(DataStruct::WorldBuild& record, const MsgProto::WorldBuild& build);
void initializePlanetInfo(DataStruct::PlanetInfo* record, const MsgProto::WorldPlanet& planet);
// Maps are not cleared first: convert into a fresh record.
void initializeCampaignArmy(DataStruct::CampaignArmy* record, const MsgProto::RoleArmy& army);
void initializeCampaignArmy(DataStruct::CampaignArmy* record, const MsgProto::WorldArmy& army);
void initializeBookMarkInfo(DataStruct::BookMark* record, const MsgProto::Favorite& favorite);
void initializeBattleWarningBrief(DataStruct::BattleWarningBrief* record, const MsgProto::Intelligence& brief);
void initializeBattleWarning(DataStruct::BattleWarning* record, const MsgProto::IntelligenceDetail& detail);

}  // namespace Utils
