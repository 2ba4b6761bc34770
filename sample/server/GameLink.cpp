#include "server/GameLink.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <iostream>

namespace sample {

namespace {

constexpr std::size_t kHeaderSize = 4;
constexpr std::size_t kIdSize = 2;
// The whole frame must fit the u16 length's range.
constexpr std::size_t kMaxBodySize = 65531;
// How often the waiting threads look whether the server is stopping.
constexpr int kPollMilliseconds = 20;

// The link and connection whose frame the callback handles on this reader thread.
struct Reading {
    const void* link = nullptr;
    void* connection = nullptr;
};
thread_local Reading readingHere;

std::uint16_t readU16(const unsigned char* bytes) {
    return static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
}

void writeU16(unsigned char* bytes, std::uint16_t value) {
    bytes[0] = static_cast<unsigned char>(value & 0xFF);
    bytes[1] = static_cast<unsigned char>(value >> 8);
}

}  // namespace

struct GameLink::Connection {
    int descriptor = -1;
    // Guards everything below that is not atomic. Never held across a socket call that may wait.
    std::mutex mutex;
    // Wakes the writer: a frame queued, a drop, the end of the connection.
    std::condition_variable wake;
    // The frames not yet taken by the writer, and the bytes of those plus the one the writer is on.
    std::deque<std::string> queue;
    std::size_t unwritten = 0;
    // True until the reader closes the descriptor, which it does once the writer has ended.
    bool open = true;
    // Dropped: the writer writes what is queued, then ends the connection; the reader handles nothing more.
    std::atomic<bool> closing{false};
    // Nothing more goes out: the peer is gone, or was dropped for what it cost.
    std::atomic<bool> closed{false};
    // Logged in: the player's connection, now or before a newer one replaced it.
    std::atomic<bool> admitted{false};
    // The reader has ended on its own (the peer closed, or broke the framing): the writer stops too.
    std::atomic<bool> readerGone{false};
    // Set by the reader as it returns: its thread can be joined without waiting.
    std::atomic<bool> ended{false};
    std::atomic<std::uint64_t> handled{0};
    std::atomic<std::uint64_t> queued{0};
    std::atomic<std::uint64_t> written{0};

    // Ends the connection at once, both ways; the caller holds the mutex. A peer cut for what it cost is reset
    // as the descriptor closes: what it never took is thrown away rather than left to the system to deliver.
    void cutLocked(bool reset) {
        closed = true;
        if (open) {
            if (reset) {
                const linger resetOnClose{1, 0};
                ::setsockopt(descriptor, SOL_SOCKET, SO_LINGER, &resetOnClose, sizeof resetOnClose);
            }
            ::shutdown(descriptor, SHUT_RDWR);
        }
        wake.notify_all();
    }

    // Dropped: the reader stops at once; the writer ends the connection once the queue is out.
    void close() {
        const std::scoped_lock lock(mutex);
        if (closed || closing) return;
        closing = true;
        if (open) ::shutdown(descriptor, SHUT_RD);
        wake.notify_all();
    }

