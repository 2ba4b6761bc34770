// The profile screens' rules that need no screen: which lines the attribute list holds, how a figure is written,
// and which avatars the gallery's four pages show first.
#include <gtest/gtest.h>

#include <algorithm>

#include "player/screens/PlayerDetailInfoLayer.h"
#include "player/screens/PlayerImageLayer.h"

namespace {

// Checks the static rules of the two profile screens by calling them directly, without building a
// screen or touching the shared player state. The list builder is judged by its length, its title
// lines and a few fixed positions. The figure writer gets a small hand-made sheet, and the
// gallery's page rule runs through a table of targets and avatar counts.
TEST(AttributeList, TheOwnListHasSixGroupsAndAnotherPlayersOnlyTheCombatGroup) {
    const auto own = PlayerDetailInfoLayer::buildList(true);
    const auto other = PlayerDetailInfoLayer::buildList(false);
    ASSERT_EQ(own.size(), 70u);
    ASSERT_EQ(other.size(), 12u);
    const auto titles = [](const std::vector<ListItemData>& list) {
        return std::count_if(list.begin(), list.end(),
                             [](const ListItemData& line) { return line.m_type == ListItemData::K_title; });
    };
    EXPECT_EQ(titles(own), 6);
    EXPECT_EQ(titles(other), 1);
    EXPECT_EQ(other.front().m_name, "combatstates.attribute");
    // The trained soldiers stand between the kills and the revived.
    EXPECT_EQ(other[8].m_attrId, 14);
    EXPECT_EQ(other[9].m_attrId, 19);
    EXPECT_EQ(other[10].m_attrId, 15);
}

TEST(AttributeList, FiguresAreWholeValuesOrPercentagesInHundredths) {
    std::unordered_map<int, DataStruct::AttributeInfo> sheet;
    // Percentages are held in hundredths: 1234 is written as 12.34%.
    sheet[12].m_percent = 1234;
    // Needs more than 32 bits, so a narrowed value would show here.
    sheet[14].m_value = 987654321012ULL;
    ListItemData rate;
    rate.m_attrId = 12;
    rate.m_isPercent = 1;
    ListItemData kills;
    kills.m_attrId = 14;
    // Attributes 20 and 3 are not in the sheet; each is still written as a zero in its own format.
    ListItemData missingRate = rate;
    missingRate.m_attrId = 20;
    ListItemData missing = kills;
    missing.m_attrId = 3;
    EXPECT_EQ(PlayerDetailInfoLayer::figureOf(rate, sheet), "12.34%");
    EXPECT_EQ(PlayerDetailInfoLayer::figureOf(kills, sheet), "987654321012");
    EXPECT_EQ(PlayerDetailInfoLayer::figureOf(missingRate, sheet), "0.00%");
    EXPECT_EQ(PlayerDetailInfoLayer::figureOf(missing, sheet), "0");
}

TEST(AvatarGallery, TheFirstPagesCountUpFromTheTargetAndTakeTheRestFromBelowIt) {
    using Pages = std::array<int, PlayerImageLayer::kPageCount>;
    // With target 8 of 10, pages count up to 8 and 9, then 7 and 6 fill the rest, giving 6 to 9 in
    // ascending order. With only 2 avatars the filling runs below zero, to -1 and -2.
    const struct {
        int target;
        int avatars;
        Pages pages;
    } cases[] = {
        {0, 10, {0, 1, 2, 3}}, {8, 10, {6, 7, 8, 9}},  {9, 10, {6, 7, 8, 9}},
        {5, 10, {5, 6, 7, 8}}, {0, 2, {-2, -1, 0, 1}}, {1, 2, {-2, -1, 0, 1}},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(std::to_string(entry.target) + " of " + std::to_string(entry.avatars));
        EXPECT_EQ(PlayerImageLayer::firstIndices(entry.target, entry.avatars), entry.pages);
    }
}

}  // namespace
