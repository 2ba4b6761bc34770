// The configuration store: filing, look-ups, damaged and missing files, and the aggregates over single tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ConfigTestFiles.h"
#include "Protocol/tables/alliancebuild.pb.h"
#include "Protocol/tables/alliancmagic.pb.h"
#include "Protocol/tables/build.pb.h"
#include "Protocol/tables/error.pb.h"
#include "Protocol/tables/initial.pb.h"
#include "Protocol/tables/magic.pb.h"
#include "Protocol/tables/picture.pb.h"
#include "Protocol/tables/sound.pb.h"
#include "Protocol/tables/talent.pb.h"
#include "config/ItemManager.h"
#include "config/TableList.h"
#include "config/rows/BuildItem.h"
#include "config/rows/ErrorItem.h"
#include "config/rows/InitialItem.h"
#include "config/rows/TechnologyItem.h"

namespace {

struct Error {
    int id;
    const char* content;
};

// Gives the bytes of an error table with the rows in the order given and duplicates kept, so the
// tests control what the parser meets first.
std::string errorTable(std::initializer_list<Error> rows) {
    TableProto::errorvector list;
    for (const auto& row : rows) {
        auto* record = list.add_m_datas();
        record->set_m_id(row.id);
        record->set_m_content(row.content);
    }
    // The ids list is never read: only the rows' own ids count.
    list.add_m_ids(999);
    return list.SerializeAsString();
}

// Keeps the order of the rows, so comparing the result also checks how they were sorted.
std::vector<int> idsOf(const std::vector<const Item*>& rows) {
    std::vector<int> ids;
    for (const auto* row : rows) ids.push_back(row->m_id);
    return ids;
}

std::vector<int> sortedIds(const ItemManager& store, Item::ItemType table) {
    return idsOf(store.getSortedTableWithId(table));
}

// Each test has a store and a temporary folder of its own, so no rows carry over from one test to
// the next. The store is declared last and is therefore destroyed before the folder is removed.
class Store : public testing::Test {
protected:
    TestFiles files;
    ItemManager store;
};

TEST_F(Store, FirstRowOfAnIdWinsAndRowsComeSortedById) {
    // Id 3 comes twice, so four rows give three entries and the text of the earlier one stays. The
    // ids are also out of order, to show that the sorted list does not just follow the file.
    store.parseData(Item::IT_error,
                    files.write("error.pb", errorTable({{250, "a"}, {3, "first"}, {10, "b"}, {3, "second"}})));
    const auto* row = store.getItem<ErrorItem>(Item::IT_error, 3);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->m_content, "first");
    EXPECT_EQ(store.getTableWithId(Item::IT_error).size(), 3u);
    EXPECT_EQ(sortedIds(store, Item::IT_error), (std::vector<int>{3, 10, 250}));
    EXPECT_EQ(store.getItem<ErrorItem>(Item::IT_error, 999), nullptr);
    // This table was never loaded. A look-up in it gives null, just like an unknown id in a loaded
    // table.
    EXPECT_EQ(store.getItem<ErrorItem>(Item::IT_build, 3), nullptr);

    // Loading the file again files nothing new; emptying drops every table.
    store.parseData(Item::IT_error, files.path("error.pb"));
    EXPECT_EQ(store.getTableWithId(Item::IT_error).size(), 3u);
    store.removeAllItem();
    EXPECT_TRUE(store.getTableWithId(Item::IT_error).empty());
}

