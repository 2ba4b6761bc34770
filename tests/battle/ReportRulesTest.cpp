// The rules of the report screens: how outcomes, resources, failures and spy types read, which side is the
// player's, which entry a row shows, the tap slop and the folding of a section.
#include <gtest/gtest.h>

#include "battle/screens/ReportRules.h"

namespace {

using namespace ReportRules;

// A row and the detail share the outcome text but differ in the key of their resource caption and
// in their colours, so each table entry is checked against both functions.
TEST(ReportRules, OutcomesReadByResultInRowsAndInTheDetail) {
    struct Case {
        int result;
        const char* text;
        const char* rowCaption;
        const char* detailCaption;
        bool success;
        bool ownAttacks;
    };
    // Results 1 and 2 are the player's attacks, 3 and 4 its defences, and the odd one of each pair
    // is the win. Success is seen from the player: 3 is a win although the player is not the
    // attacker.
    const Case cases[] = {
        {1, "AttackWin.fightReportInfo", "getresource.FightReportLayer", "Gain.fightReportInfo", true, true},
        {2, "AttackLose.fightReportInfo", "getresource.FightReportLayer", "Gain.fightReportInfo", false, true},
        {3, "DefWin.fightReportInfo", "loseresource.FightReportLayer", "Lose.fightReportInfo", true, false},
        {4, "DefLose.fightReportInfo", "loseresource.FightReportLayer", "Lose.fightReportInfo", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        const auto row = rowResult(c.result);
        const auto detail = detailResult(c.result);
        // Both results are dereferenced below, so an empty one has to end the case here.
        ASSERT_TRUE(row && detail);
        EXPECT_STREQ(row->text, c.text);
        EXPECT_STREQ(detail->text, c.text);
        EXPECT_STREQ(row->resourceCaption, c.rowCaption);
        EXPECT_STREQ(detail->resourceCaption, c.detailCaption);
        EXPECT_EQ(row->success, c.success);
        EXPECT_EQ(row->colour, c.success ? kRowWin : kRowLoss);
        EXPECT_EQ(detail->colour, c.success ? kDetailWin : kDetailLoss);
        EXPECT_EQ(ownSideIsAttacker(c.result), c.ownAttacks);
    }
    // Any other outcome leaves the widgets as they are, and its player counts as the attacker.
    for (const int other : {0, 5, -1}) {
        EXPECT_FALSE(rowResult(other));
        EXPECT_FALSE(detailResult(other));
        EXPECT_TRUE(ownSideIsAttacker(other));
    }
    EXPECT_STREQ(fightTypeText(3), "BossAttack.fightReportInfo");
    // An unknown fight type gives a null pointer, not an empty string, so a caller has to test it
    // before using it as text.
    EXPECT_EQ(fightTypeText(4), nullptr);
}

TEST(ReportRules, ResourcesAreNamedByTheirTypeAndSuperMinesByTheirRow) {
    struct Case {
        int type;
        const char* name;
        const char* resourceName;
        const char* icon;
    };
    // Types 8 to 10 take their name from the row passed in, while their resource name and icon are
    // those of types 1 to 3. Types 6 and 11 are unknown: both names are empty, but an icon is
    // still given, so the widget has a picture to load.
    const Case cases[] = {
        {1, "eth.warreport", "eth.warreport", "normal/icon_food.png"},
        {2, "pra.warreport", "pra.warreport", "normal/icon_iron.png"},
        {3, "psi.warreport", "psi.warreport", "normal/icon_crystal.png"},
        {4, "crystal.warreport", "crystal.warreport", "normal/icon_gold.png"},
        {5, "Bullet.warreport", "Bullet.warreport", "normal/icon_crystal.png"},
        {8, "row.name", "eth.warreport", "normal/icon_food.png"},
        {9, "row.name", "pra.warreport", "normal/icon_iron.png"},
        {10, "row.name", "psi.warreport", "normal/icon_crystal.png"},
        {6, "", "", "normal/icon_crystal.png"},
        {11, "", "", "normal/icon_crystal.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const ResourceLook look = gatheringLook(c.type, "row.name");
        EXPECT_EQ(look.name, c.name);
        EXPECT_EQ(look.resourceName, c.resourceName);
        EXPECT_EQ(look.icon, c.icon);
    }
    // The scout detail knows no super mines.
    EXPECT_EQ(scoutResourceLook(8).name, "");
}

TEST(ReportRules, FailuresRedPointsAndSpyTypes) {
    EXPECT_STREQ(scoutFailureText(0), "reportfailedradarLv.InvestigateReportLayer");
    EXPECT_STREQ(scoutFailureText(1), "reportfailedprotted.InvestigateReportLayer");
    EXPECT_STREQ(scoutFailureText(2), "reportfailedstopinvest.InvestigateReportLayer");
    // Reason 3 has no text of its own and reads like reason 0.
    EXPECT_STREQ(scoutFailureText(3), "reportfailedradarLv.InvestigateReportLayer");
    // The mapping is not the identity: kinds 1, 2 and 3 give points 3, 1 and 2, and only 4 keeps
    // its number. A kind outside 1 to 4 gives 0.
    const std::pair<int, int> redPoints[] = {{1, 3}, {2, 1}, {3, 2}, {4, 4}, {0, 0}, {5, 0}};
    for (const auto& [kind, type] : redPoints) EXPECT_EQ(redPointOfKind(kind), type) << kind;

    using Names = std::vector<std::string>;
    EXPECT_EQ(sectionsOfSpyType(1).margins.size(), 6u);
    EXPECT_TRUE(sectionsOfSpyType(1).removed.empty());
    EXPECT_EQ(sectionsOfSpyType(2).removed, (Names{"reinforcement", "tower", "defence_hp"}));
    EXPECT_TRUE(sectionsOfSpyType(2).mineCaptions);
    // Types 3 and 4 are treated alike, with a single name under margins and six under removed. The
    // unknown type 0 below leaves both lists empty.
    for (const int building : {3, 4}) {
        EXPECT_EQ(sectionsOfSpyType(building).margins, Names{"reinforcement"});
        EXPECT_EQ(sectionsOfSpyType(building).removed.size(), 6u);
    }
    EXPECT_TRUE(sectionsOfSpyType(0).margins.empty());
    EXPECT_TRUE(sectionsOfSpyType(0).removed.empty());
}

TEST(ReportRules, NamesAttributesTapsFoldsAndRows) {
    EXPECT_EQ(nameWithTag("Vega", "RAX"), "(RAX)Vega");
    EXPECT_EQ(nameWithTag("Orin", ""), "Orin");
    // Attributes come in hundredths of a percent, with two decimals padded by zeros: 1250 is 12.50
    // and 5 is 0.05, not 0.5.
    EXPECT_EQ(attributeText(1250), "+12.50%");
    EXPECT_EQ(attributeText(5), "+0.05%");
    // A loss carries its minus; nothing lost carries none.
    EXPECT_EQ(lossText(0), "0");
    EXPECT_EQ(lossText(1), "-1");
    // The largest unsigned 32-bit value: the loss has to be held and negated in 64 bits to keep
    // its digits.
    EXPECT_EQ(lossText(4294967295LL), "-4294967295");

    // A move of 7.9 is still a tap, one of exactly 8 is not. The third check moves 5 and 6.5, each
    // below 8, but the straight distance is about 8.2, so the axes may not be tested one by one.
    EXPECT_TRUE(stillATap({10, 10}, {17.9f, 10}));
    EXPECT_FALSE(stillATap({10, 10}, {18, 10}));
    EXPECT_FALSE(stillATap({10, 10}, {15, 16.5f}));

    // The first value has to exceed the second by more than a small slack: 3 above still counts as
    // closed, 3.5 above as open.
    EXPECT_FALSE(sectionIsOpen(64, 64));
    EXPECT_FALSE(sectionIsOpen(67, 64));
    EXPECT_TRUE(sectionIsOpen(67.5f, 64));

    // Rows run against the order of the entries: of five, row 0 shows entry 4 and row 4 shows
    // entry 0. Since 0 is a real entry, a row out of range gives an empty optional instead of a
    // number.
    EXPECT_EQ(entryOfRow(5, 0), 4u);
    EXPECT_EQ(entryOfRow(5, 4), 0u);
    EXPECT_FALSE(entryOfRow(5, 5));
    EXPECT_FALSE(entryOfRow(5, -1));
    EXPECT_FALSE(entryOfRow(0, 0));
}

TEST(ReportRules, PveRewardsTakeGoodsThenEquipmentByIdUpToFive) {
    // The pairs are id and count. Goods sort to 10, 20, 30 and equipment to 2, 7, 9; goods stay in
    // front despite their higher ids, and the cut at five drops equipment 9.
    const auto rewards = pveRewards({{30, 1}, {10, 2}, {20, 3}}, {{7, 1}, {2, 4}, {9, 1}});
    ASSERT_EQ(rewards.size(), kMaxPveRewards);
    const std::pair<bool, int> expected[] = {{false, 10}, {false, 20}, {false, 30}, {true, 2}, {true, 7}};
    for (std::size_t i = 0; i < rewards.size(); ++i) {
        EXPECT_EQ(rewards[i].equipment, expected[i].first) << i;
        EXPECT_EQ(rewards[i].id, expected[i].second) << i;
    }
    // The count moves with its id through the sorting: equipment 2 was passed in with 4.
    EXPECT_EQ(rewards[3].count, 4);
    EXPECT_EQ(pveRewards({}, {{1, 1}}).size(), 1u);
    EXPECT_TRUE(pveRewards({}, {}).empty());
}

}  // namespace
