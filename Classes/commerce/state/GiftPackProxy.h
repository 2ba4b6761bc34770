// The gift packs on offer: the list the server last sent, less the packs whose time is over; it asks for a new
// list when an offer ends or the server's refresh time passes, and picks the pack the HUD advertises.
#pragma once

#include <cstdint>
#include <vector>

#include "base/LoginReset.h"
#include "base/Singleton.h"
#include "commerce/state/GiftRecords.h"
#include "engine/base/Subscription.h"

class GiftPackProxy : public Singleton<GiftPackProxy> {
public:
    // At most this many requests go out between two answers.
    static constexpr int kMaxPendingRequests = 10;
    // After the refresh time has passed, the list is asked for again at most this often.
    static constexpr std::int64_t kRefreshInterval = 60;

    GiftPackProxy();
    ~GiftPackProxy() override;

    const std::vector<DataStruct::GiftPackInfo>& getGiftPackVec() const { return m_packs; }
    void reqRefreshGiftPack();
    // Once a second.
    void checkValidBySec(float dt);
    // Null when no pack with time left has a row; valid until the list changes.
    const DataStruct::GiftPackInfo* getSuggestGiftPack() const;
    void clear();
    void handleMsgS2CGiftPackList(const unsigned char* body, unsigned short length);

    std::int64_t getNextRefreshTime() const { return m_nextRefreshTime; }
    int getRequestCount() const { return m_requestCount; }

private:
    std::vector<DataStruct::GiftPackInfo> m_packs;
    // Server seconds; 0 for none.
    std::int64_t m_nextRefreshTime = 0;
    int m_requestCount = 0;
    engine::Subscription m_perSecond;
    LoginResetEntry m_loginReset{LoginResetStep::giftPacks, [this] { clear(); }};
};
