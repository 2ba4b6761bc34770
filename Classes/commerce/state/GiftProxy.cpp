/*
 * Holds lists of gifts by type and one list of active gifts, and moves the gifts through their
 * claim states. Server notices replace lists, the once-a-second check renews or times out gifts
 * that are still locked, and a successful claim answer marks a typed gift as taken. The notices,
 * the check and the answer store the new state before they broadcast, so listeners can read it at
 * once.
 */
#include "commerce/state/GiftProxy.h"

#include <array>
#include <utility>

#include "Protocol/MsgDefine.pb.h"
#include "commerce/state/GiftConverters.h"
#include "config/ItemManager.h"
#include "config/rows/InitialItem.h"
#include "core/Param.h"
#include "core/TimerManager.h"
#include "core/message/LayerMessage.h"
#include "core/message/ParseMessage.h"
#include "core/message/Request.h"
#include "core/message/UnknownEnum.h"

namespace {

using Gift = DataStruct::GiftInfo;

// The seconds an always-alive gift of each type runs again when its time is over.
constexpr std::array<std::pair<GiftProxy::GiftType, const char*>, 3> kRenewals{{
    {GiftProxy::GT_first_pay, "First_Recharge_Package_Time"},
    {GiftProxy::GT_bind_account, "Bind_Account_Package_Time"},
    {GiftProxy::GT_page_like, "Facebook_Likes_Package_Time"},
}};

std::int64_t endOf(const Gift& gift) {
    return static_cast<std::int64_t>(gift.time.dsttime);
}

int initialValue(const char* key) {
    const auto* row = ItemManager::getInstance()->getItem<InitialItem>(Item::IT_initial, std::string_view(key));
    return row ? row->m_Value : 0;
}

// The records worth keeping: done gifts go, and so does a gift whose state the schema does not know.
void appendGifts(std::vector<Gift>& list, const google::protobuf::RepeatedPtrField<MsgProto::GiveGiftNode>& nodes) {
    for (const auto& node : nodes) {
        if (cameAsUnknown(node, MsgProto::GiveGiftNode::kMEstateFieldNumber)) continue;
        if (node.m_estate() == MsgProto::GiveGiftNode::e_finish) continue;
        Gift gift;
        Utils::initializeGiftInfo(&gift, node);
        list.push_back(gift);
    }
}

}  // namespace

GiftProxy::GiftProxy() {
    m_perSecond = TimerManager::getInstance()->subscribe([this](float dt, void*) { updBySec(dt); }, this);
}

GiftProxy::~GiftProxy() = default;

const Gift* GiftProxy::getGiftInfo(const GiftType& type, int index) const {
    const auto held = m_typedGifts.find(type);
    if (held == m_typedGifts.end() || index < 0 || static_cast<std::size_t>(index) >= held->second.size())
        return nullptr;
    return &held->second[static_cast<std::size_t>(index)];
}

const Gift* GiftProxy::getHolidayGiftInfo() const {
    return m_activeGifts.empty() ? nullptr : &m_activeGifts.front();
}

void GiftProxy::clear() {
    m_activeGifts.clear();
    m_typedGifts.clear();
}

