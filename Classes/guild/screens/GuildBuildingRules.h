// The arithmetic of the guild buildings screen, apart from its widgets: what a guild lacks for a building, the
// growing banner price, the repair amounts, which alliancebuild rows make a base item, and where a building's
// information sits.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class GuildBuildItem;

namespace GuildBuildingRules {

// The four things a guild pays with, in the order the refusal names them.
enum Resource : int { R_food = 0, R_iron = 1, R_crystal = 2, R_score = 3 };
inline constexpr int kResourceCount = 4;

struct Holdings {
    std::uint64_t food = 0;
    std::uint64_t iron = 0;
    std::uint64_t crystal = 0;
    std::uint32_t score = 0;
};

struct Costs {
    int food = 0;
    int iron = 0;
    int crystal = 0;
    int score = 0;
};

// The resources that lack for a build or an upgrade, in the order above. A cost is widened to 64 bits and the
// guild lacks it only when the difference is above 0; the score compares as signed 32-bit numbers.
std::vector<Resource> lacking(const Costs& costs, const Holdings& guild);
// The same for a repair, which costs `percent` percent of the row's costs, worked out in single precision.
std::vector<Resource> lackingForRepair(const Costs& rowCosts, const Holdings& guild, int percent);
// The repair amount of one cost: cost x (percent / 100), in single precision, truncated toward zero.
int repairAmount(int cost, int percent);
// The names (their text keys looked up by the caller) joined by ",".
std::string joinNames(const std::vector<Resource>& lacks, const std::array<std::string, kResourceCount>& names);

// The price of the next banner: the base grows by `amplification` percent for each banner placed, in single
// precision, truncated toward zero and capped at `maximum`.
int bannerPrice(int base, int amplification, int maximum, int placed);
// The count shown against the limit: never more than the limit.
int shownBannerCount(int placed, int limit);

// The rows, in id order, that make one item each on the base tab: shown on the base tab, listed, of a type, and
// of another type than the row before that made an item.
std::vector<const GuildBuildItem*> baseItemRows(const std::vector<const GuildBuildItem*>& rows);
// The row of the same type one level up (the later one when the table holds two), or null.
const GuildBuildItem* nextLevelRow(const std::vector<const GuildBuildItem*>& rows, const GuildBuildItem& row);

// The x of "building_info_root", which makes room for the cost panels that are shown.
float infoRootX(bool constructShown, bool repairShown);

// A buff's line in the buff panel: hundredths of a percent for value type 1, else a plain amount.
std::string buffText(const std::string& description, int valueType, int value);

// The whole-tile distance between two points, truncated toward zero.
int tileDistance(float fromX, float fromY, float toX, float toY);

}  // namespace GuildBuildingRules
