/*
 * Pure calculations that turn a technology's config rows, its node and the contribution figures
 * into what is drawn. The level and experience worked out by progress() are plain numbers that
 * suit the bar, the light and the value lines, while the particle functions split one answer into
 * a count, a side for each particle and a bend in its path. Nothing here keeps state, so calls may
 * come in any order.
 */
#include "guild/screens/GuildTechRules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "config/rows/CAllianceTechItem.h"
#include "guild/state/GuildRecords.h"

namespace GuildTechRules {

namespace {

// A fraction value is kept in units of 1/10000.
constexpr float kFractionUnit = 10000;
constexpr float kThousand = 1000;
// The particle's bend lies a quarter of the way along its path.
constexpr float kBendAt = 0.25f;

}  // namespace

Progress progress(const CAllianceTechItem& row, const DataStruct::SGuildTechNode* node, int maxLevel, int maxExp,
                  const CAllianceTechItem* next) {
    Progress shown;
    shown.level = row.m_Level;
    if (node) {
        shown.progress = node->m_hp;
        if (node->m_isLv0Lock) shown.level = 0;
    }
    // The top level is tested first, so with a maxLevel of 0 even a locked technology takes
    // maxExp. Negative experience in a row becomes 0 before the cast, which would otherwise wrap
    // it to a huge unsigned number.
    if (shown.level >= maxLevel) {
        shown.needed = static_cast<std::uint32_t>(std::max(maxExp, 0));
    } else if (shown.level == 0) {
        shown.needed = static_cast<std::uint32_t>(std::max(row.m_Exp, 0));
    } else {
        shown.needed = next ? static_cast<std::uint32_t>(std::max(next->m_Exp, 0)) : 0;
    }
    return shown;
}

int barPercent(std::uint32_t progress, std::uint32_t needed) {
    const std::uint64_t whole = std::max(needed, progress);
    if (whole == 0) return 0;
    // Widening to 64 bits keeps the multiplication by 100 from overflowing. Dividing by the
    // greater number caps the result at 100: 30 of 120 gives 25, and 150 of 100 gives 150 * 100 /
    // 150 = 100.
    return static_cast<int>(std::uint64_t{progress} * 100 / whole);
}

float lightRatio(std::uint32_t progress, std::uint32_t needed) {
    const std::uint32_t whole = std::max(needed, progress);
    if (whole == 0) return 0;
    return static_cast<float>(progress) / static_cast<float>(whole);
}

std::string valueText(int valueType, int value) {
    char text[32];
    if (valueType == 0) {
        std::snprintf(text, sizeof text, "%d", value);
    } else {
        // A value of 1250 gives 1250 * 100 / 10000, shown as "12.5%".
        std::snprintf(text, sizeof text, "%.1f%%", static_cast<float>(value) * 100 / kFractionUnit);
    }
    return text;
}

std::string valueLines(int level, int maxLevel, const CAllianceTechItem& row, const CAllianceTechItem* next,
                       const std::string& currentLabel, const std::string& nextLabel) {
    const std::string current = valueText(row.m_ValueType, row.m_PropertyValue);
    // At level 0 the row's own value is still to be gained, so it stands on the next line under a
    // zero in the same format.
    if (level == 0) {
        const std::string zero = row.m_ValueType == 0 ? "0\n" : "0.0%\n";
        return currentLabel + zero + nextLabel + current;
    }
    if (level >= maxLevel || !next) return currentLabel + current;
    return currentLabel + current + "\n" + nextLabel + valueText(next->m_ValueType, next->m_PropertyValue);
}

std::int64_t resetPrice(std::int64_t remaining, std::int64_t price) {
    const std::int64_t product = remaining * price;
    // 90 seconds at 50 make 4500, or 4.5, and cost 4 gold; 10 seconds make 0.5, which floors to 0
    // and is raised to 1.
    const auto gold = static_cast<std::int64_t>(std::floor(static_cast<float>(product) / kThousand));
    return std::max<std::int64_t>(gold, 1);
}

Placement placeRecommended(int rowClass, int kind, int tier, int firstTierSumOf1, int firstTierSumOf2, int threshold) {
    Placement placed{kind, tier, false};
    // Classes 1 to 4 are undone from page(): 3 is production and 4 is military, both on tier 1.
    // Another class keeps the kind and tier passed in.
    switch (rowClass) {
        case 1:
        case 2:
            placed.kind = rowClass;
            placed.tier = 0;
            break;
        case 3:
            placed.kind = K_production;
            placed.tier = 1;
            break;
        case 4:
            placed.kind = K_military;
            placed.tier = 1;
            break;
        default: break;
    }
    // The sum is picked after the switch because the switch may change the kind. Class 4 with a
    // military sum of 8 against a threshold of 10 is closed, so the screen falls back to
    // production's first tier without preselecting.
    const int firstTierSum = placed.kind == K_production ? firstTierSumOf1 : firstTierSumOf2;
    placed.preselect = placed.tier == 0 || (placed.tier == 1 && secondTierOpen(firstTierSum, threshold));
    if (!placed.preselect) {
        placed.kind = K_production;
        placed.tier = 0;
    }
    return placed;
}

std::uint32_t particleCount(std::uint32_t rate) {
    return std::min(rate, kMaxParticles);
}

int particleSide(std::uint32_t g) {
    if (g == 0) return 0;
    const int half = static_cast<int>(g / 2);
    // Even g goes to the positive side and odd g to the negative: 2 gives 1, 3 gives -1, and 1
    // gives 0 because its half is 0.
    return (g - 1) % 2 == 1 ? half : -half;
}

engine::Vec2 particleMidpoint(engine::Vec2 from, engine::Vec2 to, int side, float step) {
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    engine::Vec2 point{from.x + dx * kBendAt, from.y + dy * kBendAt};
    // Equal end points have no direction, and dividing by their length would fail, so the point
    // stays unshifted. From (0, 0) to (100, 0) with side 1 and step 50, the bend at (25, 0) moves
    // to (25, 50).
    if (length > 0) {
        // The unit normal to the left of the direction of flight.
        const float nx = -dy / length;
        const float ny = dx / length;
        point.x += nx * static_cast<float>(side) * step;
        point.y += ny * static_cast<float>(side) * step;
    }
    return point;
}

const char* critSkeleton(std::uint32_t rate) {
    return rate > 4 ? "Baoji_2" : "Baoji_1";
}

const char* critPanel(int resType) {
    // Types 2 and 3 are crossed over: 3 takes panel 2 and 2 takes panel 3, so the name cannot be
    // built from the type's number.
    switch (resType) {
        case 1: return "Panel_effect_1";
        case 3: return "Panel_effect_2";
        case 2: return "Panel_effect_3";
        case 4: return "Panel_effect_4";
        default: return nullptr;
    }
}

}  // namespace GuildTechRules
