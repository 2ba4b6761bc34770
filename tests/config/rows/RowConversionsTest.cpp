// Members that a row does not copy one to one from its record: flags and a second copy of a field.
#include <gtest/gtest.h>

#include "Protocol/tables/aircraft.pb.h"
#include "Protocol/tables/guidestep.pb.h"
#include "Protocol/tables/task.pb.h"
#include "config/rows/GuideStepItem.h"
#include "config/rows/MotherShipItem.h"
#include "config/rows/TaskItem.h"

namespace {

TEST(RowConversions, FlagsAreSetByAnyValueButZero) {
    for (const unsigned value : {0u, 1u, 7u, 4294967295u}) {
        TableProto::aircraft ship;
        ship.set_m_isgive(value);
        EXPECT_EQ(MotherShipItem(ship).m_IsGive, value != 0) << value;

        TableProto::guidestep step;
        step.set_m_hidebg(value);
        EXPECT_EQ(GuideStepItem(step).m_HideBG, value != 0) << value;
    }
}

TEST(RowConversions, ATaskKeepsItsTypeTwice) {
    TableProto::task record;
    record.set_m_id(1001);
    record.set_m_type(5);
    record.set_m_location(1);
    const TaskItem row(record);
    EXPECT_EQ(row.m_id, 1001);
    EXPECT_EQ(row.m_type, 5);
    EXPECT_EQ(row.m_taskType, 5);
    EXPECT_EQ(row.m_location, 1);
}

}  // namespace