void GiftProxy::updBySec(float) {
    const auto now = TimerManager::getInstance()->getSeverTime();
    for (const auto& [type, key] : kRenewals) {
        // Looked up afresh for each type, so a listener of the message below that changes the map
        // leaves no stale iterator here.
        const auto held = m_typedGifts.find(type);
        if (held == m_typedGifts.end() || held->second.empty()) continue;
        auto& gift = held->second.front();
        // Only the first gift of a type runs on the clock. The end second itself counts as over,
        // and a gift that is waiting, taken or timed out is left alone.
        if (gift.estate != Gift::GS_locked || now < endOf(gift)) continue;
        if (gift.alwayalive) {
            // The period is added to the old end, not to the current time: an end of 1000 with a
            // value of 3600 becomes 4600. If that is still past, the next check adds another
            // period.
            gift.time.dsttime += static_cast<std::uint32_t>(initialValue(key));
        } else {
            // No longer locked, so the next check passes it by and the message goes out once.
            gift.estate = Gift::GS_timed_out;
        }
        Utils::broadcastLayerMessage(LayerMessage::MT_gift_info_list, Param::createParam(type, gift.giftId));
    }

    // The ids are collected and sent after the loop, so a listener that changes m_activeGifts
    // cannot invalidate the iteration.
    std::vector<int> ended;
    for (auto& gift : m_activeGifts) {
        if (gift.estate != Gift::GS_locked || endOf(gift) > now) continue;
        if (!gift.alwayalive) gift.estate = Gift::GS_timed_out;
        ended.push_back(gift.giftId);
    }
    // The list lives only while the message is delivered.
    if (!ended.empty()) Utils::broadcastLayerMessage(LayerMessage::MT_gift_tick, Param::createParam(&ended));
}

void GiftProxy::handleMsgS2CNoticeGift(const unsigned char* body, unsigned short length) {
    const auto notice = parseMessage<MsgProto::MsgS2CNotifyGiveGiftList>(body, length);
    if (!notice) return;
    for (const auto& entry : notice->m_gifts()) {
        // A type the schema does not know would replace the first top-up gifts.
        if (cameAsUnknown(entry, MsgProto::GetGiftNodeList::kMTypesFieldNumber)) continue;
        // Creates the list on the first notice for the type. Types that the notice does not name
        // keep their gifts, while a named type without gifts ends up empty.
        auto& list = m_typedGifts[static_cast<int>(entry.m_types())];
        list.clear();
        appendGifts(list, entry.m_gifts());
    }
    Utils::broadcastLayerMessage(LayerMessage::MT_gift_notice);
}

void GiftProxy::handleMsgS2CGiftInfoList(const unsigned char* body, unsigned short length) {
    const auto answer = parseMessage<MsgProto::MsgS2CAckGiveGiftList>(body, length);
    if (!answer) return;
    // A result the schema does not know is no success.
    if (cameAsUnknown(*answer, MsgProto::MsgS2CAckGiveGiftList::kMResFieldNumber)) return;
    if (answer->m_res() != MsgProto::MsgS2CAckGiveGiftList::e_succ) return;
    const int giftId = static_cast<int>(answer->m_gift_id());
    // The answer names only the gift id, so the first gift of each renewable type is compared with
    // it; without a match nothing changes and no message goes out. Active gifts are not searched.
    for (const auto& [type, key] : kRenewals) {
        const auto held = m_typedGifts.find(type);
        if (held == m_typedGifts.end() || held->second.empty()) continue;
        auto& gift = held->second.front();
        if (gift.giftId != giftId) continue;
        gift.estate = Gift::GS_taken;
        Utils::broadcastLayerMessage(LayerMessage::MT_gift_info_list, Param::createParam(type, giftId));
        return;
    }
}

void GiftProxy::handleMsgS2CNoticeActiveGift(const unsigned char* body, unsigned short length) {
    const auto notice = parseMessage<MsgProto::MsgS2CNotifyActiveGiftList>(body, length);
    if (!notice) return;
    // Cleared only after the parse succeeded, so a notice that does not parse keeps the old gifts.
    // Unlike the typed gifts, the active ones are replaced as a whole.
    m_activeGifts.clear();
    appendGifts(m_activeGifts, notice->m_gifts());
    Utils::broadcastLayerMessage(LayerMessage::MT_active_gift_notice);
}

void GiftProxy::requestGift(int giftId) {
    MsgProto::MsgC2SReqGiveGiftList request;
    request.set_m_gift_id(static_cast<std::uint32_t>(giftId));
    sendRequest(std::move(request));
}

void GiftProxy::requestPageLike() {
    sendRequest(MsgProto::MsgC2SReqFaceBookLikes());
}
