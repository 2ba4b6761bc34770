/*
 * Supplies what sets the account-binding and page-like gifts apart; the shared popup flow stays in
 * TimedGiftLayer. init takes the gift type and goods key from the parameter and hands both to
 * initGift, while the caption, the texts and the unlock step each choose their variant through
 * isLike.
 */
#include "commerce/screens/FBBindGiftLayer.h"

#include "account/screens/SystemLayer.h"
#include "base/ResourceNames.h"
#include "config/Localization.h"
#include "core/message/LayerPush.h"
#include "core/util/Popups.h"
#include "engine/ui/Text.h"

namespace {

std::string text(const char* key) {
    return Localization::getInstance()->getLocalization(key);
}

}  // namespace

const std::string& FBBindGiftLayer::getKey() {
    static const std::string key(Res::path_FBBindGiftLayer);
    return key;
}

FBBindGiftLayer::FBBindGiftLayer() : TimedGiftLayer(getKey()) {}

bool FBBindGiftLayer::init() {
    if (!BaseLayer::init()) return false;
    // Only a starting value: when the read below fails, init leaves before the type is used.
    GiftProxy::GiftType type = GiftProxy::GT_bind_account;
    std::string goodsKey;
    // Without its chain the popup has no box to show and does not open.
    if (!Param::read(getParam(), type, goodsKey)) return false;
    return initGift(type, goodsKey, "FBBindGiftLayer");
}

std::string FBBindGiftLayer::lockedCaption() const {
    return text(isLike() ? "like.FBLikegift" : "bind.FBgift");
}

void FBBindGiftLayer::setTexts() {
    auto& info = widget("panel_info");
    widget<engine::Text>(&info, "txt_packName").setString(text(isLike() ? "name.FBLikeGift" : "name.FBGift"));
    widget<engine::Text>(&info, "txt_des").setString(text(isLike() ? "des.FBLikeGift" : "des.FBGift"));
}

void FBBindGiftLayer::unlock() {
    // Any type other than GT_page_like takes this branch and returns, so the like request and the
    // social page belong to the page-like gift alone.
    if (!isLike()) {
        Utils::createPopup(std::string(Res::path_SystemAccountLayer), text("systemaccount.layerTitle"), nullptr, false,
                           true, false, LayerPush::kDefaultBannerType, LayerPush::M_popup, LayerPush::kDefaultZOrder,
                           false, false);
        return;
    }
    GiftProxy::requestPageLike();
    SystemLayer::openSocialPage();
}
