// Which real-money product sells a monthly card in the current publishing channel: the main HUD and the card
// screens ask the player record whether that product is held.
#pragma once

#include <functional>

class RechargeItem;

namespace Utils {

// The recharge-shop type of a monthly card; the cards are the shop rows 1000001 to 1000003.
inline constexpr int kRechargeShopMonthlyCard = 2;

// The recharge row of the lowest id of the current channel that sells the shop row `shopId`, when that
// shop row is a monthly card; else null.
const RechargeItem* getMonthlyCardItemById(int shopId);

// The publishing channel's id (0 for none); the channel services plug their reader in. Without one the id is 0.
using ChannelIdReader = std::function<unsigned()>;
void setChannelIdReader(ChannelIdReader reader);
// The id the reader gives; 0 without one.
unsigned getChannelId();

}  // namespace Utils
