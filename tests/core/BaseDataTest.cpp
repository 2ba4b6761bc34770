// The core's records share the one record base: each travels as a DataStruct::BaseData and is told apart by its
// kind, which for these (no world element) stays DT_none.
#include "base/BaseData.h"

#include <gtest/gtest.h>

#include <memory>
#include <type_traits>

#include "core/TimerItem.h"
#include "core/data/EffectItem.h"
#include "core/data/ItemBuffInfo.h"
#include "core/data/TextElementData.h"
#include "core/data/TimeInfo.h"
#include "core/popup/AlertData.h"

namespace {

template <typename... Records>
void expectRecordsOfNoMapKind() {
    (
        [] {
            static_assert(std::is_base_of_v<DataStruct::BaseData, Records>);
            const std::unique_ptr<DataStruct::BaseData> record = std::make_unique<Records>();
            EXPECT_EQ(record->dataType, DataStruct::BaseData::DT_none);
        }(),
        ...);
}

TEST(BaseData, TheCoreRecordsShareOneBase) {
    expectRecordsOfNoMapKind<DataStruct::TimerItem, DataStruct::EffectItem, DataStruct::ItemBuffInfo,
                             DataStruct::TextElementData, DataStruct::TimeInfo, DataStruct::AlertData>();
    // The kinds of world element, as the converters and the map read them.
    EXPECT_EQ(DataStruct::BaseData::DT_city, 1);
    EXPECT_EQ(DataStruct::BaseData::DT_npc, 7);
    EXPECT_EQ(DataStruct::BaseData::DT_planet, 10);
}

}  // namespace
