// The research rules of one technology kind over the player state and the rows: which rows are current, shown and
// next, what blocks the next level, its price and requirement lines, and the refusal of a normal research; and
// the arc and shift of the tree screens.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Protocol/tables/gold.pb.h"
#include "Protocol/tables/initial.pb.h"
#include "Protocol/tables/magic.pb.h"
#include "config/ItemManager.h"
#include "config/rows/GoldItem.h"
#include "config/rows/InitialItem.h"
#include "config/rows/TechnologyItem.h"
#include "home/state/BuffProxy.h"
#include "player/state/RoleProxy.h"
#include "progress/screens/ResearchRules.h"
#include "progress/screens/TreeArc.h"
#include "progress/screens/TreeShift.h"
#include "support/GameReset.h"

namespace {

// Two kinds: Mining (1) with three levels whose second needs Drilling 1 and Mining 1, Drilling (2) with two.
constexpr int kMining = 1;
constexpr int kDrilling = 2;

// The tests share the item store and the role with the rest of the program, so rows and role info
// are emptied both before and after each test.
class ResearchRulesTest : public testing::Test {
protected:
    void SetUp() override {
        resetGame();
        store->removeAllItem();
        role->m_roleInfo = DataStruct::RoleInfo();
        BuffProxy::getInstance()->clear();
        // After id, kind and level come the building level needed, the two condition row ids (0
        // for none), the price in food, iron and crystal, and the seconds.
        addTech(101, kMining, 1, 1, 0, 0, 1000, 500, 0, 100);
        // The row most tests turn on: it needs building level 2 and the rows 101 and 201, costs
        // 2000, 1000 and 300, and takes 200 seconds.
        addTech(102, kMining, 2, 2, 101, 201, 2000, 1000, 300, 200);
        addTech(103, kMining, 3, 5, 102, 0, 4000, 2000, 600, 400);
        // Drilling costs no resources, which the test of the zero cost relies on.
        addTech(201, kDrilling, 1, 1, 0, 0, 0, 0, 0, 50);
        addTech(202, kDrilling, 2, 1, 0, 0, 0, 0, 0, 50);
        for (const auto& [id, key] : {std::pair{1, "Food_Value"}, {2, "Iron_Value"}, {3, "Crystal_Value"}}) {
            TableProto::initial record;
            record.set_m_id(static_cast<unsigned>(id));
            record.set_m_key(key);
            // Gives 10 for food, 20 for iron and 30 for crystal, the gold price of one started
            // unit of each resource.
            record.set_m_value(static_cast<unsigned>(id * 10));
            store->insertItem(Item::IT_initial, std::make_unique<InitialItem>(record), true);
        }
        // One gold per started ten seconds.
        TableProto::gold gold;
        gold.set_m_id(1);
        gold.set_m_min(0);
        gold.set_m_max(100000);
        // A single row covers the whole range up to 100000, so the same rate holds for every time
        // used here: 200 seconds cost 20 gold.
        gold.set_m_gold(100);
        store->insertItem(Item::IT_gold, std::make_unique<GoldItem>(gold), false);
        // Exactly the level that row 102 asks for, so by default the building does not block it.
        setScience(2);
    }
    void TearDown() override {
        store->removeAllItem();
        role->m_roleInfo = DataStruct::RoleInfo();
    }

