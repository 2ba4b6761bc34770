/*
 * Fixes the type, goods key and caption that TimedGiftLayer needs for the first top-up gift, and
 * sends a player who has not topped up yet from this popup to the shop.
 */
#include "commerce/screens/FirstPayGiftLayer.h"

#include "base/ResourceNames.h"
#include "config/Localization.h"
#include "core/message/LayerPush.h"
#include "core/util/Popups.h"

namespace {

// The banner style of the shop, as the HUD's gold button opens it.
constexpr int kShopBannerType = 3;

}  // namespace

const std::string& FirstPayGiftLayer::getKey() {
    static const std::string key(Res::path_FirstPayGift);
    return key;
}

FirstPayGiftLayer::FirstPayGiftLayer() : TimedGiftLayer(getKey()) {}

bool FirstPayGiftLayer::init() {
    if (!BaseLayer::init()) return false;
    return initGift(GiftProxy::GT_first_pay, "First_Recharge_Package_ID", "FirstPayGiftLayer");
}

std::string FirstPayGiftLayer::lockedCaption() const {
    return Localization::getInstance()->getLocalization("buy.firstPayGift");
}

void FirstPayGiftLayer::unlock() {
    // The gift popup goes first, so the shop does not open on top of it. Nothing after this line
    // touches a member, since the removal may drop the last reference to the layer.
    Utils::removePopupSelf(this);
    Utils::createPopup(std::string(Res::path_ShopLayer),
                       Localization::getInstance()->getLocalization("layerTitle.ShopLayer"), nullptr, false, true,
                       false, kShopBannerType, LayerPush::M_popup, LayerPush::kDefaultZOrder, false, false);
}
