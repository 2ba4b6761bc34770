/*
 * Works out shortfalls, prices, row choices and label texts for the guild buildings screen from
 * plain arguments, with no state kept between calls. The two shortfall checks go through the
 * resources in the enum's order, and joinNames keeps that order when it turns the result into
 * text. Build costs are compared as whole numbers, while repair and banner sums run in single
 * precision.
 */
#include "guild/screens/GuildBuildingRules.h"

#include <cmath>

#include "config/TextFormat.h"
#include "config/rows/GuildBuildItem.h"

namespace GuildBuildingRules {

namespace {

constexpr float kInfoRootX = 250;
constexpr float kInfoRootStep = 50;
// A buff value of this type is in hundredths of a percent.
constexpr int kPercentValue = 1;

// The sign is tested before the cast: a negative cost would otherwise wrap to a huge unsigned
// number and count as lacking.
bool lacks(int cost, std::uint64_t held) {
    return cost > 0 && static_cast<std::uint64_t>(cost) > held;
}

// The shortfall is cut to a whole number before it is tested, so only a whole unit or more lacks. It is tested
// as a float: a guild may hold far more than any integer the shortfall could be cut to.
bool shortByAWholeUnit(float shortfall) {
    return shortfall >= 1.0f;
}

bool lacksForRepair(int cost, std::uint64_t held, float share) {
    return shortByAWholeUnit(static_cast<float>(cost) * share - static_cast<float>(held));
}

}  // namespace

std::vector<Resource> lacking(const Costs& costs, const Holdings& guild) {
    std::vector<Resource> out;
    if (lacks(costs.food, guild.food)) out.push_back(R_food);
    if (lacks(costs.iron, guild.iron)) out.push_back(R_iron);
    if (lacks(costs.crystal, guild.crystal)) out.push_back(R_crystal);
    if (lacks(costs.score, guild.score)) out.push_back(R_score);
    return out;
}

// With a cost of 1001 at 50 percent the need is 500.5: a guild holding 500 is short by 0.5 and
// passes, one holding 499 is short by 1.5 and lacks it. That agrees with repairAmount, which
// truncates the same need to 500.
std::vector<Resource> lackingForRepair(const Costs& rowCosts, const Holdings& guild, int percent) {
    const float share = static_cast<float>(percent) / 100.0f;
    std::vector<Resource> out;
    if (lacksForRepair(rowCosts.food, guild.food, share)) out.push_back(R_food);
    if (lacksForRepair(rowCosts.iron, guild.iron, share)) out.push_back(R_iron);
    if (lacksForRepair(rowCosts.crystal, guild.crystal, share)) out.push_back(R_crystal);
    if (lacksForRepair(rowCosts.score, guild.score, share)) out.push_back(R_score);
    return out;
}

int repairAmount(int cost, int percent) {
    return static_cast<int>(static_cast<float>(cost) * (static_cast<float>(percent) / 100.0f));
}

std::string joinNames(const std::vector<Resource>& lacks, const std::array<std::string, kResourceCount>& names) {
    std::string joined;
    for (const Resource resource : lacks) {
        if (!joined.empty()) joined += ",";
        joined += names[resource];
    }
    return joined;
}

// Growth compounds: base 100 with amplification 50 and two banners placed goes 100, 150, 225, and
// a maximum of 200 cuts that to 200.
int bannerPrice(int base, int amplification, int maximum, int placed) {
    float price = static_cast<float>(base);
    for (int n = 0; n < placed; ++n) price *= static_cast<float>(amplification) / 100.0f + 1.0f;
    // A price past what an int holds is past any maximum too.
    const int truncated = price >= 2147483647.0f ? maximum : static_cast<int>(price);
    return truncated > maximum ? maximum : truncated;
}

int shownBannerCount(int placed, int limit) {
    return placed < limit ? placed : limit;
}

// lastType moves on just for accepted rows, so a skipped row between two of one type does not
// split them. Types 1, 1, 2, 1 give three items, so rows of one type need to stand together.
std::vector<const GuildBuildItem*> baseItemRows(const std::vector<const GuildBuildItem*>& rows) {
    std::vector<const GuildBuildItem*> items;
    int lastType = 0;
    for (const GuildBuildItem* row : rows) {
        if (!row || row->m_Show_Type != 1 || row->m_Display != 1 || row->m_Type == 0 || row->m_Type == lastType)
            continue;
        lastType = row->m_Type;
        items.push_back(row);
    }
    return items;
}

const GuildBuildItem* nextLevelRow(const std::vector<const GuildBuildItem*>& rows, const GuildBuildItem& row) {
    const GuildBuildItem* next = nullptr;
    for (const GuildBuildItem* candidate : rows) {
        if (candidate && candidate->m_Type == row.m_Type && candidate->m_Level == row.m_Level + 1) next = candidate;
    }
    return next;
}

// The two flags pull opposite ways: a shown construct panel adds 50, a shown repair panel
// withholds 50. Construct alone gives 350, repair alone 250, both or neither 300.
float infoRootX(bool constructShown, bool repairShown) {
    return kInfoRootX + (constructShown ? kInfoRootStep : 0) + (repairShown ? 0 : kInfoRootStep);
}

// A value of 1250 reads +12.5% with type 1 and +1250 with another type.
std::string buffText(const std::string& description, int valueType, int value) {
    if (valueType == kPercentValue) {
        return formatText("%s +%.1f%%", description, static_cast<double>(static_cast<float>(value) * 0.01f));
    }
    return formatText("%s +%d", description, value);
}

int tileDistance(float fromX, float fromY, float toX, float toY) {
    const float dx = toX - fromX;
    const float dy = toY - fromY;
    return static_cast<int>(std::sqrt(dx * dx + dy * dy));
}

}  // namespace GuildBuildingRules
