// The timed gifts and the gift packs. After the snapshot the player hears of the three typed gifts (2603: the
// first top-up gift ready to claim, the binding and like gifts locked, always alive, ending in a day) and of the
// holiday gift of the first holiday row, ending in a few hours (2608). The gift list (2601) offers the starter and
// the holiday pack with their ends and a refresh time (2602). A claim (2604) of a ready gift puts its box's goods
// into the bag, is answered with 2605 and followed by the gift list with the gift taken; a claim of any other
// gift is answered as failed. The page like (1709) makes the like gift ready. The snapshot's online gift waits 60 s
// and turns ready on the server's clock (update 60); its claim (2606) puts its goods into the bag, answers with
// them and their multiple (2607) and announces the next gift, which waits again (update 60).
#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgStruct.pb.h>
#include <Protocol/tables/item.pb.h>

#include <algorithm>
#include <array>
#include <string>
#include <tuple>

#include "server/Features.h"
#include "server/PlayerUpdate.h"
#include "server/SampleServer.h"
#include "server/SampleTables.h"
#include "server/ServerState.h"

namespace sample {

namespace {

using Node = MsgProto::GiveGiftNode;
using List = MsgProto::GetGiftNodeList;

constexpr std::uint64_t kDay = 86400;
constexpr std::uint64_t kHolidaySeconds = 5 * 3600;
constexpr std::uint64_t kStarterPackSeconds = 2 * kDay;
constexpr std::uint64_t kHolidayPackSeconds = 6 * 3600;
// The client asks for the pack list again once this much time has passed.
constexpr std::uint64_t kPackRefreshSeconds = 3600;
// The gift ids of the typed gifts and of the holiday gift, and the holiday gift's packageholiday row.
constexpr std::uint32_t kFirstPayGift = 1;
constexpr std::uint32_t kBindGift = 2;
constexpr std::uint32_t kLikeGift = 3;
constexpr std::uint32_t kHolidayGift = 10;
constexpr std::uint32_t kHolidayRow = 1;
// The online gifts: each waits this long and gives two of its goods, every other one doubled (the first).
constexpr std::uint32_t kOnlineWait = 60;
constexpr std::uint32_t kOnlineCount = 2;
constexpr std::array<std::uint32_t, 2> kOnlineGoods = {102002, 101002};
// The packs' rechargeshop rows.
constexpr std::uint32_t kStarterPack = 3001;
constexpr std::uint32_t kHolidayPack = 4001;

struct TypedGift {
    List::GiftType type;
    std::uint32_t giftId;
    std::uint32_t GiftSettings::* state;
    const char* boxKey;
};
constexpr std::array<TypedGift, 3> kTypedGifts{{
    {List::gt_givegift, kFirstPayGift, &GiftSettings::firstPayState, "First_Recharge_Package_ID"},
    {List::gt_facebook, kBindGift, &GiftSettings::bindState, "Bind_Account_Package_ID"},
    {List::gt_facebook_likes, kLikeGift, &GiftSettings::likeState, "Facebook_Likes_Package_ID"},
}};

void fillTime(MsgProto::TimeInfo& time, std::uint64_t now, std::uint64_t end, std::uint64_t total) {
    time.set_m_dsttime(static_cast<std::uint32_t>(end));
    time.set_m_srctime(static_cast<std::uint32_t>(end > total ? end - total : 0));
    time.set_m_leftsecond(static_cast<std::uint32_t>(end > now ? end - now : 0));
    time.set_m_sumsecond(static_cast<std::uint32_t>(total));
}

class GiftDesk {
public:
    explicit GiftDesk(SampleServer& server) : m_server(server) {}

    void tellAtLogin() {
        const std::uint64_t now = m_server.clock().unixNow();
        auto& gifts = settings();
        if (gifts.typedEnd == 0) gifts.typedEnd = now + kDay;
        if (gifts.holidayEnd == 0) gifts.holidayEnd = now + kHolidaySeconds;
        tellTypedGifts();
        MsgProto::MsgS2CNotifyActiveGiftList holiday;
        Node& node = *holiday.add_m_gifts();
        node.set_m_gift_id(kHolidayGift);
        node.set_m_active_id(kHolidayRow);
        node.set_m_alwayalive(false);
        node.set_m_estate(Node::e_lock);
        fillTime(*node.mutable_m_time(), now, gifts.holidayEnd, kHolidaySeconds);
        m_server.send(holiday);
    }

