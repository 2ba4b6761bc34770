/*
 * Asks the server for the super mine at a tile and keeps the answer in one record that the next
 * answer overwrites. The handler fills the record and starts the count-up timers first and
 * broadcasts MT_super_mine_info last, so listeners find both up to date.
 */
#include "world/state/SuperMineProxy.h"

#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgStruct.pb.h>

#include "core/TimerManager.h"
#include "core/message/LayerMessage.h"
#include "core/message/ParseMessage.h"
#include "core/message/Request.h"
#include "player/state/PlayerConverters.h"
#include "player/state/RoleProxy.h"

namespace {

// Counts the time spent up to its whole length; an existing timer of the name is reset and keeps its callbacks.
void startCountUp(const char* key, const MsgProto::TimeInfo& time) {
    const std::uint32_t total = time.m_sumsecond();
    // The test keeps the unsigned subtraction from wrapping: 600 in all with 200 left gives 400
    // elapsed, 600 with 700 left gives 0.
    const std::uint32_t elapsed = total > time.m_leftsecond() ? total - time.m_leftsecond() : 0;
    DataStruct::TimerItem item;
    item.m_total = total;
    item.m_time = elapsed;
    item.m_isCountUp = true;
    item.m_curSecond = static_cast<int>(elapsed);
    item.m_lastSecond = static_cast<int>(elapsed) + 1;
    TimerManager::getInstance()->addTimer(key, item);
}

}  // namespace

void SuperMineProxy::requestMineDetail(const engine::Vec2& position) {
    MsgProto::MsgC2SReqSuperMineInfo request;
    // The cast drops a fraction, so x = 12.7 asks for tile 12.
    request.mutable_m_pos()->set_m_x(static_cast<std::uint32_t>(position.x));
    request.mutable_m_pos()->set_m_y(static_cast<std::uint32_t>(position.y));
    sendRequest(std::move(request));
}

void SuperMineProxy::handleMsgS2CAckSuperMineInfo(const unsigned char* body, unsigned short length) {
    const auto answer = parseMessage<MsgProto::MsgS2CAckSuperMineInfo>(body, length);
    // An answer that does not parse leaves the earlier record and timers as they were and
    // broadcasts nothing.
    if (!answer) return;
    initSuperMineInfo(answer->m_super_mine());
    Utils::broadcastLayerMessage(LayerMessage::MT_super_mine_info);
}

void SuperMineProxy::initSuperMineInfo(const MsgProto::SuperMineInfo& mine) {
    m_mine.m_mineId = mine.m_pid();
    m_mine.m_tableId = mine.m_tableid();
    m_mine.m_capacity = mine.m_capacity();
    m_mine.m_armyCount = mine.m_army_cnt();
    m_mine.m_totalSpeed = mine.m_total_speed();
    m_mine.m_guildId = mine.m_guild_id();
    m_mine.m_guildName = mine.m_guild_name();
    m_mine.m_guildShortName = mine.m_guild_short_name();
    startCountUp(kMineTimer, mine.m_time());

    const auto self = RoleProxy::getInstance()->m_roleInfo.m_roleId;
    // The record is reused and the loop only appends, so the armies of the previous answer have to
    // go first.
    m_mine.m_armies.clear();
    for (const auto& army : mine.m_army_list()) {
        DataStruct::SuperMineArmyInfo info;
        info.m_roleId = army.m_role_id();
        info.m_avatar = army.m_role_avatar();
        info.m_roleName = army.m_role_name();
        info.m_armyId = army.m_armyid();
        info.m_soldierCount = army.m_soldier_cnt();
        info.m_soldierWeight = army.m_soldier_weight();
        info.m_getCount = army.m_get_cnt();
        info.m_collectSpeed = army.m_collect_speed();
        Utils::initializeTimeInfo(&info.m_time, army.m_time());
        // Only the player's own army gets a timer; if the list holds several of theirs, the last
        // one sets it.
        if (info.m_roleId == self) startCountUp(kMyArmyTimer, army.m_time());
        m_mine.m_armies.push_back(std::move(info));
    }
}
