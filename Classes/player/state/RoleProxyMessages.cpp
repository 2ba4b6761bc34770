// The player's small exchanges: read marks, the event list, the weekly ranks and their history, the world search,
// the monthly card's reward, the builder's hire and the world-boss notice.
#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgStruct.pb.h>

#include <algorithm>

#include "config/ItemManager.h"
#include "config/rows/BossItem.h"
#include "core/message/LayerMessage.h"
#include "core/message/ParseMessage.h"
#include "core/message/Request.h"
#include "core/message/UnknownEnum.h"
#include "net/connection/ErrorManager.h"
#include "player/state/PlayerConverters.h"
#include "player/state/RoleProxy.h"

// Sends nothing for the empty tag, for a tag the protocol does not define, or for an empty id list
// without isAll. With isAll set, an empty list is fine. Nothing is marked locally here; that
// happens when handleMsgS2CRedPointTag receives the answer.
void RoleProxy::sendMarkReadStateMsg(int tag, const std::vector<int>& ids, bool isAll) {
    if (tag == DataStruct::RPT_none || !MsgProto::ERedPointType_IsValid(tag) || (!isAll && ids.empty())) return;
    MsgProto::MsgC2SReqReadRedPoint request;
    request.set_m_type(static_cast<MsgProto::ERedPointType>(tag));
    request.set_m_isall(isAll);
    // Taking the mutable list creates the field even when isAll leaves it empty, so the request
    // carries it in both cases.
    auto* list = request.mutable_m_id();
    if (!isAll)
        for (const int id : ids) list->add_m_ids(static_cast<std::uint32_t>(id));
    sendRequest(std::move(request));
}

// The answer arrives in handleMsgS2CAckActivityInfo, which replaces m_events; until then the old
// list stays readable.
void RoleProxy::getActivityInfo() {
    sendRequest(MsgProto::MsgC2SReqActivityInfo());
}

void RoleProxy::getWeeklyRankInfo() {
    sendRequest(MsgProto::MsgC2SReqWeeklyRank());
}

// The index is sent unsigned, so it must not be negative: -1 would go out as 4294967295.
void RoleProxy::getWeeklyHistoryRankInfo(int index) {
    MsgProto::MsgC2SReqWeeklyHistory request;
    request.set_m_index(static_cast<std::uint32_t>(index));
    sendRequest(std::move(request));
}

// The answer repeats the search type, which lets listeners tell whose search it belongs to.
void RoleProxy::SendMsgC2SReqSearch(int searchType) {
    MsgProto::MsgC2SReqSearch request;
    request.set_m_search_type(static_cast<std::uint32_t>(searchType));
    sendRequest(std::move(request));
}

void RoleProxy::getMonthCardReward(int scoreLvId) {
    MsgProto::MsgC2SReqMonthlyCardReward request;
    request.set_m_score_lv_id(static_cast<std::uint32_t>(scoreLvId));
    sendRequest(std::move(request));
}

// Applies the read marks the server confirmed, then tells the screens. The counts in m_redPoints
// are not changed here.
void RoleProxy::handleMsgS2CRedPointTag(const unsigned char* data, unsigned short length) {
    const auto answer = parseMessage<MsgProto::MsgS2CAckReadRedPoint>(data, length);
    if (!answer) return;
    // A kind this client does not know marks nothing and is not passed on as the default kind.
    if (cameAsUnknown(*answer, MsgProto::MsgS2CAckReadRedPoint::kMTypeFieldNumber)) return;
    const int tag = answer->m_type();
    const bool isAll = answer->m_isall();
    // Stays empty when isAll is set, so a receiver has to look at isAll before it reads the list.
    std::vector<int> ids;
    if (!isAll)
        for (const auto id : answer->m_id().m_ids()) ids.push_back(static_cast<int>(id));
    // Runs before the broadcast, so that listeners already find the reports and mail marked.
    markRead(tag, ids, isAll);
    // The list lives only while the broadcast runs.
    Utils::broadcastLayerMessage(LayerMessage::MT_red_point_tag_answered, Param::createParam(tag, isAll, &ids));
}

void RoleProxy::handleMsgS2CAckActivityInfo(const unsigned char* data, unsigned short length) {
    const auto answer = parseMessage<MsgProto::MsgS2CAckActivityInfo>(data, length);
    if (!answer) return;
    // Cleared only after a successful parse; a broken answer leaves the previous events in place.
    m_events.clear();
    for (const auto& activity : answer->m_activity_info()) {
        DataStruct::EventData event;
        event.m_eventId = activity.m_activity_id();
        event.m_eventType = DataStruct::EventData::ET_activity;
        event.m_preTime = activity.m_pre_time();
        event.m_openTime = activity.m_open_time();
        event.m_overTime = activity.m_over_time();
        m_events.push_back(event);
    }
    // Weekly events share the list with ordinary activities and are told apart by m_eventType.
    // They alone fill the child fields, which keep their defaults for an ET_activity entry.
    for (const auto& weekly : answer->m_weekly_activity()) {
        DataStruct::EventData event;
        event.m_eventId = weekly.m_activity_id();
        event.m_eventType = DataStruct::EventData::ET_weekly;
        event.m_preTime = weekly.m_pre_time();
        event.m_openTime = weekly.m_open_time();
        event.m_overTime = weekly.m_over_time();
        event.m_child.m_childId = weekly.m_child().m_child_id();
        event.m_child.m_funType = weekly.m_child().m_fun_type();
        Utils::initializeTimeInfo(&event.m_childTime, weekly.m_child().m_time());
        event.m_childIds.assign(weekly.m_child_ids().begin(), weekly.m_child_ids().end());
        m_events.push_back(event);
    }
    // Merges both kinds into one order, earliest opening first. The sort is not stable, so events
    // that open at the same moment may come in either order.
    std::ranges::sort(m_events, {}, &DataStruct::EventData::m_openTime);
    Utils::broadcastLayerMessage(LayerMessage::MT_activity_changed);
}