    void answerPackList() {
        const std::uint64_t now = m_server.clock().unixNow();
        auto& gifts = settings();
        // An offer that has run out starts again, so that the tab always has packs to show.
        if (gifts.starterPackEnd <= now) gifts.starterPackEnd = now + kStarterPackSeconds;
        if (gifts.holidayPackEnd <= now) gifts.holidayPackEnd = now + kHolidayPackSeconds;
        MsgProto::MsgS2CAckGiftList answer;
        for (const auto& [pack, end, total] : {std::tuple{kStarterPack, gifts.starterPackEnd, kStarterPackSeconds},
                                               std::tuple{kHolidayPack, gifts.holidayPackEnd, kHolidayPackSeconds}}) {
            MsgProto::GiftNode& node = *answer.add_m_gifts();
            node.set_m_gift_id(pack);
            fillTime(*node.mutable_m_time(), now, end, total);
        }
        fillTime(*answer.mutable_m_time(), now, now + kPackRefreshSeconds, kPackRefreshSeconds);
        m_server.send(answer);
    }

    void claim(std::uint32_t giftId) {
        MsgProto::MsgS2CAckGiveGiftList answer;
        answer.set_m_gift_id(giftId);
        const TypedGift* gift = typedGift(giftId);
        if (!gift || settings().*(gift->state) != Node::e_wait_get) {
            answer.set_m_res(MsgProto::MsgS2CAckGiveGiftList::e_failed);
            m_server.send(answer);
            return;
        }
        PlayerUpdate updates;
        openBox(m_server.tables().initialValue(gift->boxKey, 0), updates);
        settings().*(gift->state) = Node::e_getted;
        updates.send(m_server);
        answer.set_m_res(MsgProto::MsgS2CAckGiveGiftList::e_succ);
        m_server.send(answer);
        tellTypedGifts();
    }

    void like() {
        auto& state = settings().likeState;
        if (state == Node::e_lock) state = Node::e_wait_get;
        tellTypedGifts();
    }

    // The waiting online gift turns ready once its time is over.
    void tick() {
        auto& gift = onlineGift();
        if (!settings().onlineRunning || gift.m_status() != MsgProto::EOGS_None) return;
        const std::uint64_t now = m_server.clock().unixNow();
        const std::uint64_t end = gift.m_time().m_dsttime();
        if (end > now) {
            gift.mutable_m_time()->set_m_leftsecond(static_cast<std::uint32_t>(end - now));
            return;
        }
        gift.mutable_m_time()->set_m_leftsecond(0);
        gift.set_m_status(MsgProto::EOGS_Can_Get);
        tellOnlineGift();
    }

    void claimOnline(std::uint32_t giftId) {
        auto& gift = onlineGift();
        if (gift.m_id() != giftId || gift.m_status() != MsgProto::EOGS_Can_Get) {
            ErrorNotice::send(m_server, kOnlineStatusError);
            return;
        }
        const std::uint32_t goods = kOnlineGoods[(giftId - 1) % kOnlineGoods.size()];
        const std::uint32_t multiple = giftId % 2 == 1 ? 2 : 1;
        PlayerUpdate updates;
        Bag::give(m_server, goods, std::uint64_t{kOnlineCount} * multiple, updates);
        updates.send(m_server);
        MsgProto::MsgS2CAckOnlineGift answer;
        answer.mutable_m_item()->set_m_itemid(goods);
        answer.mutable_m_item()->set_m_itemcnt(kOnlineCount);
        answer.mutable_m_item()->set_m_extrarate(multiple);
        m_server.send(answer);
        startOnlineGift(m_server, giftId + 1);
        tellOnlineGift();
    }

