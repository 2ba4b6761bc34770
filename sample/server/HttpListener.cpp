#include "server/HttpListener.h"

#include <httplib.h>

#include <chrono>
#include <thread>

#include "server/SampleServer.h"

namespace sample {

namespace {

constexpr int kPayloadTooLarge = 413;

}  // namespace

HttpListener::HttpListener(SampleServer& server, Endpoint endpoint)
    : m_server(server), m_endpoint(endpoint), m_http(std::make_unique<httplib::Server>()) {
    const auto answer = [this](const char* method, const httplib::Request& request, const std::string& body,
                               httplib::Response& response) {
        const HttpReply reply = m_server.onHttp(m_endpoint, method, request.path, body);
        // Left unset for success, so that the library answers a ranged request with its part (206).
        if (reply.status != 200) response.status = reply.status;
        response.set_content(reply.body, reply.contentType.c_str());
    };
    // The library refuses a declared length over the limit by itself, but gathers a body sent in chunks whole
    // whatever its size: the body is read here, and what comes past the limit is read to its end but not kept,
    // as the library does with a declared length, so that the client sees the answer.
    m_http->set_payload_max_length(kMaxBodySize);
    m_http->Post(".*", [answer](const httplib::Request& request, httplib::Response& response,
                                const httplib::ContentReader& reader) {
        std::string body;
        bool over = false;
        const auto take = [&body, &over](const char* data, std::size_t length) {
            over = over || body.size() + length > kMaxBodySize;
            if (!over) body.append(data, length);
            return true;
        };
        // The parts of a multipart body are counted against the limit but not kept: the endpoints read forms.
        const bool read = request.is_multipart_form_data()
                              ? reader([](const httplib::MultipartFormData&) { return true; }, take)
                              : reader(take);
        if (over) {
            response.status = kPayloadTooLarge;
            return;
        }
        if (!read) return;  // the library has set the status of what it could not read
        answer("POST", request, request.is_multipart_form_data() ? std::string() : body, response);
    });
    m_http->Get(".*", [answer](const httplib::Request& request, httplib::Response& response) {
        answer("GET", request, request.body, response);
    });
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
