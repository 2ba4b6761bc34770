// The connection watch against a game server's end on loopback, on the manual clock: the role request and answer,
// a loss before the game, the one silent reconnect in it and the one alert after, kick and shutdown notices,
// broken role answers, the bind marker, and the time spent in the background.
#include <string>

#include "account/LoginFixture.h"
#include "core/message/SceneTransfer.h"
#include "net/channel/ChannelManager.h"
#include "player/state/RoleProxy.h"

namespace {

using namespace login_test;
using Index = MsgProto::MsgIndex;

// Adds to the login fixture a record of what is sent to one more event name, and a token set by
// hand, because these tests go straight to the game server without the HTTP login. The base SetUp
// has to run first: it resets the game and fetches the login that the last line writes to.
class LoginWatch : public LoginFixture {
protected:
    void SetUp() override {
        LoginFixture::SetUp();
        m_broadcastName = EventManager::getInstance()->setEventName("LoginWatchTest");
        m_broadcasts = EventManager::getInstance()->listen("LoginWatchTest", [this](BaseMessage& message) {
            if (const auto* layer = message.as<LayerMessage>()) broadcasts.push_back(layer->type);
        });
        login->m_loginToken = "k-1";
    }

    int countBroadcasts(LayerMessage::MessageType type) const {
        return static_cast<int>(std::ranges::count(broadcasts, type));
    }
    void notifyError(MsgProto::MsgS2CNotifyError::ErrorType type) {
        MsgProto::MsgS2CNotifyError notice;
        notice.set_m_etype(type);
        sendToClient(MsgProto::MSG_MsgS2CNotifyError, notice);
    }
    // Once the worker has seen the connection go, however long that takes, many frames of next to no game time: what
    // the watch does on a lost connection it does once. The worker's news of a connect under way comes later, and
    // the news of a loss or of a failed connect is on its way to the UI while the socket says it failed: the frames
    // are counted once neither is pending.
    static void manyFramesAfterTheLoss() {
        const auto socket = GameSocket::getInstance();
        ASSERT_TRUE(test::waitUntil([&] { return socket->getSocketState() != SS_connected; }));
        // Sixty rounds, so that an alert or a connect repeated on each frame would pile up and
        // fail the tests that expect one.
        for (int i = 0; i < 60; ++i) {
            ASSERT_TRUE(test::waitUntil([&] { return socket->getSocketState() != SS_connecting; }));
            // This wait runs frames, unlike the two above, since the UI takes the worker's news in
            // a frame.
            ASSERT_TRUE(pumpUntil([&] { return socket->getSocketState() != SS_failed; }, std::chrono::minutes(2),
                                  kInstantFrame));
            frames(1);
        }
    }
    static std::string brokenBody() { return std::string("\x0a\xff\xff\xff", 4); }

