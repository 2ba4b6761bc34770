// The schemas are the contract with the server: these tests pin the id table and a few encodings by hand.
#include <google/protobuf/descriptor.h>
#include <gtest/gtest.h>

#include <string>

#include "Protocol/MsgDefine.pb.h"
#include "Protocol/MsgIndex.pb.h"
#include "Protocol/MsgStruct.pb.h"

namespace {

using google::protobuf::DescriptorPool;

TEST(Schema, EveryMessageIdNamesAMessageInTheSameOrder) {
    const auto* ids = MsgProto::MsgIndex_descriptor();
    const auto* messages = MsgProto::MsgHead::descriptor()->file();
    ASSERT_EQ(ids->value_count(), messages->message_type_count() + 1);
    EXPECT_EQ(ids->value(0)->name(), "MSG_INDEX_INIT");
    EXPECT_EQ(ids->value(0)->number(), 0);
    for (int i = 1; i < ids->value_count(); ++i) {
        const auto* id = ids->value(i);
        const std::string name = id->name().substr(4);
        ASSERT_EQ(id->name().substr(0, 4), "MSG_");
        EXPECT_NE(DescriptorPool::generated_pool()->FindMessageTypeByName("MsgProto." + name), nullptr) << name;
        EXPECT_EQ(messages->message_type(i - 1)->name(), name) << "at id " << id->number();
        if (i > 1) EXPECT_GT(id->number(), ids->value(i - 1)->number()) << name;
    }
}

TEST(Schema, BlocksOpenAndCloseWithTheirMarkers) {
    const auto* ids = MsgProto::MsgIndex_descriptor();
    const struct {
        int id;
        const char* name;
    } markers[] = {{100, "MSG_MsgBeginLogin"},  {109, "MSG_MsgEndLogin"},         {1600, "MSG_MsgBeginMailBegin"},
                   {1613, "MSG_MsgEndMailEnd"}, {1500, "MSG_MsgBeginRouterTalk"}, {1507, "MSG_MsgEndRouterChat"},
                   {2600, "MSG_MsgBeginGift"},  {2609, "MSG_MsgEndGitf"},         {101, "MSG_MsgC2SReqRoleInfo"},
                   {1501, "MSG_MsgC2SSendTalk"}};
    for (const auto& marker : markers) {
        const auto* value = ids->FindValueByNumber(marker.id);
        ASSERT_NE(value, nullptr) << marker.id;
        EXPECT_EQ(value->name(), marker.name);
    }
}

std::string bytes(std::initializer_list<unsigned char> list) {
    return {list.begin(), list.end()};
}

TEST(Schema, HandWorkedEncodings) {
    // Field numbers 5 and 6 are retired, so the owner is field 7; the army list goes one tag per element.
    MsgProto::WorldTower tower;
    tower.set_m_gid(300);
    tower.add_m_army_ids(1);
    tower.add_m_army_ids(2);
    tower.set_m_owner(MsgProto::E_enermy);
    tower.set_m_is_live(true);
    EXPECT_EQ(tower.SerializeAsString(), bytes({0x10, 0xAC, 0x02, 0x20, 0x01, 0x20, 0x02, 0x38, 0x03, 0x50, 0x01}));

    // A negative int32 is a ten-byte varint.
    MsgProto::WorldBuild build;
    build.set_m_hp_speed(-1);
    const std::string negative = bytes({0x58, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01});
    EXPECT_EQ(build.SerializeAsString(), negative);
    MsgProto::WorldBuild parsed;
    ASSERT_TRUE(parsed.ParseFromString(negative));
    EXPECT_EQ(parsed.m_hp_speed(), -1);

    // A declared default that is not zero reads when the field is absent, and a set field goes out even then.
    MsgProto::SBufferNode buff;
    ASSERT_TRUE(buff.ParseFromString(""));
    EXPECT_TRUE(buff.m_is_add());
    EXPECT_FALSE(buff.has_m_is_add());
    buff.set_m_is_add(true);
    EXPECT_EQ(buff.SerializeAsString(), bytes({0x20, 0x01}));

    // The packed form of a list is read too.
    MsgProto::WorldTower packed;
    ASSERT_TRUE(packed.ParseFromString(bytes({0x22, 0x02, 0x01, 0x02})));
    ASSERT_EQ(packed.m_army_ids_size(), 2);
    EXPECT_EQ(packed.m_army_ids(1), 2u);
}

}  // namespace
