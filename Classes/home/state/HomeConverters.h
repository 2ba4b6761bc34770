// Copies of the home base's protocol structures into its records. They overwrite the fields they set and leave the
// others; an absent field reads as its default. A function record is made on first use and then reused.
#pragma once

#include <memory>

#include "home/state/BuildInfo.h"
#include "home/state/HomeRecords.h"
#include "player/state/PlayerRecords.h"

namespace MsgProto {
class CityDef;
class FunRes;
class FunSoldierRelive;
class RoleBuild;
class RoleSoldier;
class SoldierTrain;
}  // namespace MsgProto

namespace Utils {

void initializeSoldier(DataStruct::SoldierInfo* soldier, const MsgProto::RoleSoldier& src);
void initializeTrainSoldier(DataStruct::TrainSoldierInfo* train, const MsgProto::SoldierTrain& src);
void setBuildFunRes(std::unique_ptr<DataStruct::BuildFunRes>& funRes, const MsgProto::FunRes& src);
void setBuildWallDef(std::unique_ptr<DataStruct::BuildWallDef>& wallDef, const MsgProto::CityDef& src);
// Waiting soldiers with a count of 0 are left out; the soldiers of the running job are kept as they come.
void setBuildSolidierRelive(std::unique_ptr<DataStruct::BuildFunSoldierRelive>& relive,
                            const MsgProto::FunSoldierRelive& src);
// Row id, state and countdown from the server; type and level from the build row. False when the build table has
// no row of that id: then type and level keep their values and the caller leaves the building out.
bool initializeBuildInfo(DataStruct::BuildInfo* info, const MsgProto::RoleBuild& build);

}  // namespace Utils
