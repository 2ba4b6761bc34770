// A plain client of the game protocol for the server tests: a blocking TCP connection on loopback that writes
// and reads whole frames, every wait bounded.
#pragma once

#include <google/protobuf/message.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

class GameClient {
public:
    struct Frame {
        std::uint16_t id = 0;
        std::string body;
    };

    GameClient() = default;
    ~GameClient();
    GameClient(const GameClient&) = delete;
    GameClient& operator=(const GameClient&) = delete;

    // A receive buffer of that many bytes (0: the system's) makes what the client does not read pile up at the
    // server sooner.
    bool connect(std::uint16_t port, int receiveBuffer = 0);
    bool sendRaw(const std::string& bytes);
    bool send(std::uint16_t id, const google::protobuf::Message& message);
    // How long a wait for what is sure to come may last: longer than the busiest machine takes, so that only what
    // never comes runs into it.
    static constexpr std::chrono::milliseconds kPatience = std::chrono::minutes(2);

    // The next frame, or nothing when none comes within the limit or the server closes.
    std::optional<Frame> receive(std::chrono::milliseconds limit = kPatience);
    // The next frame of that id, those of other ids before it passed over; nothing when none comes within the
    // limit or the server closes.
    std::optional<Frame> receiveOf(std::uint16_t id, std::chrono::milliseconds limit = kPatience);
    // True once the server has closed its end within the limit.
    bool waitForClose(std::chrono::milliseconds limit = kPatience);
    // True once the server has ended the connection within the limit, seen without reading what it sent.
    bool waitForHangUp(std::chrono::milliseconds limit = kPatience);
    // The frames sent by send() and taken by receive() on this connection so far.
    std::uint64_t sentFrames() const { return m_sent; }
    std::uint64_t receivedFrames() const { return m_received; }

private:
    bool fill(std::size_t count, std::chrono::steady_clock::time_point end);

    int m_socket = -1;
    std::string m_pending;
    bool m_closed = false;
    std::uint64_t m_sent = 0;
    std::uint64_t m_received = 0;
};
