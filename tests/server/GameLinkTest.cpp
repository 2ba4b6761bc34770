// The local server's game link over a real loopback socket: a session of many reconnects holds no more threads
// than its last connections need; a peer that does not read costs a bounded queue and is dropped, and a send
// never waits on it; a drop writes what was queued before it. Each link here admits a peer at its first frame, as
// the server does at a login.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "GameClient.h"
#include "server/GameLink.h"

namespace {

using namespace std::chrono_literals;

constexpr int kReconnects = 60;
// A frame near the largest, so that a few of them fill the socket's buffers.
constexpr std::size_t kBigBody = 60000;
// More bytes than loopback's buffers hold for a peer with a small receive buffer.
constexpr int kFloodFrames = 200;
constexpr int kSmallReceiveBuffer = 4096;
// A heartbeat's frame, which a peer sends to be admitted.
const std::string kFirstFrame("\x02\x00\x6b\x00", 4);

// Waits for the condition, as long as the busiest machine takes.
template <typename Condition>
bool eventually(Condition condition) {
    const auto limit = std::chrono::steady_clock::now() + GameClient::kPatience;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > limit) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

TEST(GameLink, ReconnectsLeaveNoEndedReaderBehind) {
    sample::GameLink link([&link](std::uint16_t, const std::string&) { link.admitReading(); });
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
        ASSERT_EQ(::send(descriptor, kFirstFrame.data(), kFirstFrame.size(), MSG_NOSIGNAL),
                  static_cast<ssize_t>(kFirstFrame.size()));
        ASSERT_TRUE(eventually([&] { return link.connectionCount() == round && link.isConnected(); }));
        ::close(descriptor);
        ASSERT_TRUE(eventually([&] { return !link.isConnected(); }));
    }
    // The last reader, and perhaps the one before it, not yet joined; not one for every connection.
    EXPECT_LE(link.heldReaders(), 2U);
    link.stop();
    EXPECT_EQ(link.heldReaders(), 0U);
}

// Starts the link and connects a peer with a small receive buffer, which the test then leaves unread.
::testing::AssertionResult connectSilentPeer(sample::GameLink& link, GameClient& peer) {
    std::string error;
    if (!link.start("127.0.0.1", 0, error)) return ::testing::AssertionFailure() << error;
    if (!peer.connect(link.port(), kSmallReceiveBuffer)) return ::testing::AssertionFailure() << "no connection";
    if (!peer.sendRaw(kFirstFrame)) return ::testing::AssertionFailure() << "no first frame";
    if (!eventually([&] { return link.isConnected(); })) return ::testing::AssertionFailure() << "not accepted";
    return ::testing::AssertionSuccess();
}

TEST(GameLink, APeerThatDoesNotReadIsDroppedOnceItsQueuePassesTheLimit) {
    sample::GameLink link([&link](std::uint16_t, const std::string&) { link.admitReading(); },
                          {.maxQueuedBytes = 256 << 10, .stallLimit = std::chrono::hours(1)});
    GameClient peer;
    ASSERT_TRUE(connectSilentPeer(link, peer));

    const std::string body(kBigBody, 'x');
    int accepted = 0;
    // Every send comes back though the peer takes next to nothing (a send that waited for it would never return),
    // and once the queue is past its limit the peer is dropped.
    while (accepted < kFloodFrames && link.send(7, body)) ++accepted;
    EXPECT_LT(accepted, kFloodFrames) << "the queue grew past its limit";
    EXPECT_GT(accepted, 0);
    EXPECT_FALSE(link.isConnected());
    EXPECT_FALSE(link.send(7, "after the drop"));
    EXPECT_TRUE(peer.waitForHangUp());
}

// Two links flood a peer that reads nothing, alike but for their stall limits: the one of 300 ms drops its peer, and
// once it has, the one of an hour still holds its own. The limit decides when, not the flood.
TEST(GameLink, APeerThatTakesNoByteForTheStallLimitIsDropped) {
    constexpr std::size_t kRoomyQueue = std::size_t{1} << 30;
    sample::GameLink link([&link](std::uint16_t, const std::string&) { link.admitReading(); },
                          {.maxQueuedBytes = kRoomyQueue, .stallLimit = 300ms});
    sample::GameLink patient([&patient](std::uint16_t, const std::string&) { patient.admitReading(); },
                             {.maxQueuedBytes = kRoomyQueue, .stallLimit = std::chrono::hours(1)});
    GameClient peer;
    GameClient patientPeer;
    ASSERT_TRUE(connectSilentPeer(patient, patientPeer));
    ASSERT_TRUE(connectSilentPeer(link, peer));

    const std::string body(kBigBody, 'x');
    for (int frame = 0; frame < kFloodFrames; ++frame) {
        ASSERT_TRUE(patient.send(7, body)) << frame;
        ASSERT_TRUE(link.send(7, body)) << frame;
    }
    ASSERT_TRUE(link.isConnected());
    ASSERT_TRUE(peer.waitForHangUp());
    EXPECT_FALSE(link.isConnected());
    EXPECT_LT(link.traffic().written, static_cast<std::uint64_t>(kFloodFrames));
    EXPECT_TRUE(patient.isConnected()) << "a peer was dropped before its stall limit";
    patient.stop();
}

TEST(GameLink, ADropWritesWhatWasQueuedBeforeItThenCloses) {
    sample::GameLink link([&link](std::uint16_t, const std::string&) { link.admitReading(); });
    std::string error;
    ASSERT_TRUE(link.start("127.0.0.1", 0, error)) << error;
    GameClient peer;
    ASSERT_TRUE(peer.connect(link.port()));
    ASSERT_TRUE(peer.sendRaw(kFirstFrame));
    ASSERT_TRUE(eventually([&] { return link.isConnected(); }));

    const std::string big(kBigBody, 'b');
    for (const std::uint16_t id : {1, 2, 3}) ASSERT_TRUE(link.send(id, id == 2 ? big : "small"));
    link.drop();
    EXPECT_FALSE(link.isConnected());
    for (const std::uint16_t id : {1, 2, 3}) {
        const auto frame = peer.receive();
        ASSERT_TRUE(frame) << "frame " << id << " lost in the drop";
        EXPECT_EQ(frame->id, id);
        EXPECT_EQ(frame->body, id == 2 ? big : "small");
    }
    EXPECT_TRUE(peer.waitForClose());
}

}  // namespace
