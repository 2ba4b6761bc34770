#include "server/HttpListener.h"

#include <microhttpd.h>
#include <netdb.h>
#include <strings.h>
#include <sys/socket.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "server/SampleServer.h"

namespace sample {

namespace {

constexpr unsigned kPartialContent = 206;
constexpr unsigned kNotFound = 404;
constexpr unsigned kPayloadTooLarge = 413;
constexpr unsigned kRangeNotSatisfiable = 416;
// The longest body announced past the limit that is still read to its end before the refusal.
constexpr std::size_t kMostReadToRefuse = std::size_t{16} << 20;
// How often overdue requests are looked for.
constexpr auto kWatchPeriod = std::chrono::milliseconds(50);

// One request while it arrives: its body (none kept of a multipart one, which no endpoint reads) and how many
// bytes came, kept or not.
struct Arriving {
    std::string body;
    std::size_t received = 0;
    bool multipart = false;
};

std::string_view headerOf(MHD_Connection* connection, const char* name) {
    const char* value = MHD_lookup_connection_value(connection, MHD_HEADER_KIND, name);
    return value ? std::string_view(value) : std::string_view();
}

std::optional<std::size_t> decimal(std::string_view text) {
    std::size_t value = 0;
    const auto [end, failed] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || failed != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The part of a file of `size` bytes that a Range header of one range asks for ("bytes=A-B", "bytes=A-",
// "bytes=-N"): its first and last byte, or no part at all when none of it lies in the file. A header of any other
// form, several ranges included, is not a range and the whole file is served.
struct Part {
    bool satisfiable = false;
    std::size_t first = 0;
    std::size_t last = 0;
};
std::optional<Part> partOf(std::string_view header, std::size_t size) {
    constexpr std::string_view kUnit = "bytes=";
    if (!header.starts_with(kUnit) || header.find(',') != std::string_view::npos) return std::nullopt;
    header.remove_prefix(kUnit.size());
    const std::size_t dash = header.find('-');
    if (dash == std::string_view::npos) return std::nullopt;
    const std::string_view from = header.substr(0, dash);
    const std::string_view to = header.substr(dash + 1);
    if (from.empty()) {
        const auto suffix = decimal(to);
        if (!suffix) return std::nullopt;
        if (*suffix == 0 || size == 0) return Part{};
        return Part{true, size - std::min(*suffix, size), size - 1};
    }
    const auto first = decimal(from);
    const auto last = to.empty() ? std::optional<std::size_t>(SIZE_MAX) : decimal(to);
    if (!first || !last || *last < *first) return std::nullopt;
    if (*first >= size) return Part{};
    return Part{true, *first, std::min(*last, size - 1)};
}

MHD_Result queue(MHD_Connection* connection, unsigned status, const std::string& body, const std::string& type,
                 const std::string& range = {}) {
    MHD_Response* response =
        MHD_create_response_from_buffer(body.size(), const_cast<char*>(body.data()), MHD_RESPMEM_MUST_COPY);
    if (!response) return MHD_NO;
    if (!type.empty()) MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, type.c_str());
    if (!range.empty()) MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_RANGE, range.c_str());
    const MHD_Result queued = MHD_queue_response(connection, status, response);
    MHD_destroy_response(response);
    return queued;
}

// A file's answer cut to the part its request asks for, when it asks for one.
MHD_Result queueFile(MHD_Connection* connection, const HttpReply& reply) {
    const auto part = partOf(headerOf(connection, MHD_HTTP_HEADER_RANGE), reply.body.size());
    if (!part) return queue(connection, static_cast<unsigned>(reply.status), reply.body, reply.contentType);
    const std::string total = std::to_string(reply.body.size());
    if (!part->satisfiable) return queue(connection, kRangeNotSatisfiable, {}, {}, "bytes */" + total);
    return queue(connection, kPartialContent, reply.body.substr(part->first, part->last - part->first + 1),
                 reply.contentType,
                 "bytes " + std::to_string(part->first) + "-" + std::to_string(part->last) + "/" + total);
}

}  // namespace

struct HttpListener::Calls {
    static MHD_Result request(void* self, MHD_Connection* connection, const char* url, const char* method, const char*,
                              const char* data, std::size_t* size, void** context) {
        auto& listener = *static_cast<HttpListener*>(self);
        auto* arriving = static_cast<Arriving*>(*context);
        if (!arriving) {
            arriving = new Arriving;
            arriving->multipart = headerOf(connection, MHD_HTTP_HEADER_CONTENT_TYPE).starts_with("multipart/");
            *context = arriving;
            // A body announced past the limit is refused before any of it is read when the peer waits to be told
            // to send it, or when it is more than the server reads only so that the peer hears the refusal (a peer
            // that sends at once is reset if the connection closes under it, and misses the answer). One in chunks
            // can only be counted as it comes.
            const auto announced = decimal(headerOf(connection, MHD_HTTP_HEADER_CONTENT_LENGTH));
            const bool waits =
                strcasecmp(std::string(headerOf(connection, MHD_HTTP_HEADER_EXPECT)).c_str(), "100-continue") == 0;
            if (announced && *announced > kMaxBodySize && (waits || *announced > kMostReadToRefuse)) {
                listener.answering(connection);
                return queue(connection, kPayloadTooLarge, {}, "text/plain");
            }
            return MHD_YES;
        }
        if (*size != 0) {
            // What comes past the limit is read to its end but not kept, so that the client sees the refusal.
            arriving->received += *size;
            if (arriving->received <= kMaxBodySize && !arriving->multipart) arriving->body.append(data, *size);
            *size = 0;
            return MHD_YES;
        }
        listener.answering(connection);
        const std::string_view verb = method;
        if (verb == MHD_HTTP_METHOD_POST) {
            if (arriving->received > kMaxBodySize) return queue(connection, kPayloadTooLarge, {}, "text/plain");
            const HttpReply reply = listener.m_server.onHttp(listener.m_endpoint, "POST", url, arriving->body);
            return queue(connection, static_cast<unsigned>(reply.status), reply.body, reply.contentType);
        }
        // A HEAD request is answered as its GET, without the body: the size probe of a download.
        if (verb == MHD_HTTP_METHOD_GET || verb == MHD_HTTP_METHOD_HEAD) {
            const HttpReply reply = listener.m_server.onHttp(listener.m_endpoint, "GET", url, {});
            if (reply.status != 200) {
                return queue(connection, static_cast<unsigned>(reply.status), reply.body, reply.contentType);
            }
            return queueFile(connection, reply);
        }
        return queue(connection, kNotFound, {}, "text/plain");
    }

