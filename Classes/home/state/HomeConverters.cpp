#include "home/state/HomeConverters.h"

#include "Protocol/MsgStruct.pb.h"
#include "config/ItemManager.h"
#include "config/rows/BuildItem.h"

namespace Utils {

namespace {

template <typename Record>
Record& made(std::unique_ptr<Record>& record) {
    if (!record) record = std::make_unique<Record>();
    return *record;
}

}  // namespace

void initializeSoldier(DataStruct::SoldierInfo* soldier, const MsgProto::RoleSoldier& src) {
    soldier->m_soldierId = src.m_usoldierid();
    soldier->m_count = src.m_usoldiernum();
}

void initializeTrainSoldier(DataStruct::TrainSoldierInfo* train, const MsgProto::SoldierTrain& src) {
    train->m_trainId = src.m_tid();
    train->m_buildType = src.m_btype();
    train->m_leftSecond = src.m_time().m_leftsecond();
    train->m_sumSecond = src.m_time().m_sumsecond();
    train->m_soldier.m_first = static_cast<int>(src.m_soldiers().m_ukey());
    train->m_soldier.m_second = static_cast<int>(src.m_soldiers().m_uvalue());
}

void setBuildFunRes(std::unique_ptr<DataStruct::BuildFunRes>& funRes, const MsgProto::FunRes& src) {
    DataStruct::BuildFunRes& record = made(funRes);
    record.state = src.m_state();
    record.hp = src.m_hp();
    record.buildtimeLeftsecond = src.m_buildtime().m_leftsecond();
    record.bph = src.m_bph();
    record.buildType = static_cast<int>(src.m_build_type());
}

void setBuildWallDef(std::unique_ptr<DataStruct::BuildWallDef>& wallDef, const MsgProto::CityDef& src) {
    DataStruct::BuildWallDef& record = made(wallDef);
    record.defnum = src.m_defnum();
    record.fireLeft = src.m_fire_left();
    record.repairTimerLeftsecond = src.m_repair_timer().m_leftsecond();
    record.repairTimerSumsecond = src.m_repair_timer().m_sumsecond();
}

void setBuildSolidierRelive(std::unique_ptr<DataStruct::BuildFunSoldierRelive>& relive,
                            const MsgProto::FunSoldierRelive& src) {
    DataStruct::BuildFunSoldierRelive& record = made(relive);
    record.state = src.m_state();
    record.buildtimeLeftsecond = src.m_buildtime().m_leftsecond();
    record.buildtimeSumsecond = src.m_buildtime().m_sumsecond();
    record.soldierCollect.clear();
    for (const auto& pair : src.m_soldier_collect()) {
        if (pair.m_uvalue() == 0) continue;
        record.soldierCollect.emplace_back(static_cast<int>(pair.m_ukey()), static_cast<int>(pair.m_uvalue()));
    }
    record.soldierBuild.clear();
    for (const auto& pair : src.m_soldier_build()) {
        record.soldierBuild.emplace_back(static_cast<int>(pair.m_ukey()), static_cast<int>(pair.m_uvalue()));
    }
}

bool initializeBuildInfo(DataStruct::BuildInfo* info, const MsgProto::RoleBuild& build) {
    info->m_buildId = build.m_buildid();
    info->m_state = build.m_state();
    info->m_leftSecond = build.m_finishtime().m_leftsecond();
    info->m_sumSecond = build.m_finishtime().m_sumsecond();
    const auto* row = ItemManager::getInstance()->getItem<BuildItem>(Item::IT_build, static_cast<int>(info->m_buildId));
    if (!row) return false;
    info->m_type = row->m_BuildType;
    info->m_level = row->m_BuildLevel;
    return true;
}

}  // namespace Utils
