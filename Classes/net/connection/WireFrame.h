// The frame of the game server's protocol, both ways: a little-endian u16 length (the bytes that follow it: body
// size + 2), a little-endian u16 message id, then the protobuf body. No separator, checksum or encryption.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "net/connection/NetworkPacket.h"

namespace google::protobuf {
class MessageLite;
}

namespace WireFrame {

constexpr std::size_t kLengthFieldSize = 2;
constexpr std::size_t kIdSize = 2;
// The largest body that fits one frame: the whole frame (body + 4) must fit the u16 length's range.
constexpr std::size_t kMaxBodySize = 65531;
// The receive buffer: one frame of length field 65,534 fills it exactly.
constexpr std::size_t kReceiveBufferSize = 65536;

inline std::uint16_t readU16(const unsigned char* bytes) {
    return static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
}

inline void writeU16(unsigned char* bytes, std::uint16_t value) {
    bytes[0] = static_cast<unsigned char>(value & 0xFF);
    bytes[1] = static_cast<unsigned char>(value >> 8);
}

// The whole outgoing frame of a message under an id; nothing when the body is larger than kMaxBodySize.
std::optional<NetworkPacket> encode(std::uint16_t id, const google::protobuf::MessageLite& message);

}  // namespace WireFrame
