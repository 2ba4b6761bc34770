// The game server's end of a real TCP connection on loopback, for the socket tests: it listens, accepts, writes
// raw bytes and reads with time limits. Everything runs on the test's thread; nothing here blocks without end.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

class LoopbackPeer {
public:
    // How long a wait for what is sure to come may last: longer than the busiest machine takes.
    static constexpr std::chrono::milliseconds kPatience = std::chrono::minutes(2);

    // `receiveBuffer` > 0 makes the accepted connection's receive buffer small, so that a peer that stops reading
    // pushes back soon. `backlog` is that of listen.
    explicit LoopbackPeer(int receiveBuffer = 0, int backlog = 8);
    ~LoopbackPeer();
    LoopbackPeer(const LoopbackPeer&) = delete;
    LoopbackPeer& operator=(const LoopbackPeer&) = delete;

    std::uint16_t port() const { return m_port; }
    // A loopback port on which nothing listens.
    static std::uint16_t closedPort();

    bool accept(std::chrono::milliseconds limit = kPatience);
    void send(std::span<const unsigned char> bytes);
    // Up to `count` bytes: fewer when the limit passes or the client closes first.
    std::vector<unsigned char> receive(std::size_t count, std::chrono::milliseconds limit = kPatience);
    // True once the client has closed its end (a read gives 0) within the limit; bytes read meanwhile are dropped.
    bool waitForClose(std::chrono::milliseconds limit = kPatience);
    // Bytes that arrived and were not read yet.
    std::size_t unreadBytes() const;
    void closeConnection();
    // A plain client connected to this listener (a descriptor for the caller to close), or -1.
    int openRawClient() const;
    // A plain client whose connect to this listener is begun and left under way, for a listener whose queue is full
    // (a descriptor for the caller to close), or -1 when the connect ended at once.
    int beginRawConnect() const;
    // Whether the system is still trying to connect the descriptor: neither connected nor given up.
    static bool isStillConnecting(int client);

private:
    int m_listener = -1;
    int m_connection = -1;
    std::uint16_t m_port = 0;
};
