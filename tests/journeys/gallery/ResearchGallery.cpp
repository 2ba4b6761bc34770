// The technology screens as a player in the middle of the game sees them: the science building at level 2,
// Agriculture at level 2, Metallurgy at level 1 and Crystal Lore researching, with food enough but iron short.
#include "config/Localization.h"
#include "core/TimerKeys.h"
#include "core/TimerManager.h"
#include "core/message/LayerPush.h"
#include "core/util/Popups.h"
#include "journeys/GallerySamples.h"
#include "player/state/PlayerTimers.h"
#include "player/state/RoleProxy.h"
#include "progress/screens/CScientificLayer.h"
#include "progress/screens/CScientificPopupLayer.h"
#include "progress/screens/TechnologyLayer.h"
#include "progress/screens/TechnologyTreeLayer.h"
#include "progress/screens/TechnologyUpgradeLayer.h"
#include "support/Journey.h"

namespace {

// Registers one gallery sample for each technology screen: a static object pairs the screen's key
// with a lambda that seeds the player's data and then opens the screen. Seeding comes first, so
// the screen already finds its buildings, stocks and running research when it is built. The data
// goes into shared singletons, and each lambda seeds it anew, so no sample relies on another
// having run.
constexpr int kAgriculture = 1;
constexpr int kMetallurgy = 2;
// The ids read as technology times 100 plus level: 102 is Agriculture at level 2, 302 is Crystal
// Lore at level 2.
constexpr std::uint32_t kCrystalLoreTwo = 302;
// Serves both as part of the research timer's key and as the tree screen's parameter.
constexpr int kDevelopment = 2;

void seedResearch() {
    auto& city = RoleProxy::getInstance()->m_roleInfo.m_castle;
    DataStruct::BuildInfo science;
    science.m_type = DataStruct::BuildInfo::kScience;
    science.m_buildId = 11202;
    science.m_level = 2;
    science.m_state = DataStruct::BuildInfo::S_operate;
    // Replaces a science building that is already there, where a plain insert would keep the old
    // one.
    city.m_builds.insert_or_assign(DataStruct::BuildInfo::kScience, std::move(science));
    city.m_food = 50000;
    city.m_iron = 500;
    city.m_crystal = 5000;
    RoleProxy::getInstance()->m_roleInfo.m_gold = 40;
    auto& technology = city.m_technology;
    technology.m_techIds = {102, 201, 301};
    // The level in progress stays out of m_techIds, which holds only its finished predecessor,
    // 301.
    technology.m_techId = kCrystalLoreTwo;
    technology.m_state = 1;
    // 420 of 480 seconds left means one minute, an eighth of the research, has passed. The
    // countdown started below repeats both numbers, so change them together.
    technology.m_leftSecond = 420;
    technology.m_sumSecond = 480;
    PlayerTimers::startCountdown(TimerKeys::of(TK_tech, kDevelopment), 420, 480);
}

std::string text(const char* key) {
    return Localization::getInstance()->getLocalization(key);
}

// The title comes last here but second in createPopup, so that samples without one can leave it
// out.
void popup(const std::string& key, engine::Ref<Param> param, bool banner, const std::string& title = {}) {
    Utils::createPopup(key, title, param, false, banner, false, LayerPush::kDefaultBannerType, LayerPush::M_popup,
                       LayerPush::kDefaultZOrder, false, false);
}

const GallerySample::Add kTreeSample{CScientificLayer::getKey(),
                                     {[](Journey&) {
                                          seedResearch();
                                          popup(CScientificLayer::getKey(), nullptr, true,
                                                text("Technology.layerTitle"));
                                      },
                                      {},
                                      std::chrono::seconds(2)}};

const GallerySample::Add kPopupSample{
    CScientificPopupLayer::getKey(),
    {[](Journey&) {
         seedResearch();
         // The cast gives the empty node argument the type Node*, which a bare nullptr would not
         // carry.
         popup(CScientificPopupLayer::getKey(),
               Param::createParam(1, kMetallurgy, static_cast<engine::Node*>(nullptr), 0.0f), false);
     },
     {},
     std::chrono::seconds(1)}};

const GallerySample::Add kUpgradeSample{TechnologyUpgradeLayer::getKey(), {[](Journey&) {
                                            seedResearch();
                                            // The technology comes first in these parameters, but
                                            // second in those of kPopupSample.
                                            popup(TechnologyUpgradeLayer::getKey(), Param::createParam(kAgriculture, 1),
                                                  false);
                                        }}};

const GallerySample::Add kEntrySample{TechnologyLayer::getKey(), {[](Journey&) {
                                          seedResearch();
                                          popup(TechnologyLayer::getKey(), nullptr, true,
                                                text("Technology.layerTitle"));
                                      }}};

const GallerySample::Add kTreeTabsSample{TechnologyTreeLayer::getKey(), {[](Journey&) {
                                             seedResearch();
                                             popup(TechnologyTreeLayer::getKey(), Param::createParam(kDevelopment),
                                                   true, text("TechnologyTree.layerTitle"));
                                         }}};

}  // namespace