TEST_F(Store, MissingOrEmptyFilesAreEmptyTables) {
    // One path names no file and the other a file of zero bytes; both must act as a table without
    // rows. An empty file is valid Protocol Buffers data, a message with no fields set.
    for (const auto& file : {files.path("nothing-here.pb"), files.write("empty.pb", "")}) {
        SCOPED_TRACE(file);
        for (const auto table : {Item::IT_magic, Item::IT_alliancebuild, Item::IT_alliancmagic, Item::IT_build})
            store.parseData(table, file);
        EXPECT_EQ(store.getItem<TechnologyItem>(Item::IT_magic, 1), nullptr);
        EXPECT_TRUE(store.getTableWithId(Item::IT_magic).empty());
        EXPECT_TRUE(store.getSortedTableWithId(Item::IT_magic).empty());
        EXPECT_TRUE(store.getBuildItems(100).empty());
        EXPECT_EQ(store.getTechnologyHighestLevel(1), 0);
        EXPECT_EQ(store.GetUnionBuildMaxLv(200), 0);
        EXPECT_EQ(store.GetUnionBuildRange(1), 0);
        EXPECT_EQ(store.getStrengthMaxLv(), 0);
        // The values start as neither 0 nor each other, to show which output is written: with no
        // matching row the level becomes 0 and exp keeps what the caller had in it.
        int level = 5;
        int exp = 77;
        store.GetMaxLvlByType(1, level, exp);
        EXPECT_EQ(level, 0);
        EXPECT_EQ(exp, 77);
    }
}

TEST_F(Store, ADamagedFileKeepsTheRowsBeforeTheDamage) {
    const std::string whole = errorTable({{1, "one"}, {2, "two"}, {3, "three"}});
    // A table with only the third row gives that row's exact bytes to look for. The first three
    // bytes are its ids entry, one tag byte and two bytes for 999, and substr(3) skips them.
    const std::string third = errorTable({{3, "three"}});
    const auto thirdStart = whole.find(third.substr(3));  // the last row, without the ids before it
    ASSERT_NE(thirdStart, std::string::npos);
    // Cut anywhere inside the last row, or break its tag or its bytes.
    std::vector<std::string> damaged;
    // Keeps from one to eight bytes of the last row. The text "three" alone takes five bytes, and
    // the tags, lengths and id come on top, so the row is incomplete at each of these cuts.
    for (auto end = thirdStart + 1; end < thirdStart + 9; ++end) damaged.push_back(whole.substr(0, end));
    // A varint has at most ten bytes. Eleven bytes that all say "more follows" can therefore never
    // form a tag.
    damaged.push_back(whole.substr(0, thirdStart) + "\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff");
    // Here the outer length is right: tag 0x12, length 3, then three bytes. The damage is inside
    // the row, where the number after tag 0x08 does not end before the row does.
    damaged.push_back(whole.substr(0, thirdStart) + std::string("\x12\x03\x08\xff\xff", 5));
    for (const auto& bytes : damaged) {
        SCOPED_TRACE(bytes.size());
        // The store must be emptied in each round, or rows 1 and 2 from the round before would
        // hide a parse that filed nothing.
        store.removeAllItem();
        store.parseData(Item::IT_error, files.write("error.pb", bytes));
        EXPECT_EQ(sortedIds(store, Item::IT_error), (std::vector<int>{1, 2}));
        ASSERT_NE(store.getItem<ErrorItem>(Item::IT_error, 2), nullptr);
        EXPECT_EQ(store.getItem<ErrorItem>(Item::IT_error, 2)->m_content, "two");
    }
}

TEST_F(Store, TheOtherTablesStillLoadBesideABrokenOne) {
    // loadData() opens its tables by relative names such as data/error.pb, so the search path has
    // to point at the folder before it runs.
    files.searchHere();
    const std::string errors = errorTable({{1, "one"}, {2, "two"}});
    // The last four bytes belong to the row with id 2, so only row 1 is left whole.
    files.write("data/error.pb", errors.substr(0, errors.size() - 4));
    TableProto::picturevector pictures;
    pictures.add_m_datas()->set_m_picid(111111);
    files.write("data/picture.pb", pictures.SerializeAsString());
    store.loadData();
    EXPECT_EQ(sortedIds(store, Item::IT_error), (std::vector<int>{1}));
    // One picture file fills two tables, respath and picture, with the same ids.
    EXPECT_EQ(sortedIds(store, Item::IT_respath), (std::vector<int>{111111}));
    EXPECT_EQ(sortedIds(store, Item::IT_picture), (std::vector<int>{111111}));
    EXPECT_TRUE(store.getTableWithId(Item::IT_build).empty());
}