    static void completed(void* self, MHD_Connection* connection, void** context, MHD_RequestTerminationCode) {
        delete static_cast<Arriving*>(*context);
        *context = nullptr;
        static_cast<HttpListener*>(self)->awaiting(connection);
    }

    static void connection(void* self, MHD_Connection* connection, void**, MHD_ConnectionNotificationCode code) {
        auto& listener = *static_cast<HttpListener*>(self);
        const std::scoped_lock lock(listener.m_mutex);
        if (code == MHD_CONNECTION_NOTIFY_CLOSED) {
            listener.m_open.erase(connection);
            return;
        }
        const MHD_ConnectionInfo* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
        listener.m_open[connection] =
            Open{info ? info->connect_fd : -1, std::chrono::steady_clock::now() + listener.m_deadline, true};
    }
};

HttpListener::HttpListener(SampleServer& server, Endpoint endpoint, std::chrono::milliseconds deadline)
    : m_server(server), m_endpoint(endpoint), m_deadline(deadline) {}

HttpListener::~HttpListener() {
    stop();
}

bool HttpListener::start(const std::string& host, std::uint16_t port, std::string& error) {
    error = "cannot listen on " + host + ":" + std::to_string(port);
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0 || !found) return false;
    const std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> address(found, &freeaddrinfo);
    unsigned flags = MHD_USE_AUTO_INTERNAL_THREAD;
    if (address->ai_family == AF_INET6) flags |= MHD_USE_IPv6;
    m_daemon =
        MHD_start_daemon(flags, port, nullptr, nullptr, &Calls::request, this, MHD_OPTION_SOCK_ADDR, address->ai_addr,
                         MHD_OPTION_CONNECTION_LIMIT, kConnectionLimit, MHD_OPTION_CONNECTION_TIMEOUT, kIdleSeconds,
                         MHD_OPTION_NOTIFY_COMPLETED, &Calls::completed, this, MHD_OPTION_NOTIFY_CONNECTION,
                         &Calls::connection, this, MHD_OPTION_END);
    if (!m_daemon) return false;
    const MHD_DaemonInfo* bound = MHD_get_daemon_info(m_daemon, MHD_DAEMON_INFO_BIND_PORT);
    if (!bound || bound->port == 0) {
        stop();
        return false;
    }
    m_port = bound->port;
    error.clear();
    m_stopping = false;
    m_watcher = std::thread([this] { watchDeadlines(); });
    return true;
}

void HttpListener::stop() {
    {
        const std::scoped_lock lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    if (m_watcher.joinable()) m_watcher.join();
    if (m_daemon) MHD_stop_daemon(m_daemon);
    m_daemon = nullptr;
}

void HttpListener::answering(MHD_Connection* connection) {
    const std::scoped_lock lock(m_mutex);
    const auto open = m_open.find(connection);
    if (open != m_open.end()) open->second.reading = false;
}

void HttpListener::awaiting(MHD_Connection* connection) {
    const std::scoped_lock lock(m_mutex);
    const auto open = m_open.find(connection);
    if (open == m_open.end()) return;
    open->second.reading = true;
    open->second.deadline = std::chrono::steady_clock::now() + m_deadline;
}

void HttpListener::watchDeadlines() {
    std::unique_lock lock(m_mutex);
    while (!m_stopping) {
        m_wake.wait_for(lock, kWatchPeriod);
        const auto now = std::chrono::steady_clock::now();
        for (auto& [connection, open] : m_open) {
            if (!open.reading || open.deadline > now || open.socket < 0) continue;
            // The daemon sees the socket end and closes the connection itself; the socket stays its own until
            // then, and it tells of the close (under this lock) before it lets the socket go.
            shutdown(open.socket, SHUT_RDWR);
            open.reading = false;
        }
    }
}

}  // namespace sample
