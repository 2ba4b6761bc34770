// The arithmetic of the guild buildings screen: what a guild lacks for a build, an upgrade or a repair, the
// banner's growing price and its count against the limit, which rows make a base item and which row is the next
// level, the buff lines and where the building's information sits.
#include <gtest/gtest.h>

#include <Protocol/tables/alliancebuild.pb.h>

#include <memory>
#include <string>
#include <vector>

#include "config/rows/GuildBuildItem.h"
#include "guild/screens/GuildBuildingRules.h"

namespace {

using namespace GuildBuildingRules;

TEST(GuildBuildingLacks, NamesWhatTheGuildLacksInTheFixedOrder) {
    struct Case {
        Costs costs;
        Holdings guild;
        std::vector<Resource> expected;
    };
    const Case cases[] = {
        // Exactly what it costs does not lack.
        {{100, 200, 300, 40}, {100, 200, 300, 40}, {}},
        {{101, 200, 300, 41}, {100, 200, 300, 40}, {R_food, R_score}},
        {{0, 0, 10000, 0}, {50000, 50000, 8000, 1000}, {R_crystal}},
        {{1, 1, 1, 1}, {0, 0, 0, 0}, {R_food, R_iron, R_crystal, R_score}},
        // Amounts past 32 bits compare whole; a negative cost never lacks.
        {{2147483647, 0, 0, 0}, {5000000000ull, 0, 0, 0}, {}},
        {{-5, 0, 0, -5}, {0, 0, 0, 0}, {}},
        // Holdings at the ends of their range never lack, whatever the cost.
        {{2147483647, 2147483647, 2147483647, 2147483647}, {~0ull, ~0ull, ~0ull, ~0u}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(lacking(c.costs, c.guild), c.expected)
            << c.costs.food << "/" << c.costs.iron << "/" << c.costs.crystal << "/" << c.costs.score;
    }
    const std::array<std::string, kResourceCount> names{"food", "iron", "crystal", "score"};
    EXPECT_EQ(joinNames({R_food, R_score}, names), "food,score");
    EXPECT_EQ(joinNames({}, names), "");
}

TEST(GuildBuildingRepair, CostsItsShareOfTheRowInSinglePrecision) {
    EXPECT_EQ(repairAmount(1000, 30), 300);
    EXPECT_EQ(repairAmount(5000, 30), 1500);
    EXPECT_EQ(repairAmount(333, 30), 99);
    EXPECT_EQ(repairAmount(1000, 0), 0);
    struct Case {
        Costs row;
        Holdings guild;
        std::vector<Resource> expected;
    };
    const Case cases[] = {
        {{1000, 0, 0, 0}, {300, 0, 0, 0}, {}},
        {{1000, 0, 0, 0}, {299, 0, 0, 0}, {R_food}},
        {{5000, 5000, 0, 200}, {1500, 1499, 0, 59}, {R_iron, R_score}},
        {{0, 0, 1000, 200}, {0, 0, 0, 60}, {R_crystal}},
        // Holdings at the ends of their range: no shortfall, and nothing cut to an integer it does not fit.
        {{2147483647, 2147483647, 2147483647, 2147483647}, {~0ull, ~0ull, ~0ull, ~0u}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(lackingForRepair(c.row, c.guild, 30), c.expected) << c.row.food;
}

TEST(GuildBannerPrice, GrowsByItsShareForEachBannerAndStopsAtTheMaximum) {
    struct Case {
        int base, amplification, maximum, placed, expected;
    };
    for (const Case& c : {Case{100, 50, 1000, 0, 100}, Case{100, 50, 1000, 1, 150}, Case{100, 50, 1000, 2, 225},
                          Case{100, 50, 1000, 6, 1000}, Case{200, 10, 5000, 1, 220}, Case{200, 10, 5000, 2, 242},
                          Case{200, 0, 5000, 9, 200}, Case{2000000000, 100, 2147483647, 40, 2147483647}}) {
        EXPECT_EQ(bannerPrice(c.base, c.amplification, c.maximum, c.placed), c.expected)
            << c.base << " after " << c.placed;
    }
    EXPECT_EQ(shownBannerCount(0, 4), 0);
    EXPECT_EQ(shownBannerCount(3, 4), 3);
    // Banners beyond a lost buff's limit show the limit.
    EXPECT_EQ(shownBannerCount(6, 4), 4);
}

class GuildBuildingRows : public ::testing::Test {
protected:
    const GuildBuildItem* add(int id, int type, int level, int showType = 1, int display = 1) {
        TableProto::alliancebuild record;
        record.set_m_id(id);
        record.set_m_type(type);
        record.set_m_level(level);
        record.set_m_show_type(showType);
        record.set_m_display(display);
        m_rows.push_back(std::make_unique<GuildBuildItem>(record));
        m_rows.back()->m_id = id;
        return m_rows.back().get();
    }
    std::vector<const GuildBuildItem*> rows() const {
        std::vector<const GuildBuildItem*> out;
        for (const auto& row : m_rows) out.push_back(row.get());
        return out;
    }
    std::vector<std::unique_ptr<GuildBuildItem>> m_rows;
};

TEST_F(GuildBuildingRows, OneItemPerRunOfATypeOnTheBaseTabAndTheNextLevelIsTheLaterRow) {
    const auto* fortress = add(20001, 200, 1);
    add(20002, 200, 2, 1, 0);
    add(20003, 200, 2);  // a second level-2 row of one type: the later one is the next level
    const auto* depot = add(20101, 201, 1);
    add(20102, 201, 1);                              // the same type right after: no second item
    add(20601, 206, 1, 2);                           // the banner is no base item
    add(20701, 0, 1);                                // no type
    add(20801, 202, 1, 1, 0);                        // not listed
    const auto* fortressAgain = add(20901, 200, 3);  // the type comes again after another
    EXPECT_EQ(baseItemRows(rows()), (std::vector<const GuildBuildItem*>{fortress, depot, fortressAgain}));
    ASSERT_NE(nextLevelRow(rows(), *fortress), nullptr);
    EXPECT_EQ(nextLevelRow(rows(), *fortress)->m_id, 20003);
    EXPECT_EQ(nextLevelRow(rows(), *fortressAgain), nullptr);
    EXPECT_EQ(nextLevelRow(rows(), *depot), nullptr);
}

TEST(GuildBuildingLook, BuffLinesInfoPlaceAndDistance) {
    EXPECT_EQ(buffText("Attack", 1, 500), "Attack +5.0%");
    EXPECT_EQ(buffText("Attack", 1, 250), "Attack +2.5%");
    EXPECT_EQ(buffText("Defence", 0, 50), "Defence +50");
    EXPECT_EQ(buffText("Defence", 2, 7), "Defence +7");
    EXPECT_FLOAT_EQ(infoRootX(true, true), 300);
    EXPECT_FLOAT_EQ(infoRootX(true, false), 350);
    EXPECT_FLOAT_EQ(infoRootX(false, true), 250);
    EXPECT_FLOAT_EQ(infoRootX(false, false), 300);
    EXPECT_EQ(tileDistance(600, 600, 603, 604), 5);
    EXPECT_EQ(tileDistance(588, 614, 600, 600), 18);
}

}  // namespace
