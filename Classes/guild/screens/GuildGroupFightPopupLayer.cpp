/*
 * Hands five buttons to one click handler and tells them apart by tag. Tags 0 to 3 open the army
 * selection in kNewTeamFightMode and leave the rally time with GuildProxy, so it does not depend
 * on this popup staying open; tag 4 closes the chooser.
 */
#include "guild/screens/GuildGroupFightPopupLayer.h"

#include "base/ResourceNames.h"
#include "config/Localization.h"
#include "core/Param.h"
#include "core/SoundManager.h"
#include "core/message/LayerPush.h"
#include "core/util/Popups.h"
#include "engine/ui/Button.h"
#include "guild/state/GuildProxy.h"

namespace {

// The order matters: init numbers the names from 0, so btn_exit must stay fifth to get kExitTag.
constexpr const char* kButtons[] = {"btn_five", "btn_ten", "btn_thirty", "btn_sixty", "btn_exit"};

}  // namespace

const std::string& GuildGroupFightPopupLayer::getKey() {
    static const std::string key = std::string(Res::path_GroupTimePopup);
    return key;
}

GuildGroupFightPopupLayer::GuildGroupFightPopupLayer() : BaseLayer(getKey()) {}

bool GuildGroupFightPopupLayer::init() {
    if (!BaseLayer::init()) return false;
    int tag = 0;
    for (const char* name : kButtons) {
        auto& button = widget<engine::Button>(name);
        button.setTag(tag++);
        button.addClickEventListener([this](engine::Widget* sender) { btnClicked(sender); });
    }
    return true;
}

void GuildGroupFightPopupLayer::btnClicked(engine::Widget* button) {
    if (!button) return;
    const int tag = button->getTag();
    // Foreign tags stop here, before the sound.
    if (tag < 0 || tag > kExitTag) return;
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    if (tag == kExitTag) {
        Utils::removePopup(false);
        return;
    }
    Utils::createPopup(std::string(Res::path_ArmyAttackLayer),
                       Localization::getInstance()->getLocalization("Army.layerTitle"),
                       Param::createParam(kNewTeamFightMode).get(), false, true, false, LayerPush::kDefaultBannerType,
                       LayerPush::M_popup, LayerPush::kDefaultZOrder, false, false);
    // The tag is the offset from the first rally time: btn_thirty carries tag 2 and stores
    // kFirstRallyTime + 2.
    GuildProxy::getInstance()->m_rallyTime = GuildProxy::kFirstRallyTime + tag;
}
