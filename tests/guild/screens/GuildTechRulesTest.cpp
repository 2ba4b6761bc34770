// The technology screen's arithmetic: what a technology shows, its bar and light, its value lines, the cooldown's
// price, where the recommended technology puts the screen, and the particles of a contribution answer.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "Protocol/tables/alliancmagic.pb.h"
#include "config/rows/CAllianceTechItem.h"
#include "guild/screens/GuildTechRules.h"
#include "guild/state/GuildRecords.h"

namespace {

using namespace GuildTechRules;

// Checks the arithmetic of GuildTechRules on config rows and nodes built in memory, so no table
// has to be loaded. Rows come from an empty protobuf record whose fields are then overwritten
// directly, which lets each test set only the level, experience and value it needs. The results
// are plain numbers, texts and small structs, compared field by field. Limits get cases on both
// sides, and large inputs check that the arithmetic holds beyond 32 bits.
CAllianceTechItem techRow(int level, int exp, int valueType = 0, int value = 0) {
    TableProto::alliancmagic record;
    CAllianceTechItem row(record);
    row.m_Level = level;
    row.m_Exp = exp;
    row.m_ValueType = valueType;
    row.m_PropertyValue = value;
    return row;
}

// The node decides the level and the progress, the rows what is needed. A locked node shows level
// 0 although its row is level 1, and needs that row's own 100 instead of the next row's 300. At
// the top level, 3 here, the needed amount is the 900 passed in, and no next row is consulted.
// Below the top a null next row gives 0.
TEST(GuildTechRules, ATechnologyShowsItsLevelProgressAndTheExperienceOfItsNextLevel) {
    const CAllianceTechItem next = techRow(3, 300);
    struct Case {
        const char* name;
        int rowLevel;
        bool hasNode;
        bool locked;
        std::uint32_t hp;
        bool hasNext;
        Progress expected;
    };
    for (const Case& c : {
             Case{"learned, the next row's experience", 2, true, false, 120, true, {2, 120, 300}},
             Case{"not learned: level 0, its own row's experience", 1, true, true, 40, true, {0, 40, 100}},
             Case{"no node: no progress", 2, false, false, 0, true, {2, 0, 300}},
             Case{"at the top: the highest row's experience", 3, true, false, 500, false, {3, 500, 900}},
             Case{"the next row missing: needs 0", 2, true, false, 10, false, {2, 10, 0}},
         }) {
        SCOPED_TRACE(c.name);
        const CAllianceTechItem row = techRow(c.rowLevel, 100);
        DataStruct::SGuildTechNode node;
        // The row keeps its own level whether or not the node is locked; only the node's flag
        // turns the shown level into 0.
        node.m_hp = c.hp;
        node.m_isLv0Lock = c.locked;
        const Progress shown = progress(row, c.hasNode ? &node : nullptr, 3, 900, c.hasNext ? &next : nullptr);
        EXPECT_EQ(shown.level, c.expected.level);
        EXPECT_EQ(shown.progress, c.expected.progress);
        EXPECT_EQ(shown.needed, c.expected.needed);
    }
}

// Dividing by the greater of the two numbers keeps the result at 100 percent or less: 150 of 100
// becomes 150 of 150. When both are 0 there is nothing to divide by, and the answer is 0 and not
// NaN. In the last case 4,000,000,000 times 100 does not fit in 32 bits, so the percentage needs a
// wider type.
TEST(GuildTechRules, TheBarAndTheLightShowProgressAgainstTheGreaterOfNeededAndProgressAndNothingForNothing) {
    struct Case {
        std::uint32_t progress;
        std::uint32_t needed;
        int percent;
        float ratio;
    };
    for (const Case& c : {Case{0, 0, 0, 0}, Case{0, 100, 0, 0}, Case{50, 100, 50, 0.5f}, Case{99, 300, 33, 0.33f},
                          Case{150, 100, 100, 1}, Case{4'000'000'000u, 4'000'000'000u, 100, 1}}) {
        SCOPED_TRACE(std::to_string(c.progress) + " of " + std::to_string(c.needed));
        EXPECT_EQ(barPercent(c.progress, c.needed), c.percent);
        const float ratio = lightRatio(c.progress, c.needed);
        EXPECT_FALSE(std::isnan(ratio));
        EXPECT_NEAR(ratio, c.ratio, 0.01f);
    }
    // The ratio's two ends map to the lowest and highest place of the light, symmetric around 0.
    EXPECT_FLOAT_EQ(lightY(0), -95);
    EXPECT_FLOAT_EQ(lightY(1), 95);
}

// Value type 0 is a plain amount. The other types used here are hundredths of a percent, shown
// with one decimal: 250 gives 2.5% and 10000 gives 100.0%.
TEST(GuildTechRules, ValueLinesNameTheCurrentAndTheNextLevelAsAmountsOrPercentages) {
    EXPECT_EQ(valueText(0, 10), "10");
    EXPECT_EQ(valueText(1, 250), "2.5%");
    EXPECT_EQ(valueText(3, 10000), "100.0%");
    const CAllianceTechItem amount = techRow(2, 0, 0, 20);
    const CAllianceTechItem fraction = techRow(1, 0, 1, 250);
    const CAllianceTechItem nextAmount = techRow(3, 0, 0, 30);
    struct Case {
        int level;
        const CAllianceTechItem* row;
        const CAllianceTechItem* next;
        const char* lines;
    };
    // At level 0 the row passed is the one to be learned, so the current line is zero in the row's
    // own format and the next line takes the row's value, 20, and not the next row's 30. At the
    // top level, 3, a next row is ignored. The first, third and fifth case pass the same rows, so
    // the level argument alone makes the difference.
    for (const Case& c : {Case{0, &amount, &nextAmount, "C:0\nN:20"}, Case{0, &fraction, nullptr, "C:0.0%\nN:2.5%"},
                          Case{2, &amount, &nextAmount, "C:20\nN:30"}, Case{2, &amount, nullptr, "C:20"},
                          Case{3, &amount, &nextAmount, "C:20"}}) {
        EXPECT_EQ(valueLines(c.level, 3, *c.row, c.next, "C:", "N:"), c.lines) << c.level;
    }
}

// The price is remaining times price over 1000, cut down to a whole number: 124 * 40 = 4960 gives
// 4. A result below one is raised to 1, even with nothing remaining. The last two products, above
// 10^12, would overflow 32 bits before the division.
TEST(GuildTechRules, TheResetPriceMultipliesIn64BitsDividesInFloatAndAsksAtLeastOne) {
    struct Case {
        std::int64_t remaining;
        std::int64_t price;
        std::int64_t gold;
    };
    for (const Case& c : {Case{125, 40, 5}, Case{124, 40, 4}, Case{10, 40, 1}, Case{0, 40, 1}, Case{5400, 100, 540},
                          Case{1'048'576, 1'000'000, 1'048'576'000}, Case{3'000'000, 4'000'000, 12'000'000'000}}) {
        EXPECT_EQ(resetPrice(c.remaining, c.price), c.gold) << c.remaining << " x " << c.price;
    }
    // Both conditions are needed: time left without the flag does not block, nor does the flag
    // without time left.
    EXPECT_TRUE(contributionBlocked(1, true));
    EXPECT_FALSE(contributionBlocked(0, true));
    EXPECT_FALSE(contributionBlocked(500, false));
}

// The second tier of a kind opens from that kind's first tier; the page of the second tier sums nothing until it
// is learned, so judging by it would never preselect a second-tier technology.
TEST(GuildTechRules, TheRecommendedTechnologyMovesTheScreenToItsPageWhenThatPageIsOpen) {
    constexpr int kThreshold = 3;
    struct Case {
        const char* name;
        int rowClass;
        int sumOf1;
        int sumOf2;
        Placement expected;
    };
    // Classes 1 and 2 are the first tiers of the two kinds, 3 and 4 their second tiers. Class 4 is
    // judged by the second sum only: 5 reaches the threshold of 3, while 2 does not, even though
    // the other sum is 9. The screen then stays at the kind 1 and tier 0 passed in and preselects
    // nothing. Class 7 belongs to no page, so it stays there too but leaves preselecting on.
    for (const Case& c : {
             Case{"first tier of production", 1, 0, 0, {1, 0, true}},
             Case{"first tier of military", 2, 0, 0, {2, 0, true}},
             Case{"second tier of production, open", 3, 3, 0, {1, 1, true}},
             Case{"second tier of military, open", 4, 0, 5, {2, 1, true}},
             Case{"second tier of military, its first tier short", 4, 9, 2, {1, 0, false}},
             Case{"no page", 7, 9, 9, {1, 0, true}},
         }) {
        SCOPED_TRACE(c.name);
        const Placement placed = placeRecommended(c.rowClass, 1, 0, c.sumOf1, c.sumOf2, kThreshold);
        EXPECT_EQ(placed.kind, c.expected.kind);
        EXPECT_EQ(placed.tier, c.expected.tier);
        EXPECT_EQ(placed.preselect, c.expected.preselect);
    }
    // The reverse mapping: the kind plus 2 for the second tier, so kind 2 and tier 1 give class 4.
    // The threshold itself already opens the tier.
    EXPECT_EQ(page(2, 1), 4);
    EXPECT_TRUE(secondTierOpen(3, 3));
    EXPECT_FALSE(secondTierOpen(2, 3));
}

// The count is the rate, limited to 100. The limit must be applied while the value is still
// unsigned: 2,147,483,648 does not fit a 32-bit int.
TEST(GuildTechRules, AContributionsParticlesAlternateSidesBendLeftOfTheirPathAndStopAtAHundred) {
    struct Count {
        std::uint32_t rate;
        std::uint32_t particles;
    };
    for (const Count& c : {Count{0, 0}, Count{1, 1}, Count{12, 12}, Count{100, 100}, Count{101, 100},
                           Count{2'147'483'648u, 100}, Count{UINT32_MAX, 100}}) {
        EXPECT_EQ(particleCount(c.rate), c.particles) << c.rate;
    }
    // Numbering starts at 1, and the first particle flies straight. Even numbers then go to the
    // positive side and odd ones to the negative, one step further out with each pair: 4 gives 2,
    // 5 gives -2.
    const int sides[] = {0, 1, -1, 2, -2, 3};
    for (std::uint32_t g = 1; g <= 6; ++g) EXPECT_EQ(particleSide(g), sides[g - 1]) << g;
    EXPECT_FLOAT_EQ(particleStep(9), 50);
    EXPECT_FLOAT_EQ(particleStep(10), 10);

    // Flying right along x: left of the path is up.
    const engine::Vec2 left = particleMidpoint({0, 0}, {100, 0}, 1, 50);
    // The point lies a quarter of the way along, pushed sideways by side times step: 1 * 50 = 50
    // up, and -2 * 10 = -20 down in the next case.
    EXPECT_FLOAT_EQ(left.x, 25);
    EXPECT_FLOAT_EQ(left.y, 50);
    const engine::Vec2 right = particleMidpoint({0, 0}, {100, 0}, -2, 10);
    EXPECT_FLOAT_EQ(right.y, -20);
    // Start and end coincide, so the path has no direction to turn sideways; the point must still
    // come out as a usable number.
    const engine::Vec2 straight = particleMidpoint({10, 10}, {10, 10}, 3, 50);
    EXPECT_FLOAT_EQ(straight.x, 10);

    EXPECT_STREQ(critSkeleton(4), "Baoji_1");
    EXPECT_STREQ(critSkeleton(5), "Baoji_2");
    // The panel numbers do not follow the argument: 2 and 3 are swapped. A value of 0 has no panel
    // and gives null, not an empty name.
    EXPECT_STREQ(critPanel(1), "Panel_effect_1");
    EXPECT_STREQ(critPanel(3), "Panel_effect_2");
    EXPECT_STREQ(critPanel(2), "Panel_effect_3");
    EXPECT_STREQ(critPanel(4), "Panel_effect_4");
    EXPECT_EQ(critPanel(0), nullptr);
}

}  // namespace
