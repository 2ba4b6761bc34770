/*
 * Shows a fixed page whose button is bound once BaseLayer::init succeeds; a press plays the click
 * sound and then removes the popup.
 */
#include "battle/screens/BossInfoLayer.h"

#include "base/ResourceNames.h"
#include "battle/screens/BattleScreenKit.h"
#include "core/util/Popups.h"

const std::string& BossInfoLayer::getKey() {
    static const std::string key(Res::path_WorldBossInfoLayer);
    return key;
}

BossInfoLayer::BossInfoLayer() : BaseLayer(getKey()) {}

BossInfoLayer::~BossInfoLayer() = default;

bool BossInfoLayer::init() {
    if (!BaseLayer::init()) return false;
    onClick("btn_exit", [this] {
        BattleScreenKit::click();
        Utils::removePopupSelf(this);
    });
    return true;
}
