/*
 * Shows the price and the button of a pending placement, for one of three uses: moving the city,
 * placing a guild building or moving one. The use is stored by SetTrasferUse and turned into
 * label, amount, colour and icon by updateConfimBtn, which init also calls once the widgets are
 * there. The two may therefore come in either order. Prices come from config rows, and the gold on
 * hand is read at each refresh, so the colour is as old as the last refresh.
 */
#include "world/screens/TrasferCityConfimPopup.h"

#include <algorithm>

#include "config/ItemManager.h"
#include "config/Localization.h"
#include "config/rows/GoodsItem.h"
#include "config/rows/InitialItem.h"
#include "config/rows/ResPathItem.h"
#include "config/rows/ShopItem.h"
#include "core/util/ImageLookup.h"
#include "engine/base/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "player/state/BagProxy.h"
#include "player/state/RoleProxy.h"
#include "world/screens/ArmyAttackLayer.h"

namespace {

enum Use : int { U_city = 0, U_new_building = 1, U_move_building = 2 };

constexpr const char* kGoldIcon = "normal/icon_gold.png";
constexpr engine::Color kTooDear{255, 92, 108};

// The price's icon is drawn this many points on its longer side, whatever picture it is.
constexpr float kIconSide = 36;

void loadIcon(engine::ImageView& icon, const std::string& picture) {
    icon.loadTexture(picture, engine::ImageSource::frame);
    const engine::Size size = icon.getContentSize();
    const float longer = std::max(size.width, size.height);
    if (longer > 0) icon.setScale(kIconSide / longer);
}

// The gold is widened before comparing; having exactly the price is enough.
bool canPay(long long price) {
    return static_cast<long long>(RoleProxy::getInstance()->m_roleInfo.m_gold) >= price;
}

}  // namespace

const std::string& TrasferCityConfimPopup::getKey() {
    static const std::string key = "csd/WarpConfirmPopup.csb";
    return key;
}

int TrasferCityConfimPopup::transferPrice() {
    const auto* row = ItemManager::getInstance()->getItem<ShopItem>(Item::IT_shop, kTransferGoods);
    // -1 keeps a missing row apart from a price of 0, which canPay would accept.
    return row ? row->m_price : -1;
}

TrasferCityConfimPopup::TrasferCityConfimPopup() : BaseLayer(getKey()) {
    // A small panel under the frame, not a screen.
    setFullScreenLayout(false);
}

bool TrasferCityConfimPopup::init() {
    if (!BaseLayer::init()) return false;
    widget<engine::Button>("btn_exit");
    widget<engine::Button>("btn_confirm");
    auto& warp = widget<engine::Button>("btn_warp");
    // Taps on the popup must not reach the map below, which would end the placement.
    widget("panel_warp").setTouchEnabled(true);
    // The layout's label position is kept because the new-building use centres the label, and the
    // other uses have to put it back.
    m_confirmTextPosition = widget(&warp, "word_confirm").getPosition();
    // Must be set before the refresh below, which returns at once while it is false.
    m_bound = true;
    updateConfimBtn();
    return true;
}

void TrasferCityConfimPopup::showConfimBtn(bool flag) {
    widget("btn_confirm").setVisible(flag);
    widget("btn_warp").setVisible(!flag);
    // The gank's frame goes onto an enemy base, not onto free tiles.
    widget<engine::Text>("word_hint")
        .setString(Localization::getInstance()->getLocalization(flag ? "hint.gank" : "hint.WarpConfirmPopup"));
}

// Before init this only stores the values; init then shows them.
void TrasferCityConfimPopup::SetTrasferUse(int use, int rowId, int buildingId) {
    m_use = use;
    m_rowId = rowId;
    m_buildingId = buildingId;
    updateConfimBtn();
}

void TrasferCityConfimPopup::updateConfimBtn() {
    if (!m_bound) return;
    auto& warp = widget<engine::Button>("btn_warp");
    auto& label = widget<engine::Text>(&warp, "word_confirm");
    auto& amount = widget<engine::Text>(&warp, "word_amount");
    auto& icon = widget<engine::ImageView>(&warp, "img_icon");
    label.setPosition(m_confirmTextPosition);
    icon.setVisible(true);
    // A city transfer without the goods disables the button, so a later switch to a guild-building
    // use has to enable it again.
    if (m_use == U_new_building || m_use == U_move_building) {
        warp.setTouchEnabled(true);
        warp.setEnabled(true);
    }
    switch (m_use) {
        case U_new_building: {
            label.setString(Localization::getInstance()->getLocalization("build.alliancemap"));
            // No price is shown for this use, so the label takes the middle of the button: on one
            // of 200 by 60 it goes to (100, 30).
            const engine::Size size = warp.getContentSize();
            label.setPosition({size.width * 0.5f, size.height * 0.5f});
            amount.setString("");
            icon.setVisible(false);
            break;
        }
        case U_move_building: {
            const auto* row =
                ItemManager::getInstance()->getItem<InitialItem>(Item::IT_initial, "Alliancebuild_Move_Gold");
            const int price = row ? row->m_Value : 0;
            amount.setString(std::to_string(price));
            amount.setTextColor(canPay(price) ? engine::colors::kWhite : kTooDear);
            loadIcon(icon, kGoldIcon);
            break;
        }
        case U_city:
            if (const auto* owned = BagProxy::getInstance()->getGoodsById(kTransferGoods)) {
                // With the goods in the bag the number is the count owned, not a price, and
                // therefore stays white.
                amount.setString(std::to_string(owned->m_second));
                amount.setTextColor(engine::colors::kWhite);
                auto store = ItemManager::getInstance();
                if (const auto* goods = store->getItem<GoodsItem>(Item::IT_item, kTransferGoods)) {
                    if (const auto* picture = store->getItem<ResPathItem>(Item::IT_respath, goods->m_Icon))
                        loadIcon(icon, ArmyAttackLayer::imageOf(picture->m_Icon));
                }
            } else {
                const int price = transferPrice();
                // Without a shop row the amount stays empty instead of showing -1.
                amount.setString(price < 0 ? std::string() : std::to_string(price));
                amount.setTextColor(price >= 0 && canPay(price) ? engine::colors::kWhite : kTooDear);
                // The frame's first move enables it again when the gold suffices.
                warp.setTouchEnabled(false);
                warp.setEnabled(false);
                loadIcon(icon, kGoldIcon);
            }
            break;
        default: break;
    }
}
