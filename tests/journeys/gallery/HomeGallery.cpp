// The gallery's samples of two home-base screens as the building ring opens them over the sample city: the soldier
// statistics of a city with four kinds of soldier, some of them wounded or fallen, and the wall
// after a battle, its defence knocked down and its first defence building one level short of the top.
#include <Protocol/MsgStruct.pb.h>

#include <memory>
#include <string>

#include "config/Localization.h"
#include "core/TimerKeys.h"
#include "core/TimerManager.h"
#include "core/message/LayerPush.h"
#include "core/util/Popups.h"
#include "home/state/BuffProxy.h"
#include "home/state/BuildInfo.h"
#include "journeys/GallerySamples.h"
#include "support/HomeBaseSeed.h"

namespace {

using Build = DataStruct::BuildInfo;
using home_test::city;

constexpr int kMaxDefence = 5000;
constexpr std::uint32_t kDefenceLeft = 3400;
constexpr int kFirstDefender = 120;

void openAsTheRingDoes(const std::string& key, const char* titleKey) {
    Utils::createPopup(key, Localization::getInstance()->getLocalization(titleKey), nullptr, false, true, false,
                       LayerPush::kDefaultBannerType, LayerPush::M_popup, LayerPush::kDefaultZOrder, false, false);
}

// A hospital or a grave holding soldiers.
void holdSoldiers(int type, std::vector<DataStruct::PairData> soldiers) {
    Build& building = city().m_builds[type];
    building.m_relive = std::make_unique<DataStruct::BuildFunSoldierRelive>();
    building.m_relive->soldierCollect = std::move(soldiers);
}

void seedSoldiers() {
    auto& castle = city();
    castle.m_soldiers.clear();
    castle.m_armies.clear();
    castle.m_trainings.clear();
    // Marines of three levels, troopers, strike buggies and a few level-2 scouts.
    const std::pair<std::uint32_t, std::uint32_t> inCity[] = {{1001, 120}, {1002, 45}, {1003, 12}, {2001, 60},
                                                              {4001, 35},  {4003, 18}, {5002, 24}};
    for (const auto& [id, count] : inCity) {
        DataStruct::SoldierInfo soldier;
        soldier.m_soldierId = id;
        soldier.m_count = count;
        castle.m_soldiers[static_cast<int>(id)] = soldier;
    }
    holdSoldiers(Build::kHospital, {{1001, 14}, {4001, 6}});
    holdSoldiers(Build::kGrave, {{2001, 9}});
}

const GallerySample::Add kSoldierStatistics{"csd/ArmyCheckLayer.csb", {[](Journey&) {
                                                home_test::seedSampleCity();
                                                seedSoldiers();
                                                openAsTheRingDoes("csd/ArmyCheckLayer.csb", "checkSoldier.layerTitle");
                                            }}};

const GallerySample::Add kWall{"csd/DefenceLayer.csb", {[](Journey&) {
                                   home_test::seedSampleCity();
                                   // Enough in store for the upgrade, and no repair under way.
                                   city().m_food = 48000;
                                   city().m_iron = 26000;
                                   city().m_crystal = 9000;
                                   TimerManager::getInstance()->removeTimer(TimerKeys::work(Build::kWall));
                                   BuffProxy::getInstance()->m_buffs[MsgProto::city_def_val].m_fixed = kMaxDefence;
                                   Build& wall = city().m_builds[Build::kWall];
                                   wall.m_wallDef = std::make_unique<DataStruct::BuildWallDef>();
                                   wall.m_wallDef->defnum = kDefenceLeft;
                                   home_test::seedBuilding(kFirstDefender, 2);
                                   openAsTheRingDoes("csd/DefenceLayer.csb", "defencesystem.defence");
                               }}};

}  // namespace
