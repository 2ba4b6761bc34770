// One HTTP endpoint of the local server: a cpp-httplib server on its own thread whose every request goes to the
// sample server's routing, so that journeys can change an answer while it runs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace sample {

class SampleServer;
enum class Endpoint;

class HttpListener {
public:
    // The largest request body served: a longer one, of any content type, declared or sent in chunks, is
    // answered 413.
    static constexpr std::size_t kMaxBodySize = std::size_t{1} << 20;

    HttpListener(SampleServer& server, Endpoint endpoint);
    ~HttpListener();
    HttpListener(const HttpListener&) = delete;
    HttpListener& operator=(const HttpListener&) = delete;

    bool start(const std::string& host, std::uint16_t port, std::string& error);
    void stop();
    std::uint16_t port() const { return m_port; }

private:
    SampleServer& m_server;
    Endpoint m_endpoint;
    std::unique_ptr<httplib::Server> m_http;
    std::thread m_thread;
    std::uint16_t m_port = 0;
};

}  // namespace sample
