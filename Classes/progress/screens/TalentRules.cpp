/*
 * Answers the talent screens' questions from two sources, the row tables and the player's record,
 * and keeps no state of its own. The id built from a type and a level ties them together: ownedId
 * finds the id the player holds, row looks it up, and the current level and the displayed row come
 * from those two steps. Page questions go through one table, indexed by the page number that
 * pageOfOwner returns.
 */
#include "progress/screens/TalentRules.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "config/ItemManager.h"
#include "config/Localization.h"
#include "config/TextFormat.h"
#include "config/rows/TalentItem.h"
#include "player/state/RoleProxy.h"

namespace TalentRules {

namespace {

struct Page {
    const char* layout;
    const char* title;
    const char* icon;
};
// The titles of the vanguard and commander pages stand crossed, as the texts were made for them.
constexpr Page kPages[kPageCount] = {
    {"csd/TalentLayer_Basics.csb", "common.talent", "icon_talent_commonselect"},
    {"csd/TalentLayer_produce.csb", "produce.talent", "icon_talent_productselect"},
    {"csd/TalentLayer_vanguard.csb", "commander.talent", "icon_talent_warriorselect"},
    {"csd/TalentLayer_commander.csb", "vanguard.talent", "icon_talent_commanderselect"},
};

constexpr int kProduceOwner = 2;
constexpr int kVanguardOwner = 4;
constexpr int kCommanderOwner = 5;
constexpr int kHundredths = 100;

// Pulls a page outside the table to its nearest end, so -1 reads the first entry and 9 the last.
int clampedPage(int page) {
    return std::clamp(page, 0, kPageCount - 1);
}

}  // namespace

// The zero is a fixed digit between the two numbers, not padding, so a two-digit level lengthens
// the id: type 101, level 10 gives 101010.
int talentId(int type, int level) {
    char id[32];
    std::snprintf(id, sizeof id, "%d0%d", type, level);
    return std::atoi(id);
}

const TalentItem* row(int talentId) {
    return ItemManager::getInstance()->getItem<TalentItem>(Item::IT_talent, talentId);
}

int ownedId(int type) {
    const auto* held = RoleProxy::getInstance()->getUsableTalentInfoByTalentTypeId(type);
    return held ? static_cast<int>(held->m_talentId) : 0;
}

int maxLevel(int type) {
    return ItemManager::getInstance()->getTalentMaxLvByTalentInfo(type);
}

// The level is read from the row, not cut from the digits of the id.
int currentLevel(int type) {
    const int id = ownedId(type);
    const auto* held = id ? row(id) : nullptr;
    return held ? held->m_TalentLevel : 0;
}

// Level 1 stands in when no level is held; a held id whose row is missing gives null, so callers
// need the check in both cases.
const TalentItem* displayedRow(int type) {
    const int id = ownedId(type);
    return row(id ? id : talentId(type, 1));
}

bool conditionMet(int talentId) {
    return RoleProxy::getInstance()->isTalentMeetCondition(talentId);
}

std::vector<int> missingConditions(const TalentItem& shown) {
    const int one = shown.m_ConditionId1;
    const int two = shown.m_ConditionId2;
    if (one != 0 && two != 0) {
        // Two conditions are alternatives: meeting either one unlocks the talent, and both are
        // reported while neither is met.
        if (conditionMet(one) || conditionMet(two)) return {};
        return {one, two};
    }
    if (one != 0 && !conditionMet(one)) return {one};
    if (two != 0 && !conditionMet(two)) return {two};
    return {};
}

int availablePoints() {
    // The record is unsigned; the points are a signed count for the screens.
    return std::max(0, static_cast<int>(RoleProxy::getInstance()->m_roleInfo.m_talent.m_point));
}

// A level costs one point. From level 2 of 5, 2 points give the ids of levels 3 and 4, and 9
// points stop at level 5. Without points, or at the maximum, the list is empty.
std::vector<int> levelsToLearn(int type, int current, int maximum, int points, bool toTheMost) {
    if (points <= 0 || current >= maximum) return {};
    if (!toTheMost) return {talentId(type, std::min(current + 1, maximum))};
    const int target = current + points < maximum ? current + points : maximum;
    std::vector<int> ids;
    for (int level = current + 1; level <= target; ++level) ids.push_back(talentId(type, level));
    return ids;
}

// With percent, 1250 becomes "12.5%"; without it, the number is written as it stands.
std::string valueText(int value, bool percent) {
    if (percent) return formatText("%.1f%%", static_cast<double>(value) / kHundredths);
    return formatText("%d", value);
}

std::string description(const TalentItem& shown) {
    const auto texts = Localization::getInstance();
    if (shown.m_ValueType != 1) return texts->getLocalization(shown.m_MagicInfo);
    return texts->getLocalization(shown.m_MagicInfo, "%f", static_cast<double>(shown.m_PropertyValue) / kHundredths);
}

int pageOfOwner(int owner) {
    switch (owner) {
        case kProduceOwner: return 1;
        case kVanguardOwner: return 2;
        case kCommanderOwner: return 3;
        default: return 0;
    }
}

const char* pageLayout(int page) {
    return kPages[clampedPage(page)].layout;
}

const char* pageTitle(int page) {
    return kPages[clampedPage(page)].title;
}

const char* pageIcon(int page) {
    return kPages[clampedPage(page)].icon;
}

// With a view of 600, a cell at 1000 that is 100 high gives -500, which brings its top edge to
// 600. A cell at 200 would give 300 and lift the content off the bottom, so the result is held at
// 0.
float scrollToCell(float view, float cellY, float cellHeight) {
    return std::min(0.0F, view - cellY - cellHeight);
}

}  // namespace TalentRules
