// The network manager against a real listener on loopback: heartbeats on the manual clock, requests and the
// overlay, refusals, losses, and a logout while the connect is under way.
#include <gtest/gtest.h>
#include <unistd.h>
#include <cstdint>
#include <vector>

#include "Protocol/MsgDefine.pb.h"
#include "core/TimerManager.h"
#include "core/message/Request.h"
#include "engine/PlatformTestSupport.h"
#include "engine/base/Clock.h"
#include "net/FramePump.h"
#include "net/LoopbackPeer.h"
#include "net/NetworkTestSupport.h"
#include "net/connection/GameSocket.h"
#include "net/connection/NetworkManager.h"
#include "support/GameReset.h"

namespace {

using Bytes = std::vector<unsigned char>;
using namespace std::chrono_literals;

const Bytes kHeartbeat{0x02, 0x00, 0x6B, 0x00};
const Bytes kHeartbeatAnswer{0x02, 0x00, 0x6C, 0x00};

class NetworkManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::clock::setManual(0);
        m_network = plugNetworkManager();
        network = NetworkManager::getInstance();
    }

    void TearDown() override {
        network->close();
        TimerManager::getInstance()->clear();
        engine::clock::useSystem();
    }

    void connect() {
        network->connect("127.0.0.1", peer.port());
        ASSERT_TRUE(peer.accept());
        ASSERT_TRUE(pumpUntil([this] { return network->isConnect(); }, std::chrono::minutes(2), kInstantFrame));
        ASSERT_EQ(receive(4), kHeartbeat) << "the first heartbeat leaves as soon as the connection is made";
    }

    // Seconds of game time, in frames of one second, while the worker goes on in real time.
    void advance(int seconds) {
        for (int i = 0; i < seconds; ++i) {
            engine::clock::advance(1.0);
            engine::Director::get().stepFrame(1.0f, false);
        }
    }

    // Lets the frame the peer has just written reach its handler: waits, with no frame of the UI, until the worker has
    // read it, however long that takes, and then runs the frame of next to no game time that hands it over.
    static void deliver() {
        ASSERT_TRUE(test::waitUntil([] {
            const SocketTraffic traffic = GameSocket::getInstance()->traffic();
            return traffic.read > traffic.taken;
        }));
        engine::Director::get().stepFrame(kInstantFrame, false);
    }

    // What the peer reads within the limit while UI frames of next to no game time go on.
    Bytes receive(std::size_t count, std::chrono::milliseconds limit = std::chrono::minutes(2)) {
        Bytes bytes;
        pumpUntil(
            [&] {
                const Bytes more = peer.receive(count - bytes.size(), 1ms);
                bytes.insert(bytes.end(), more.begin(), more.end());
                return bytes.size() == count;
            },
            limit, kInstantFrame);
        return bytes;
    }

    // After one frame of next to no game time, in which a heartbeat that is due leaves, the next bytes the peer reads
    // are a heartbeat, however long the worker takes to write them.
    bool heartbeatArrives() {
        engine::Director::get().stepFrame(kInstantFrame, false);
        return peer.receive(4) == kHeartbeat;
    }
    // The peer reads nothing for a tenth of a second of real time, while frames of next to no game time run.
    bool nothingArrives() { return receive(1, 100ms).empty(); }

    std::shared_ptr<NetworkManager> network;
    engine::Subscription m_network;
    NetworkWatch watch;
    LoopbackPeer peer;
};

TEST_F(NetworkManagerTest, ASilentServerIsCut59SecondsAfterTheHeartbeat) {
    connect();
    advance(58);
    EXPECT_TRUE(network->isConnect());
    EXPECT_TRUE(nothingArrives()) << "no second heartbeat before the first is answered";
    advance(1);
    EXPECT_FALSE(network->isConnect());
    EXPECT_TRUE(network->isCanConnect());
    EXPECT_TRUE(peer.waitForClose());
    ASSERT_FALSE(watch.overlay.empty());
    EXPECT_EQ(watch.overlay.back(), NetworkLoading::S_hide);
    EXPECT_TRUE(watch.errors.empty());
}

