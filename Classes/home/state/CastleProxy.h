// The home base's rules over the buildings, builders, soldiers and trainings that the player record holds: it keeps
// the named timers of every building in step with the server's data, tells its listeners what changed, and derives
// the numbers and checks the home-base screens show. It applies the home-base kinds of the player update and the
// city part of the login answer. It holds no player data of its own.
//
// Listeners register with addCallBack(fn, owner) and get the kind of change and the BuildInfo concerned (null for
// CB_soldiers_changed, CB_resources_changed and CB_goods_changed).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/Singleton.h"
#include "config/rows/SoldierItem.h"
#include "core/CallBackProxy.h"
#include "home/state/BuildInfo.h"
#include "home/state/CastleGuide.h"
#include "home/state/HomeRecords.h"
#include "player/state/PlayerRecords.h"

class BuildItem;
class TypedValue;

namespace DataStruct {
struct CastleInfo;
}

namespace MsgProto {
class RoleCity;
}

class CastleProxy : public Singleton<CastleProxy>, public CallBackProxy<const DataStruct::CastleCallBackType&> {
public:
    using BuildType = DataStruct::BuildInfo::BuildType;

    // Attribute ids of the buffs that the soldier rules read.
    static constexpr int kAttrTrainSpeed = 119;
    static constexpr int kAttrTrainNum = 143;

    ~CastleProxy() override = default;

    // The guide consulted by isWallOnFire and by building updates; null for none.
    void setGuide(std::shared_ptr<CastleGuide> guide) { m_guide = std::move(guide); }

    // Timers. The upgrade timer follows the building's countdown; the function timer its repair (wall), healing
    // or revival (hospital, grave) or production (producers); the training timer the training of that id.
    void updateBuildLv(const DataStruct::BuildInfo& info, bool notify);
    void updateBuildFun(const DataStruct::BuildInfo& info, bool notify);
    void updateTrainFun(const int& trainId, const BuildType& type, bool add, bool notify);

    // Seconds of a job that may be finished for free.
    int getFreeTime() const;
    // Gold for the part of a need that the player lacks: 117 food, 118 iron, 119 crystal; and for all three.
    std::uint64_t estimateResGoldCost(std::int64_t need, BuildType type) const;
    std::uint64_t estimateResGoldCost(std::int64_t food, std::int64_t iron, std::int64_t crystal) const;

    // The build row of the player's building of that type; null without such a building or row.
    const BuildItem* getBuildItemByBuildType(BuildType type) const;
    // The row of the same type one level higher; null at the top level.
    const BuildItem* getNextLvBuildItem(const BuildItem* row) const;
    // Buffed storage and production per second of a producer row.
    int getMaxCapacity(const BuildItem* row) const;
    float getProductRate(const BuildItem* row) const;
    void getMaxCpacityAndRate(int rowId, int& capacity, float& rate) const;
    // The stock a producer holds now.
    int caculateCurCrop(int rowId) const;
    // Whether the building condition (a build row: a slot at a level) holds; when not, the message says why.
    bool checkBuildCond(int conditionId, std::string& message) const;
    bool checkBuildCond(int conditionId) const;

    // Builders.
    bool doExistWorkerIdle() const;
    // The builder to use for a job: the free one when idle, else the last idle one, locked or not; null for none.
    DataStruct::BuildProcess* getIdleWorker();
    // The working builder that finishes first; null for none.
    DataStruct::BuildProcess* getBussyWorkProcess();

    // Soldier counts; soldier id 0 counts every id.
    int getIdleSoldierCount(int soldierId) const;
    int getSoldierCntInHospital(int soldierId) const;
    int getSoldierCntInGrave(int soldierId) const;
    unsigned getSoldierTotalCount(int soldierId) const;
    unsigned countMaxSoldierNumToHold() const;
    int countLeftSoliderCntToAdd() const;
    int countMaxTrainCnt() const;
    void speedUpTrainSecond(unsigned& seconds) const;
    bool isWallOnFire() const;
    // The soldier rows of one soldier type, in ascending id.
    std::vector<const SoldierItem*> getAllLevelSoldierBy(SoldierItem::SoldierSubclass subclass) const;
    // Soldier type to level to count, over the idle soldiers and those of every march.
    std::map<int, std::map<int, int>> getSoldierStaticalData() const;

    // The login answer's buildings, further producers and trainings, put into the player's city with their timers
    // (no notification). The city's lists must be fresh.
    void initializeCity(DataStruct::CastleInfo& castle, const MsgProto::RoleCity& city);
    // One pair of the player update: true when the kind belongs to the home base (idle soldiers, goods, research,
    // buildings, builders, wall, production, hospital, grave, trainings), whether or not its value could be read.
    bool handleRoleUpdate(int kind, const TypedValue& value);

private:
    void notify(DataStruct::CastleCallBackType type, const DataStruct::BuildInfo* info);
    void startTrainTimer(const DataStruct::TrainSoldierInfo& train);

    void applySoldier(const TypedValue& value);
    void applyGoods(const TypedValue& value);
    void applyTechAdd(const TypedValue& value);
    void applyTechLvup(int kind, const TypedValue& value);
    void applyBuild(const TypedValue& value);
    void applyWorker(const TypedValue& value);
    void applyCityDef(const TypedValue& value);
    void applyFunRes(const TypedValue& value);
    void applyRelive(int kind, const TypedValue& value);
    void applyTrainAdd(const TypedValue& value);
    void applyTrainDel(const TypedValue& value);

    std::shared_ptr<CastleGuide> m_guide;
};
