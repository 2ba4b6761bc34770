// The connection against a real listener on loopback: frames in and out, a peer that stops reading, refusals,
// losses, and attempts given up.
#include <gtest/gtest.h>
#include <unistd.h>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "Protocol/MsgDefine.pb.h"
#include "net/FramePump.h"
#include "net/LoopbackPeer.h"
#include "net/connection/GameSocket.h"
#include "net/connection/MessageHandle.h"
#include "net/connection/WireFrame.h"

namespace {

using Bytes = std::vector<unsigned char>;
using namespace std::chrono_literals;

constexpr std::uint16_t kRoleInfoAnswer = 102;
constexpr std::uint16_t kGmRequest = 2101;
constexpr std::uint16_t kGmResult = 303;

Bytes frame(std::uint16_t id, const Bytes& body) {
    const auto length = static_cast<std::uint16_t>(body.size() + 2);
    Bytes bytes{static_cast<unsigned char>(length & 0xFF), static_cast<unsigned char>(length >> 8),
                static_cast<unsigned char>(id & 0xFF), static_cast<unsigned char>(id >> 8)};
    bytes.insert(bytes.end(), body.begin(), body.end());
    return bytes;
}

// A socket with a registry of its own that writes down every packet and connection event.
class GameSocketTest : public ::testing::Test {
protected:
    struct Received {
        std::uint16_t id;
        Bytes body;
        bool operator==(const Received&) const = default;
    };

    void SetUp() override {
        registry->setErrorCallback([this](int code) { events.push_back(code); });
        for (const std::uint16_t id : {kRoleInfoAnswer, kGmResult}) {
            registry->bindFunction(id, [this, id](const unsigned char* body, unsigned short length) {
                received.push_back({id, Bytes(body, body + length)});
            });
        }
        registry->registerProtoMessage(kGmRequest, MsgProto::MsgC2SReqGM());
    }

    void connectToPeer() {
        socket.connect("127.0.0.1", peer.port());
        ASSERT_TRUE(peer.accept());
        ASSERT_TRUE(pumpUntil([this] { return !events.empty(); }));
        ASSERT_EQ(events, std::vector<int>{MessageHandle::kConnected});
        ASSERT_TRUE(socket.isConnected());
    }

