/*
 * Copies the server's greeting state into m_sayhiInfo, looks up rows in the two greeting tables,
 * and sends the daily request only while that state says no greeting is recorded.
 */
#include "guild/state/GuildSayHiProxy.h"

#include "Protocol/MsgDefine.pb.h"
#include "Protocol/MsgStruct.pb.h"
#include "config/ItemManager.h"
#include "config/rows/SayHiRewardItem.h"
#include "config/rows/SayhiChatItem.h"
#include "core/message/Request.h"

void GuildSayHiProxy::initData(const MsgProto::SayHi& src) {
    m_sayhiInfo.m_isSaidHi = src.m_issaidhi();
    m_sayhiInfo.m_serialHiCnt = src.m_serialhi_cnt();
}

const SayHiRewardItem* GuildSayHiProxy::getRewardItemByLevel(int level) const {
    for (const auto& [id, item] : ItemManager::getInstance()->getTableWithId(Item::IT_sayhi_reward)) {
        // The cast is unchecked: it relies on this table id holding reward rows only.
        const auto* row = static_cast<const SayHiRewardItem*>(item);
        // A row with range 5 to 10 matches levels 5 and 10 but not 11.
        if (row->m_lv_min <= level && level <= row->m_lv_max) return row;
    }
    return nullptr;
}

std::vector<const SayhiChatItem*> GuildSayHiProxy::getChatItemByType(int type) const {
    std::vector<const SayhiChatItem*> rows;
    // In ascending row id: the tables' authors order the buttons of a type so.
    for (const Item* item : ItemManager::getInstance()->getSortedTableWithId(Item::IT_sayhi_ui)) {
        const auto* row = static_cast<const SayhiChatItem*>(item);
        if (row->m_type == type) rows.push_back(row);
    }
    return rows;
}

void GuildSayHiProxy::reqSayHiToday() {
    if (m_sayhiInfo.m_isSaidHi) return;
    // Sending leaves the flag as it is; initData sets it from the server's record, so until then a
    // further call sends again.
    sendRequest(MsgProto::MsgC2SReqSayHiToday());
}
