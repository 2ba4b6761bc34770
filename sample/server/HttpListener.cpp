#include "server/HttpListener.h"

#include <httplib.h>

#include <chrono>
#include <thread>

#include "server/SampleServer.h"

namespace sample {

HttpListener::HttpListener(SampleServer& server, Endpoint endpoint)
    : m_server(server), m_endpoint(endpoint), m_http(std::make_unique<httplib::Server>()) {
    const auto route = [this](const char* method) {
        return [this, method](const httplib::Request& request, httplib::Response& response) {
            const HttpReply reply = m_server.onHttp(m_endpoint, method, request.path, request.body);
            // Left unset for success, so that the library answers a ranged request with its part (206).
            if (reply.status != 200) response.status = reply.status;
            response.set_content(reply.body, reply.contentType.c_str());
        };
    };
    m_http->Post(".*", route("POST"));
    m_http->Get(".*", route("GET"));
}

HttpListener::~HttpListener() {
    stop();
}

bool HttpListener::start(const std::string& host, std::uint16_t port, std::string& error) {
    const int bound = port == 0 ? m_http->bind_to_any_port(host) : (m_http->bind_to_port(host, port) ? port : -1);
    if (bound <= 0) {
        error = "cannot listen on " + host + ":" + std::to_string(port);
        return false;
    }
    m_port = static_cast<std::uint16_t>(bound);
    m_thread = std::thread([this] { m_http->listen_after_bind(); });
    // The library's stop does nothing until its loop runs, and a listener stopped before that would never end:
    // start returns once the loop is up (or, should the loop end at once, after a while).
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!m_http->is_running() && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void HttpListener::stop() {
    if (!m_thread.joinable()) return;
    m_http->stop();
    m_thread.join();
}

}  // namespace sample
