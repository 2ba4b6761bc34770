/*
 * Keeps the reported speed-up pools in a map by type, looks up the speed-up table and sends the
 * two speed-up requests. Pools enter through initSpeedUpData and leave through clearSpeedUpData;
 * sending a request changes none of them.
 */
#include "player/state/SpeedUpProxy.h"

#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgStruct.pb.h>

#include "config/ItemManager.h"
#include "config/rows/SpeedUpItem.h"
#include "core/message/Request.h"

// A report replaces the pool and is not added to it: 600 seconds followed by 300 leaves 300.
void SpeedUpProxy::initSpeedUpData(const MsgProto::Speedup& speedup) {
    DataStruct::SpeedUpInfo info;
    parseSpeedUpData(info, speedup);
    m_speedUps.insert_or_assign(info.m_type, info);
}

void SpeedUpProxy::parseSpeedUpData(DataStruct::SpeedUpInfo& info, const MsgProto::Speedup& speedup) {
    info.m_type = speedup.m_speedup_type();
    info.m_seconds = speedup.m_time_pool();
}

void SpeedUpProxy::clearSpeedUpData() {
    m_speedUps.clear();
}

// The pointer leads into the map, so it must not be kept past clearSpeedUpData.
const DataStruct::SpeedUpInfo* SpeedUpProxy::getSpeedUpVoByType(int type) const {
    const auto found = m_speedUps.find(type);
    return found == m_speedUps.end() ? nullptr : &found->second;
}

const SpeedUpItem* SpeedUpProxy::getSpeedUpPoById(int id) const {
    return ItemManager::getInstance()->getItem<SpeedUpItem>(Item::IT_speedup, id);
}

// Counts the rows of the table, not the pools held.
int SpeedUpProxy::getSpeedUpListCount() const {
    return static_cast<int>(ItemManager::getInstance()->getTableWithId(Item::IT_speedup).size());
}

void SpeedUpProxy::useSpeedUp(int dstVal, int dstType, bool useGold, int speedupType) {
    MsgProto::MsgC2SAccelerateUseGold request;
    // Both type numbers are cast unchecked, so callers must pass values of the protocol's enums.
    request.set_m_dst_type(static_cast<MsgProto::MsgC2SAccelerateUseGold::DstType>(dstType));
    request.set_m_dst_val(static_cast<std::uint32_t>(dstVal));
    request.set_m_b_use_gold(useGold);
    request.set_m_speedup_type(static_cast<MsgProto::ESpeedupType>(speedupType));
    sendRequest(std::move(request));
}

void SpeedUpProxy::useFreeSpeedUp(int buildId) {
    MsgProto::MsgC2SReqBuildGoldFinish request;
    request.set_m_buildid(static_cast<std::uint32_t>(buildId));
    sendRequest(std::move(request));
}