    std::vector<LayerMessage::MessageType> broadcasts;

private:
    engine::Subscription m_broadcastName;
    engine::Subscription m_broadcasts;
};

TEST_F(LoginWatch, TheRoleRequestLeavesOnTheFirstConnectedFrameAndItsAnswerPutsThePlayerInGame) {
    connectToPeer();
    const Frame request = readFrame();
    ASSERT_EQ(request.id, MsgProto::MSG_MsgC2SReqRoleInfo);
    MsgProto::MsgC2SReqRoleInfo sent;
    ASSERT_TRUE(sent.ParseFromString(request.body));
    EXPECT_EQ(sent.m_head().m_token(), "k-1");
    EXPECT_EQ(sent.m_channel_id(), ChannelManager::getChannelId());
    EXPECT_EQ(sent.m_deviceid(), "device-1");
    EXPECT_EQ(sent.m_client_ver(), "2.3.4");
    EXPECT_EQ(sent.m_extenchannel(), "media-1");
    EXPECT_FALSE(sent.has_m_version());
    // Checked before the role is answered, because the answer sets off further requests. Frames
    // run during the 300 ms, so a watch that asked again on each frame would be caught.
    EXPECT_EQ(readFrame(300ms).id, 0) << "one request per connection";

    answerRole();
    EXPECT_TRUE(login->m_isInGame);
    EXPECT_EQ(RoleProxy::getInstance()->m_roleInfo.m_name, "Vega");
    const std::vector<int> after = framesThrough(Index::MSG_MsgC2SReqUnBindAccount);
    // Three fixed requests and the marker make four; the slice below also needs at least three
    // elements to be valid.
    ASSERT_GE(after.size(), 4u);
    EXPECT_EQ(std::vector(after.begin(), after.begin() + 3),
              (std::vector<int>{Index::MSG_MsgC2SReqTime, Index::MSG_MsgC2SReqGiftList, Index::MSG_MsgC2SReqFavorites}))
        << "then what the player state asks for, then the bind marker";
    // framesThrough reads on for 300 ms after the marker, so this also shows that nothing followed
    // it.
    EXPECT_EQ(after.back(), Index::MSG_MsgC2SReqUnBindAccount);
    EXPECT_EQ(countBroadcasts(LayerMessage::MT_role_info_answered), 0) << "the first answer follows no reconnect";
    EXPECT_TRUE(alerts.empty());
}

// The peer goes away between the role request and its answer, when the player is not in game yet:
// no silent attempt is made, and the alert is not put on the top layer.
TEST_F(LoginWatch, ALossBeforeTheGameShowsOneAlertWhoseRetryConnectsAgain) {
    connectToPeer();
    ASSERT_EQ(readFrame().id, MsgProto::MSG_MsgC2SReqRoleInfo);
    peer.closeConnection();
    manyFramesAfterTheLoss();
    EXPECT_EQ(login->m_loginState, LoginProxy::LS_connect_failed);
    ASSERT_EQ(alertTexts(), std::vector<std::string>{"fail.login"});
    EXPECT_FALSE(onTop[0]);

    alerts[0].m_firstCallBack();
    // Holds before any frame has run: this retry connects within the callback, whereas the in-game
    // retry leaves the connecting to the watch's next frame.
    EXPECT_EQ(login->m_loginState, LoginProxy::LS_connecting);
    ASSERT_TRUE(acceptReconnect());
    EXPECT_EQ(readFrame().id, MsgProto::MSG_MsgC2SReqRoleInfo);
}

// Three losses with different ends: one that the silent reconnect mends, one where that attempt
// fails and the alert asks, and one after the retry has worked, which must ask afresh.
TEST_F(LoginWatch, InGameALossReconnectsSilentlyOnceAndAFailedReconnectAsksOnceEachTime) {
    enterGame();
    peer.closeConnection();
    ASSERT_TRUE(acceptReconnect()) << "the silent reconnect";
    EXPECT_EQ(readFrame().id, MsgProto::MSG_MsgC2SReqRoleInfo);
    EXPECT_TRUE(alerts.empty());
    answerRole();
    EXPECT_EQ(countBroadcasts(LayerMessage::MT_role_info_answered), 1) << "the open screens refresh";
    // The answer gives the silent attempt back; with the attempt still used up, the next loss
    // would go straight to the alert.
    EXPECT_EQ(login->m_reconnectCount, 0);

    // The server goes down once the connection has lasted (a loss soon after the login would wait before its
    // attempt): the silent attempt fails, and one alert asks, however long it stays open.
    login->m_sinceRoleAnswer = LoginProxy::kQuickLossSeconds;
    // The peer keeps listening, so the server is taken down by pointing the client at a closed
    // port. That has to happen before the connection is closed, or the watch could reach the real
    // port.
    const std::uint16_t serverPort = login->m_serverPort;
    login->m_serverPort = LoopbackPeer::closedPort();
    peer.closeConnection();
    manyFramesAfterTheLoss();
    ASSERT_EQ(alertTexts(), std::vector<std::string>{"networkfail.login"});
    EXPECT_EQ(alerts[0].m_type, DataStruct::AlertData::AT_retry_exit);
    EXPECT_TRUE(onTop[0]);

    // Retry, the server is back: in game again; a later failure asks again.
    login->m_serverPort = serverPort;
    alerts[0].m_firstCallBack();
    frames(1);
    ASSERT_TRUE(acceptReconnect());
    EXPECT_EQ(readFrame().id, MsgProto::MSG_MsgC2SReqRoleInfo);
    answerRole();
    // While this flag is up a failure opens no alert, so it must be down for the one that follows.
    EXPECT_FALSE(login->m_reconnectAlertShown);
    login->m_serverPort = LoopbackPeer::closedPort();
    peer.closeConnection();
    manyFramesAfterTheLoss();
    EXPECT_EQ(alertTexts(), (std::vector<std::string>{"networkfail.login", "networkfail.login"}));
}

// The second loss comes while the new connection still waits for its role answer, so the count of
// silent attempts has not gone back to 0 and the one attempt is used up.
TEST_F(LoginWatch, InGameALossBeforeTheSilentReconnectIsAnsweredAsksWithoutASecondAttempt) {
    enterGame();
    peer.closeConnection();
    ASSERT_TRUE(acceptReconnect()) << "the silent reconnect";
    ASSERT_EQ(readFrame().id, MsgProto::MSG_MsgC2SReqRoleInfo);
    peer.closeConnection();
    EXPECT_FALSE(acceptReconnect(300ms)) << "one silent reconnect, not two";
    manyFramesAfterTheLoss();
    EXPECT_EQ(alertTexts(), std::vector<std::string>{"networkfail.login"});
}

TEST_F(LoginWatch, AKickOrShutdownBeforeTheRoleAnswerOpensItsOwnAlertOnly) {
    const struct {
        MsgProto::MsgS2CNotifyError::ErrorType notice;
        const char* text;
        DataStruct::AlertData::AlertType type;
    } cases[] = {
        {MsgProto::MsgS2CNotifyError::E_Kick, "error type:3", DataStruct::AlertData::AT_relogin_exit},
        {MsgProto::MsgS2CNotifyError::E_ServerShutdown, "maintenance.login", DataStruct::AlertData::AT_exit},
    };
    // Both rows run on the same login, hence the lists cleared each round. The comparison with a
    // single text also shows that the usual fail.login did not open beside the notice's own alert.
    for (const auto& kind : cases) {
        alerts.clear();
        onTop.clear();
        connectToPeer();
        ASSERT_EQ(readFrame().id, MsgProto::MSG_MsgC2SReqRoleInfo);
        notifyError(kind.notice);
        EXPECT_TRUE(peer.waitForClose());
        manyFramesAfterTheLoss();
        EXPECT_EQ(login->m_loginState, LoginProxy::LS_connect_failed) << kind.text;
        ASSERT_EQ(alertTexts(), std::vector<std::string>{kind.text});
        EXPECT_EQ(alerts[0].m_type, kind.type);
        EXPECT_TRUE(onTop[0]);
        if (kind.notice == MsgProto::MsgS2CNotifyError::E_Kick) {
            alerts[0].m_firstCallBack();  // retry: a failure after it may show its alert again
            ASSERT_TRUE(acceptReconnect());
            ASSERT_EQ(readFrame().id, MsgProto::MSG_MsgC2SReqRoleInfo);
            peer.closeConnection();
            manyFramesAfterTheLoss();
            EXPECT_EQ(alertTexts(), (std::vector<std::string>{kind.text, "fail.login"}));
            network->close();
        }
    }
}

// A plain loss in game would reconnect silently; after a kick the client must hold still until the
// player answers the alert.
TEST_F(LoginWatch, AKickInGameBlocksTheSilentReconnectUntilRetry) {
    enterGame();
    notifyError(MsgProto::MsgS2CNotifyError::E_Kick);
    EXPECT_TRUE(peer.waitForClose());
    manyFramesAfterTheLoss();
    EXPECT_EQ(alerts.size(), 1u);
    EXPECT_FALSE(acceptReconnect(300ms)) << "no reconnect while the alert is open";
    alerts[0].m_firstCallBack();
    ASSERT_TRUE(acceptReconnect()) << "retry reconnects on the next frame";
}

// The broken answer comes twice. Before the game the client closes the connection and the loss
// ends in the alert; in game it closes too, but the silent reconnect follows and the role read
// earlier stays.
TEST_F(LoginWatch, ARoleAnswerThatDoesNotParseKeepsThePlayerAndEndsInTheWatchsUsualWay) {
    const auto quiet = engine::observeLog([](engine::LogLevel, const std::string&) {});
    connectToPeer();
    ASSERT_EQ(readFrame().id, MsgProto::MSG_MsgC2SReqRoleInfo);
    sendRaw(MsgProto::MSG_MsgS2CAckRoleInfo, brokenBody());
    EXPECT_TRUE(peer.waitForClose()) << "the connection is closed";
    manyFramesAfterTheLoss();
    EXPECT_FALSE(login->m_isInGame);
    EXPECT_EQ(login->m_loginState, LoginProxy::LS_connect_failed);
    EXPECT_EQ(alertTexts(), std::vector<std::string>{"fail.login"});

    alerts[0].m_firstCallBack();
    ASSERT_TRUE(acceptReconnect());
    ASSERT_EQ(readFrame().id, MsgProto::MSG_MsgC2SReqRoleInfo);
    answerRole();
    sendRaw(MsgProto::MSG_MsgS2CAckRoleInfo, brokenBody());
    EXPECT_TRUE(peer.waitForClose());
    EXPECT_EQ(RoleProxy::getInstance()->m_roleInfo.m_name, "Vega") << "the player stays as they were";
    ASSERT_TRUE(acceptReconnect()) << "in game, the silent reconnect";
    EXPECT_EQ(alerts.size(), 1u);
}

TEST_F(LoginWatch, BindAndUnbindNoticesKeepTheServerTold) {
    enterGame();
    // Reads the login's frames away, or nextFrames would count them.
    framesThrough(Index::MSG_MsgC2SReqUnBindAccount);  // what the login sent, the bind marker last
    ChannelManager::getInstance()->bindSuccessResult(ChannelManager::TAT_google, "gp-3");
    ChannelManager::getInstance()->unbindSuccessResult(ChannelManager::TAT_facebook);  // not bound
    // The request tells whether an account is bound now, not which notice came. Binding gp-3 sends
    // a bind; dropping Facebook, which was not bound, leaves Google, so a bind goes out again.
    // Once Google is dropped nothing is left and an unbind follows.
    EXPECT_EQ(nextFrames(2), (std::vector<int>{Index::MSG_MsgC2SReqBindAccount, Index::MSG_MsgC2SReqBindAccount}));
    ChannelManager::getInstance()->unbindSuccessResult(ChannelManager::TAT_google);
    EXPECT_EQ(nextFrames(1), std::vector<int>{Index::MSG_MsgC2SReqUnBindAccount});
    EXPECT_TRUE(login->m_boundAccounts.empty());
}

TEST_F(LoginWatch, AwayFor20SecondsStaysFor100ReconnectsFor300StartsOver) {
    enterGame();
    // No frame runs between leaving and returning, so the absence is the advance of the manual
    // clock alone. The two frames afterwards give the watch its turn.
    const auto away = [this](double seconds) {
        login->enterBackground();
        engine::clock::advance(seconds);
        login->enterForeground();
        frames(2);
    };

    away(20);
    EXPECT_TRUE(network->isConnect());
    EXPECT_FALSE(peer.waitForClose(200ms));

    away(100);
    EXPECT_TRUE(peer.waitForClose());
    ASSERT_TRUE(acceptReconnect()) << "the watch reconnects";
    EXPECT_EQ(readFrame().id, MsgProto::MSG_MsgC2SReqRoleInfo);
    answerRole();

    // Declared before the listener that fills it by reference, so it outlives it. Listening starts
    // here, so the one transfer expected below belongs to the 300 seconds.
    std::vector<std::string> transfers;
    const auto ui = EventManager::getInstance()->listen(EventManager::kUiChannel, [&](BaseMessage& message) {
        if (const auto* transfer = message.as<SceneTransfer>()) transfers.push_back(transfer->key);
    });
    away(300);
    EXPECT_FALSE(login->m_isInGame);
    EXPECT_EQ(login->m_loginState, LoginProxy::LS_idle);
    EXPECT_TRUE(peer.waitForClose());
    // Starting over means one scene change, whose target depends on the channel: the login screen
    // for id 0, the loading screen for others.
    EXPECT_EQ(transfers,
              std::vector<std::string>{ChannelManager::getChannelId() != 0 ? "csd/Loading.csb" : "csd/LoginLayer.csb"});
    EXPECT_TRUE(alerts.empty());
}

}  // namespace
