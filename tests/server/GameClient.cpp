/*
 * Sends and receives length-prefixed frames over one blocking TCP socket. Whatever arrives is
 * gathered in m_pending by fill(), and receive() cuts one frame at a time off its front, so a
 * frame split over several reads or several frames in one read come out whole. Each receiving call
 * turns its limit into a fixed end time, which its inner waits share. Once the peer closes or a
 * read fails, m_closed stays set and no more is read, but complete frames already in m_pending can
 * still be taken.
 */
#include "GameClient.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

GameClient::~GameClient() {
    if (m_socket >= 0) ::close(m_socket);
}

bool GameClient::connect(std::uint16_t port, int receiveBuffer) {
    m_socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Set before connecting, since TCP settles its window scaling during the handshake.
    if (m_socket >= 0 && receiveBuffer > 0) {
        ::setsockopt(m_socket, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return m_socket >= 0 && ::connect(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
}

bool GameClient::sendRaw(const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        // One send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a closed
        // peer into a false result instead of a signal that ends the test process.
        const ssize_t count = ::send(m_socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return false;
        sent += static_cast<std::size_t>(count);
    }
    return true;
}

bool GameClient::send(std::uint16_t id, const google::protobuf::Message& message) {
    const std::string body = message.SerializeAsString();
    // The length counts the id's two bytes but not its own two: a body of 3 bytes gives length 5
    // and a frame of 7 bytes, low byte first.
    const std::size_t length = body.size() + 2;
    std::string frame;
    frame += static_cast<char>(length & 0xFF);
    frame += static_cast<char>(length >> 8);
    frame += static_cast<char>(id & 0xFF);
    frame += static_cast<char>(id >> 8);
    if (!sendRaw(frame + body)) return false;
    ++m_sent;
    return true;
}

bool GameClient::fill(std::size_t count, std::chrono::steady_clock::time_point end) {
    char chunk[4096];
    while (m_pending.size() < count && !m_closed) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd waiting{m_socket, POLLIN, 0};
        // A timeout or an interrupted poll goes back to the top, where the clock alone decides
        // whether to give up.
        if (::poll(&waiting, 1, static_cast<int>(left.count())) <= 0) continue;
        const ssize_t got = ::recv(m_socket, chunk, sizeof chunk, 0);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            m_closed = true;
            break;
        }
        m_pending.append(chunk, static_cast<std::size_t>(got));
    }
    return m_pending.size() >= count;
}

std::optional<GameClient::Frame> GameClient::receive(std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    if (!fill(4, end)) return std::nullopt;
    const auto* bytes = reinterpret_cast<const unsigned char*>(m_pending.data());
    const std::size_t length = bytes[0] | (bytes[1] << 8);
    if (length < 2 || !fill(2 + length, end)) return std::nullopt;
    // The second fill() may have grown m_pending and moved its storage, so the pointer is taken
    // anew.
    bytes = reinterpret_cast<const unsigned char*>(m_pending.data());
    Frame frame{static_cast<std::uint16_t>(bytes[2] | (bytes[3] << 8)), m_pending.substr(4, length - 2)};
    m_pending.erase(0, 2 + length);
    ++m_received;
    return frame;
}

std::optional<GameClient::Frame> GameClient::receiveOf(std::uint16_t id, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    for (;;) {
        // Passed-over frames use up the same limit instead of starting it afresh.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0) return std::nullopt;
        auto frame = receive(left);
        if (!frame || frame->id == id) return frame;
    }
}

bool GameClient::waitForClose(std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!m_closed && std::chrono::steady_clock::now() < end) {
        // With bytes left in m_pending, fill(1) would return at once without reading, and the
        // close would go unseen.
        m_pending.clear();
        fill(1, end);
    }
    return m_closed;
}

bool GameClient::waitForHangUp(std::chrono::milliseconds limit) {
    pollfd waiting{m_socket, POLLRDHUP, 0};
    return ::poll(&waiting, 1, static_cast<int>(limit.count())) > 0 &&
           (waiting.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0;
}