    // Still open, not yet dropped, and not yet the player's.
    bool waiting() const { return !admitted && !closing && !closed; }
};

GameLink::GameLink(FrameCallback onFrame, Limits limits) : m_onFrame(std::move(onFrame)), m_limits(limits) {}

GameLink::~GameLink() {
    stop();
}

bool GameLink::start(const std::string& host, std::uint16_t port, std::string& error) {
    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_listener < 0) {
        error = std::string("no socket: ") + std::strerror(errno);
        return false;
    }
    const int yes = 1;
    ::setsockopt(m_listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    if (::inet_pton(AF_INET, host.c_str(), &address.sin_addr) != 1) {
        error = "not an IPv4 address: " + host;
        return false;
    }
    if (::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(m_listener, 8) != 0) {
        error = "cannot listen on " + host + ":" + std::to_string(port) + ": " + std::strerror(errno);
        ::close(m_listener);
        m_listener = -1;
        return false;
    }
    socklen_t length = sizeof address;
    ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
    m_port = ntohs(address.sin_port);
    m_stopping = false;
    m_acceptThread = std::thread([this] { acceptLoop(); });
    return true;
}

void GameLink::stop() {
    m_stopping = true;
    if (m_acceptThread.joinable()) m_acceptThread.join();
    drop();
    std::vector<Reader> readers;
    {
        const std::scoped_lock lock(m_mutex);
        readers.swap(m_readers);
    }
    for (auto& reader : readers) reader.thread.join();
    if (m_listener >= 0) ::close(m_listener);
    m_listener = -1;
}

void GameLink::acceptLoop() {
    while (!m_stopping) {
        pollfd waiting{m_listener, POLLIN, 0};
        if (::poll(&waiting, 1, kPollMilliseconds) <= 0) continue;
        const int descriptor = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (descriptor < 0) continue;
        const int yes = 1;
        ::setsockopt(descriptor, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
        auto connection = std::make_shared<Connection>();
        connection->descriptor = descriptor;
        joinEndedReaders();
        // The player's connection stays until this one logs in; of the candidates, the oldest gives way.
        std::shared_ptr<Connection> oldest;
        {
            const std::scoped_lock lock(m_mutex);
            std::size_t waiting = 0;
            for (const auto& reader : m_readers) {
                if (!reader.connection->waiting()) continue;
                if (!oldest) oldest = reader.connection;
                ++waiting;
            }
            if (waiting < kWaitingLimit) oldest.reset();
            ++m_accepted;
            m_readers.push_back({std::thread([this, connection] { readLoop(connection); }), connection});
        }
        if (oldest) oldest->close();
    }
}

void GameLink::joinEndedReaders() {
    // A thread that is not joined keeps its stack: a long session of reconnects would run out of them.
    std::vector<std::thread> ended;
    {
        const std::scoped_lock lock(m_mutex);
        for (auto reader = m_readers.begin(); reader != m_readers.end();) {
            if (reader->connection->ended) {
                ended.push_back(std::move(reader->thread));
                reader = m_readers.erase(reader);
            } else {
                ++reader;
            }
        }
    }
    for (auto& thread : ended) thread.join();
}

std::size_t GameLink::heldReaders() const {
    const std::scoped_lock lock(m_mutex);
    return m_readers.size();
}

GameLink::Connection* GameLink::reading() const {
    return readingHere.link == this ? static_cast<Connection*>(readingHere.connection) : nullptr;
}

bool GameLink::isReadingAdmitted() const {
    const Connection* connection = reading();
    return connection && connection->admitted;
}

bool GameLink::admitReading() {
    Connection* connection = reading();
    if (!connection) return false;
    std::shared_ptr<Connection> previous;
    {
        const std::scoped_lock lock(m_mutex);
        if (connection->closing || connection->closed) return false;
        if (m_current.get() == connection) return true;
        const auto reader = std::find_if(m_readers.begin(), m_readers.end(), [connection](const Reader& one) {
            return one.connection.get() == connection;
        });
        if (reader == m_readers.end()) return false;
        previous = std::move(m_current);
        m_current = reader->connection;
        connection->admitted = true;
    }
    // One player, one connection: the one that logged in last wins.
    if (previous) previous->close();
    return true;
}

void GameLink::closeReading() {
    if (Connection* connection = reading()) connection->close();
}

void GameLink::readLoop(std::shared_ptr<Connection> connection) {
    std::thread writer([this, connection] { writeLoop(*connection); });
    // The thread is this connection's for its whole life: what the callback sends goes back to it.
    readingHere = {this, connection.get()};
    std::string pending;
    unsigned char chunk[4096];
    bool broken = false;
    while (!m_stopping && !broken && !connection->closing && !connection->closed) {
        pollfd waiting{connection->descriptor, POLLIN, 0};
        const int ready = ::poll(&waiting, 1, kPollMilliseconds);
        if (ready < 0 && errno != EINTR) break;
        if (ready <= 0) continue;
        const ssize_t count = ::recv(connection->descriptor, chunk, sizeof chunk, 0);
        if (count == 0) break;
        if (count < 0) {
            if (errno == EINTR || errno == EAGAIN) continue;
            break;
        }
        pending.append(reinterpret_cast<const char*>(chunk), static_cast<std::size_t>(count));
        std::size_t at = 0;
        while (pending.size() - at >= kHeaderSize && !connection->closing) {
            const auto* bytes = reinterpret_cast<const unsigned char*>(pending.data() + at);
            const std::size_t length = readU16(bytes);
            // A length below the id's size cannot be a frame: the client is out of step; give it up.
            if (length < kIdSize) {
                broken = true;
                break;
            }
            if (pending.size() - at < 2 + length) break;
            const std::uint16_t id = readU16(bytes + 2);
            const std::string body = pending.substr(at + kHeaderSize, length - kIdSize);
            at += 2 + length;
            m_onFrame(id, body);
            ++connection->handled;
        }
        pending.erase(0, at);
    }
    {
        // A dropped connection's writer still writes what was queued before the drop; any other end stops it.
        // The connection counts as open until the descriptor closes, as the peer sees it.
        const std::scoped_lock lock(connection->mutex);
        if (!connection->closing) connection->readerGone = true;
        connection->wake.notify_all();
    }
    writer.join();
    {
        const std::scoped_lock lock(connection->mutex);
        connection->closed = true;
        connection->open = false;
        ::close(connection->descriptor);
    }
    readingHere = {};
    connection->ended = true;
}

void GameLink::writeLoop(Connection& connection) {
    std::string frame;
    std::size_t sent = 0;
    bool writing = false;
    auto lastProgress = std::chrono::steady_clock::now();
    while (!m_stopping) {
        if (!writing) {
            std::unique_lock lock(connection.mutex);
            connection.wake.wait_for(lock, std::chrono::milliseconds(kPollMilliseconds), [&] {
                return connection.closed || connection.readerGone || connection.closing || !connection.queue.empty();
            });
            if (connection.closed || connection.readerGone) return;
            if (connection.queue.empty()) {
                if (!connection.closing) continue;
                // Dropped, and all that was queued is out: now the peer sees the end.
                connection.cutLocked(false);
                return;
            }
            frame = std::move(connection.queue.front());
            connection.queue.pop_front();
            sent = 0;
            writing = true;
            // The peer has nothing of this frame yet: its time to take a byte starts now.
            lastProgress = std::chrono::steady_clock::now();
        }
        pollfd waiting{connection.descriptor, POLLOUT, 0};
        const int ready = ::poll(&waiting, 1, kPollMilliseconds);
        if (ready < 0 && errno != EINTR) break;
        if (connection.closed || connection.readerGone) return;
        if (ready > 0) {
            const ssize_t count =
                ::send(connection.descriptor, frame.data() + sent, frame.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (count < 0 && errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK) break;
            if (count > 0) {
                sent += static_cast<std::size_t>(count);
                lastProgress = std::chrono::steady_clock::now();
                if (sent == frame.size()) {
                    writing = false;
                    ++connection.written;
                    const std::scoped_lock lock(connection.mutex);
                    connection.unwritten -= frame.size();
                }
                continue;
            }
        }
        // A peer that takes nothing for this long is not reading, and would hold its queue for ever.
        if (std::chrono::steady_clock::now() - lastProgress > m_limits.stallLimit) break;
    }
    const std::scoped_lock lock(connection.mutex);
    connection.cutLocked(true);
}

bool GameLink::send(std::uint16_t id, const std::string& body) {
    if (body.size() > kMaxBodySize) {
        // A message too large for its frame is a fault of the server's: it is told, never cut or dropped unseen.
        std::cerr << "vaxel-server: message " << id << " of " << body.size() << " bytes does not fit a frame ("
                  << kMaxBodySize << " at most); not sent\n";
        return false;
    }
    // The reader thread's connection lives while its callback runs; any other sender holds the player's.
    std::shared_ptr<Connection> current;
    Connection* connection = reading();
    if (!connection) {
        const std::scoped_lock lock(m_mutex);
        current = m_current;
        connection = current.get();
    }
    if (!connection) return false;
    std::string frame(kHeaderSize, '\0');
    auto* header = reinterpret_cast<unsigned char*>(frame.data());
    writeU16(header, static_cast<std::uint16_t>(body.size() + kIdSize));
    writeU16(header + 2, id);
    frame += body;
    const std::scoped_lock lock(connection->mutex);
    if (connection->closed || connection->closing) return false;
    if (connection->unwritten + frame.size() > m_limits.maxQueuedBytes) {
        // The peer has let this much pile up: it is not reading, and the server will not hold more for it.
        std::cerr << "vaxel-server: a game client left " << connection->unwritten << " bytes unread; message " << id
                  << " not sent and the client dropped\n";
        connection->cutLocked(true);
        return false;
    }
    connection->unwritten += frame.size();
    connection->queue.push_back(std::move(frame));
    ++connection->queued;
    connection->wake.notify_all();
    return true;
}

void GameLink::drop() {
    std::shared_ptr<Connection> connection;
    {
        const std::scoped_lock lock(m_mutex);
        connection.swap(m_current);
    }
    if (connection) connection->close();
}

GameLink::Traffic GameLink::traffic() const {
    const std::scoped_lock lock(m_mutex);
    if (!m_current || m_current->closed) return {};
    return {true, m_current->handled, m_current->queued, m_current->written};
}

bool GameLink::isConnected() const {
    const std::scoped_lock lock(m_mutex);
    return m_current && !m_current->closed;
}

}  // namespace sample
