// The plain rules of the report screens: how an outcome, a resource, a failure or a spy type is shown, which side
// of a battle is the player's, which row shows which entry, when a touch is still a tap and when a section of the
// scout detail is open.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace ReportRules {

// A finger that strays this far from where it went down no longer taps.
inline constexpr float kTapSlop = 8;
// A section whose height is within this of its title's is folded.
inline constexpr float kFoldedSlack = 3;
// A PVE row shows at most this many rewards.
inline constexpr std::size_t kMaxPveRewards = 5;

inline constexpr engine::Color kRowWin{40, 237, 135, 255};
inline constexpr engine::Color kRowLoss{255, 110, 98, 255};
inline constexpr engine::Color kDetailWin{38, 233, 133, 255};
inline constexpr engine::Color kDetailLoss{255, 109, 97, 255};
inline constexpr engine::Color kScouted{198, 144, 219, 255};
inline constexpr engine::Color kFirstKill{252, 219, 101, 255};

// How a battle's outcome (1 attack won, 2 attack lost, 3 defence won, 4 defence lost) reads.
struct ResultLook {
    const char* text;
    engine::Color colour;
    // The caption of the resources: gained by an attack, lost by a defence.
    const char* resourceCaption;
    // The success background, else the failure one.
    bool success;
};
// As a list row shows it; none for another outcome.
std::optional<ResultLook> rowResult(int result);
// As the battle detail shows it (its colours differ a little, and its captions are its own).
std::optional<ResultLook> detailResult(int result);
// The player attacked, unless the outcome is a defence's.
bool ownSideIsAttacker(int result);
// The text of the fight type (1 city, 2 wild, 3 boss); null for any other, which leaves the text as it was.
const char* fightTypeText(int fightType);

// A resource's name and icon.
struct ResourceLook {
    std::string name;
    std::string resourceName;
    std::string icon;
};
// A gathering row by the resource point's type; the super mines (8 to 10) are named by their row.
ResourceLook gatheringLook(int resourceType, const std::string& rowName);
// A scouted resource by its type; `name` and `resourceName` are the same.
ResourceLook scoutResourceLook(int resourceType);
// The short report of a failed scout by its failure type.
const char* scoutFailureText(int failureType);

// The red-point type that counts a report kind's unread reports; 0 for no kind.
int redPointOfKind(int kind);

// What the spy type keeps of the scout detail's sections.
struct SectionPlan {
    // The sections whose layout margin is set to their height.
    std::vector<std::string> margins;
    // The sections taken off the list.
    std::vector<std::string> removed;
    // The resource columns read as a mine's.
    bool mineCaptions = false;
};
SectionPlan sectionsOfSpyType(int spyType);

// The name with the guild's short name before it in brackets, when there is one.
std::string nameWithTag(const std::string& name, const std::string& guildShortName);

// The name of what stands at a tile of the map, as a report shows it: a turret of the turret table goes by the
// table's name in the player's language (the one the map writes under it), whatever name the server sent; any
// other place keeps the name sent.
std::string placeName(const std::string& sent, int x, int y);
// An attribute bonus in hundredths of a percent: 1250 reads "+12.50%".
std::string attributeText(int value);
// A loss (power, soldiers) as the reports show it, with a minus before it; nothing lost reads "0", never "-0".
std::string lossText(long long lost);

// A touch that went down at `began` and is now at `now` still taps.
bool stillATap(engine::Vec2 began, engine::Vec2 now);
// A section of that height under a title of that height is open.
bool sectionIsOpen(float sectionHeight, float titleHeight);
// The place, in ascending id order, of the entry that row `row` of a newest-first list of `count` shows; none
// outside the list.
std::optional<std::size_t> entryOfRow(std::size_t count, std::ptrdiff_t row);

// One reward of a PVE row: goods, then equipment, each by ascending id, at most kMaxPveRewards in all.
struct PveReward {
    bool equipment;
    int id;
    int count;
};
std::vector<PveReward> pveRewards(const std::map<int, int>& goods, const std::map<int, int>& equipment);

}  // namespace ReportRules
