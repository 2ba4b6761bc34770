// The timed gifts: the first top-up, account-binding and page-like gifts by type, and the active gifts whose first
// drives the holiday offer. Their end times are checked once a second: an always-alive gift runs again, another
// times out.
#pragma once

#include <unordered_map>
#include <vector>

#include "base/LoginReset.h"
#include "base/Singleton.h"
#include "commerce/state/GiftRecords.h"
#include "engine/base/Subscription.h"

class GiftProxy : public Singleton<GiftProxy> {
public:
    // The protocol's gift list types.
    enum GiftType : int { GT_first_pay = 0, GT_bind_account = 1, GT_page_like = 2 };

    GiftProxy();
    ~GiftProxy() override;

    // Null when the type has no record at that index.
    const DataStruct::GiftInfo* getGiftInfo(const GiftType& type, int index) const;
    // The first active gift; null when there is none.
    const DataStruct::GiftInfo* getHolidayGiftInfo() const;
    const std::vector<DataStruct::GiftInfo>& getActiveGifts() const { return m_activeGifts; }
    // Once a second.
    void updBySec(float dt);
    void clear();

    void handleMsgS2CNoticeGift(const unsigned char* body, unsigned short length);
    void handleMsgS2CGiftInfoList(const unsigned char* body, unsigned short length);
    void handleMsgS2CNoticeActiveGift(const unsigned char* body, unsigned short length);

    // The claim request of the gift popups, and the page-like request.
    static void requestGift(int giftId);
    static void requestPageLike();

private:
    std::vector<DataStruct::GiftInfo> m_activeGifts;
    std::unordered_map<int, std::vector<DataStruct::GiftInfo>> m_typedGifts;
    engine::Subscription m_perSecond;
    LoginResetEntry m_loginReset{LoginResetStep::gifts, [this] { clear(); }};
};
