// What the item screens share: the main-base level that unlocks a resource's goods, and the goods icon with the
// amount it gives printed on it.
#pragma once

#include <string>
#include <string_view>

class GoodsItem;

namespace engine {
class Widget;
}

namespace ItemScreens {

// Resource kinds as the goods' m_ResType names them.
inline constexpr int kFoodRes = 1;
inline constexpr int kIronRes = 2;
inline constexpr int kCrystalRes = 3;

// The main-base level needed to use or buy goods of that resource: iron and crystal are locked below the levels
// of the initial values "Iron_unlock" and "Crystal_unlock"; 0 for every other kind.
int neededLevel(int resType);
// The player's main-base level.
int mainBaseLevel();
// Empties the panel and puts the goods' icon in it, centred and scaled to its width; resource and speed-up goods
// carry the amount or the time they give.
void fillGoodsIcon(engine::Widget& panel, const GoodsItem& goods);
// The picture rows name equipment with its folder and extension; the equipment icon adds both itself.
std::string equipPictureName(std::string name);
// The goods row of an id, or null.
const GoodsItem* goodsRow(int id);
// Whether the shop would send a purchase of that goods: it has a shop row with a price the player's gold covers.
// ShoppingProxy::buy refuses anything else with a message of its own.
bool shopWillSend(int goodsId);
// After goods bought here were used at once: when the bag had no new-goods mark before the purchase, the mark the
// purchase set is cleared and marked read.
void clearNewMarkOfPurchase(bool hadNewGoods);
// The shop price of the goods, 0 without a row.
int shopPrice(int goodsId);
// The text of a key.
std::string text(std::string_view key);

}  // namespace ItemScreens
