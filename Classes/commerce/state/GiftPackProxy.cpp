/*
 * Keeps the list of gift packs in step with the server. The once-a-second check drops ended packs
 * and asks for a new list; the answer replaces the whole list, sets the next refresh time and
 * frees the request budget again. Readers get the packs in place, so what they hold lasts only
 * until the next check or answer changes the list.
 */
#include "commerce/state/GiftPackProxy.h"

#include <algorithm>
#include <tuple>

#include "Protocol/MsgDefine.pb.h"
#include "commerce/state/GiftConverters.h"
#include "config/ItemManager.h"
#include "config/rows/RechargeShopItem.h"
#include "core/TimerManager.h"
#include "core/hooks/UiHooks.h"
#include "core/message/LayerMessage.h"
#include "core/message/ParseMessage.h"
#include "core/message/Request.h"

namespace {

std::int64_t endOf(const DataStruct::GiftPackInfo& pack) {
    return static_cast<std::int64_t>(pack.time.dsttime);
}

}  // namespace

GiftPackProxy::GiftPackProxy() {
    m_perSecond = TimerManager::getInstance()->subscribe([this](float dt, void*) { checkValidBySec(dt); }, this);
}

GiftPackProxy::~GiftPackProxy() = default;

void GiftPackProxy::reqRefreshGiftPack() {
    // Only a parsed answer or clear() brings the count back to 0, so a server that stays silent
    // gets ten requests and then none.
    if (m_requestCount >= kMaxPendingRequests) return;
    ++m_requestCount;
    sendRequest(MsgProto::MsgC2SReqGiftList());
}

void GiftPackProxy::checkValidBySec(float) {
    if (!UiHooks::getInstance()->inGame() || m_packs.empty()) return;
    const auto now = TimerManager::getInstance()->getSeverTime();
    const auto ended = std::remove_if(m_packs.begin(), m_packs.end(),
                                      [now](const DataStruct::GiftPackInfo& pack) { return endOf(pack) <= now; });
    // Compared before the erase, which invalidates the iterator.
    const bool removed = ended != m_packs.end();
    m_packs.erase(ended, m_packs.end());
    if (removed) {
        reqRefreshGiftPack();
    } else if (m_nextRefreshTime != 0 && now >= m_nextRefreshTime) {
        // Moved on before asking, so a refresh time of 1000 reached at 1000 next fires at 1060
        // even when no answer comes.
        m_nextRefreshTime = now + kRefreshInterval;
        reqRefreshGiftPack();
    }
}

const DataStruct::GiftPackInfo* GiftPackProxy::getSuggestGiftPack() const {
    const auto now = TimerManager::getInstance()->getSeverTime();
    const auto items = ItemManager::getInstance();
    const DataStruct::GiftPackInfo* best = nullptr;
    std::tuple<int, int, std::int64_t> bestKey;
    for (const auto& pack : m_packs) {
        if (endOf(pack) <= now) continue;
        const auto* row = items->getItem<RechargeShopItem>(Item::IT_rechargeshop, pack.giftId);
        if (!row) continue;
        // Compared from left to right: (1, 5, 900) beats (2, 1, 100), and the end time decides
        // only between equal keys. On a full tie the pack earlier in the list stays.
        const auto key = std::make_tuple(row->m_key2, row->m_key1, endOf(pack));
        if (!best || key < bestKey) {
            best = &pack;
            bestKey = key;
        }
    }
    return best;
}

void GiftPackProxy::clear() {
    m_packs.clear();
    // 0 turns the timed refresh off until the next answer.
    m_nextRefreshTime = 0;
    m_requestCount = 0;
}

void GiftPackProxy::handleMsgS2CGiftPackList(const unsigned char* body, unsigned short length) {
    const auto answer = parseMessage<MsgProto::MsgS2CAckGiftList>(body, length);
    if (!answer) return;
    m_packs.clear();
    m_nextRefreshTime = static_cast<std::int64_t>(answer->m_time().m_dsttime());
    m_requestCount = 0;
    for (const auto& gift : answer->m_gifts()) {
        DataStruct::GiftPackInfo pack;
        Utils::initializeGiftPackInfo(&pack, gift);
        m_packs.push_back(pack);
    }
    Utils::broadcastLayerMessage(LayerMessage::MT_gift_pack_list);
}
