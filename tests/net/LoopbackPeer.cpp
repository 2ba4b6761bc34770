/*
 * Listens on a loopback port that the system picks and talks to the client it has accepted, with
 * poll setting the time limits of the reads. The constructor leaves the listener ready. After that
 * accept must have returned true before send, receive, waitForClose or unreadBytes have a
 * connection to work on. The raw clients go the other way: they connect to this same listener to
 * fill its queue, and their descriptors belong to the caller, not to this object.
 */
#include "net/LoopbackPeer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>

namespace {

sockaddr_in loopback(std::uint16_t port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// The sockets here are bound to port 0, which asks the system for a free port, so the number can
// only be read back after bind.
std::uint16_t boundPort(int socket) {
    sockaddr_in address{};
    socklen_t size = sizeof address;
    ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &size);
    return ntohs(address.sin_port);
}

// An end of stream or a socket error also makes poll return above 0, so a true result promises
// only that the next call will not wait, not that there are bytes. A negative limit would make
// poll wait for ever.
bool waitReadable(int socket, std::chrono::milliseconds limit) {
    pollfd entry{socket, POLLIN, 0};
    return ::poll(&entry, 1, static_cast<int>(limit.count())) > 0;
}

}  // namespace

LoopbackPeer::LoopbackPeer(int receiveBuffer, int backlog) {
    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int yes = 1;
    ::setsockopt(m_listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    // Set on the listener, so that the accepted socket starts with it and the window is small from the first byte.
    if (receiveBuffer > 0) ::setsockopt(m_listener, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
    const sockaddr_in address = loopback(0);
    ::bind(m_listener, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    ::listen(m_listener, backlog);
    m_port = boundPort(m_listener);
}

LoopbackPeer::~LoopbackPeer() {
    closeConnection();
    if (m_listener != -1) ::close(m_listener);
}

std::uint16_t LoopbackPeer::closedPort() {
    const int probe = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_in address = loopback(0);
    ::bind(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    // Read before the close, while the descriptor still has its address. The probe never listened,
    // so a connect to this port is refused.
    const std::uint16_t port = boundPort(probe);
    ::close(probe);
    return port;
}

bool LoopbackPeer::accept(std::chrono::milliseconds limit) {
    if (!waitReadable(m_listener, limit)) return false;
    m_connection = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
    return m_connection != -1;
}

void LoopbackPeer::send(std::span<const unsigned char> bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        // One call may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a write to
        // a client that has gone into an error return; otherwise SIGPIPE would end the test
        // process.
        const ssize_t sent = ::send(m_connection, bytes.data() + written, bytes.size() - written, MSG_NOSIGNAL);
        if (sent <= 0) return;
        written += static_cast<std::size_t>(sent);
    }
}

std::vector<unsigned char> LoopbackPeer::receive(std::size_t count, std::chrono::milliseconds limit) {
    std::vector<unsigned char> bytes(count);
    std::size_t read = 0;
    // One deadline for the whole read: bytes that trickle in do not extend it.
    const auto end = std::chrono::steady_clock::now() + limit;
    while (read < count) {
        // At least one look, even when the limit has passed.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (!waitReadable(m_connection, std::max(left, std::chrono::milliseconds(0)))) break;
        const ssize_t got = ::recv(m_connection, bytes.data() + read, count - read, 0);
        if (got <= 0) break;
        read += static_cast<std::size_t>(got);
    }
    bytes.resize(read);
    return bytes;
}

bool LoopbackPeer::waitForClose(std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    unsigned char sink[4096];
    while (true) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0 || !waitReadable(m_connection, left)) return false;
        const ssize_t got = ::recv(m_connection, sink, sizeof sink, 0);
        // 0 is an orderly close; a reset, which gives -1, counts as closed too.
        if (got <= 0) return true;
    }
}

std::size_t LoopbackPeer::unreadBytes() const {
    int count = 0;
    ::ioctl(m_connection, FIONREAD, &count);
    return static_cast<std::size_t>(count);
}

void LoopbackPeer::closeConnection() {
    if (m_connection != -1) ::close(m_connection);
    // Lets the destructor run after a test has closed the connection itself, without closing the
    // same number twice.
    m_connection = -1;
}

int LoopbackPeer::openRawClient() const {
    const int client = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_in address = loopback(m_port);
    // The system completes the connection from the listen queue, so this returns before anyone
    // calls accept.
    if (::connect(client, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) return client;
    ::close(client);
    return -1;
}

int LoopbackPeer::beginRawConnect() const {
    const int client = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    const sockaddr_in address = loopback(m_port);
    // A non-blocking connect reports EINPROGRESS while the handshake is pending. errno is tested
    // at once, before close could change it.
    if (::connect(client, reinterpret_cast<const sockaddr*>(&address), sizeof address) == -1 && errno == EINPROGRESS) {
        return client;
    }
    ::close(client);
    return -1;
}

bool LoopbackPeer::isStillConnecting(int client) {
    // A connect under way is neither writable nor in error; once connected or given up, it is writable.
    pollfd entry{client, POLLOUT, 0};
    // A timeout of 0 only looks and never waits.
    return ::poll(&entry, 1, 0) == 0;
}
