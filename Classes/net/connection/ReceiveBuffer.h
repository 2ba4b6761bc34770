// The socket's receive buffer: bytes as they arrive, cut into whole frames. Allocated once and reused; each frame
// is copied once, into its own packet, and the bytes after the last whole frame move to the front once per read,
// so cutting a buffer full of frames takes time linear in its size.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <span>

#include "net/connection/NetworkPacket.h"

class ReceiveBuffer {
public:
    ReceiveBuffer();

    // Where the next read may write.
    std::span<unsigned char> freeSpace();
    // Full with no whole frame in it: only a frame of length field 65,535 gets here, and it can never arrive.
    bool isFull() const { return m_length == m_capacity; }
    std::size_t size() const { return m_length; }
    // Bytes moved to the front so far, to keep an unfinished frame for the next read: the work a commit does
    // beyond handing frames on.
    std::size_t bytesMoved() const { return m_moved; }

    // Takes `count` bytes just written into freeSpace() and hands every frame that is now whole to `deliver`, in
    // order, as its id and body. A frame of length 0 or 1 holds no whole id: it is consumed and dropped.
    void commit(std::size_t count, const std::function<void(NetworkPacket)>& deliver);
    void clear();

private:
    std::size_t m_capacity;
    std::size_t m_length = 0;
    std::size_t m_moved = 0;
    std::unique_ptr<unsigned char[]> m_bytes;
};
