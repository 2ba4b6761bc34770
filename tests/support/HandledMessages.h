// The server messages that the client's message table binds, and handing a body to the registry as a received
// frame would: what the journeys that play a misbehaving server send, and how.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace google::protobuf {
class Descriptor;
}

struct HandledMessage {
    std::uint16_t id;
    const google::protobuf::Descriptor* type;
};

// Every message the registry has a handler for, with its type: the wire ids are the enumerators of the message
// index, each named after its message.
std::vector<HandledMessage> handledMessages();

// The body under the id, to the registry as the socket's frame reaches it.
void handToRegistry(std::uint16_t id, const std::string& body);
