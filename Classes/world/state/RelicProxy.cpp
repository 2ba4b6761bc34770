/*
 * Mirrors the relic event from two server messages and tells the screens by layer message after
 * each one. The full sync replaces the event's whole state, while the inspire sync touches only
 * the count. Whether a relic is running is not stored but worked out on demand from the start
 * time, the level and the server clock.
 */
#include "world/state/RelicProxy.h"

#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgStruct.pb.h>

#include <algorithm>

#include "config/ItemManager.h"
#include "config/rows/RelicItem.h"
#include "core/TimerManager.h"
#include "core/message/LayerMessage.h"
#include "core/message/ParseMessage.h"
#include "core/message/Request.h"

void RelicProxy::initializeRelic(DataStruct::RelicData& record, const MsgProto::RelicData& data) const {
    record.m_rewardCount = data.m_reward_cnt();
    record.m_rewardedTime = data.m_rewarded_time();
    const std::int64_t today = TimerManager::getInstance()->getSeverTime() / kSecondsPerDay;
    // Both sides are whole day numbers, so the calendar day decides and not the time passed: a
    // reward at second 86399 (day 0) no longer counts at second 86400 (day 1). The rewarded time
    // itself is kept.
    if (static_cast<std::int64_t>(record.m_rewardedTime / kSecondsPerDay) != today) record.m_rewardCount = 0;
}

void RelicProxy::requestRelicInfo() {
    sendRequest(MsgProto::MsgC2SReqRelic());
}

void RelicProxy::requestRelicInspire() {
    sendRequest(MsgProto::MsgC2SReqRelicInspire());
}

void RelicProxy::handleMsgS2CSyncRelicInfo(const unsigned char* body, unsigned short length) {
    const auto sync = parseMessage<MsgProto::MsgS2CSyncRelicInfo>(body, length);
    // A message that does not parse changes nothing and wakes no screen.
    if (!sync) return;
    m_startTime = sync->m_start_time();
    m_level = sync->m_level();
    m_inspireCount = sync->m_inspire_cnt();
    m_lastInspireTime = sync->m_last_inspire_time();
    m_teamFightId = sync->m_team_fight_id();
    Utils::broadcastLayerMessage(LayerMessage::MT_relic_info_synced);
}

void RelicProxy::handleMsgS2CSyncRelicInspireCnt(const unsigned char* body, unsigned short length) {
    const auto sync = parseMessage<MsgProto::MsgS2CSyncRelicInspireCnt>(body, length);
    if (!sync) return;
    m_inspireCount = sync->m_inspire_cnt();
    Utils::broadcastLayerMessage(LayerMessage::MT_relic_inspire_synced);
}

bool RelicProxy::isDoingRelic() const {
    if (m_startTime < 0) return false;
    // A start still in the future (the clocks disagree) does not count as running.
    const std::int64_t elapsed = TimerManager::getInstance()->getSeverTime() - m_startTime;
    // Each level adds 20 seconds and the last one still counts: at level 3 the relic runs from 0
    // to 60 seconds after its start, and at 61 it is over.
    return elapsed >= 0 && elapsed <= static_cast<std::int64_t>(kSecondsPerLevel) * m_level;
}

bool RelicProxy::campare(const RelicItem* a, const RelicItem* b) {
    return a->m_level < b->m_level;
}

std::vector<const RelicItem*> RelicProxy::getRelicVect() const {
    std::vector<const RelicItem*> rows;
    for (const auto& [id, row] : ItemManager::getInstance()->getTableWithId(Item::IT_relic)) {
        rows.push_back(static_cast<const RelicItem*>(row));
    }
    // Rows of equal level fall back to the id, because std::sort does not keep equal elements in
    // their former order.
    std::sort(rows.begin(), rows.end(), [](const RelicItem* a, const RelicItem* b) {
        return campare(a, b) || (!campare(b, a) && a->m_id < b->m_id);
    });
    return rows;
}

// With the start back at kNoRelic, isDoingRelic answers false until the next full sync.
void RelicProxy::clear() {
    m_relicData = DataStruct::RelicData();
    m_startTime = kNoRelic;
    m_level = 0;
    m_inspireCount = 0;
    m_lastInspireTime = 0;
    m_teamFightId = 0;
}
