// The guild technology as the player sees it: the player's own contribution record (points, cooldown, lock), the
// four technology requests, and the queries that turn the guild's technology map (held by GuildProxy) into what
// the technology screen lists. The answers come back as guild and player update kinds.
#pragma once

#include <cstdint>
#include <vector>

#include "base/Singleton.h"
#include "guild/state/GuildRoleRecords.h"

class CAllianceTechItem;

namespace MsgProto {
class RoleGuildTechInfo;
}

class CAllianceTechProxy : public Singleton<CAllianceTechProxy> {
public:
    // The resources a contribution may take (EResType).
    enum ResType : int { RT_food = 1, RT_iron = 2, RT_crystal = 3, RT_gold = 4 };

    // Replaces the player's record and tells the screens (181). From the login answer and player-update kind 64.
    void InitializeRoleAllianceTech(const MsgProto::RoleGuildTechInfo& src);
    DataStruct::SRoleGuildTechInfo GetRoleAllianceTechInfo() const { return m_roleTechInfo; }

    // Requests (no loading overlay). `techId` is the row of the technology's current level.
    void SendMsgC2SReqGuildTechContribi(int resType, std::uint64_t amount, unsigned int techId);
    void SendMsgC2SReqGuildTechBuyCD();
    void SendMsgC2SReqGuildTechRecommend(unsigned int techId);
    void SendMsgC2SReqGuildTechLvup(unsigned int techId);

    // The technologies of one page (row m_Class) by technology type, and the page's level sum, which leaves out
    // technologies not learned yet. Nodes without a row are left out.
    std::vector<const CAllianceTechItem*> GetAllianceTechVec(int page, int& levelSum) const;
    // The table id of the guild's recommended technology; 0 when none matches.
    int GetTechIdByRecommType() const;
    // The page's level sum reaches "Alliancebuild_Magic_Total_LV"; false without that row.
    bool IsSecondPageOpen(int page) const;

    // True while the technology screen exists; its late animation callbacks test it.
    bool m_isScreenOpen = false;

private:
    DataStruct::SRoleGuildTechInfo m_roleTechInfo;
};
