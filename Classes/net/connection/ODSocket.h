// A thin wrapper over one POSIX TCP socket descriptor. It does not own the descriptor's life: Close ends it, the
// destructor does not. Every operation makes its system calls and returns at once; nothing is logged.
#pragma once

#include <sys/types.h>
#include <cstddef>
#include <cstdint>
#include <string>

class ODSocket {
public:
    enum class ConnectProgress { connected, pending, failed };

    // Platform start-up and shut-down hooks; nothing to do here.
    static int Init() { return 0; }
    static int Clean() { return 0; }

    bool Create(int domain, int type, int protocol);
    // Switches the socket to non-blocking mode, then starts an IPv4 connect. A pending connect is finished by
    // CheckConnect, so that the attempt can be given up at any time; the system's TCP timeout still bounds it.
    ConnectProgress Connect(const char* ip, std::uint16_t port);
    ConnectProgress CheckConnect();
    bool SetBlock(bool block);

    // Writes what the socket takes now: the number of bytes written (fewer than `length`, even 0, when the
    // socket's buffer is full), or -1 when the connection is broken. Never raises SIGPIPE.
    ssize_t Send(const unsigned char* buffer, std::size_t length, int flags);
    // One recv call; its result.
    ssize_t Recv(unsigned char* buffer, std::size_t length, int flags);
    // Closes the descriptor and forgets it, so that no later call reaches a number the system may hand out again.
    void Close();
    bool isOpen() const { return m_sock != -1; }

    // The first IPv4 address of a host, as dotted quad; false (the text untouched) when the look-up fails.
    static bool DnsParse(const char* host, std::string& address);
    static int GetError();

private:
    int m_sock = -1;
};
