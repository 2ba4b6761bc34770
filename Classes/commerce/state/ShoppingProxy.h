// Buying goods of the shop table for gold: checks the player's gold against one unit, sends the request and
// announces the server's answer.
#pragma once

#include "base/Singleton.h"

class ShoppingProxy : public Singleton<ShoppingProxy> {
public:
    ~ShoppingProxy() override = default;

    // `goodsId` is the shop row's id; a row that is missing buys nothing.
    void buy(int goodsId, int count);
    void handleMsgS2CAckShopBuy(const unsigned char* body, unsigned short length);
};
