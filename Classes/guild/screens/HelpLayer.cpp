/*
 * A small popup that shows the current and greatest number of reinforcements from HelpProxy and
 * leads on to the army selection. init() fills the text and connects the two buttons; confirming
 * opens the selection in reinforcement mode, and leaving removes the popup.
 */
#include "guild/screens/HelpLayer.h"

#include "base/ResourceNames.h"
#include "config/Localization.h"
#include "core/Param.h"
#include "core/SoundManager.h"
#include "core/message/LayerPush.h"
#include "core/util/Popups.h"
#include "engine/ui/Text.h"
#include "guild/state/HelpProxy.h"

namespace {

constexpr const char* kChannel = "HelpLayer";

std::string text(const char* key) {
    return Localization::getInstance()->getLocalization(key);
}

}  // namespace

const std::string& HelpLayer::getKey() {
    static const std::string key = "csd/ReinforcementPopup.csb";
    return key;
}

HelpLayer::HelpLayer() : BaseLayer(getKey()) {}

bool HelpLayer::init() {
    if (!BaseLayer::init()) return false;
    setEventName(kChannel);
    auto help = HelpProxy::getInstance();
    // The numbers are read once, while the popup is set up; nothing in this class refreshes them
    // later.
    widget<engine::Text>("word_cap")
        .setString(Localization::getInstance()->getLocalization(
            "helpCount.help", "%d%d", static_cast<int>(help->m_curNum), static_cast<int>(help->m_sumNum)));
    onClick("btn_confirm", [this] { confirmClicked(); });
    onClick("btn_exit", [] {
        SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
        Utils::removePopup(false);
    });
    return true;
}

void HelpLayer::confirmClicked() {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    // This popup stays open under the army selection.
    Utils::createPopup(std::string(Res::path_ArmyAttackLayer), text("Army.layerTitle"),
                       Param::createParam(kReinforceMode).get(), false, true, false, LayerPush::kDefaultBannerType,
                       LayerPush::M_popup, LayerPush::kDefaultZOrder, false, false);
}
