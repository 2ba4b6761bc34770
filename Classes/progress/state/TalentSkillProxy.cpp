/*
 * Reads the talent skills from the item tables and sends the request that uses one. Skill rows
 * come straight from the skill table, while a talent is tied to its skill through the row's
 * property value. The owned lookup starts from the talents in the player's role data and checks
 * each against the talent table. The class keeps no state here, so each call walks the tables
 * again.
 */
#include "progress/state/TalentSkillProxy.h"

#include <algorithm>

#include "Protocol/MsgDefine.pb.h"
#include "config/ItemManager.h"
#include "config/rows/TalentItem.h"
#include "config/rows/TalentSkillItem.h"
#include "core/message/Request.h"
#include "player/state/RoleProxy.h"

bool TalentSkillProxy::campare(const TalentSkillItem* first, const TalentSkillItem* second) {
    return first->m_id < second->m_id;
}

std::vector<const TalentSkillItem*> TalentSkillProxy::getTalentSkillList() const {
    std::vector<const TalentSkillItem*> skills;
    for (const auto& [id, item] : ItemManager::getInstance()->getTableWithId(Item::IT_talentskill))
        skills.push_back(static_cast<const TalentSkillItem*>(item));
    // The sort makes the result independent of the order in which the table is walked.
    std::sort(skills.begin(), skills.end(), &TalentSkillProxy::campare);
    return skills;
}

const TalentItem* TalentSkillProxy::getTalentItemBySkillId(int skillId) const {
    for (const auto& [id, item] : ItemManager::getInstance()->getTableWithId(Item::IT_talent)) {
        const auto* row = static_cast<const TalentItem*>(item);
        if (row->m_PropertyValue == skillId) return row;
    }
    return nullptr;
}

const TalentItem* TalentSkillProxy::getUserTalentItemBySkillId(int skillId) const {
    const auto items = ItemManager::getInstance();
    for (const auto& [talentId, talent] : RoleProxy::getInstance()->m_roleInfo.m_talent.m_talents) {
        // An owned talent that the table does not know grants nothing.
        const auto* row = items->getItem<TalentItem>(Item::IT_talent, talentId);
        // Talents are tried in the order of the role data's container, and the first match ends
        // the search.
        if (row && row->m_PropertyValue == skillId) return row;
    }
    return nullptr;
}

void TalentSkillProxy::useTalentSkill(int skillId, int targetCityId) {
    MsgProto::MsgC2SReqUseTalentSkill request;
    request.set_m_sid(static_cast<std::uint32_t>(skillId));
    request.set_m_target_cid(static_cast<std::uint32_t>(targetCityId));
    sendRequest(std::move(request));
}
