// The account screens on the real client: the journey fixture with the application's hooks plugged in, a scripted
// channel, a scripted login endpoint, the hot-update endpoint of the update tests, and a game server's end of the
// connection on loopback. HTTP answers and the socket arrive on threads of their own, so the steps wait for them
// in real time (with a limit) while the game clock moves frame by frame.
#pragma once

#include <httplib.h>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/PlatformTestSupport.h"
#include "engine/base/Log.h"
#include "net/ScriptedHost.h"
#include "support/Journey.h"

namespace account_test {

// The login endpoint: answers every POST with the JSON (and status) the test sets, and keeps the bodies.
class LoginEndpoint {
public:
    LoginEndpoint();
    ~LoginEndpoint();
    LoginEndpoint(const LoginEndpoint&) = delete;
    LoginEndpoint& operator=(const LoginEndpoint&) = delete;

    std::string url() const;
    void answer(std::string json, int status = 200);
    // A success naming the game server at the port.
    void answerOpen(std::uint16_t port);
    std::vector<std::string> bodies() const;

private:
    httplib::Server m_server;
    std::thread m_thread;
    int m_port = 0;
    mutable std::mutex m_mutex;
    std::string m_answer = "{}";
    int m_status = 200;
    std::vector<std::string> m_bodies;
};

class AccountJourney : public Journey {
protected:
    void SetUp() override;
    void TearDown() override;

    // Frames until the condition holds; false after `limit` of real time.
    bool runUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit = std::chrono::minutes(2));
    // The funnel events reported to the channel so far, in order.
    std::vector<std::string> events() const;
    // A screen class that stands in for one of a feature that has not landed, on a layout of the journey's own.
    void standIn(const std::string& key);

    ScriptedHost::Installed host;
};

}  // namespace account_test
