// The gallery's sample of the training screen as the building ring opens it on the barracks: over the sample city,
// for a player who keeps some marines at home, with the daily training limit the barracks give.
#include <chrono>
#include <cstdint>
#include <string>
#include <utility>

#include "config/Localization.h"
#include "core/Param.h"
#include "core/message/LayerPush.h"
#include "core/util/Popups.h"
#include "home/state/BuffProxy.h"
#include "journeys/GallerySamples.h"
#include "player/state/PlayerRecords.h"
#include "support/HomeBaseSeed.h"

namespace {

constexpr int kBarracks = 102;
constexpr int kTrainingLimit = 200;
// The count controls slide in for a second after the screen opens, and then the count box shows the count.
constexpr std::chrono::duration<double> kControlsArrived(1.6);
// The marines of each level at home.
constexpr std::pair<int, std::uint32_t> kMarines[] = {{1001, 120}, {1002, 45}, {1003, 12}};

const GallerySample::Add kTrainingSample{
    "csd/TrainingLayer.csb",
    {[](Journey&) {
         home_test::seedSampleCity();
         auto& soldiers = home_test::city().m_soldiers;
         for (const auto& [id, count] : kMarines) {
             DataStruct::SoldierInfo soldier;
             soldier.m_soldierId = static_cast<std::uint32_t>(id);
             soldier.m_count = count;
             soldiers[id] = soldier;
         }
         BuffProxy::getInstance()->m_buffs[BuffProxy::A_soldier_train_num].m_fixed = kTrainingLimit;
         Utils::createPopup("csd/TrainingLayer.csb",
                            Localization::getInstance()->getLocalization("BuildTraining.layerTitle"),
                            Param::createParam(kBarracks), false, true, false, LayerPush::kDefaultBannerType,
                            LayerPush::M_popup, LayerPush::kDefaultZOrder, false, false);
     },
     {},
     kControlsArrived}};

}  // namespace
