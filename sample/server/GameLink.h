// The game protocol's end of the local server: a TCP listener on loopback and the one connection of the player.
// A connection is only a candidate until the frame callback admits it (its login succeeded): then it becomes the
// player's and replaces the one before it; until then the player's connection stays as it is, and at most a few
// candidates wait (a newer one closes the oldest). Each frame that arrives (a little-endian u16 length = body + 2,
// a little-endian u16 id, the body) is handed to the frame callback on the connection's own reader thread. Frames
// going out are queued and written by the connection's own writer thread, so that a sender never waits on a peer:
// a peer that lets too much pile up, or takes nothing for too long, is dropped.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace sample {

// How much a peer that does not read may cost the server.
struct LinkLimits {
    // Bytes queued for the peer and not yet taken by it; one frame more and the peer is dropped.
    std::size_t maxQueuedBytes = std::size_t{8} << 20;
    // How long the peer may take no byte of what waits for it, on the system's steady clock (journeys step
    // the game's clock by hand, which must not drop anyone).
    std::chrono::milliseconds stallLimit = std::chrono::seconds(10);
};

class GameLink {
public:
    using FrameCallback = std::function<void(std::uint16_t id, const std::string& body)>;
    using Limits = LinkLimits;

    explicit GameLink(FrameCallback onFrame, Limits limits = {});
    ~GameLink();
    GameLink(const GameLink&) = delete;
    GameLink& operator=(const GameLink&) = delete;

    // Listens on host:port (0 lets the system choose); false with `error` set when it cannot.
    bool start(const std::string& host, std::uint16_t port, std::string& error);
    void stop();
    std::uint16_t port() const { return m_port; }

    // Queues one frame: from the frame callback, for the connection whose frame it handles; from anywhere else,
    // for the player's connection. False when there is none, the body does not fit a frame, or the queue would
    // pass its limit (the peer is then dropped). Never waits on the peer.
    bool send(std::uint16_t id, const std::string& body);
    // From the frame callback: whether the connection whose frame it handles is the player's.
    bool isReadingAdmitted() const;
    // From the frame callback: the connection whose frame it handles becomes the player's, and the one before it
    // is dropped. False off a reader thread or when that connection is closing.
    bool admitReading();
    // From the frame callback: the connection whose frame it handles is closed once what is queued for it is
    // written, and nothing more it sends is handled.
    void closeReading();
    // Closes the player's connection once what is queued for it is written; the client sees it lost. Frames that
    // it sends from now on are not handled.
    void drop();
    // Whether the player is connected: a connection has been admitted and is open.
    bool isConnected() const;
    // Connections accepted so far, admitted or not.
    int connectionCount() const { return m_accepted; }
    // The frames of the player's connection: handed to the frame callback (counted once it returns), queued, and
    // written whole to the socket.
    struct Traffic {
        bool connected = false;
        std::uint64_t handled = 0;
        std::uint64_t queued = 0;
        std::uint64_t written = 0;
    };
    Traffic traffic() const;
    // Reader threads not joined yet: the player's connection's, the candidates', and those that ended since the
    // last one came.
    std::size_t heldReaders() const;
    // How many connections may wait to be admitted at once.
    static constexpr std::size_t kWaitingLimit = 4;

private:
    struct Connection;
    struct Reader {
        std::thread thread;
        std::shared_ptr<Connection> connection;
    };

    void acceptLoop();
    void joinEndedReaders();
    void readLoop(std::shared_ptr<Connection> connection);
    void writeLoop(Connection& connection);
    // The connection whose frame the callback handles on this thread, when it is one of this link's.
    Connection* reading() const;

    FrameCallback m_onFrame;
    Limits m_limits;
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