TEST_F(Store, IdsWithoutARowClassFileNothing) {
    TableProto::soundvector sounds;
    // The file holds a sound row that parses, so an empty table below comes from the table number
    // and not from the data.
    sounds.add_m_datas()->set_m_id(1);
    const auto file = files.write("sound.pb", sounds.SerializeAsString());
    for (const int table : {0, 27, 73, -1}) {
        // The numbers are cast without a check, and -1 lies below every table number, so
        // parseData() must cope with a value that no table has.
        store.parseData(static_cast<Item::ItemType>(table), file);
        EXPECT_TRUE(store.getTableWithId(static_cast<Item::ItemType>(table)).empty()) << table;
    }
    EXPECT_EQ(findTable(Item::IT_sound), nullptr);
}

TEST_F(Store, InitialValuesAreFiledByTheirKeyOnly) {
    TableProto::initialvector list;
    // Ids 1 and 3 share the key Freetime. The first row wins here as well, so the value is 300 and
    // not 1, and three rows make two entries.
    for (const auto& [id, key, value] : {std::tuple{1, "Freetime", 300}, {2, "Name_max", 12}, {3, "Freetime", 1}}) {
        auto* record = list.add_m_datas();
        record->set_m_id(id);
        record->set_m_key(key);
        record->set_m_value(value);
    }
    store.parseData(Item::IT_initial, files.write("initial.pb", list.SerializeAsString()));
    const auto* freeTime = store.getItem<InitialItem>(Item::IT_initial, "Freetime");
    ASSERT_NE(freeTime, nullptr);
    EXPECT_EQ(freeTime->m_Value, 300);
    EXPECT_EQ(store.getItem<InitialItem>(Item::IT_initial, std::string("Name_max"))->m_Value, 12);
    EXPECT_EQ(store.getItem<InitialItem>(Item::IT_initial, "Food_Value"), nullptr);
    EXPECT_EQ(store.getTableWithKey(Item::IT_initial).size(), 2u);
    // A table filed by key leaves its by-id side empty. A look-up by number therefore finds
    // nothing, even for an id that is in the file.
    EXPECT_TRUE(store.getTableWithId(Item::IT_initial).empty());
    EXPECT_EQ(store.getItem<InitialItem>(Item::IT_initial, 1), nullptr);
}