    // Waits, with no frame of the UI, until the worker has cut `count` frames from the stream: they wait in its queue
    // for the UI to take them.
    static bool waitUntilRead(const GameSocket& which, std::uint64_t count) {
        const auto end = std::chrono::steady_clock::now() + LoopbackPeer::kPatience;
        while (which.traffic().read < count) {
            if (std::chrono::steady_clock::now() > end) return false;
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }

    // Connects to a fresh peer and checks that its first frame arrives alone, with nothing of the old connection
    // handled before or joined to it.
    void expectOnlyTheNextConnectionsFrame() {
        LoopbackPeer secondPeer;
        socket.connect("127.0.0.1", secondPeer.port());
        ASSERT_TRUE(secondPeer.accept());
        ASSERT_TRUE(pumpUntil([this] { return events.size() == 2; }));
        secondPeer.send(frame(kRoleInfoAnswer, {2}));
        ASSERT_TRUE(pumpUntil([this] { return !received.empty(); }));
        EXPECT_EQ(received, (std::vector<Received>{{kRoleInfoAnswer, {2}}}));
    }

    static MsgProto::MsgC2SReqGM command(std::size_t size, char fill) {
        MsgProto::MsgC2SReqGM message;
        message.set_m_gm_command(std::string(size, fill));
        return message;
    }

    std::shared_ptr<MessageHandle> registry = std::make_shared<MessageHandle>();
    std::vector<int> events;
    std::vector<Received> received;
    LoopbackPeer peer;
    GameSocket socket{registry};
};

TEST_F(GameSocketTest, FramesSentAByteAtATimeOrPackedManyToAWriteArriveWholeAndInOrder) {
    connectToPeer();
    std::vector<Received> expected;
    Bytes trickle;
    for (unsigned char i = 0; i < 6; ++i) {
        expected.push_back({kRoleInfoAnswer, Bytes(i, i)});
        const Bytes one = frame(kRoleInfoAnswer, Bytes(i, i));
        trickle.insert(trickle.end(), one.begin(), one.end());
    }
    for (const unsigned char byte : trickle) {
        peer.send({&byte, 1});
        pumpFor(3ms);
    }
    Bytes packed;
    for (int i = 0; i < 300; ++i) {
        const Bytes body{static_cast<unsigned char>(i), static_cast<unsigned char>(i >> 8)};
        expected.push_back({kGmResult, body});
        const Bytes one = frame(kGmResult, body);
        packed.insert(packed.end(), one.begin(), one.end());
    }
    peer.send(packed);
    ASSERT_TRUE(pumpUntil([&] { return received.size() >= expected.size(); }));
    EXPECT_EQ(received, expected);
    // The counts by which the journeys know that everything was handled: whole frames only.
    EXPECT_EQ(socket.traffic().read, expected.size());
    EXPECT_EQ(socket.traffic().taken, expected.size());
}

TEST_F(GameSocketTest, APeerThatStopsReadingLosesNoByteOnceItResumes) {
    LoopbackPeer slowPeer(/*receiveBuffer=*/4096);
    GameSocket slowSocket{registry};
    slowSocket.connect("127.0.0.1", slowPeer.port());
    ASSERT_TRUE(slowPeer.accept());
    ASSERT_TRUE(pumpUntil([&] { return slowSocket.isConnected(); }));

    // More than the largest send buffer and the peer's window together, so that writes must stop part way.
    constexpr int kFrames = 80;
    Bytes expected;
    for (int i = 0; i < kFrames; ++i) {
        const auto message = command(WireFrame::kMaxBodySize - 4, static_cast<char>('A' + i % 26));
        slowSocket.addSocketMessage(message);
        const Bytes one = *[&] {
            const auto packet = WireFrame::encode(kGmRequest, message);
            return std::optional(Bytes(packet->m_bytes.get(), packet->m_bytes.get() + packet->m_length));
        }();
        expected.insert(expected.end(), one.begin(), one.end());
    }
    // The peer reads nothing until the worker has tried every frame: its writes must have stopped part way.
    pumpFor(kFrames * 10ms + 500ms);
    ASSERT_LT(slowPeer.unreadBytes(), expected.size());
    // A frame counts as written once its last byte has gone out.
    EXPECT_EQ(slowSocket.traffic().queued, static_cast<std::uint64_t>(kFrames));
    EXPECT_LT(slowSocket.traffic().written, static_cast<std::uint64_t>(kFrames));

    Bytes arrived;
    const auto end = std::chrono::steady_clock::now() + LoopbackPeer::kPatience;
    while (arrived.size() < expected.size() && std::chrono::steady_clock::now() < end) {
        const Bytes more = slowPeer.receive(expected.size() - arrived.size(), 20ms);
        arrived.insert(arrived.end(), more.begin(), more.end());
        if (more.empty()) engine::Director::get().stepFrame(kTestFrame, false);
        ASSERT_TRUE(slowSocket.isConnected());
    }
    EXPECT_EQ(arrived.size(), expected.size());
    EXPECT_TRUE(arrived == expected) << "the stream differs from the frames sent";
    // The worker counts a frame after its send returns, which may be just after the peer has read its last byte.
    EXPECT_TRUE(pumpUntil([&] { return slowSocket.traffic().written == static_cast<std::uint64_t>(kFrames); }))
        << "written " << slowSocket.traffic().written << " of " << kFrames;
}

TEST_F(GameSocketTest, ARefusedConnectIsReportedOnceAndLeavesTheSocketIdle) {
    socket.connect("127.0.0.1", LoopbackPeer::closedPort());
    ASSERT_TRUE(pumpUntil([this] { return !events.empty(); }));
    pumpFor(100ms);
    EXPECT_EQ(events, std::vector<int>{MessageHandle::kConnectFailed});
    EXPECT_TRUE(socket.getIsCanConnect());
    EXPECT_FALSE(socket.isConnected());
}

TEST_F(GameSocketTest, AnUnknownHostIsAFailedConnect) {
    socket.connect("no-such-host.invalid", 1);
    ASSERT_TRUE(pumpUntil([this] { return !events.empty(); }));
    EXPECT_EQ(events, std::vector<int>{MessageHandle::kConnectFailed});
}

TEST_F(GameSocketTest, APeerThatClosesEndsTheConnectionWithoutAReport) {
    connectToPeer();
    peer.closeConnection();
    ASSERT_TRUE(pumpUntil([this] { return socket.getIsCanConnect(); }));
    EXPECT_FALSE(socket.isConnected());
    EXPECT_EQ(events, std::vector<int>{MessageHandle::kConnected});
}

TEST_F(GameSocketTest, AFrameTooLongForTheBufferLosesTheConnection) {
    connectToPeer();
    Bytes tooLong = frame(kRoleInfoAnswer, Bytes(65532, 1));
    tooLong[0] = 0xFF;
    peer.send(tooLong);
    ASSERT_TRUE(pumpUntil([this] { return socket.getIsCanConnect(); }));
    EXPECT_TRUE(received.empty());
}

TEST_F(GameSocketTest, DropsABodyLargerThanOneFrameAndSendsTheNextMessage) {
    connectToPeer();
    socket.addSocketMessage(command(WireFrame::kMaxBodySize - 3, 'x'));
    const auto largest = command(WireFrame::kMaxBodySize - 4, 'y');
    socket.addSocketMessage(largest);
    const Bytes arrived = peer.receive(65535);
    ASSERT_EQ(arrived.size(), 65535u);
    EXPECT_EQ(WireFrame::readU16(arrived.data()), 65533);
    EXPECT_EQ(WireFrame::readU16(arrived.data() + 2), kGmRequest);
    EXPECT_EQ(arrived.back(), 'y');
    EXPECT_TRUE(peer.receive(1, 100ms).empty()) << "nothing of the dropped body follows";
}

TEST_F(GameSocketTest, UnregisteredMessagesGoOutWithIdZero) {
    connectToPeer();
    socket.addSocketMessage(MsgProto::MsgC2SHeartBeat());
    EXPECT_EQ(peer.receive(4), (Bytes{0x02, 0x00, 0x00, 0x00}));
}

TEST_F(GameSocketTest, NothingIsQueuedBeforeTheConnectionIsMadeNorHandledAfterItIsClosed) {
    LoopbackPeer quietPeer;
    GameSocket quietSocket{registry};
    quietSocket.connect("127.0.0.1", quietPeer.port());
    quietSocket.addSocketMessage(command(3, 'z'));  // still connecting
    ASSERT_TRUE(quietPeer.accept());
    ASSERT_TRUE(pumpUntil([&] { return quietSocket.isConnected(); }));
    EXPECT_TRUE(quietPeer.receive(1, 100ms).empty());

    quietPeer.send(frame(kRoleInfoAnswer, {7}));
    ASSERT_TRUE(waitUntilRead(quietSocket, 1));  // the worker has queued the frame; the UI has not taken it
    quietSocket.close();
    pumpFor(50ms);
    EXPECT_TRUE(received.empty());
    EXPECT_TRUE(quietPeer.waitForClose());
}

// A logout while the connect is still under way: the attempt must not come up later, nor hold anything up.
TEST_F(GameSocketTest, AClosedAttemptNeverReportsAndEndsAtOnce) {
    // A listener whose queue is full leaves further connects pending; the system gives one up only after its
    // retries, about two minutes.
    LoopbackPeer busyPeer(0, /*backlog=*/0);
    const int filler = busyPeer.openRawClient();
    ASSERT_NE(filler, -1);

    auto pending = std::make_unique<GameSocket>(registry);
    pending->connect("127.0.0.1", busyPeer.port());
    pumpFor(100ms);
    ASSERT_EQ(pending->getSocketState(), SS_connecting);
    pending->close();
    EXPECT_TRUE(pending->getIsCanConnect());
    ASSERT_TRUE(busyPeer.accept());  // room in the queue now: a live attempt would connect
    pumpFor(200ms);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(pending->isConnected());
    pending.reset();

    // Dropping a socket whose connect is under way does not wait for the system to give the connect up. The witness
    // is a connect into the same full queue, begun before the socket's: the system gives it up first, so while it is
    // still under way, so is the socket's.
    const int refill = busyPeer.openRawClient();
    ASSERT_NE(refill, -1);
    const int witness = busyPeer.beginRawConnect();
    ASSERT_NE(witness, -1);
    ASSERT_TRUE(LoopbackPeer::isStillConnecting(witness));
    auto dropped = std::make_unique<GameSocket>(registry);
    dropped->connect("127.0.0.1", busyPeer.port());
    pumpFor(100ms);
    ASSERT_EQ(dropped->getSocketState(), SS_connecting);
    dropped.reset();
    EXPECT_TRUE(LoopbackPeer::isStillConnecting(witness)) << "the drop waited for the system to give the connect up";
    EXPECT_TRUE(events.empty());
    ::close(witness);
    ::close(refill);
    ::close(filler);
}

TEST_F(GameSocketTest, ANewConnectDropsWhatTheOldConnectionLeftUnhandled) {
    connectToPeer();
    peer.send(frame(kRoleInfoAnswer, {1}));
    ASSERT_TRUE(waitUntilRead(socket, 1));
    socket.close();
    expectOnlyTheNextConnectionsFrame();
}

TEST_F(GameSocketTest, AFrameCutOffByALostConnectionNeverJoinsTheNextConnectionsFirstFrame) {
    connectToPeer();
    const Bytes cut = frame(kGmResult, {9, 9, 9, 9});
    peer.send({cut.data(), 3});
    peer.closeConnection();
    ASSERT_TRUE(pumpUntil([this] { return socket.getIsCanConnect(); }));
    expectOnlyTheNextConnectionsFrame();
}

}  // namespace
