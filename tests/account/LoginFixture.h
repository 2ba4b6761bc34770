// The login state against real peers on loopback: a login endpoint that answers what the test sets, and a game
// server's end of the TCP connection that reads frames and writes answers. The channel is scripted, the clock is
// manual, and the alerts the login state opens are recorded instead of shown (no UI manager listens).
#pragma once

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "Protocol/MsgDefine.pb.h"
#include "Protocol/MsgIndex.pb.h"
#include "account/state/LoginEndpoints.h"
#include "account/state/LoginProxy.h"
#include "core/EventManager.h"
#include "core/TimerManager.h"
#include "core/message/LayerMessage.h"
#include "core/message/LayerPush.h"
#include "core/popup/AlertData.h"
#include "core/popup/AlertLayer.h"
#include "engine/PlatformTestSupport.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "net/FramePump.h"
#include "net/LoopbackPeer.h"
#include "net/ScriptedHost.h"
#include "net/connection/GameSocket.h"
#include "net/connection/NetworkManager.h"
#include "net/connection/WireFrame.h"
#include "support/GameReset.h"

namespace login_test {

using namespace std::chrono_literals;

// The login endpoint: each posted form is kept, each answered with the status and body last set.
class LoginServer {
public:
    LoginServer() {
        m_server.Post("/login", [this](const httplib::Request& request, httplib::Response& response) {
            const std::scoped_lock lock(m_mutex);
            m_forms.push_back(request.body);
            response.status = m_status;
            response.set_content(m_answer, "application/json");
        });
        // One request a connection: the stop would otherwise wait for a kept connection to time out.
        m_server.set_keep_alive_max_count(1);
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        test::waitUntil([this] { return m_server.is_running(); });
    }
    ~LoginServer() {
        m_server.stop();
        m_thread.join();
    }
    LoginServer(const LoginServer&) = delete;
    LoginServer& operator=(const LoginServer&) = delete;

