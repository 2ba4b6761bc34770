// What the talent screens derive from the talent rows and the player's talents: a level's id, the level held, the
// row shown, the conditions still missing, the levels one request learns, the bonus texts and the page of a row.
#pragma once

#include <string>
#include <vector>

class TalentItem;

namespace TalentRules {

constexpr int kPageCount = 4;
// Talents of this property grant a talent skill.
constexpr int kSkillProperty = 150;
// Only these levels are ever looked up among the player's talents.
constexpr int kLookedUpLevels = 5;

// "%d0%d" of the type and the level: type 101, level 3 is 10103.
int talentId(int type, int level);
// The row of a level; null without one.
const TalentItem* row(int talentId);
// The id of the level the player holds (levels 1 to 5 only), 0 for none.
int ownedId(int type);
// The number of rows of the type.
int maxLevel(int type);
// The level the player holds, 0 for none (or for a held id without a row).
int currentLevel(int type);
// The held level's row, else level 1's; null when neither has a row.
const TalentItem* displayedRow(int type);
// Whether the player holds exactly that id (0 is always met).
bool conditionMet(int talentId);
// The conditions that keep a talent that is not held locked: both when two are set and neither is met, one when
// only it is set and not met, else none.
std::vector<int> missingConditions(const TalentItem& shown);
// The player's available points, never below 0.
int availablePoints();

// The ids one request learns: the next level, or as many levels as the points allow, up to the maximum.
std::vector<int> levelsToLearn(int type, int current, int maximum, int points, bool toTheMost);
// A bonus as the popup writes it: "%.1f%%" of hundredths of a percent when `percent`, else "%d".
std::string valueText(int value, bool percent);
// The description of a row: its text, a format of the value in percent when the row's values are percentages.
std::string description(const TalentItem& shown);

// The page (0 to 3) of a row's page code: 3 basics, 2 production, 4 vanguard, 5 commander; any other code basics.
int pageOfOwner(int owner);
const char* pageLayout(int page);
const char* pageTitle(int page);
const char* pageIcon(int page);

// The y of a scroll content of height `content` in a view of height `view` that puts the top of a cell (at y
// `cellY`, `cellHeight` high) at the top of the view, never past the content's bottom.
float scrollToCell(float view, float cellY, float cellHeight);

}  // namespace TalentRules
