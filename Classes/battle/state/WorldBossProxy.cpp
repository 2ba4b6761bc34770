/*
 * Asks the server for the boss groups of one level and replaces the stored list when the answer
 * arrives. Each boss is copied with its position held to the map, and that position then keys its
 * countdown in the timer manager. The screen is told last, when the list and timers are complete.
 * The lookups read the stored groups or the boss table.
 */
#include "battle/state/WorldBossProxy.h"

#include "Protocol/MsgDefine.pb.h"
#include "config/ItemManager.h"
#include "config/rows/BossItem.h"
#include "core/TimerKeys.h"
#include "core/TimerManager.h"
#include "core/message/LayerMessage.h"
#include "core/message/ParseMessage.h"
#include "core/message/Request.h"
#include "core/util/MapMath.h"
#include "core/util/SafeCast.h"

// Nothing is stored yet: the level and groups of the previous answer stay until the new one has
// been parsed.
void WorldBossProxy::getBossGroupInfoByLevel(int level) {
    MsgProto::MsgC2SReqBossList request;
    request.set_m_boss_lv(static_cast<std::uint32_t>(level));
    sendRequest(std::move(request));
}

void WorldBossProxy::handleMsgS2CAckBossList(const unsigned char* body, unsigned short length) {
    const auto answer = parseMessage<MsgProto::MsgS2CAckBossList>(body, length);
    // An answer that does not parse leaves the old list in place and announces nothing.
    if (!answer) return;
    m_bossLevel = static_cast<int>(answer->m_boss_lv());
    m_groups.clear();
    for (const auto& source : answer->m_list()) {
        DataStruct::WorldBossGroupInfo group;
        initiallizeBossGroupInfo(group, source);
        m_groups.push_back(std::move(group));
    }
    Utils::sendLayerMessage(kBossLayerChannel, LayerMessage::MT_world_boss_info);
}

void WorldBossProxy::initiallizeBossGroupInfo(DataStruct::WorldBossGroupInfo& group,
                                              const MsgProto::BossGroupInfo& source) {
    group.m_bosses.clear();
    for (const auto& boss : source.m_boss()) {
        DataStruct::WorldBossInfo info;
        initiallizeBossInfo(info, boss);
        group.m_bosses.push_back(std::move(info));
    }
}

void WorldBossProxy::initiallizeBossInfo(DataStruct::WorldBossInfo& boss, const MsgProto::BossInfo& source) {
    boss.m_bossId = source.m_bossid();
    // A position past the map is held to its edge, as every other tile from the wire.
    boss.m_pos = engine::Vec2(Utils::tileOnMap(source.m_pos().m_x()), Utils::tileOnMap(source.m_pos().m_y()));
    boss.m_hp = source.m_hp();
    // Resets the whole time record first, so fields the message does not carry hold no old values.
    boss.m_time = {};
    boss.m_time.leftsecond = source.m_time().m_leftsecond();
    boss.m_time.sumsecond = source.m_time().m_sumsecond();

    DataStruct::TimerItem timer;
    timer.m_isCountUp = false;
    timer.m_total = boss.m_time.sumsecond;
    timer.m_time = boss.m_time.leftsecond;
    // Starts one above the whole seconds left, so the last second noted differs from the current
    // one at the outset.
    timer.m_lastSecond = Utils::wholeSeconds(boss.m_time.leftsecond) + 1;
    // Built from the position already held to the map, so m_pos must be set before this.
    const auto key =
        TimerKeys::of(TK_world_boss, Utils::pointToId(static_cast<int>(boss.m_pos.x), static_cast<int>(boss.m_pos.y)));
    TimerManager::getInstance()->addTimer(key, timer);
}

// Only the first boss of a group is compared, so the id of a later boss is not found; empty groups
// are skipped.
int WorldBossProxy::getIndexByBossId(int bossId) const {
    for (std::size_t i = 0; i < m_groups.size(); ++i) {
        const auto& bosses = m_groups[i].m_bosses;
        if (!bosses.empty() && bosses.front().m_bossId == static_cast<std::uint32_t>(bossId))
            return static_cast<int>(i);
    }
    return -1;
}

const BossItem* WorldBossProxy::getBossItemByBossId(int bossId) const {
    return ItemManager::getInstance()->getItem<BossItem>(Item::IT_boss, bossId);
}
