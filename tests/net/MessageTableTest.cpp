// The message table: every request of the protocol but four is registered under the id its name gives, no server
// message is, and the handlers built so far are bound.
#include <google/protobuf/descriptor.h>
#include <gtest/gtest.h>
#include <set>
#include <string>

#include "Protocol/MsgIndex.pb.h"
#include "app/MessageTable.h"
#include "net/connection/MessageHandle.h"

namespace {

TEST(MessageTable, RegistersEveryRequestUnderTheIdOfItsName) {
    MessageHandle registry;
    registerMessageTable(registry);
    EXPECT_EQ(registry.registeredCount(), 129u);

    // Requests the client never builds.
    const std::set<int> unregistered{206, 810, 1605, 1801};
    const auto* index = MsgProto::MsgIndex_descriptor();
    int requests = 0;
    for (int i = 0; i < index->value_count(); ++i) {
        const auto* value = index->value(i);
        const std::string name = value->name().substr(4);  // after "MSG_"
        const int id = registry.findMessageIdByName("MsgProto." + name);
        if (name.starts_with("MsgC2S") && !unregistered.contains(value->number())) {
            EXPECT_EQ(id, value->number()) << name;
            ++requests;
        } else {
            EXPECT_EQ(id, 0) << name;
        }
    }
    EXPECT_EQ(requests, 129);
}

TEST(MessageTable, BindsTheHandlersBuiltSoFar) {
    MessageHandle registry;
    registerMessageTable(registry);
    EXPECT_TRUE(registry.isBound(MsgProto::MSG_MsgS2CNotifyError));
    EXPECT_TRUE(registry.isBound(MsgProto::MSG_MsgS2CAckTime));
    EXPECT_FALSE(registry.isBound(MsgProto::MSG_MsgS2CAckChat));
}

}  // namespace
