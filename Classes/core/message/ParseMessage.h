// Reading a message from the server, written once for every handler:
//
//     const auto answer = parseMessage<MsgProto::MsgS2CAckRankInfo>(body, length);
//     if (!answer) return;  // logged by parseMessage; the stored lists stay as they are
//
// An empty body is a valid message with every field at its default. A body that does not parse gives nothing and
// one warning naming the message type and the length.
#pragma once

#include <cstddef>
#include <optional>
#include <type_traits>

namespace google::protobuf {
class MessageLite;
}

// Fills `message` from the body; false, with a warning, when the body does not parse.
bool parseMessageBody(google::protobuf::MessageLite& message, const unsigned char* body, std::size_t length);

template <typename Message>
    requires std::is_base_of_v<google::protobuf::MessageLite, Message>
std::optional<Message> parseMessage(const unsigned char* body, std::size_t length) {
    std::optional<Message> message(std::in_place);
    if (!parseMessageBody(*message, body, length)) return std::nullopt;
    return message;
}
