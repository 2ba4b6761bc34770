// The first-kill reward is read by getter names that the screens build from a slot number.
#include <gtest/gtest.h>

#include <string>

#include "Protocol/tables/dropfirst.pb.h"
#include "config/rows/DropFirstItem.h"

namespace {

// Item numbers and counts differ from slot to slot, so a value filed under another slot's name
// shows up.
TableProto::dropfirst rewardWithEverySlot() {
    TableProto::dropfirst record;
    record.set_m_id(9);
    record.set_m_item1type(0);
    record.set_m_item1(103001);
    record.set_m_item1count(5);
    record.set_m_item2type(1);
    record.set_m_item2(301);
    record.set_m_item2count(2);
    record.set_m_item3type(0);
    record.set_m_item3(103002);
    record.set_m_item3count(3);
    record.set_m_item4type(7);
    record.set_m_item4(44);
    record.set_m_item4count(4);
    record.set_m_item5type(0);
    // The largest 32-bit unsigned number: the row holds it as an int, where the same bits read as
    // -1, which the table of getters expects.
    record.set_m_item5(4294967295u);
    record.set_m_item5count(6);
    return record;
}

TEST(DropFirstItem, EveryGetterNameGivesItsSlotValue) {
    const DropFirstItem row(rewardWithEverySlot());
    EXPECT_EQ(row.m_id, 9);
    const struct {
        const char* name;
        int value;
    } cases[] = {
        {"getItem1type", 0},  {"getItem1", 103001}, {"getItem1count", 5}, {"getItem2type", 1},  {"getItem2", 301},
        {"getItem2count", 2}, {"getItem3type", 0},  {"getItem3", 103002}, {"getItem3count", 3}, {"getItem4type", 7},
        {"getItem4", 44},     {"getItem4count", 4}, {"getItem5type", 0},  {"getItem5", -1},     {"getItem5count", 6},
    };
    for (const auto& each : cases) EXPECT_EQ(row.getFucReturnByName(each.name), each.value) << each.name;
    // Five slots with three names each make 15; a larger count would mean that some name outside
    // the table was filed too.
    EXPECT_EQ(row.m_valueByName.size(), 15u);
    EXPECT_EQ(row.m_Item2, 301);
    EXPECT_EQ(row.m_Item4type, 7);
}

TEST(DropFirstItem, NamesThatAreNoGetterGiveZero) {
    const DropFirstItem row(rewardWithEverySlot());
    // Near misses of real names: slots outside 1 to 5, other letter case, a padded number, a
    // trailing space. Slot 2 holds 1, 301 and 2, so a looser match on its names would not give
    // zero.
    for (const char* name : {"getItem0", "getItem6", "getItem6count", "getitem2", "GetItem2type", "getItem02",
                             "getItem2Count", "getItem2 ", "", "m_Item2"})
        EXPECT_EQ(row.getFucReturnByName(name), 0) << '"' << name << '"';
}

TEST(DropFirstItem, AnEmptyRecordStillFilesAllFifteenNames) {
    const DropFirstItem row{TableProto::dropfirst()};
    ASSERT_EQ(row.m_valueByName.size(), 15u);
    for (int slot = 1; slot <= 5; ++slot) {
        for (const std::string suffix : {"type", "", "count"}) {
            const auto name = "getItem" + std::to_string(slot) + suffix;
            // The value alone proves nothing here, since an unknown name gives zero as well.
            EXPECT_TRUE(row.m_valueByName.contains(name)) << name;
            EXPECT_EQ(row.getFucReturnByName(name), 0) << name;
        }
    }
}

}  // namespace
