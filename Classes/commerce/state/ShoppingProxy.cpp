/*
 * Sends a purchase only after a local price check, and passes the answer on as a layer message
 * with the goods id. It does not change the gold itself.
 */
#include "commerce/state/ShoppingProxy.h"

#include "Protocol/MsgDefine.pb.h"
#include "config/ItemManager.h"
#include "config/rows/ShopItem.h"
#include "core/Param.h"
#include "core/message/LayerMessage.h"
#include "core/message/ParseMessage.h"
#include "core/message/Request.h"
#include "net/connection/ErrorManager.h"
#include "player/state/RoleProxy.h"

void ShoppingProxy::buy(int goodsId, int count) {
    const auto* row = ItemManager::getInstance()->getItem<ShopItem>(Item::IT_shop, goodsId);
    if (!row) return;
    // One unit must be affordable; the server checks the whole count.
    const auto gold = static_cast<long long>(RoleProxy::getInstance()->m_roleInfo.m_gold);
    // With 100 gold and a price of 30, a count of 5 still goes out although it comes to 150; a
    // price equal to the gold passes too.
    if (gold < row->m_price) {
        ErrorManager::getInstance()->showErrorPopup("NotEnoughGold.Common");
        return;
    }
    MsgProto::MsgC2SShopBuyGoods request;
    request.set_m_goodsid(static_cast<std::uint32_t>(goodsId));
    request.set_m_count(static_cast<std::uint32_t>(count));
    sendRequest(std::move(request));
}

void ShoppingProxy::handleMsgS2CAckShopBuy(const unsigned char* body, unsigned short length) {
    const auto answer = parseMessage<MsgProto::MsgS2CAckShopBuy>(body, length);
    if (!answer) return;
    Utils::broadcastLayerMessage(LayerMessage::MT_shop_buy_answered,
                                 Param::createParam(static_cast<int>(answer->m_goodsid())));
}
