/*
 * Covers both directions of protobuf traffic. Incoming bytes go through parseMessage, which gives
 * a message or, on failure, an empty result and one warning. Outgoing requests go through
 * sendRequest, which wraps them in a ProtoSend on the network channel, where a listener takes the
 * place of the network manager.
 */
#include "core/message/ParseMessage.h"

#include <Protocol/MsgDefine.pb.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "core/message/ProtoSend.h"
#include "core/message/Request.h"
#include "engine/base/Log.h"

namespace {

// The pointer is borrowed from body, which has to outlive its use.
const unsigned char* bytes(const std::string& body) {
    return reinterpret_cast<const unsigned char*>(body.data());
}

TEST(ParseMessage, GoodCutAndEmptyBodies) {
    MsgProto::MsgS2CAckTime sent;
    sent.set_m_local(12);
    sent.set_m_server(1'700'000'000);
    const std::string body = sent.SerializeAsString();

    std::vector<std::string> warnings;
    const auto observing = engine::observeLog([&](engine::LogLevel level, const std::string& line) {
        if (level == engine::LogLevel::warning) warnings.push_back(line);
    });

    const auto good = parseMessage<MsgProto::MsgS2CAckTime>(bytes(body), body.size());
    ASSERT_TRUE(good);
    EXPECT_EQ(good->m_server(), 1'700'000'000u);
    EXPECT_TRUE(warnings.empty());

    const auto empty = parseMessage<MsgProto::MsgS2CAckTime>(nullptr, 0);
    ASSERT_TRUE(empty) << "an empty body is the message with every field at its default";
    EXPECT_FALSE(empty->has_m_server());
    EXPECT_TRUE(warnings.empty());

    // Without its last byte the final field is incomplete, so the parse fails. Null bytes are good
    // only with length 0; with length 4 they fail too.
    EXPECT_FALSE(parseMessage<MsgProto::MsgS2CAckTime>(bytes(body), body.size() - 1));
    EXPECT_FALSE(parseMessage<MsgProto::MsgS2CAckTime>(nullptr, 4));
    ASSERT_EQ(warnings.size(), 2u) << "one warning per failed parse";
    EXPECT_NE(warnings[0].find("MsgProto.MsgS2CAckTime"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find(std::to_string(body.size() - 1)), std::string::npos) << warnings[0];
}

TEST(SendRequest, WrapsTheRequestForTheNetworkManager) {
    std::vector<std::pair<std::uint64_t, bool>> sent;
    std::unique_ptr<google::protobuf::Message> taken;
    const auto network = EventManager::getInstance()->listen(EventManager::kNetworkChannel, [&](BaseMessage& message) {
        auto* send = message.as<ProtoSend>();
        ASSERT_NE(send, nullptr);
        // The cast to a reference throws if the wrapped message is of another type.
        const auto& request = dynamic_cast<const MsgProto::MsgC2SReqTime&>(*send->message);
        sent.emplace_back(request.m_local(), send->showLoading);
        taken = std::move(send->message);  // as the network manager does
    });
    MsgProto::MsgC2SReqTime request;
    request.set_m_local(7);
    // The first form takes the request by reference with the loading flag given; the second hands
    // over ownership and leaves the flag at its default, false. Its m_local was never set and
    // reads as 0, hence the pair {0, false}.
    sendRequest(request, true);
    sendRequest(std::make_unique<MsgProto::MsgC2SReqTime>());
    EXPECT_EQ(sent, (std::vector<std::pair<std::uint64_t, bool>>{{7, true}, {0, false}}));
    EXPECT_NE(taken, nullptr);
}

}  // namespace
