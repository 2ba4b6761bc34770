// The sample player against the sample tables: what one tries first by hand must work. The HUD counts all three
// resources, every built level meets its needs, the main base's next level can be paid for in full, the producers
// open at the levels from which the HUD counts their resource, and there is room to train and wounded to heal.
#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgStruct.pb.h>
#include <Protocol/tables/build.pb.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "player/state/RoleProxy.h"
#include "server/SamplePlayer.h"
#include "server/SampleTables.h"

namespace {

// Builds the player's snapshot directly from the tables, with no server or socket, and checks that
// it is playable. Before each test the set-up loads the tables, builds the snapshot, indexes the
// table rows by id and then records the level of each building that is not locked; each step needs
// the one before. The tests work from those two maps, and rely on a building row's id being its
// type times 100 plus its level.
constexpr std::uint32_t kSoldierCapacityType = 106;
constexpr std::uint32_t kProductIron = MsgProto::product_iron_perh;
constexpr std::uint32_t kProductCrystal = MsgProto::product_crystal_perh;

class SamplePlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        const auto folder = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "res" / "data";
        // A fatal failure in the set-up keeps the test body from running, so no test works on
        // tables that were not loaded.
        ASSERT_TRUE(m_tables.load(folder, error)) << error;
        sample::SamplePlayer::build(m_tables, 1717200000, m_snapshot);
        for (const auto& row : m_tables.builds().m_datas()) m_rows[row.m_buildid()] = &row;
        for (const auto& building : m_snapshot.m_city().m_build()) {
            // An id unknown to the tables throws here, which fails the test.
            const auto& row = *m_rows.at(building.m_buildid());
            // Locked slots are left out, so their type counts as level 0 even though the snapshot
            // names a row for them.
            if (building.m_state() != MsgProto::RoleBuild::ebs_lock) m_built[row.m_buildtype()] = row.m_buildlevel();
        }
    }

    std::uint32_t levelOf(std::uint32_t type) const {
        const auto found = m_built.find(type);
        return found == m_built.end() ? 0 : found->second;
    }
    // Whether a row's building conditions are met by the city.
    bool conditionsMet(const TableProto::build& row) const {
        // An id of 0 means no condition, and both conditions must hold. A condition that names the
        // row of type 106 at level 3 is met by level 3 or above, and not by level 2 or a locked
        // slot.
        for (const std::uint32_t id : {row.m_conditionid1(), row.m_conditionid2()}) {
            if (id == 0) continue;
            const auto& needed = *m_rows.at(id);
            if (levelOf(needed.m_buildtype()) < needed.m_buildlevel()) return false;
        }
        return true;
    }
    std::uint32_t heldGoods(std::uint32_t item) const {
        for (const auto& pair : m_snapshot.m_city().m_bag().m_items()) {
            if (pair.m_ukey() == item) return pair.m_uvalue();
        }
        return 0;
    }

    sample::SampleTables m_tables;
    MsgProto::MsgS2CAckRoleInfo m_snapshot;
    // Points into the rows owned by the tables above, which must not be reloaded or changed while
    // this index is in use.
    std::map<std::uint32_t, const TableProto::build*> m_rows;
    std::map<std::uint32_t, std::uint32_t> m_built;
};

TEST_F(SamplePlayerTest, TheMainBaseShowsEveryResourceAndItsNextLevelCanBePaidForInFull) {
    const std::uint32_t level = levelOf(sample::SamplePlayer::kMainBaseType);
    EXPECT_GE(level, RoleProxy::kIronLevel);
    EXPECT_GE(level, RoleProxy::kCrystalLevel);
    for (const auto& [type, built] : m_built) {
        // Type 106 at level 4 gives the id 10604.
        const auto* row = m_rows.at(type * 100 + built);
        EXPECT_TRUE(conditionsMet(*row)) << "type " << type << " at " << built;
    }
    const auto next = m_rows.find(sample::SamplePlayer::kMainBaseType * 100 + level + 1);
    // Must come before the iterator is dereferenced: at the highest level there is no next row.
    ASSERT_NE(next, m_rows.end()) << "the main base is below the top";
    const auto& wanted = *next->second;
    EXPECT_TRUE(conditionsMet(wanted));
    const auto& city = m_snapshot.m_city();
    EXPECT_GE(city.m_food(), wanted.m_food());
    EXPECT_GE(city.m_iron(), wanted.m_iron());
    EXPECT_GE(city.m_crystal(), wanted.m_crystal());
    // With no item asked for, the check on held goods below could pass without proving anything.
    ASSERT_NE(wanted.m_item(), 0u) << "the next level asks for goods";
    EXPECT_GE(heldGoods(wanted.m_item()), wanted.m_item_count());
}

TEST_F(SamplePlayerTest, ProducersOpenWithTheirResourceAndSomeSlotsAreLeft) {
    int free = 0;
    int outOfReach = 0;
    for (const auto& [id, row] : m_rows) {
        // The first-level row stands for the whole type, so each type is counted once.
        if (row->m_buildlevel() != 1) continue;
        const bool iron = row->m_functiontype1() == kProductIron;
        const bool crystal = row->m_functiontype1() == kProductCrystal;
        if (iron || crystal) {
            // The main base must be the first of the two conditions; a producer whose first
            // condition is 0 or an unknown id throws here.
            const auto& needed = *m_rows.at(row->m_conditionid1());
            EXPECT_EQ(needed.m_buildtype(), sample::SamplePlayer::kMainBaseType) << id;
            EXPECT_GE(needed.m_buildlevel(), iron ? RoleProxy::kIronLevel : RoleProxy::kCrystalLevel) << id;
        }
        // The conditional picks the counter to raise. Types already built are in neither count.
        if (levelOf(row->m_buildtype()) == 0) ++(conditionsMet(*row) ? free : outOfReach);
    }
    EXPECT_GT(free, 0) << "a slot to build";
    EXPECT_GT(outOfReach, 0) << "a slot still out of reach";
}

TEST_F(SamplePlayerTest, SoldiersFitTheCapacityWithRoomToTrainAndWoundedToHeal) {
    const auto& city = m_snapshot.m_city();
    // Summed in 64 bits so that adding up many counts does not wrap.
    std::uint64_t soldiers = 0;
    for (const auto& soldier : city.m_soldier()) soldiers += soldier.m_usoldiernum();
    std::uint64_t wounded = 0;
    for (const auto& pair : city.m_fun_hospital().m_soldier_collect()) wounded += pair.m_uvalue();
    EXPECT_GT(soldiers, 0u);
    EXPECT_GT(wounded, 0u);
    const std::uint32_t capacity =
        m_rows.at(kSoldierCapacityType * 100 + levelOf(kSoldierCapacityType))->m_functionvalue1();
    // The wounded take up room too, and the comparison is strict: with a capacity of 1000, 700
    // soldiers and 299 wounded pass, but 300 wounded leave no room to train.
    EXPECT_LT(soldiers + wounded, capacity);

    std::uint32_t batch = 0;
    std::uint32_t hospitalRoom = 0;
    for (const auto& node : m_snapshot.m_nodelist().m_buffnode()) {
        // Both values stay 0 when the snapshot has no such node, and the checks below then fail,
        // since there are wounded to house.
        if (node.m_etype() == MsgProto::soldier_train_num) batch = node.m_val();
        if (node.m_etype() == MsgProto::soldier_hurt_max) hospitalRoom = node.m_val();
    }
    EXPECT_GT(batch, 0u) << "a training order may hold soldiers";
    EXPECT_GE(hospitalRoom, wounded);
}

}  // namespace
