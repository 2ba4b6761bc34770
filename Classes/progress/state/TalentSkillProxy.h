// The talent skills: which exist, which talent grants each, which the player owns, and the request that uses one.
// Cooldowns are the timers "10_<skill>" that the player state runs.
#pragma once

#include <vector>

#include "base/Singleton.h"

class TalentItem;
class TalentSkillItem;

class TalentSkillProxy : public Singleton<TalentSkillProxy> {
public:
    // Talents of this property grant the skill named by their property value.
    static constexpr int kSkillPropertyType = 150;

    ~TalentSkillProxy() override = default;

    // Every skill row, by id.
    std::vector<const TalentSkillItem*> getTalentSkillList() const;
    // The first talent row that grants the skill; null when none.
    const TalentItem* getTalentItemBySkillId(int skillId) const;
    // The row of the first talent the player owns that grants the skill; null when the player owns none.
    const TalentItem* getUserTalentItemBySkillId(int skillId) const;
    // `targetCityId` 0 for a skill without a target.
    void useTalentSkill(int skillId, int targetCityId);

    static bool campare(const TalentSkillItem* first, const TalentSkillItem* second);
};
