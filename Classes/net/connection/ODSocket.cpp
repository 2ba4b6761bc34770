/*
 * Wraps the POSIX calls for one TCP socket and turns their errno results into the few outcomes a
 * polling caller needs. Create has to come first: without a descriptor Connect and CheckConnect
 * report failure. A connect is started in non-blocking mode and polled through CheckConnect, after
 * which Send and Recv move bytes on the same descriptor. Close resets the descriptor, so Create
 * can open a new one.
 */
#include "net/connection/ODSocket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>

bool ODSocket::Create(int domain, int type, int protocol) {
    m_sock = ::socket(domain, type | SOCK_CLOEXEC, protocol);
    return m_sock != -1;
}

ODSocket::ConnectProgress ODSocket::Connect(const char* ip, std::uint16_t port) {
    if (m_sock == -1 || !SetBlock(false)) return ConnectProgress::failed;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    if (::inet_pton(AF_INET, ip, &address.sin_addr) != 1) return ConnectProgress::failed;
    if (::connect(m_sock, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
        return ConnectProgress::connected;
    }
    // An interrupted connect goes on in the background just as one in progress does, so both are
    // left to CheckConnect.
    return errno == EINPROGRESS || errno == EINTR ? ConnectProgress::pending : ConnectProgress::failed;
}

ODSocket::ConnectProgress ODSocket::CheckConnect() {
    if (m_sock == -1) return ConnectProgress::failed;
    pollfd entry{m_sock, POLLOUT, 0};
    // A timeout of 0 makes poll return at once, so a frame of waiting is never spent here.
    const int ready = ::poll(&entry, 1, 0);
    if (ready == 0 || (ready < 0 && errno == EINTR)) return ConnectProgress::pending;
    if (ready < 0) return ConnectProgress::failed;
    // A socket also polls as ready when its connect failed; only SO_ERROR tells the two apart.
    int error = 0;
    socklen_t size = sizeof error;
    if (::getsockopt(m_sock, SOL_SOCKET, SO_ERROR, &error, &size) != 0 || error != 0) return ConnectProgress::failed;
    return ConnectProgress::connected;
}

bool ODSocket::SetBlock(bool block) {
    const int flags = ::fcntl(m_sock, F_GETFL, 0);
    if (flags == -1) return false;
    return ::fcntl(m_sock, F_SETFL, block ? (flags & ~O_NONBLOCK) : (flags | O_NONBLOCK)) != -1;
}

// If 1000 bytes are offered and the socket takes 600 before its buffer fills, the result is 600
// and the caller resumes at offset 600.
ssize_t ODSocket::Send(const unsigned char* buffer, std::size_t length, int flags) {
    std::size_t written = 0;
    while (written < length) {
        const ssize_t sent = ::send(m_sock, buffer + written, length - written, flags | MSG_NOSIGNAL);
        if (sent > 0) {
            written += static_cast<std::size_t>(sent);
        } else if (sent < 0 && errno == EINTR) {
            continue;
        } else if (sent == 0 || errno == EAGAIN || errno == EWOULDBLOCK) {
            break;
        } else {
            return -1;
        }
    }
    return static_cast<ssize_t>(written);
}

ssize_t ODSocket::Recv(unsigned char* buffer, std::size_t length, int flags) {
    return ::recv(m_sock, buffer, length, flags);
}

void ODSocket::Close() {
    if (m_sock != -1) ::close(m_sock);
    m_sock = -1;
}

bool ODSocket::DnsParse(const char* host, std::string& address) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host, nullptr, &hints, &found) != 0 || found == nullptr) return false;
    const auto* ipv4 = reinterpret_cast<const sockaddr_in*>(found->ai_addr);
    const auto* bytes = reinterpret_cast<const unsigned char*>(&ipv4->sin_addr.s_addr);
    char text[256];
    // s_addr is in network byte order, so its bytes in memory already stand in the order of the
    // dotted quad on every host.
    std::snprintf(text, sizeof text, "%u.%u.%u.%u", bytes[0], bytes[1], bytes[2], bytes[3]);
    ::freeaddrinfo(found);
    address = text;
    return true;
}

int ODSocket::GetError() {
    return errno;
}
