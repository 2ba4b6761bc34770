/*
 * Wires the layout's exit button to a handler that removes the popup; the button is wired only
 * after the base layer's init has succeeded, since a failed one returns first.
 */
#include "world/screens/KingCastlePopup.h"

#include "base/ResourceNames.h"
#include "core/util/Popups.h"

const std::string& KingCastlePopup::getKey() {
    static const std::string key(Res::path_CapitalPopup);
    return key;
}

KingCastlePopup::KingCastlePopup() : BaseLayer(getKey()) {}

KingCastlePopup::~KingCastlePopup() = default;

bool KingCastlePopup::init() {
    if (!BaseLayer::init()) return false;
    onClick("btn_exit", [this] { onClick(); });
    return true;
}

// Closes without a sound, unlike the other world popups.
void KingCastlePopup::onClick() {
    Utils::removePopupSelf(this);
}