TEST_F(NetworkManagerTest, AnsweredHeartbeatsRepeatEvery40SecondsAndALateAnswerRearmsTheTimeout) {
    connect();
    peer.send(kHeartbeatAnswer);
    deliver();
    advance(38);
    EXPECT_TRUE(nothingArrives());
    advance(2);
    EXPECT_TRUE(heartbeatArrives());

    // Answered after 50 s: the next heartbeat leaves in the next frame and the timeout counts from there.
    advance(50);
    EXPECT_TRUE(nothingArrives());
    peer.send(kHeartbeatAnswer);
    deliver();
    EXPECT_TRUE(heartbeatArrives());
    advance(57);
    EXPECT_TRUE(network->isConnect());
    advance(2);
    EXPECT_FALSE(network->isConnect());
}

TEST_F(NetworkManagerTest, TimeAwayCountsTowardsTheNextHeartbeat) {
    network->addBeatSecond(100);  // disconnected: nothing to count
    connect();
    peer.send(kHeartbeatAnswer);
    deliver();
    network->addBeatSecond(40);
    EXPECT_TRUE(heartbeatArrives());
}

TEST_F(NetworkManagerTest, ARefusedConnectIsReportedOnceToTheLoginFlowAndHidesTheOverlay) {
    network->connect("127.0.0.1", LoopbackPeer::closedPort());
    ASSERT_TRUE(pumpUntil([this] { return !watch.errors.empty(); }));
    pumpFor(100ms);
    EXPECT_EQ(watch.errors, std::vector<int>{ErrorManager::ET_connect_failed});
    EXPECT_EQ(watch.overlay, std::vector<int>{NetworkLoading::S_hide});
    EXPECT_TRUE(network->isCanConnect());
}

TEST_F(NetworkManagerTest, ALostConnectionClosesWithoutAReport) {
    connect();
    peer.closeConnection();
    ASSERT_TRUE(pumpUntil([this] { return !network->isConnect(); }));
    EXPECT_TRUE(network->isCanConnect());
    EXPECT_TRUE(watch.errors.empty());
}

TEST_F(NetworkManagerTest, ALogoutDuringTheConnectLeavesNoAttemptToComeUpLater) {
    LoopbackPeer busyPeer(0, /*backlog=*/0);
    const int filler = busyPeer.openRawClient();
    ASSERT_NE(filler, -1);
    network->connect("127.0.0.1", busyPeer.port());
    pumpFor(50ms);
    ASSERT_FALSE(network->isCanConnect());
    network->close();
    EXPECT_TRUE(network->isCanConnect());
    ASSERT_TRUE(busyPeer.accept());
    pumpFor(200ms);
    EXPECT_FALSE(network->isConnect());
    EXPECT_TRUE(watch.errors.empty());
    ::close(filler);
}

TEST_F(NetworkManagerTest, ARequestWhileDisconnectedIsDroppedAndItsOverlayGoesAtTheNextClose) {
    sendRequest(MsgProto::MsgC2SReqRoleInfo(), true);
    EXPECT_EQ(watch.overlay, std::vector<int>{NetworkLoading::S_show});
    network->close();
    EXPECT_EQ(watch.overlay, (std::vector<int>{NetworkLoading::S_show, NetworkLoading::S_hide}));
}

TEST_F(NetworkManagerTest, RequestsGoOutUnderTheirIdsAndAnyPacketHidesTheOverlay) {
    connect();
    watch.overlay.clear();
    sendRequest(MsgProto::MsgC2SReqRoleInfo(), true);
    EXPECT_EQ(watch.overlay, std::vector<int>{NetworkLoading::S_show});
    EXPECT_EQ(receive(4), (Bytes{0x02, 0x00, 0x65, 0x00}));  // 101, with no fields set
    peer.send(Bytes{0x02, 0x00, 0x2E, 0x01});                // 302: bound to no handler
    deliver();
    EXPECT_EQ(watch.overlay, (std::vector<int>{NetworkLoading::S_show, NetworkLoading::S_hide}));
}

}  // namespace