    // The online gift of that id, waiting from now.
    static void startOnlineGift(SampleServer& server, std::uint32_t giftId) {
        auto& gift = *server.state().player->mutable_m_city()->mutable_m_onlinegift();
        const std::uint64_t now = server.clock().unixNow();
        gift.set_m_id(giftId);
        gift.set_m_status(MsgProto::EOGS_None);
        fillTime(*gift.mutable_m_time(), now, now + kOnlineWait, kOnlineWait);
    }

private:
    static constexpr std::uint32_t kOnlineStatusError = 131;

    GiftSettings& settings() { return m_server.state().gifts; }
    MsgProto::OnlineGift& onlineGift() { return *m_server.state().player->mutable_m_city()->mutable_m_onlinegift(); }

    void tellOnlineGift() {
        PlayerUpdate update;
        update.add(MsgProto::MsgS2CUpdateRoleInfo::E_OnlineGift, onlineGift());
        update.send(m_server);
    }

    static const TypedGift* typedGift(std::uint32_t giftId) {
        for (const auto& gift : kTypedGifts) {
            if (gift.giftId == giftId) return &gift;
        }
        return nullptr;
    }

    void tellTypedGifts() {
        const std::uint64_t now = m_server.clock().unixNow();
        MsgProto::MsgS2CNotifyGiveGiftList notice;
        for (const auto& gift : kTypedGifts) {
            List& list = *notice.add_m_gifts();
            list.set_m_types(gift.type);
            Node& node = *list.add_m_gifts();
            node.set_m_gift_id(gift.giftId);
            node.set_m_alwayalive(true);
            node.set_m_estate(static_cast<Node::GetState>(settings().*(gift.state)));
            fillTime(*node.mutable_m_time(), now, settings().typedEnd, kDay);
        }
        m_server.send(notice);
    }

    // The goods the box lists go into the bag; a goods without that list goes in itself.
    void openBox(std::uint32_t boxId, PlayerUpdate& updates) {
        for (const auto& row : m_server.tables().items().m_datas()) {
            if (row.m_itemid() != boxId) continue;
            if (row.m_boxitems_size() == 0) {
                Bag::give(m_server, boxId, 1, updates);
                return;
            }
            for (int i = 0; i < row.m_boxitems_size() && i < row.m_boxitemnum_size(); ++i)
                Bag::give(m_server, row.m_boxitems(i), row.m_boxitemnum(i), updates);
            return;
        }
    }

    SampleServer& m_server;
};

}  // namespace

void Gifts::tellAtLogin(SampleServer& server) {
    GiftDesk(server).tellAtLogin();
}

void Gifts::prepareSnapshot(SampleServer& server) {
    auto& gifts = server.state().gifts;
    const auto& gift = server.state().player->m_city().m_onlinegift();
    // The first login starts the first gift; a gift still waiting waits its whole time again from each login.
    if (gift.m_id() == 0 || gift.m_status() == MsgProto::EOGS_None)
        GiftDesk::startOnlineGift(server, std::max<std::uint32_t>(gift.m_id(), 1));
    gifts.onlineRunning = true;
}

void installGifts(SampleServer& server) {
    server.onRequest<MsgProto::MsgC2SReqGiftList>(
        [&server](const MsgProto::MsgC2SReqGiftList&) { GiftDesk(server).answerPackList(); });
    server.onRequest<MsgProto::MsgC2SReqGiveGiftList>(
        [&server](const MsgProto::MsgC2SReqGiveGiftList& request) { GiftDesk(server).claim(request.m_gift_id()); });
    server.onRequest<MsgProto::MsgC2SReqFaceBookLikes>(
        [&server](const MsgProto::MsgC2SReqFaceBookLikes&) { GiftDesk(server).like(); });
    server.onRequest<MsgProto::MsgC2SReqOnlineGift>(
        [&server](const MsgProto::MsgC2SReqOnlineGift& request) { GiftDesk(server).claimOnline(request.m_id()); });
    server.onTick([&server] { GiftDesk(server).tick(); });
}

}  // namespace sample
