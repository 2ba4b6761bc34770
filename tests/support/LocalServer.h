// The local server inside a test's process: on free loopback ports, on the game's own clock (stepping the manual
// clock moves the server's time too), with a fixed start date so that every run sees the same server time. A
// journey reads what the server received, pushes or replaces any message and drops the connection:
//
//     EXPECT_FALSE(server.received<MsgProto::MsgC2SReqRoleInfo>().empty());
//     server.push(notice);
//     server.answer<MsgProto::MsgC2SHeartBeat>(nullptr);  // heartbeats go unanswered from now on
//     server.drop();
#pragma once

#include <google/protobuf/message.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "server/SampleServer.h"

class LocalServer {
public:
    // 2024-06-01 00:00:00 UTC.
    static constexpr std::int64_t kStartUnixTime = 1717200000;

    LocalServer();
    ~LocalServer();
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    // Reads the tables of the build folder's res/ and listens; false (with the reason in error()) when it cannot.
    bool start();
    const std::string& error() const { return m_error; }
    sample::SampleServer& server() { return *m_server; }

    std::string loginUrl() const { return m_server->url(sample::Endpoint::login); }
    std::string updateUrl() const { return m_server->url(sample::Endpoint::update); }
    std::string translateUrl() const { return m_server->url(sample::Endpoint::translate); }
    const std::string& gameHost() const { return m_server->host(); }
    std::uint16_t gamePort() const { return m_server->gamePort(); }

    // ---- The game protocol ----
    template <typename T>
    std::vector<T> received() const {
        return m_server->received<T>();
    }
    // Sends any server message now.
    bool push(const google::protobuf::Message& message) { return m_server->send(message); }
    // Sends any bytes as the body of the id.
    bool pushBody(std::uint16_t id, const std::string& body) { return m_server->sendBody(id, body); }
    // From now on the request is answered with a copy of `reply`; null leaves it unanswered.
    template <typename Request>
    void answer(const google::protobuf::Message* reply) {
        std::shared_ptr<google::protobuf::Message> copy;
        if (reply) {
            copy.reset(reply->New());
            copy->CopyFrom(*reply);
        }
        m_server->onRequest<Request>([this, copy](const Request&) {
            if (copy) m_server->send(*copy);
        });
    }
    // From now on the request is handled by `handler`, which may push() whatever it likes.
    template <typename Request>
    void replace(std::function<void(const Request&)> handler) {
        m_server->onRequest<Request>(std::move(handler));
    }
    void drop() { m_server->drop(); }
    // Before the login: the sample player's city holds only that many soldiers of that kind.
    void keepOnlySoldiers(std::uint32_t kind, std::uint32_t count);
    // Before the login: the player is outside any guild and has never been in one, as `vaxel-server --no-guild`.
    void startWithoutGuild();
    bool isConnected() const { return m_server->isConnected(); }
    bool kick();
    bool shutdownNotice();
    // The role request is taken and left unanswered until this is set back to false.
    void withholdRoleAnswer(bool withhold);

    // ---- HTTP ----
    // Every login form posted so far.
    std::vector<sample::HttpRequest> loginForms() const;
    std::vector<sample::HttpRequest> updateChecks() const;
    // The login endpoint answers with this status and body until replyToLoginNormally().
    void replyToLogin(int status, std::string body = {});
    void replyToLoginNormally();
    // The login answer says the server is under maintenance for that long; 0 opens it again.
    void setMaintenance(int secondsLeft);
    void offerUpdate(sample::UpdateOffer offer);

    // ---- Waiting ----
    // Steps UI frames (without game time) until what was in flight has been answered and the answers handed to
    // the client: until both ends have handled every frame of the connection and no HTTP answer is due. While one
    // end has not yet seen a connection made or lost by the other, until the server has neither received nor sent
    // anything for `quiet`. False after `limit`, which no busy machine reaches: only what never comes runs into it.
    bool settle(std::chrono::milliseconds quiet = std::chrono::milliseconds(40),
                std::chrono::milliseconds limit = kPatience);
    // Steps UI frames (without game time) until the condition holds; false after `limit`.
    static bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit = kPatience);

    // How long a wait for what is sure to come may last: longer than the busiest machine takes (a monkey at load 100
    // once waited more than five seconds for the server's answers).
    static constexpr std::chrono::milliseconds kPatience = std::chrono::minutes(2);

private:
    enum class Progress { busy, done, unknown };
    Progress progress() const;

    std::unique_ptr<sample::SampleServer> m_server;
    std::string m_error;
};
