/*
 * Supplies the parts of the research popup that differ for this tree, while the shared work stays
 * in ResearchPopupBase. init reads the kind from the parameter and hands it to initResearch; the
 * other overrides are hooks for the base class.
 */
#include "progress/screens/TechnologyUpgradeLayer.h"

#include "config/Localization.h"
#include "core/SoundManager.h"
#include "core/message/LayerPush.h"
#include "core/util/Popups.h"
#include "player/screens/UseResLayer.h"

namespace {

constexpr engine::Color kCounting{255, 0, 0, 255};
constexpr engine::Color kDone{255, 255, 255, 255};

}  // namespace

const std::string& TechnologyUpgradeLayer::getKey() {
    static const std::string key = "csd/ScienceUpgrade.csb";
    return key;
}

TechnologyUpgradeLayer::TechnologyUpgradeLayer() : ResearchPopupBase(getKey(), kChannel) {}

bool TechnologyUpgradeLayer::init() {
    // BaseLayer::init is called directly because the kind must be read from the parameter before
    // initResearch can run.
    if (!BaseLayer::init()) return false;
    int kind = 0;
    Param::read(getParam(), kind, m_category);
    return initResearch(kind);
}

void TechnologyUpgradeLayer::afterRequest() {
    Utils::removePopup(false);
}

void TechnologyUpgradeLayer::openResources(const engine::Widget&, ResearchRules::Resource resource) {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    Utils::createPopup(UseResLayer::getKey(), Localization::getInstance()->getLocalization("res.layerTitle"),
                       Param::createParam(static_cast<int>(resource)), false, true, false,
                       LayerPush::kDefaultBannerType, LayerPush::M_popup, LayerPush::kDefaultZOrder, false, false);
}

engine::Color TechnologyUpgradeLayer::runningColour(bool counting) const {
    // Red while the research counts down, white otherwise.
    return counting ? kCounting : kDone;
}
