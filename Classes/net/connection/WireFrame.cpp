/*
 * Builds an outgoing frame in a single allocation by measuring the protobuf body first and
 * serializing it straight behind the length and the id.
 */
#include "net/connection/WireFrame.h"

#include <google/protobuf/message_lite.h>

namespace WireFrame {

std::optional<NetworkPacket> encode(std::uint16_t id, const google::protobuf::MessageLite& message) {
    const std::size_t bodySize = message.ByteSizeLong();
    if (bodySize > kMaxBodySize) return std::nullopt;
    // A body of 10 bytes makes a frame of 14 with a length field of 12.
    const auto frameSize = static_cast<std::uint16_t>(bodySize + kLengthFieldSize + kIdSize);
    NetworkPacket packet;
    packet.m_length = frameSize;
    packet.m_bytes = std::make_unique_for_overwrite<unsigned char[]>(frameSize);
    writeU16(packet.m_bytes.get(), static_cast<std::uint16_t>(bodySize + kIdSize));
    writeU16(packet.m_bytes.get() + kLengthFieldSize, id);
    // Uses the sizes that ByteSizeLong cached above, so the message must not change in between.
    message.SerializeWithCachedSizesToArray(packet.m_bytes.get() + kLengthFieldSize + kIdSize);
    return packet;
}

}  // namespace WireFrame
