// The numbers a player of the local server can check against each other agree with each other and with the
// tables: a report's totals and its troop rows, what a scout report lists of a city, the resources of the
// gathering reports, the scouting speed beside the marching speeds, the levels the world search offers beside the
// mines it finds, and the names of the bookmarks beside what they point at.
#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgStruct.pb.h>
#include <Protocol/tables/build.pb.h>
#include <Protocol/tables/resources.pb.h>
#include <Protocol/tables/search.pb.h>
#include <Protocol/tables/soldier.pb.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "PlayerServerTest.h"
#include "server/SampleTables.h"
#include "server/WorldModel.h"

namespace {

// Cross-checks what the server holds in memory against the tables it was started with. Each test
// reads the tables, a private copy of the world taken under the server's lock, or both, then walks
// the rows and compares them. Table ids found in reports, mines and bookmarks are turned into
// resource kinds by one shared lookup. The search test is the one that also sends a request, so
// its copy of the world is taken after the answer has been drained. Where rows may be skipped or
// lists may be empty, a counter proves that something was compared.
class SampleNumbersTest : public PlayerServerTest {
protected:
    const sample::SampleTables& tables() const { return m_server->tables(); }
    // Returns by value: the copy is made before the lock is released, so a test can walk it at
    // leisure without holding up the server. Later changes on the server do not show in a copy
    // already taken.
    sample::World world() const {
        const auto lock = m_server->lock();
        return *m_server->state().world;
    }
    // An id that no row carries gives 0, which lies outside every range of kinds the tests accept,
    // so an unknown id fails there and is not passed over.
    std::uint32_t resourceKind(std::uint32_t row) const {
        for (const auto& r : tables().resources().m_datas()) {
            if (r.m_resid() == row) return r.m_restype();
        }
        return 0;
    }
};

TEST_F(SampleNumbersTest, AReportsTotalsAreTheSumsOfItsTroopRows) {
    const auto fights = world().reports.fights;
    int checked = 0;
    for (const auto& [id, report] : fights) {
        SCOPED_TRACE(id);
        // Both sides go through the same checks; the pairs hold pointers into the local copy of
        // the fights, which outlives the loop.
        for (const auto& [view, details] : {std::pair{&report.m_att_view(), &report.m_att_details()},
                                            std::pair{&report.m_def_view(), &report.m_def_details()}}) {
            // A side without troop rows has nothing to add up, so its totals are not compared and
            // it is not counted as checked.
            if (details->empty()) continue;
            std::uint32_t kill = 0, die = 0, hurt = 0, live = 0;
            for (const auto& army : *details) {
                for (const auto& soldier : army.m_soldiers()) {
                    // For example, a row of 100 soldiers may hold 70 alive, 10 dead and 20
                    // wounded; 70, 10 and 10 would fail.
                    EXPECT_EQ(soldier.m_live() + soldier.m_die() + soldier.m_hurt(), soldier.m_num())
                        << "every soldier of the kind is alive, wounded or dead";
                    die += soldier.m_die();
                    hurt += soldier.m_hurt();
                    live += soldier.m_live();
                    // Kills come as a list for each kind of soldier, so they need a loop of their
                    // own, and are summed over the whole side before the comparison.
                    for (const auto& k : soldier.m_kills()) kill += k.m_uvalue();
                }
            }
            EXPECT_EQ(view->m_soldier_kill(), kill);
            EXPECT_EQ(view->m_soldier_die(), die);
            EXPECT_EQ(view->m_soldier_hurt(), hurt);
            EXPECT_EQ(view->m_soldier_live(), live);
            ++checked;
        }
    }
    EXPECT_GT(checked, 0);
}

TEST_F(SampleNumbersTest, AScoutReportListsACitysFourResourcesAndEachDefenceOnce) {
    std::map<std::uint32_t, const TableProto::build*> builds;
    // The pointers refer to rows inside the server's tables, so the index must not outlive the
    // server.
    for (const auto& row : tables().builds().m_datas()) builds[row.m_buildid()] = &row;
    const auto scouts = world().reports.scouts;
    int checked = 0;
    for (const auto& [id, report] : scouts) {
        SCOPED_TRACE(id);
        for (const auto& resource : report.m_res()) {
            EXPECT_GE(resource.m_res_type(), 1u);
            EXPECT_LE(resource.m_res_type(), 4u) << "food, iron, crystal or gold";
        }
        std::set<std::uint32_t> types;
        for (const auto& building : report.m_builds()) {
            // Asserted first because the lookup on the next line throws for an unknown id.
            ASSERT_TRUE(builds.contains(building.m_bid())) << building.m_bid();
            const auto& row = *builds.at(building.m_bid());
            // Rows of two levels of one building have different ids but the same type, so the set
            // is keyed by type: the second insert returns false and fails.
            EXPECT_TRUE(types.insert(row.m_buildtype()).second) << "a second building of type " << row.m_buildtype();
            EXPECT_EQ(row.m_buildlevel(), building.m_blv()) << "the row of the level shown";
        }
        // Counts buildings, not reports, so scout reports that list no building cannot make the
        // test pass.
        checked += report.m_builds_size();
    }
    EXPECT_GT(checked, 0);
}

TEST_F(SampleNumbersTest, EveryGatheringIsOfAResourceTheTablesName) {
    const auto gatherings = world().reports.gatherings;
    ASSERT_FALSE(gatherings.empty());
    for (const auto& [id, report] : gatherings) {
        const std::uint32_t kind = resourceKind(report.m_tableid());
        // The four resources, or the super mines of the first three.
        EXPECT_TRUE((kind >= 1 && kind <= 4) || (kind >= 8 && kind <= 10)) << report.m_tableid() << ": " << kind;
    }
}

TEST_F(SampleNumbersTest, AScoutTravelsAtLeastTwiceAsFastAsAnyMarch) {
    // The server gives a scout half the time of a march to the same tile; the estimates of the tables do the same.
    std::uint32_t fastest = 0;
    for (const auto& row : tables().soldiers().m_datas()) fastest = std::max(fastest, row.m_soldierspeed());
    // Without this, a table with no speeds would leave 0 here and the comparison below would hold
    // for any scouting speed.
    ASSERT_GT(fastest, 0u);
    EXPECT_GE(tables().initialValue("Spyspeed", 0), 2 * fastest);
}

TEST_F(SampleNumbersTest, TheSearchOffersTheLevelsOfTheMinesItFinds) {
    const auto folder = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "res" / "data";
    // The file is read straight from the data folder beside the executable, whatever the working
    // directory. If it cannot be opened the bytes stay empty, and even if those parse, no row is
    // found and the null check on the mines row stops the test.
    std::ifstream file(folder / "search.pb", std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    TableProto::searchvector search;
    ASSERT_TRUE(search.ParseFromString(bytes.str()));
    std::uint32_t topMine = 0;
    for (const auto& row : tables().resources().m_datas()) {
        // Kinds 8 to 10, the super mines, are left out so that their levels cannot raise the top
        // expected of ordinary mines.
        if (row.m_restype() >= 1 && row.m_restype() <= 4) topMine = std::max(topMine, row.m_level());
    }
    const TableProto::search* mines = nullptr;
    for (const auto& row : search.m_datas()) {
        if (row.m_type() == sample::WorldSearch::kFreeMine) mines = &row;
    }
    ASSERT_NE(mines, nullptr);
    EXPECT_EQ(mines->m_max_level(), topMine) << "no level above the tables' mines";

    // Whatever level is chosen, the search finds a mine of the top level.
    MsgProto::MsgC2SReqSearch request;
    request.set_m_search_type(sample::WorldSearch::kFreeMine);
    send(request);
    const auto found = all<MsgProto::MsgS2CAckSearch>(drain());
    ASSERT_EQ(found.size(), 1u);
    // Kept in a variable because the mine found below is looked up in this copy and used until the
    // end of the test.
    auto w = world();
    const auto* mine = sample::World::at(w.mines, found[0].m_pos().m_x(), found[0].m_pos().m_y());
    ASSERT_NE(mine, nullptr);
    for (const auto& row : tables().resources().m_datas()) {
        if (row.m_resid() == mine->m_utableid()) EXPECT_EQ(row.m_level(), topMine);
    }
}

TEST_F(SampleNumbersTest, ABookmarkOfAFieldNamesTheFieldsResource) {
    const std::map<std::uint32_t, std::string> names = {{1, "Food"}, {2, "Iron"}, {3, "Crystal"}, {4, "Gold"}};
    auto w = world();
    int checked = 0;
    for (const auto& mark : w.favorites) {
        const auto* mine = sample::World::at(w.mines, mark.m_pos().m_x(), mark.m_pos().m_y());
        // Bookmarks may also point at tiles without a mine; those are skipped, and the counter
        // makes sure at least one field was compared.
        if (!mine) continue;
        const std::uint32_t kind = resourceKind(mine->m_utableid());
        ASSERT_TRUE(names.contains(kind)) << kind;
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test: "Food 5" passes for kind 1, while "My Food" gives npos and fails.
        EXPECT_EQ(mark.m_comment().rfind(names.at(kind), 0), 0u) << mark.m_comment();
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

}  // namespace
