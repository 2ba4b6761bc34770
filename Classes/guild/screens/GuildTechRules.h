// The arithmetic of the guild technology screen, apart from its widgets: pages and the second tier, a
// technology's level, progress and needed experience, its value lines, the cooldown's reset price, and the steps
// of a contribution's particles.
#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Geometry.h"

class CAllianceTechItem;

namespace DataStruct {
struct SGuildTechNode;
}

namespace GuildTechRules {

// The two kind buttons: production (tag 1) and military (tag 2).
enum Kind : int { K_production = 1, K_military = 2 };

constexpr int kTiers = 2;
// A contribution answer plays at most this many particles (and feedbacks), whatever rate the server sends.
constexpr std::uint32_t kMaxParticles = 100;

// The page of a kind and tier (the rows' m_Class).
constexpr int page(int kind, int tier) {
    return kind + 2 * tier;
}
// The second tier of a kind opens from the level sum of its first tier.
constexpr bool secondTierOpen(int firstTierSum, int threshold) {
    return firstTierSum >= threshold;
}

struct Progress {
    int level = 0;
    std::uint32_t progress = 0;
    std::uint32_t needed = 0;
};
// What a technology shows: its row's level (0 while its node is not learned), the node's progress (0 without a
// node), and the experience of the next level (the row's own for level 0, the highest row's at the top, 0 when
// the next row is missing). `next` is the row after `row`, or null.
Progress progress(const CAllianceTechItem& row, const DataStruct::SGuildTechNode* node, int maxLevel, int maxExp,
                  const CAllianceTechItem* next);
// The bar's percentage: progress against the greater of needed and progress, 0 when both are 0.
int barPercent(std::uint32_t progress, std::uint32_t needed);
// The same as a ratio for the progress light, and the light's height in its panel.
float lightRatio(std::uint32_t progress, std::uint32_t needed);
constexpr float lightY(float ratio) {
    return ratio * 190 - 95;
}

// A value as the description shows it: an amount, or a fraction of 1/10000 as a percentage with one decimal.
std::string valueText(int valueType, int value);
// The description's value lines for a technology at `level` of `maxLevel`; `next` may be null.
std::string valueLines(int level, int maxLevel, const CAllianceTechItem& row, const CAllianceTechItem* next,
                       const std::string& currentLabel, const std::string& nextLabel);

// The gold that clears `remaining` seconds of cooldown at `price` thousandths of gold a second: the product in
// 64-bit whole numbers, the division in float, at least 1.
std::int64_t resetPrice(std::int64_t remaining, std::int64_t price);
// Resource contributions are blocked while the cooldown runs and the lock is set.
constexpr bool contributionBlocked(std::int64_t remaining, bool locked) {
    return remaining > 0 && locked;
}

// Where the recommended technology's page puts the screen: its kind and tier, and whether it is preselected
// (always on a first tier; on a second tier only while it is open, judged by that kind's first tier).
struct Placement {
    int kind = K_production;
    int tier = 0;
    bool preselect = false;
};
Placement placeRecommended(int rowClass, int kind, int tier, int firstTierSumOf1, int firstTierSumOf2, int threshold);

// The particles of one contribution answer: how many, the side of the g-th (1-based; 0, +1, -1, +2, -2...), the
// sideways step, and the middle point of its path from `from` to `to`.
std::uint32_t particleCount(std::uint32_t rate);
int particleSide(std::uint32_t g);
constexpr float particleStep(std::uint32_t rate) {
    return rate < 10 ? 50.0f : 10.0f;
}
engine::Vec2 particleMidpoint(engine::Vec2 from, engine::Vec2 to, int side, float step);
// The crit animation and the effect panel over the button of a resource type (EResType); null for another type.
const char* critSkeleton(std::uint32_t rate);
const char* critPanel(int resType);

}  // namespace GuildTechRules
