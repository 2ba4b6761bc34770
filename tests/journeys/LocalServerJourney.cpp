// The journeys' local server with the real connection: the network manager connects over loopback, its first
// heartbeat is answered before the login, the server's time moves with the journey's clock, and a drop is seen by
// the client.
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
    EXPECT_EQ(local.received<MsgProto::MsgC2SHeartBeat>().size(), 1u);

    // Forty seconds on, the answered heartbeat is followed by the next one.
    advance(40.0);
    EXPECT_EQ(local.received<MsgProto::MsgC2SHeartBeat>().size(), 2u);

    // Logged in, the client asks for the server's time, which is the journey's: its start date plus the time
    // stepped since the server started.
    LoginProxy::getInstance()->loginGame();
    ASSERT_TRUE(LocalServer::waitUntil([] { return LoginProxy::getInstance()->getIsInGame(); }));
    advance(0.1);
    ASSERT_EQ(local.received<MsgProto::MsgC2SReqTime>().size(), 1u);
    const auto serverTime = TimerManager::getInstance()->getSeverTime();
    EXPECT_NEAR(static_cast<double>(serverTime), LocalServer::kStartUnixTime + 40.2, 1.0);

    local.drop();
    EXPECT_TRUE(LocalServer::waitUntil([&] { return !network->isConnect(); }));
}

}  // namespace
