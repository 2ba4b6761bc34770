/*
 * Helpers that item screens call for goods: table lookups by id or key, the level and gold checks
 * before a purchase, the new-goods mark, and the icon drawn into a panel. They keep no state of
 * their own; the figures are read from the config tables and the player's proxies at the moment of
 * the call, so a result can go stale once gold, level or bag changes. A missing table row yields
 * null, 0, false or an empty panel.
 */
#include "player/screens/ItemScreens.h"

#include <algorithm>
#include <cstdint>

#include "config/ItemManager.h"
#include "config/Localization.h"
#include "config/rows/GoodsItem.h"
#include "config/rows/InitialItem.h"
#include "config/rows/ResPathItem.h"
#include "config/rows/ShopItem.h"
#include "core/message/LayerMessage.h"
#include "core/util/IconBuilder.h"
#include "core/util/NumberFormat.h"
#include "core/util/TimeFormat.h"
#include "engine/render/BitmapFontLabel.h"
#include "engine/ui/Widget.h"
#include "player/state/BagProxy.h"
#include "player/state/RoleProxy.h"

namespace {

// What BagProxy::getItemUseType says of resource and speed-up goods.
constexpr int kResourceUse = 1;
constexpr int kSpeedUpUse = 2;
constexpr int kNewGoodsTag = 6;

}  // namespace

namespace ItemScreens {

int neededLevel(int resType) {
    // Kinds other than iron and crystal, food included, leave the key null and return 0 before the
    // table is asked. A missing row also gives 0, which means no lock.
    const char* key = resType == kIronRes ? "Iron_unlock" : resType == kCrystalRes ? "Crystal_unlock" : nullptr;
    if (!key) return 0;
    const auto* row = ItemManager::getInstance()->getItem<InitialItem>(Item::IT_initial, std::string_view(key));
    return row ? row->m_Value : 0;
}

int mainBaseLevel() {
    return static_cast<int>(RoleProxy::getInstance()->m_roleInfo.m_castle.m_level);
}

const GoodsItem* goodsRow(int id) {
    return ItemManager::getInstance()->getItem<GoodsItem>(Item::IT_item, id);
}

int shopPrice(int goodsId) {
    const auto* row = ItemManager::getInstance()->getItem<ShopItem>(Item::IT_shop, goodsId);
    return row ? row->m_price : 0;
}

bool shopWillSend(int goodsId) {
    const auto* row = ItemManager::getInstance()->getItem<ShopItem>(Item::IT_shop, goodsId);
    // Both sides are compared as signed numbers. A row priced 0 passes even without gold, while
    // goods without a row fail whatever the player has.
    return row && static_cast<long long>(RoleProxy::getInstance()->m_roleInfo.m_gold) >= row->m_price;
}

void clearNewMarkOfPurchase(bool hadNewGoods) {
    // An earlier mark belongs to goods the player has not looked at yet, so it must survive this
    // purchase.
    if (hadNewGoods) return;
    BagProxy::getInstance()->m_hasNewGoods = false;
    RoleProxy::getInstance()->sendMarkReadStateMsg(kNewGoodsTag, {}, true);
    Utils::broadcastLayerMessage(LayerMessage::MT_bag_remind_changed);
}

std::string equipPictureName(std::string name) {
    constexpr std::string_view folder = "equip/";
    constexpr std::string_view extension = ".png";
    // "equip/sword.png" becomes "sword"; a name without the folder or the extension passes through
    // unchanged.
    if (name.starts_with(folder)) name.erase(0, folder.size());
    if (name.ends_with(extension)) name.erase(name.size() - extension.size());
    return name;
}

std::string text(std::string_view key) {
    return Localization::getInstance()->getLocalization(key);
}

void fillGoodsIcon(engine::Widget& panel, const GoodsItem& goods) {
    panel.removeAllChildren();
    const auto* path = ItemManager::getInstance()->getItem<ResPathItem>(Item::IT_respath, goods.m_Icon);
    if (!path) return;
    engine::Ref<engine::Node> icon = Utils::createIcon(goods.m_Level, path->m_Icon);
    const engine::Size size = panel.getContentSize();
    icon->setPosition({size.width / 2, size.height / 2});
    // A zero width would divide by zero, so such an icon keeps its scale. A panel 80 wide with an
    // icon 100 wide gives 0.8.
    if (const float width = icon->getContentSize().width; width > 0) icon->setScale(size.width / width);
    panel.addChild(icon);
    const int use = BagProxy::getInstance()->getItemUseType(goods.m_id);
    std::string number;
    // The empty check must come first because front() on an empty vector is undefined. A negative
    // amount becomes 0 before the unsigned cast, which would otherwise turn it into a huge number.
    if (use == kResourceUse && !goods.m_ResNum.empty()) {
        number = Utils::convertNum(static_cast<std::uint64_t>(std::max(0, goods.m_ResNum.front())));
    } else if (use == kSpeedUpUse) {
        number = Utils::getSecondFormt(goods.m_FunValue);
    }
    // Goods of other uses, or resource goods without an amount, keep the bare icon.
    if (number.empty()) return;
    engine::Ref<engine::BitmapFontLabel> label = Utils::setIconNumString(number);
    if (!label) return;
    label->setPosition({size.width / 2, size.height - size.height / 3});
    panel.addChild(label);
}

}  // namespace ItemScreens