    void addTech(int id, int kind, int level, int library, int condition1, int condition2, int food, int iron,
                 int crystal, int seconds) const {
        TableProto::magic record;
        record.set_m_magicid(static_cast<unsigned>(id));
        record.set_m_magictype(static_cast<unsigned>(kind));
        record.set_m_magiclevel(static_cast<unsigned>(level));
        record.set_m_magicowner(1);
        record.set_m_librarylevel(static_cast<unsigned>(library));
        record.set_m_conditionid1(static_cast<unsigned>(condition1));
        record.set_m_conditionid2(static_cast<unsigned>(condition2));
        record.set_m_food(static_cast<unsigned>(food));
        record.set_m_iron(static_cast<unsigned>(iron));
        record.set_m_crystal(static_cast<unsigned>(crystal));
        record.set_m_studytime(static_cast<unsigned>(seconds));
        record.set_m_valuetype(1);
        // In hundredths of a percent, growing with the level: level 2 gives 500, shown as 5.0%.
        record.set_m_propertyvalue(static_cast<unsigned>(level * 250));
        store->insertItem(Item::IT_magic, std::make_unique<TechnologyItem>(record), false);
    }
    // Replaces an existing building, so a test can change the level that SetUp chose.
    void setScience(int level) const {
        DataStruct::BuildInfo science;
        science.m_type = DataStruct::BuildInfo::kScience;
        science.m_level = level;
        city().m_builds.insert_or_assign(DataStruct::BuildInfo::kScience, std::move(science));
    }
    void hold(std::uint64_t food, std::uint64_t iron, std::uint64_t crystal) const {
        city().m_food = food;
        city().m_iron = iron;
        city().m_crystal = crystal;
    }
    DataStruct::CastleInfo& city() const { return role->m_roleInfo.m_castle; }
    // Turns a missing row into 0, so that the case tables can name it like any other id.
    static int idOf(const TechnologyItem* row) { return row ? row->m_id : 0; }

    std::shared_ptr<ItemManager> store = ItemManager::getInstance();
    std::shared_ptr<RoleProxy> role = RoleProxy::getInstance();
};

TEST_F(ResearchRulesTest, TheRowsOfAKindFollowWhatThePlayerHasResearched) {
    const struct {
        const char* what;
        std::vector<int> researched;
        // Ids, with 0 for no row. With nothing researched there is no current row, and shown and
        // next both fall back to the lowest one.
        int current, shown, next, level;
    } cases[] = {
        {"never researched: the lowest row is shown and next", {}, 0, 101, 101, 0},
        {"level 1", {101}, 101, 101, 102, 1},
        {"the highest level has no next row", {103}, 103, 103, 0, 3},
        {"an id without a row counts as none", {199}, 0, 101, 101, 0},
        {"another kind's level is not this kind's", {201}, 0, 101, 101, 0},
    };
    for (const auto& one : cases) {
        // Set before the rules are built, since each case needs rules made from its own researched
        // ids.
        city().m_technology.m_techIds = one.researched;
        const ResearchRules rules(kMining);
        EXPECT_EQ(idOf(rules.current()), one.current) << one.what;
        EXPECT_EQ(idOf(rules.shown()), one.shown) << one.what;
        EXPECT_EQ(idOf(rules.next()), one.next) << one.what;
        EXPECT_EQ(rules.level(), one.level) << one.what;
        EXPECT_EQ(rules.maxLevel(), 3) << one.what;
        EXPECT_EQ(rules.atMax(), one.level == 3) << one.what;
    }
}

TEST_F(ResearchRulesTest, TheScienceBuildingAndEachConditionCanBlockTheNextLevel) {
    const struct {
        const char* what;
        std::vector<int> researched;
        int science;
        bool blocked;
        // The building line is there whether met or not, but a condition adds a line only while it
        // is missing. Holding 101 and 202 therefore gives 1 + 3: Drilling 2 also meets the
        // condition of Drilling 1.
        int lines;  // the building line, the conditions missing and the three resources
    } cases[] = {
        {"both conditions missing", {101}, 2, true, 1 + 1 + 3},
        {"a higher level of the condition's kind counts", {101, 202}, 2, false, 1 + 3},
        {"the building one level short", {101, 201}, 1, true, 1 + 3},
        {"no science building at all", {101, 201}, 0, true, 1 + 3},
    };
    for (const auto& one : cases) {
        city().m_technology.m_techIds = one.researched;
        if (one.science > 0) {
            setScience(one.science);
        } else {
            // Removes the entry altogether, since a building of level 0 would be a different case
            // from having none.
            city().m_builds.erase(DataStruct::BuildInfo::kScience);
        }
        const ResearchRules rules(kMining);
        EXPECT_EQ(rules.blocked(), one.blocked) << one.what;
        const auto lines = rules.lines();
        EXPECT_EQ(static_cast<int>(lines.size()), one.lines) << one.what;
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.front().kind, ResearchRules::Line::L_building) << one.what;
        EXPECT_EQ(lines.front().met, one.science >= 2) << one.what;
    }
}

