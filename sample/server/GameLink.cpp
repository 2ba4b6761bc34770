#include "server/GameLink.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace sample {

namespace {

constexpr std::size_t kHeaderSize = 4;
constexpr std::size_t kIdSize = 2;
// The whole frame must fit the u16 length's range.
constexpr std::size_t kMaxBodySize = 65531;
// How often the waiting threads look whether the server is stopping.
constexpr int kPollMilliseconds = 20;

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
    // Guards writes and `closed`; the reader closes the descriptor under it once it ends.
    std::mutex writeMutex;
    std::atomic<bool> closed{false};
    // Set by the reader as it returns: its thread can be joined without waiting.
    std::atomic<bool> ended{false};
    std::atomic<std::uint64_t> handled{0};
    std::atomic<std::uint64_t> written{0};
};

GameLink::GameLink(FrameCallback onFrame) : m_onFrame(std::move(onFrame)) {}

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
        drop();  // one player, one connection: the newest wins
        joinEndedReaders();
        const std::scoped_lock lock(m_mutex);
        m_current = connection;
        ++m_accepted;
        m_readers.push_back({std::thread([this, connection] { readLoop(connection); }), connection});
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

void GameLink::readLoop(std::shared_ptr<Connection> connection) {
    std::string pending;
    unsigned char chunk[4096];
    bool broken = false;
    while (!m_stopping && !broken) {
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
        while (pending.size() >= kHeaderSize) {
            const auto* bytes = reinterpret_cast<const unsigned char*>(pending.data());
            const std::size_t length = readU16(bytes);
            // A length below the id's size cannot be a frame: the client is out of step; give it up.
            if (length < kIdSize) {
                broken = true;
                break;
            }
            if (pending.size() < 2 + length) break;
            const std::uint16_t id = readU16(bytes + 2);
            const std::string body = pending.substr(kHeaderSize, length - kIdSize);
            pending.erase(0, 2 + length);
            m_onFrame(id, body);
            ++connection->handled;
        }
    }
    {
        const std::scoped_lock lock(connection->writeMutex);
        connection->closed = true;
        ::close(connection->descriptor);
    }
    connection->ended = true;
}

bool GameLink::send(std::uint16_t id, const std::string& body) {
    if (body.size() > kMaxBodySize) return false;
    std::shared_ptr<Connection> connection;
    {
        const std::scoped_lock lock(m_mutex);
        connection = m_current;
    }
    if (!connection) return false;
    std::string frame(kHeaderSize, '\0');
    auto* header = reinterpret_cast<unsigned char*>(frame.data());
    writeU16(header, static_cast<std::uint16_t>(body.size() + kIdSize));
    writeU16(header + 2, id);
    frame += body;
    const std::scoped_lock lock(connection->writeMutex);
    if (connection->closed) return false;
    std::size_t sent = 0;
    while (sent < frame.size()) {
        const ssize_t count = ::send(connection->descriptor, frame.data() + sent, frame.size() - sent, MSG_NOSIGNAL);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return false;
        sent += static_cast<std::size_t>(count);
    }
    ++connection->written;
    return true;
}

void GameLink::drop() {
    std::shared_ptr<Connection> connection;
    {
        const std::scoped_lock lock(m_mutex);
        connection.swap(m_current);
    }
    if (!connection) return;
    const std::scoped_lock lock(connection->writeMutex);
    // The reader sees the end and closes the descriptor.
    if (!connection->closed) ::shutdown(connection->descriptor, SHUT_RDWR);
}

GameLink::Traffic GameLink::traffic() const {
    const std::scoped_lock lock(m_mutex);
    if (!m_current || m_current->closed) return {};
    return {true, m_current->handled, m_current->written};
}

bool GameLink::isConnected() const {
    const std::scoped_lock lock(m_mutex);
    return m_current && !m_current->closed;
}

}  // namespace sample