// Overwrites the four fields in place, so a failed parse keeps the previous rank and sends no
// announcement.
void RoleProxy::handleMsgS2CAckWeeklyRank(const unsigned char* data, unsigned short length) {
    const auto answer = parseMessage<MsgProto::MsgS2CAckWeeklyRank>(data, length);
    if (!answer) return;
    const auto& rank = answer->m_weeklyrank();
    m_weeklyRank.m_dayRank = rank.m_dayrank();
    m_weeklyRank.m_dayScore = rank.m_dayrank_score();
    m_weeklyRank.m_totalRank = rank.m_totalrank();
    m_weeklyRank.m_totalScore = rank.m_totalrank_score();
    Utils::broadcastLayerMessage(LayerMessage::MT_weekly_rank_answered);
}

// Rebuilds the history as one entry per past ranking, each with its own player list. The players
// keep the order in which the server sent them.
void RoleProxy::handleMsgS2CAckWeeklyHistory(const unsigned char* data, unsigned short length) {
    const auto answer = parseMessage<MsgProto::MsgS2CAckWeeklyHistory>(data, length);
    if (!answer) return;
    m_weeklyHistory.clear();
    for (const auto& past : answer->m_history_list().m_rank()) {
        DataStruct::WeeklyHistoryRank history;
        history.m_startTime = past.m_startitme();
        for (const auto& player : past.m_list().m_lst_player()) {
            DataStruct::RankInfoPlayer entry;
            entry.id = static_cast<int>(player.m_rid());
            entry.name = player.m_name();
            entry.guildShortName = player.m_guild_short_name();
            entry.score = player.m_score();
            entry.rank = static_cast<int>(player.m_rank());
            entry.avatar = static_cast<int>(player.m_avatar());
            // The entry is moved because it is not used again, which spares copying its two
            // strings.
            history.m_players.push_back(std::move(entry));
        }
        m_weeklyHistory.push_back(std::move(history));
    }
    // Puts the rankings in ascending start time, so the oldest is first and the latest is at the
    // back.
    std::ranges::sort(m_weeklyHistory, {}, &DataStruct::WeeklyHistoryRank::m_startTime);
    Utils::broadcastLayerMessage(LayerMessage::MT_weekly_history_answered);
}

// Stores nothing: type and position travel in the broadcast, so a screen that is not listening at
// that moment misses the result.
void RoleProxy::HandleMsgS2CAckSearch(const unsigned char* data, unsigned short length) {
    const auto answer = parseMessage<MsgProto::MsgS2CAckSearch>(data, length);
    if (!answer) return;
    Utils::broadcastLayerMessage(
        LayerMessage::MT_search_answered,
        Param::createParam(static_cast<int>(answer->m_search_type()), static_cast<float>(answer->m_pos().m_x()),
                           static_cast<float>(answer->m_pos().m_y())));
}

// The body is not read; the arrival of the message is itself the signal.
void RoleProxy::handleMsgS2CAckMonthlyCardReward(const unsigned char* /*data*/, unsigned short /*length*/) {
    Utils::broadcastLayerMessage(LayerMessage::MT_monthly_card_reward);
}

// Only shows the popup for the text key "Buy.Success"; the player record is not changed here.
void RoleProxy::handleMsgS2CAckBuilderUnlock(const unsigned char* /*data*/, unsigned short /*length*/) {
    ErrorManager::getInstance()->showErrorPopup("Buy.Success");
}

void RoleProxy::handleMsgS2CNotifyBoss(const unsigned char* data, unsigned short length) {
    const auto notice = parseMessage<MsgProto::MsgS2CNotifyBoss>(data, length);
    if (!notice) return;
    // A state this client does not know is neither a start nor an end.
    if (cameAsUnknown(*notice, MsgProto::MsgS2CNotifyBoss::kMStateFieldNumber)) return;
    const int bossId = static_cast<int>(notice->m_bossid());
    // The end state removes the boss, and any other known state is handled as a start. Ending a
    // boss that was never listed does nothing.
    if (notice->m_state() == MsgProto::MsgS2CNotifyBoss::bs_end) {
        m_bossRects.erase(bossId);
        return;
    }
    // A repeated start keeps the rectangle already stored and saves the row look-up.
    if (m_bossRects.contains(bossId)) return;
    // A boss without a configuration row has no rectangle to show and is not listed.
    if (const auto* row = ItemManager::getInstance()->getItem<BossItem>(Item::IT_boss, bossId))
        m_bossRects.emplace(bossId, row->m_GridRect);
}