TEST_F(ResearchRulesTest, ResourcesHeldExactlyAreEnoughAndACostOfZeroKeepsItsFlag) {
    city().m_technology.m_techIds = {101, 201};
    // Against the price of row 102, food and crystal match exactly and iron is one short of 1000.
    hold(2000, 999, 300);
    const ResearchRules rules(kMining);
    ResearchRules::Enough before;
    // Takes the earlier flags and returns the new ones. The earlier flags matter only for a
    // resource that costs nothing, as the next check shows.
    const ResearchRules::Enough now = rules.enough(before);
    EXPECT_TRUE(now.food);
    EXPECT_FALSE(now.iron);
    EXPECT_TRUE(now.crystal);
    // Drilling costs nothing: whatever the flags were, they stay.
    city().m_technology.m_techIds = {201};
    ResearchRules::Enough stale;
    stale.iron = false;
    // With 201 held the next row is 202, which needs no iron. The flag stays false as it came in
    // and is not raised to true.
    EXPECT_FALSE(ResearchRules(kDrilling).enough(stale).iron);
}

TEST_F(ResearchRulesTest, ThePriceAddsTheTimeAndEveryShortfall) {
    city().m_technology.m_techIds = {101, 201};
    // 200 s: 20 gold. Everything held: the time alone.
    hold(5000, 5000, 5000);
    EXPECT_EQ(ResearchRules(kMining).instantPrice(), 20u);
    // Short of 1 food (1 unit of price 10), 1000 iron (1 x 20) and 300 crystal (1 x 30).
    hold(1999, 0, 0);
    // A shortfall is charged by started units: 1 food counts as a full unit, and 1000 iron is
    // still one. The sum is 80 gold.
    EXPECT_EQ(ResearchRules(kMining).instantPrice(), 20u + 10u + 20u + 30u);
    // Research buffs shorten the time before it is priced.
    DataStruct::BuffValue buff;
    buff.m_percent = 5000;
    buff.m_positive = false;
    // Written straight into the buff map; SetUp clears that map, so the buff does not reach the
    // next test of this fixture.
    BuffProxy::getInstance()->m_buffs.insert_or_assign(ResearchRules::kResearchTimeAttribute, buff);
    hold(5000, 5000, 5000);
    // Checks only the direction: any time below the row's 200 seconds passes, whatever the exact
    // reduction.
    EXPECT_LT(ResearchRules(kMining).researchSeconds(), 200u);
}

TEST_F(ResearchRulesTest, ANormalResearchIsRefusedInItsOrder) {
    ResearchRules::Enough none;
    none.food = none.iron = none.crystal = false;
    ResearchRules::Enough ironOnly;
    ironOnly.iron = false;
    ResearchRules::Enough crystalOnly;
    crystalOnly.crystal = false;
    // A research already running comes before every shortage; after it food, iron and crystal are
    // tested in that order, so with all three short only food is named.
    EXPECT_EQ(ResearchRules::refusal(true, none), "researching.technology");
    EXPECT_EQ(ResearchRules::refusal(false, none), "notenoughfood.technology");
    EXPECT_EQ(ResearchRules::refusal(false, ironOnly), "notenoughiron.technology");
    EXPECT_EQ(ResearchRules::refusal(false, crystalOnly), "notenoughcrystal.technology");
    // The default flags all say enough, so nothing is refused.
    EXPECT_EQ(ResearchRules::refusal(false, {}), "");
}

TEST_F(ResearchRulesTest, EffectsShowHundredthsOfAPercentOrPlainNumbers) {
    city().m_technology.m_techIds = {102};
    const ResearchRules rules(kMining);
    EXPECT_EQ(ResearchRules::effect(rules.current(), *rules.shown()), "5.0%");
    // Without a current row the value is zero, and the second row still decides that it is written
    // as a percentage.
    EXPECT_EQ(ResearchRules::effect(nullptr, *rules.shown()), "0%");
}

