// The game protocol's end of the local server: a TCP listener on loopback and the one connection of the player.
// A newer connection replaces the one before it. Each frame that arrives (a little-endian u16 length = body + 2,
// a little-endian u16 id, the body) is handed to the frame callback on the connection's own thread.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace sample {

class GameLink {
public:
    using FrameCallback = std::function<void(std::uint16_t id, const std::string& body)>;

    explicit GameLink(FrameCallback onFrame);
    ~GameLink();
    GameLink(const GameLink&) = delete;
    GameLink& operator=(const GameLink&) = delete;

    // Listens on host:port (0 lets the system choose); false with `error` set when it cannot.
    bool start(const std::string& host, std::uint16_t port, std::string& error);
    void stop();
    std::uint16_t port() const { return m_port; }

    // Writes one frame to the current connection; false when there is none or the body does not fit a frame.
    bool send(std::uint16_t id, const std::string& body);
    // Closes the current connection; the client sees it lost.
    void drop();
    bool isConnected() const;
    // Connections accepted so far.
    int connectionCount() const { return m_accepted; }
    // The frames of the current connection: handed to the frame callback (counted once it returns) and written.
    struct Traffic {
        bool connected = false;
        std::uint64_t handled = 0;
        std::uint64_t written = 0;
    };
    Traffic traffic() const;
    // Reader threads not joined yet: the current connection's, and those that ended since the last one came.
    std::size_t heldReaders() const;

private:
    struct Connection;
    struct Reader {
        std::thread thread;
        std::shared_ptr<Connection> connection;
    };

    void acceptLoop();
    void joinEndedReaders();
    void readLoop(std::shared_ptr<Connection> connection);

    FrameCallback m_onFrame;
    int m_listener = -1;
    std::uint16_t m_port = 0;
    std::atomic<bool> m_stopping{false};
    std::atomic<int> m_accepted{0};
    std::thread m_acceptThread;

    mutable std::mutex m_mutex;
    std::shared_ptr<Connection> m_current;
    std::vector<Reader> m_readers;
};

}  // namespace sample
