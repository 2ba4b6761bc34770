// A boss's footprint arrives both as a whole number and as a rectangle in tiles.
#include <gtest/gtest.h>

#include "Protocol/tables/boss.pb.h"
#include "config/rows/BossItem.h"

namespace {

TEST(BossItem, TheFootprintRectangleIsBuiltFromTheGridCount) {
    TableProto::boss record;
    record.set_m_bossid(7001);
    record.set_m_gridcount(3);
    record.set_m_posx1(500);
    record.add_m_ranktype(2);
    record.add_m_ranktype(1);
    const BossItem row(record);
    EXPECT_EQ(row.m_id, 7001);
    EXPECT_EQ(row.m_GridCount, 3);
    EXPECT_EQ(row.m_GridRect, engine::Rect(0, 0, 3.0f, 3.0f));
    EXPECT_EQ(row.m_RankType, (std::vector<int>{2, 1}));

    const BossItem empty{TableProto::boss()};
    EXPECT_EQ(empty.m_GridCount, 0);
    EXPECT_EQ(empty.m_GridRect, engine::Rect());
    EXPECT_TRUE(empty.m_RankType.empty());
}

}  // namespace