TEST_F(Store, FiltersAndAggregatesReadOneTableEach) {
    TableProto::magicvector magic;
    for (const auto& [id, type, level, owner] :
         {std::tuple{30, 1, 3, 2}, {10, 1, 1, 2}, {20, 1, 2, 4}, {40, 2, 9, 2}}) {
        auto* record = magic.add_m_datas();
        record->set_m_magicid(id);
        record->set_m_magictype(type);
        record->set_m_magiclevel(level);
        record->set_m_magicowner(owner);
    }
    store.parseData(Item::IT_magic, files.write("magic.pb", magic.SerializeAsString()));
    EXPECT_EQ(store.getTechnologyHighestLevel(1), 3);
    // No row has type 3, and the highest level of an unknown type is 0.
    EXPECT_EQ(store.getTechnologyHighestLevel(3), 0);
    const auto byType = store.getTechnologyItemsByType(1);
    ASSERT_EQ(byType.size(), 3u);
    EXPECT_EQ(byType[0]->m_id, 10);
    EXPECT_EQ(byType[2]->m_id, 30);
    const auto byOwner = store.getTechnologyItems(2);
    ASSERT_EQ(byOwner.size(), 3u);
    EXPECT_EQ(byOwner[1]->m_id, 30);

    TableProto::alliancmagicvector tech;
    for (const auto& [id, type, level, exp] :
         {std::tuple{1, 5, 1, 100}, {2, 5, 3, 300}, {3, 5, 2, 200}, {4, 6, 8, 800}}) {
        auto* record = tech.add_m_datas();
        record->set_m_id(id);
        record->set_m_type(type);
        record->set_m_level(level);
        record->set_m_exp(exp);
    }
    store.parseData(Item::IT_alliancmagic, files.write("alliancmagic.pb", tech.SerializeAsString()));
    int level = 0;
    int exp = 0;
    store.GetMaxLvlByType(5, level, exp);
    EXPECT_EQ(level, 3);
    // The exp comes from the same row as the highest level: level 3 goes with 300.
    EXPECT_EQ(exp, 300);

    TableProto::alliancebuildvector guild;
    for (const auto& [id, type, level] : {std::tuple{1, 200, 1}, {2, 200, 4}, {3, 201, 7}}) {
        auto* record = guild.add_m_datas();
        record->set_m_id(id);
        record->set_m_type(type);
        record->set_m_level(level);
    }
    store.parseData(Item::IT_alliancebuild, files.write("alliancebuild.pb", guild.SerializeAsString()));
    EXPECT_EQ(store.GetUnionBuildMaxLv(200), 4);
    // Row 3 is given only an id, a type and a level, and its range reads as 1. No row has id 4,
    // and that gives 0.
    EXPECT_EQ(store.GetUnionBuildRange(3), 1);
    EXPECT_EQ(store.GetUnionBuildRange(4), 0);

    TableProto::talentvector talents;
    // These rows carry no level at all, only ids and types; the three rows of type 1 give a
    // highest level of 3.
    for (const auto& [id, type] : {std::pair{1001, 1}, {1002, 1}, {1003, 1}, {2001, 2}}) {
        auto* record = talents.add_m_datas();
        record->set_m_talentid(id);
        record->set_m_talenttype(type);
    }
    store.parseData(Item::IT_talent, files.write("talent.pb", talents.SerializeAsString()));
    EXPECT_EQ(store.getTalentMaxLvByTalentInfo(1), 3);
    EXPECT_EQ(store.getTalentMaxLvByTalentInfo(3), 0);

    TableProto::buildvector builds;
    for (const auto& [id, type] : {std::pair{1005, 100}, {1001, 100}, {2001, 101}}) {
        auto* record = builds.add_m_datas();
        record->set_m_buildid(id);
        record->set_m_buildtype(type);
    }
    store.parseData(Item::IT_build, files.write("build.pb", builds.SerializeAsString()));
    const auto mainBase = store.getBuildItems(100);
    ASSERT_EQ(mainBase.size(), 2u);
    EXPECT_EQ(mainBase[0]->m_id, 1001);
    EXPECT_EQ(mainBase[1]->m_id, 1005);
}

// Runs against the real tables that the build made, so it fails when a listed table is missing
// from them or comes out empty.
TEST_F(Store, LoadDataReadsItsSeventyTablesAndDropsTheTips) {
    TestFiles::searchBuiltResources();
    // The tips are loaded on their own first, so that there is something for loadData() to drop.
    store.loadTipsItems();
    EXPECT_FALSE(store.getTableWithId(Item::IT_tips).empty());

    store.loadData();
    int loaded = 0;
    // Where rows are filed depends on the table: one kept by key has nothing on its by-id side, so
    // asking the wrong side would report a full table as empty.
    for (const auto& table : tableList()) {
        const bool hasRows =
            table.byKey ? !store.getTableWithKey(table.id).empty() : !store.getTableWithId(table.id).empty();
        if (table.id == Item::IT_tips) {
            EXPECT_FALSE(hasRows);
        } else {
            EXPECT_TRUE(hasRows) << "table " << table.id << " (" << table.file << ") has no rows";
            // Adds 1 for a table with rows and 0 for one without. Tips are left out of the sum.
            loaded += hasRows;
        }
    }
    EXPECT_EQ(loaded, 70);
    EXPECT_EQ(sortedIds(store, Item::IT_respath), sortedIds(store, Item::IT_picture));
}

}  // namespace
