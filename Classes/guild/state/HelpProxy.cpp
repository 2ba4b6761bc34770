/*
 * Sends the reinforcement requests and turns their answers into the lists, counters and screens of
 * the guild help feature. A request that should open a screen first marks its popup as asked; the
 * matching handler parses the answer, claims that mark, replaces the data and only then creates
 * the popup. The own city's list and another target's list share m_helpers and the two counters,
 * so whichever answer is accepted last is what they hold. History and removals open nothing and
 * are announced by layer messages instead.
 */
#include "guild/state/HelpProxy.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "Protocol/MsgDefine.pb.h"
#include "Protocol/MsgStruct.pb.h"
#include "config/Localization.h"
#include "core/UIManager.h"
#include "core/message/LayerMessage.h"
#include "core/message/LayerPush.h"
#include "core/message/ParseMessage.h"
#include "core/message/Request.h"
#include "core/util/Popups.h"
#include "engine/base/Log.h"
#include "player/state/RoleProxy.h"

namespace {

constexpr const char* kStationedTitleKey = "helpInfo.layerTitle";
constexpr const char* kNoReinforcementKey = "unlockEmbassy.alliancemap";
constexpr float kNoReinforcementSeconds = 1.0f;

}  // namespace

void HelpProxy::requestHelpList() {
    // Marked before sending, because handleMsgS2CAckHelperList drops an answer it cannot claim.
    m_listPopup.asked();
    sendRequest(MsgProto::MsgC2SReqHelperList());
}

void HelpProxy::requestHelpInfo(int id, int kind) {
    // Kept here because handleMsgS2CAckHelpDstInfo passes this id to the popup rather than reading
    // one from the answer.
    m_targetId = id;
    // The setter would stop the program on a kind the schema does not know.
    if (!MsgProto::MsgC2SReqHelpDstInfo::DstType_IsValid(kind)) {
        engine::logWarning("reinforcement target of unknown kind ", kind, "; not asked about");
        return;
    }
    // Comes after the kind check, so a rejected kind leaves no mark waiting for an answer to a
    // request that was never sent.
    m_targetPopup.asked();
    MsgProto::MsgC2SReqHelpDstInfo request;
    request.set_m_id(static_cast<std::uint32_t>(id));
    request.set_m_etype(static_cast<MsgProto::MsgC2SReqHelpDstInfo::DstType>(kind));
    sendRequest(std::move(request));
}

void HelpProxy::requestHelpHistory() {
    sendRequest(MsgProto::MsgC2SReqHelperHistoryList());
}

// Changes nothing locally: the army leaves m_helpers when the server's answer reaches
// handleMsgS2CAckKickHelper, so a request without an answer leaves the list as it was.
void HelpProxy::helpBack(int cityId) {
    MsgProto::MsgC2SReqKickHelper request;
    request.set_m_cid(static_cast<std::uint32_t>(cityId));
    sendRequest(std::move(request));
}

void HelpProxy::removeHelperInfo(int cityId) {
    const auto found = std::find_if(m_helpers.begin(), m_helpers.end(), [&](const auto& helper) {
        return helper.m_cid == static_cast<std::uint32_t>(cityId);
    });
    // The end check is required, since erasing the end iterator is undefined behaviour.
    if (found != m_helpers.end()) m_helpers.erase(found);
    Utils::broadcastLayerMessage(LayerMessage::MT_help_removed);
}

void HelpProxy::initHelpInfo(DataStruct::GuildHelperInfo& info, const MsgProto::GuildHelperInfo& src) {
    // The loop below appends, so a record that is filled a second time would otherwise keep its
    // earlier soldiers too.
    info.m_soldiers.clear();
    info.m_cid = src.m_cid();
    info.m_aid = src.m_aid();
    info.m_name = src.m_name();
    info.m_avatar = src.m_avatar();
    for (const auto& soldier : src.m_soldier()) {
        auto& entry = info.m_soldiers.emplace_back();
        entry.m_soldierId = soldier.m_usoldierid();
        entry.m_count = soldier.m_usoldiernum();
    }
}

void HelpProxy::initHelpHistoryInfo(DataStruct::GuildHelperHistoryInfo& info,
                                    const MsgProto::GuildHelperHistoryInfo& src) {
    info.m_cid = src.m_cid();
    info.m_aid = src.m_aid();
    info.m_name = src.m_name();
    info.m_avatar = src.m_avatar();
    info.m_num = src.m_num();
    info.m_time = src.m_time();
}

