// The message registry on its own: names to ids, ids to handlers, and dispatch of incoming packets.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "Protocol/MsgDefine.pb.h"
#include "net/connection/MessageHandle.h"
#include "net/connection/NetworkPacket.h"

namespace {

NetworkPacket packet(std::vector<unsigned char> bytes) {
    // The bytes start with the id, low byte first, and the body follows. The length that leads a
    // frame on the wire is not part of them.
    return NetworkPacket(bytes.data(), static_cast<std::uint16_t>(bytes.size()));
}

TEST(MessageHandle, FindsIdsByFullTypeNameOnlyAndKeepsTheFirstRegistration) {
    MessageHandle registry;
    registry.registerProtoMessage(107, MsgProto::MsgC2SHeartBeat());
    // The second registration of the same type is ignored, so the lookup below still gives 107 and
    // not 999.
    registry.registerProtoMessage(999, MsgProto::MsgC2SHeartBeat());
    EXPECT_EQ(registry.findMessageIdByName("MsgProto.MsgC2SHeartBeat"), 107);
    // The name must carry its package. 0 is the answer for a name that is not found, whether it is
    // too short, as here, or was never registered.
    EXPECT_EQ(registry.findMessageIdByName("MsgC2SHeartBeat"), 0);
    EXPECT_EQ(registry.findMessageIdByName("MsgProto.MsgC2SReqRoleInfo"), 0);
}

TEST(MessageHandle, DispatchesTheBodyToTheFirstHandlerOfItsIdAfterThePacketCallback) {
    MessageHandle registry;
    std::vector<std::string> calls;
    registry.setPacketCallback([&calls] { calls.push_back("packet"); });
    registry.bindFunction(1502, [&calls](const unsigned char* body, unsigned short length) {
        calls.push_back("first " + std::string(body, body + length));
    });
    registry.bindFunction(1502, [&calls](const unsigned char*, unsigned short) { calls.push_back("second"); });
    registry.bindFunction(108, [&calls](const unsigned char*, unsigned short length) {
        calls.push_back("empty " + std::to_string(length));
    });

    // 0xDE, 0x05 is 0x05DE, which is 1502, leaving "hi" as the body.
    registry.handSocketPacket(packet({0xDE, 0x05, 'h', 'i'}));
    // 0x6C is 108. With nothing after the id, the handler is still called, with length 0.
    registry.handSocketPacket(packet({0x6C, 0x00}));
    registry.handSocketPacket(packet({0x2E, 0x01, 1, 2}));  // 302: no handler
    // "packet" comes three times, since the callback runs even for an id without a handler, and
    // "second" never appears.
    EXPECT_EQ(calls, (std::vector<std::string>{"packet", "first hi", "packet", "empty 0", "packet"}));
}

TEST(MessageHandle, PassesConnectionEventsToTheErrorCallback) {
    MessageHandle registry;
    registry.handError(MessageHandle::kConnected);  // no callback yet: nothing happens
    std::vector<int> codes;
    registry.setErrorCallback([&codes](int code) { codes.push_back(code); });
    registry.handError(MessageHandle::kConnected);
    registry.handError(MessageHandle::kConnectFailed);
    // Three events were raised but two are listed: the one that came before the callback was set
    // is not kept for it.
    EXPECT_EQ(codes, (std::vector<int>{0, 2}));
}

}  // namespace