    std::string url() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/login"; }
    void answer(std::string body, int status = 200) {
        const std::scoped_lock lock(m_mutex);
        m_answer = std::move(body);
        m_status = status;
    }
    std::vector<std::string> forms() const {
        const std::scoped_lock lock(m_mutex);
        return m_forms;
    }

private:
    httplib::Server m_server;
    std::thread m_thread;
    int m_port = 0;
    mutable std::mutex m_mutex;
    std::string m_answer = "{}";
    int m_status = 200;
    std::vector<std::string> m_forms;
};

struct Frame {
    int id = 0;
    std::string body;
};

class LoginFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::clock::setManual(1000);
        resetGame();
        m_network = plugNetworkManager();
        LoginEndpoints::setLoginUrl(loginServer.url());
        host->loggedIn = true;
        m_ui = EventManager::getInstance()->listen(EventManager::kUiChannel, [this](BaseMessage& message) {
            const auto* push = message.as<LayerPush>();
            if (!push || push->key != AlertLayer::getKey()) return;
            DataStruct::AlertData data;
            if (push->param && push->param->getParam(data)) {
                alerts.push_back(data);
                onTop.push_back(push->onTopLayer);
            }
        });
        m_loading = EventManager::getInstance()->listen(LoginProxy::kLoadingChannel, [this](BaseMessage& message) {
            if (const auto* layer = message.as<LayerMessage>()) loadingNotes.push_back(layer->type);
        });
        login = LoginProxy::getInstance();
        network = NetworkManager::getInstance();
    }

    void TearDown() override {
        network->close();
        TimerManager::getInstance()->clear();
        engine::clock::useSystem();
        LoginEndpoints::setLoginUrl({});
    }

    // ---- The HTTP login ----
    void postLogin(std::string answer, int status = 200) {
        loginServer.answer(std::move(answer), status);
        login->loginServer();
        ASSERT_TRUE(pumpUntil([&] { return login->m_loginState != LoginProxy::LS_login_sent; }));
    }

    // ---- The game server ----
    // Connects to the peer as the loading screen does and lets the watch send the role request.
    void connectToPeer() {
        login->m_serverHost = "127.0.0.1";
        login->m_serverPort = peer.port();
        login->connectGameServer();
        ASSERT_TRUE(acceptReconnect());
        ASSERT_TRUE(pumpUntil([this] { return network->isConnect(); }, std::chrono::minutes(2), kInstantFrame));
    }

    // The next frame the client wrote, heartbeats passed over; nothing within the limit gives id 0.
    Frame readFrame(std::chrono::milliseconds limit = std::chrono::minutes(2)) {
        for (;;) {
            const std::vector<unsigned char> head = receive(peer, 4, limit);
            if (head.size() < 4) return {};
            const int length = head[0] | (head[1] << 8);
            Frame frame{head[2] | (head[3] << 8), {}};
            const std::vector<unsigned char> body = receive(peer, static_cast<std::size_t>(length - 2), limit);
            frame.body.assign(body.begin(), body.end());
            if (frame.id != MsgProto::MSG_MsgC2SHeartBeat) return frame;
        }
    }
    // The ids of the frames the client writes, heartbeats left out, until `enough` holds of them, waiting as long as
    // they take, and then of any that follow within 300 ms: a test of what was sent sees one too many as well as one
    // too few.
    std::vector<int> framesUntil(const std::function<bool(const std::vector<int>&)>& enough) {
        std::vector<int> ids;
        while (!enough(ids)) {
            const Frame frame = readFrame();
            if (frame.id == 0) return ids;
            ids.push_back(frame.id);
        }
        for (Frame frame = readFrame(300ms); frame.id != 0; frame = readFrame(300ms)) ids.push_back(frame.id);
        return ids;
    }
    std::vector<int> nextFrames(std::size_t count) {
        return framesUntil([count](const std::vector<int>& ids) { return ids.size() == count; });
    }
    std::vector<int> framesThrough(int id) {
        return framesUntil([id](const std::vector<int>& ids) { return !ids.empty() && ids.back() == id; });
    }

    template <typename Message>
    void sendToClient(int id, const Message& message) {
        const auto frame = WireFrame::encode(static_cast<std::uint16_t>(id), message);
        ASSERT_TRUE(frame);
        deliver({frame->m_bytes.get(), frame->m_bytes.get() + frame->m_length});
    }
    void sendRaw(int id, const std::string& body) {
        std::vector<unsigned char> bytes{static_cast<unsigned char>((body.size() + 2) & 0xFF),
                                         static_cast<unsigned char>((body.size() + 2) >> 8),
                                         static_cast<unsigned char>(id & 0xFF), static_cast<unsigned char>(id >> 8)};
        bytes.insert(bytes.end(), body.begin(), body.end());
        deliver(bytes);
    }

    // The role answer of a player named so.
    void answerRole(const std::string& name = "Vega") {
        MsgProto::MsgS2CAckRoleInfo answer;
        answer.mutable_m_role()->set_m_uid(3);
        answer.mutable_m_role()->set_m_strname(name);
        sendToClient(MsgProto::MSG_MsgS2CAckRoleInfo, answer);
        ASSERT_TRUE(pumpUntil([this] { return login->m_loginState == LoginProxy::LS_role_received; },
                              std::chrono::minutes(2), kInstantFrame));
    }

    // Connected, the role request read, the role answered: in game.
    void enterGame() {
        connectToPeer();
        ASSERT_EQ(readFrame().id, MsgProto::MSG_MsgC2SReqRoleInfo);
        answerRole();
        ASSERT_TRUE(login->m_isInGame);
    }

    // The client's next connection, while frames run (the watch reconnects in them).
    bool acceptReconnect(std::chrono::milliseconds limit = std::chrono::minutes(2)) {
        return pumpUntil([this] { return peer.accept(1ms); }, limit, kInstantFrame);
    }

    // Writes one frame to the client and lets it reach its handler: waits, with no frame of the UI, until the worker
    // has read it or seen the connection go, however long that takes, and then runs frames of next to no game time.
    void deliver(const std::vector<unsigned char>& frame) {
        peer.send(frame);
        ASSERT_TRUE(test::waitUntil([] {
            const auto socket = GameSocket::getInstance();
            const SocketTraffic traffic = socket->traffic();
            return traffic.read > traffic.taken || socket->getSocketState() != SS_connected;
        }));
        pumpFor(60ms, kInstantFrame);
    }
    static void frames(int count) {
        for (int i = 0; i < count; ++i) engine::Director::get().stepFrame(kInstantFrame, false);
    }

    std::vector<std::string> alertTexts() const {
        std::vector<std::string> texts;
        for (const auto& alert : alerts) texts.push_back(alert.m_content);
        return texts;
    }

    LoginServer loginServer;
    ScriptedHost::Installed host;
    LoopbackPeer peer;
    std::shared_ptr<LoginProxy> login;
    std::shared_ptr<NetworkManager> network;
    std::vector<DataStruct::AlertData> alerts;
    std::vector<bool> onTop;
    std::vector<LayerMessage::MessageType> loadingNotes;

private:
    static std::vector<unsigned char> receive(LoopbackPeer& from, std::size_t count, std::chrono::milliseconds limit) {
        std::vector<unsigned char> bytes;
        pumpUntil(
            [&] {
                const auto more = from.receive(count - bytes.size(), 1ms);
                bytes.insert(bytes.end(), more.begin(), more.end());
                return bytes.size() == count;
            },
            limit, kInstantFrame);
        return bytes;
    }

    engine::Subscription m_network;
    engine::Subscription m_ui;
    engine::Subscription m_loading;
};

}  // namespace login_test
