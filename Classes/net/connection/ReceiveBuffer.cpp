/*
 * Cuts a stream of bytes into length-prefixed frames. The caller reads into freeSpace() and tells
 * commit how much arrived; commit hands on the whole frames and keeps the rest for the next read.
 */
#include "net/connection/ReceiveBuffer.h"

#include <algorithm>
#include <cstring>

#include "net/connection/WireFrame.h"

ReceiveBuffer::ReceiveBuffer()
    : m_capacity(WireFrame::kReceiveBufferSize), m_bytes(std::make_unique<unsigned char[]>(m_capacity)) {}

std::span<unsigned char> ReceiveBuffer::freeSpace() {
    return {m_bytes.get() + m_length, m_capacity - m_length};
}

void ReceiveBuffer::commit(std::size_t count, const std::function<void(NetworkPacket)>& deliver) {
    m_length += std::min(count, m_capacity - m_length);
    std::size_t start = 0;
    while (m_length - start >= WireFrame::kLengthFieldSize) {
        const std::size_t frameLength = WireFrame::readU16(m_bytes.get() + start);
        // With 10 bytes held and a first length field of 4, that frame takes 6. If the next field
        // says 5, it needs 7 but only 4 are left, so those 4 wait.
        if (m_length - start < WireFrame::kLengthFieldSize + frameLength) break;
        const unsigned char* frame = m_bytes.get() + start + WireFrame::kLengthFieldSize;
        if (frameLength >= WireFrame::kIdSize) deliver(NetworkPacket(frame, static_cast<std::uint16_t>(frameLength)));
        start += WireFrame::kLengthFieldSize + frameLength;
    }
    if (start == 0) return;
    m_length -= start;
    if (m_length == 0) return;
    // The two ranges may overlap, which memcpy does not allow.
    std::memmove(m_bytes.get(), m_bytes.get() + start, m_length);
    m_moved += m_length;
}

void ReceiveBuffer::clear() {
    m_length = 0;
    std::memset(m_bytes.get(), 0, m_capacity);
}