// Overwrites both lists and both counters directly, without a request, a popup or a broadcast.
void HelpProxy::simulationHelpInfoList() {
    constexpr int kSamples = 10;
    // Sized by kSamples, because the inner loop below uses the same bound to index it.
    constexpr std::array<std::uint32_t, kSamples> kSoldierIds = {1000, 2000, 2003, 1003, 1001,
                                                                 3000, 3001, 6000, 5005, 7000};
    constexpr std::uint32_t kFirstCount = 100;
    constexpr std::uint32_t kCountStep = 10;
    constexpr std::uint32_t kSampleAvatar = 1;
    constexpr std::uint32_t kSampleHistoryCount = 1000;
    m_helpers.clear();
    m_history.clear();
    for (int index = 0; index < kSamples; ++index) {
        char name[32];
        std::snprintf(name, sizeof(name), "name%d", index);
        auto& helper = m_helpers.emplace_back();
        helper.m_cid = static_cast<std::uint32_t>(index);
        helper.m_name = name;
        helper.m_avatar = kSampleAvatar;
        for (int soldier = 0; soldier < kSamples; ++soldier) {
            auto& entry = helper.m_soldiers.emplace_back();
            entry.m_soldierId = kSoldierIds[static_cast<std::size_t>(soldier)];
            // Counts climb by 10 per soldier entry: 100 for the first, 110 for the second, up to
            // 190 for the tenth.
            entry.m_count = kFirstCount + kCountStep * static_cast<std::uint32_t>(soldier);
        }
        auto& past = m_history.emplace_back();
        past.m_cid = static_cast<std::uint32_t>(index);
        past.m_name = name;
        past.m_avatar = kSampleAvatar;
        past.m_num = kSampleHistoryCount;
    }
    // Fixed figures, not derived from the ten sample armies above.
    m_curNum = 100;
    m_sumNum = 5000;
}

// Runs through m_loginReset as well as by direct call.
void HelpProxy::clear() {
    m_helpers.clear();
    m_history.clear();
    m_curNum = 0;
    m_sumNum = 0;
    m_targetId = 0;
    // Forgetting both marks keeps an answer to a request from before the reset from being claimed
    // and opening a screen afterwards.
    m_listPopup.forget();
    m_targetPopup.forget();
}

void HelpProxy::handleMsgS2CAckHelperList(const unsigned char* data, unsigned short length) {
    const auto answer = parseMessage<MsgProto::MsgS2CAckHelperList>(data, length);
    // Returning before the claim means an unreadable answer neither uses up the mark nor touches
    // the lists.
    if (!answer) return;
    // Unasked, repeated or over the open screen, the answer would replace what that screen shows.
    if (!m_listPopup.claim()) return;
    m_helpers.clear();
    // Each record is built in place: emplace_back returns a reference to the new element, which
    // initHelpInfo then fills.
    for (const auto& src : answer->m_infos()) initHelpInfo(m_helpers.emplace_back(), src);
    m_curNum = answer->m_cur_num();
    m_sumNum = answer->m_sum_num();
    // The owner's view of the armies at the own city.
    const auto castleId = static_cast<int>(RoleProxy::getInstance()->m_roleInfo.m_castle.m_cityId);
    const auto param = Param::createParam(true, castleId);
    Utils::createPopup(m_listPopup.key(), Localization::getInstance()->getLocalization(kStationedTitleKey), param.get(),
                       false, true, false, LayerPush::kDefaultBannerType, LayerPush::M_popup, LayerPush::kDefaultZOrder,
                       false, false);
}

void HelpProxy::handleMsgS2CAckKickHelper(const unsigned char* data, unsigned short length) {
    const auto answer = parseMessage<MsgProto::MsgS2CAckKickHelper>(data, length);
    if (!answer) return;
    // The city id comes from the answer, so the right entry goes even if several removals are
    // under way at once.
    removeHelperInfo(static_cast<int>(answer->m_cid()));
}

void HelpProxy::handleMsgS2CAckHelpDstInfo(const unsigned char* data, unsigned short length) {
    const auto answer = parseMessage<MsgProto::MsgS2CAckHelpDstInfo>(data, length);
    if (!answer) return;
    // Claimed before the capacity is looked at, so an answer with capacity 0 also uses up the mark
    // and the next popup needs a new request.
    if (!m_targetPopup.claim()) return;
    // A capacity of 0 shows a one-second notice and returns early, leaving the current lists and
    // counters untouched. A target with 0 of 5 places used still goes on and opens the popup with
    // an empty list.
    if (answer->m_sum_num() == 0) {
        UIManager::getInstance()->showAutoPopMsg(Localization::getInstance()->getLocalization(kNoReinforcementKey),
                                                 kNoReinforcementSeconds);
        return;
    }
    // The data is replaced before the popup is created, so a screen that reads the proxy while
    // being built finds the new target's armies.
    m_helpers.clear();
    for (const auto& src : answer->m_infos()) initHelpInfo(m_helpers.emplace_back(), src);
    m_curNum = answer->m_cur_num();
    m_sumNum = answer->m_sum_num();
    const auto param = Param::createParam(m_targetId);
    Utils::createPopup(m_targetPopup.key(), "", param.get(), true, false, false, LayerPush::kDefaultBannerType,
                       LayerPush::M_popup, LayerPush::kDefaultZOrder, false, false);
}

// There is no claim here: every history answer that parses replaces the list, and the broadcast
// tells screens that are already open to read it again.
void HelpProxy::handleMsgS2CAckHelpHistory(const unsigned char* data, unsigned short length) {
    const auto answer = parseMessage<MsgProto::MsgS2CAckHelperHistoryList>(data, length);
    if (!answer) return;
    m_history.clear();
    for (const auto& src : answer->m_infos().m_infos()) initHelpHistoryInfo(m_history.emplace_back(), src);
    Utils::broadcastLayerMessage(LayerMessage::MT_help_history);
}
