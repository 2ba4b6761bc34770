// One entry of the queues between the UI thread and the socket worker: a frame, or news of the connection.
#pragma once

#include <cstdint>
#include <memory>

#include "net/connection/NetworkPacket.h"

enum SocketMessageType : int {
    // UI thread to worker: an outgoing frame.
    SMT_send = 0,
    // Worker to UI thread: one received frame.
    SMT_packet = 1,
    SMT_connect_failed = 2,
    SMT_connected = 3,
    // The peer closed the connection, or a read or a write failed, while connected.
    SMT_lost = 4,
};

struct SocketMessage {
    int m_msgType = SMT_send;
    // The frame for SMT_send and SMT_packet; null for the news kinds.
    std::unique_ptr<NetworkPacket> m_packet;
};

// The frames of one connection attempt so far: queued by the UI thread, written whole by the worker, cut from the
// stream by the worker, taken by the UI thread. Tests compare them with the server's to know that both ends have
// handled everything.
struct SocketTraffic {
    std::uint64_t queued = 0;
    std::uint64_t written = 0;
    std::uint64_t read = 0;
    std::uint64_t taken = 0;
};