TEST(TreeArc, SlotsPagesDragsAndShifts) {
    // Five slots 5.1358 degrees apart, symmetrical about slot 3. Slots count from 1, the array
    // from 0.
    const float slots[] = {10.2717f, 5.1358f, 0.0f, -5.1358f, -10.2717f};
    for (int slot = 1; slot <= 5; ++slot) EXPECT_NEAR(TreeArc::slotAngle(slot), slots[slot - 1], 1e-3) << slot;
    EXPECT_FLOAT_EQ(TreeArc::pageAngle(0), TreeArc::slotAngle(1));
    // 0.0401 degree a point, held to the arc's ends.
    EXPECT_NEAR(TreeArc::turned(0, 100), 4.0122f, 1e-3);
    // 10 degrees plus about 40 for the 1000 points would go far past the arc, so the result stops
    // at slot 1.
    EXPECT_FLOAT_EQ(TreeArc::turned(10, 1000), TreeArc::slotAngle(1));
    EXPECT_FLOAT_EQ(TreeArc::turned(-10, -1000), TreeArc::slotAngle(5));
    const struct {
        float rotation;
        int page;
    } settles[] = {{10.2717f, 0}, {7.8f, 0}, {7.6f, 1}, {0.1f, 2}, {-6, 3}, {-10.2717f, 3}, {2.6f, 1}};
    // The nearest page wins. Halfway between pages 0 and 1 is about 7.70, so 7.8 settles on 0 and
    // 7.6 on 1. Page 3 is the last: even the far end of the arc, at slot 5, settles there.
    for (const auto& one : settles) EXPECT_EQ(TreeArc::nearestPage(one.rotation), one.page) << one.rotation;

    const struct {
        float x, width, shift;
    } shifts[] = {{300, 100, 128}, {150, 100, 50}, {450, 100, 170}, {100, 300, 150}};
    for (const auto& one : shifts) EXPECT_FLOAT_EQ(TreeShift::forCell(one.x, one.width), one.shift) << one.x;
    // A negative shift still gives a positive time.
    EXPECT_FLOAT_EQ(TreeShift::slideSeconds(-160), 0.15f);
}

TEST(TreeArc, ADragIsClassedOnceAndThePagesEndsCannotBeDraggedPast) {
    TreeArc::Drag drag;
    drag.began({100, 100});
    // Toward the right on the first page: nothing, and still pending.
    EXPECT_EQ(drag.moved({150, 100}, 0).move, TreeArc::Drag::Move::none);
    EXPECT_TRUE(drag.isPending());
    // To the left, far enough: a drag, which turns by the move since the last position kept.
    const auto step = drag.moved({90, 102}, 0);
    EXPECT_EQ(step.move, TreeArc::Drag::Move::startedDrag);
    // Measured from x 100 to 90. The ignored move to 150 was not kept as the last position, or the
    // turn would be -60.
    EXPECT_FLOAT_EQ(step.turnBy, -10);
    // This move goes 38 points down and only 10 across, yet it remains a drag, because the class
    // was settled by the earlier move.
    EXPECT_EQ(drag.moved({80, 140}, 0).move, TreeArc::Drag::Move::dragging);
    EXPECT_TRUE(drag.ended());
    EXPECT_FALSE(drag.isDragging());

    // Down the page first: vertical, and it never turns the arc.
    drag.began({100, 100});
    // 10 points down against 2 across, so the touch is classed as vertical.
    EXPECT_EQ(drag.moved({102, 110}, 1).move, TreeArc::Drag::Move::becameVertical);
    // 42 points across no longer matter: a touch once classed as vertical cannot become a drag,
    // and ended() then returns false.
    EXPECT_EQ(drag.moved({60, 120}, 1).move, TreeArc::Drag::Move::none);
    EXPECT_FALSE(drag.ended());
    // Toward the left on the last page does nothing.
    drag.began({100, 100});
    // The mirror of the first page: a move to the left would lead past page 3, so it is ignored.
    EXPECT_EQ(drag.moved({50, 100}, 3).move, TreeArc::Drag::Move::none);
}

}  // namespace
