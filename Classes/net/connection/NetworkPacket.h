// The bytes of one frame. Going out it holds the whole frame, length field included; coming in it holds the frame
// without its length field: the two-byte id, then the body.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>

struct NetworkPacket {
    NetworkPacket() = default;
    NetworkPacket(const unsigned char* bytes, std::uint16_t length)
        : m_length(length), m_bytes(length == 0 ? nullptr : std::make_unique_for_overwrite<unsigned char[]>(length)) {
        if (length != 0) std::memcpy(m_bytes.get(), bytes, length);
    }

    std::uint16_t m_length = 0;
    // Not allocated when m_length is 0.
    std::unique_ptr<unsigned char[]> m_bytes;
};
