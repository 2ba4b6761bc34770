// The local server's game link over a real loopback socket: a session of many reconnects holds no more threads
// than its last connections need.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "server/GameLink.h"

namespace {

using namespace std::chrono_literals;

constexpr int kReconnects = 60;

// Waits up to a second for the condition.
template <typename Condition>
bool eventually(Condition condition) {
    const auto limit = std::chrono::steady_clock::now() + 1s;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > limit) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

TEST(GameLink, ReconnectsLeaveNoEndedReaderBehind) {
    sample::GameLink link([](std::uint16_t, const std::string&) {});
    std::string error;
    ASSERT_TRUE(link.start("127.0.0.1", 0, error)) << error;
    for (int round = 1; round <= kReconnects; ++round) {
        const int descriptor = ::socket(AF_INET, SOCK_STREAM, 0);
        ASSERT_GE(descriptor, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(link.port());
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ASSERT_EQ(::connect(descriptor, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        ASSERT_TRUE(eventually([&] { return link.connectionCount() == round; }));
        ::close(descriptor);
        ASSERT_TRUE(eventually([&] { return !link.isConnected(); }));
    }
    // The last reader, and perhaps the one before it, not yet joined; not one for every connection.
    EXPECT_LE(link.heldReaders(), 2U);
    link.stop();
    EXPECT_EQ(link.heldReaders(), 0U);
}

}  // namespace
