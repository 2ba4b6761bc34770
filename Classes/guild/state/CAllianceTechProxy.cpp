/*
 * Keeps the player's own contribution record and joins the guild's technology nodes, held by
 * GuildProxy, with their rows in the alliancmagic table. A server record enters through
 * InitializeRoleAllianceTech, which copies it and broadcasts the change; the request methods only
 * send and leave the stored record as it is. The queries walk the nodes anew on each call and
 * cache nothing, so their answers follow what GuildProxy holds at that moment.
 */
#include "guild/state/CAllianceTechProxy.h"

#include <algorithm>

#include "Protocol/MsgDefine.pb.h"
#include "Protocol/MsgStruct.pb.h"
#include "config/ItemManager.h"
#include "config/rows/CAllianceTechItem.h"
#include "config/rows/InitialItem.h"
#include "core/message/LayerMessage.h"
#include "core/message/Request.h"
#include "engine/base/Log.h"
#include "guild/state/GuildProxy.h"

namespace {

constexpr const char* kSecondPageLevelKey = "Alliancebuild_Magic_Total_LV";

const CAllianceTechItem* techRow(std::uint32_t tableId) {
    return ItemManager::getInstance()->getItem<CAllianceTechItem>(Item::IT_alliancmagic, static_cast<int>(tableId));
}

}  // namespace

void CAllianceTechProxy::InitializeRoleAllianceTech(const MsgProto::RoleGuildTechInfo& src) {
    m_roleTechInfo.m_guildContrib = src.m_guild_contrib();
    const auto& cd = src.m_contrib_cd();
    m_roleTechInfo.m_contribCd.leftsecond = cd.m_leftsecond();
    m_roleTechInfo.m_contribCd.dsttime = cd.m_dsttime();
    m_roleTechInfo.m_contribCd.srctime = cd.m_srctime();
    m_roleTechInfo.m_contribCd.sumsecond = cd.m_sumsecond();
    m_roleTechInfo.m_lastContribTime = src.m_last_contrib_time();
    m_roleTechInfo.m_isContribLock = src.m_is_contrib_lock();
    // Sent last, so that a listener which reads the record back finds every field already
    // replaced.
    Utils::broadcastLayerMessage(LayerMessage::MT_guild_tech_init);
}

void CAllianceTechProxy::SendMsgC2SReqGuildTechContribi(int resType, std::uint64_t amount, unsigned int techId) {
    // The setter would stop the program on a resource type the schema does not know.
    if (!MsgProto::EResType_IsValid(resType)) {
        engine::logWarning("guild technology contribution of unknown resource type ", resType, "; not sent");
        return;
    }
    MsgProto::MsgC2SReqGuildTechContribi request;
    request.set_m_res_type(static_cast<MsgProto::EResType>(resType));
    request.set_m_res(amount);
    request.set_m_techid(techId);
    sendRequest(std::move(request));
}

void CAllianceTechProxy::SendMsgC2SReqGuildTechBuyCD() {
    sendRequest(MsgProto::MsgC2SReqGuildTechBuyCD());
}

void CAllianceTechProxy::SendMsgC2SReqGuildTechRecommend(unsigned int techId) {
    MsgProto::MsgC2SReqGuildTechRecommend request;
    request.set_m_techid(techId);
    sendRequest(std::move(request));
}

void CAllianceTechProxy::SendMsgC2SReqGuildTechLvup(unsigned int techId) {
    MsgProto::MsgC2SReqGuildTechLvup request;
    request.set_m_techid(techId);
    sendRequest(std::move(request));
}

std::vector<const CAllianceTechItem*> CAllianceTechProxy::GetAllianceTechVec(int page, int& levelSum) const {
    levelSum = 0;
    std::vector<const CAllianceTechItem*> rows;
    const auto nodes = GuildProxy::getInstance()->m_guildInfo.m_techNodes;
    for (const auto& [type, node] : nodes) {
        const auto* row = techRow(node.m_tableid);
        if (!row || row->m_Class != page) continue;
        // A node locked at level 0 is still listed but adds nothing: rows of level 3 and 2 plus a
        // locked one of level 1 give a sum of 5.
        if (!node.m_isLv0Lock) levelSum += row->m_Level;
        rows.push_back(row);
    }
    std::sort(rows.begin(), rows.end(), [](const auto* a, const auto* b) { return a->m_Type < b->m_Type; });
    return rows;
}

int CAllianceTechProxy::GetTechIdByRecommType() const {
    const auto guild = GuildProxy::getInstance()->m_guildInfo;
    for (const auto& [type, node] : guild.m_techNodes) {
        const auto* row = techRow(node.m_tableid);
        // The recommended value is compared with the row's m_Type, while the node's table id is
        // what goes back. With a recommended value of 7, a node of table id 703 whose row has type
        // 7 gives 703.
        if (row && row->m_Type == guild.m_recommendTableid) return static_cast<int>(node.m_tableid);
    }
    return 0;
}

bool CAllianceTechProxy::IsSecondPageOpen(int page) const {
    const auto* row = ItemManager::getInstance()->getItem<InitialItem>(Item::IT_initial, kSecondPageLevelKey);
    if (!row) return false;
    int sum = 0;
    // Only the sum is wanted here, and the rows are dropped. `page` is the page whose levels are
    // counted: if the table asks for 30, a sum of 29 gives false and 30 gives true.
    GetAllianceTechVec(page, sum);
    return sum >= row->m_Value;
}
