// The journeys' local server with the real connection: the network manager connects over loopback, its
// heartbeats are answered before the login (and kept only after it), the server's time moves with the journey's
// clock, and a drop is seen by the client.
#include <Protocol/MsgDefine.pb.h>

#include "account/state/LoginProxy.h"
#include "core/TimerManager.h"
#include "net/connection/NetworkManager.h"
#include "support/Journey.h"

namespace {

class LocalServerJourney : public Journey {};

TEST_F(LocalServerJourney, HeartbeatTimeAndDropOverTheRealConnection) {
    auto& local = server();
    auto network = NetworkManager::getInstance();
    network->connect(local.gameHost(), local.gamePort());
    ASSERT_TRUE(LocalServer::waitUntil([&] { return network->isConnect(); }));
    advance(0.1);
    // Before the login the server keeps nothing of what the connection sends, but answers its heartbeat: the
    // client, which closes a connection whose heartbeat stays unanswered for 59 seconds, keeps it past that,
    // sending the next one forty seconds on.
    EXPECT_TRUE(local.received<MsgProto::MsgC2SHeartBeat>().empty());
    advance(61.0);
    EXPECT_TRUE(network->isConnect());
    EXPECT_TRUE(local.received<MsgProto::MsgC2SHeartBeat>().empty());

    // Logged in, the client asks for the server's time, which is the journey's: its start date plus the time
    // stepped since the server started.
    LoginProxy::getInstance()->loginGame();
    ASSERT_TRUE(LocalServer::waitUntil([] { return LoginProxy::getInstance()->getIsInGame(); }));
    advance(0.1);
    ASSERT_EQ(local.received<MsgProto::MsgC2SReqRoleInfo>().size(), 1u);
    ASSERT_EQ(local.received<MsgProto::MsgC2SReqTime>().size(), 1u);
    const auto serverTime = TimerManager::getInstance()->getSeverTime();
    EXPECT_NEAR(static_cast<double>(serverTime), LocalServer::kStartUnixTime + 61.2, 1.0);
    // From the login on, the heartbeats are kept too.
    advance(40.0);
    EXPECT_FALSE(local.received<MsgProto::MsgC2SHeartBeat>().empty());

    local.drop();
    EXPECT_TRUE(LocalServer::waitUntil([&] { return !network->isConnect(); }));
}

}  // namespace
