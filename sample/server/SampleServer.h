// The local stand-in for the game's servers, so that the client can be run and tested: on loopback it serves the
// login, hot-update and translation endpoints over HTTP and the game protocol over TCP, for one player kept in
// memory. Each feature adds its answers (Features.h); journeys read what arrived, push any message, replace any
// answer and drop the connection. Handlers run on the server's own threads under one lock.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "server/GameLink.h"
#include "server/ServerClock.h"
#include "server/ServerState.h"

namespace google::protobuf {
class Descriptor;
class Message;
}  // namespace google::protobuf

namespace sample {

class HttpListener;
class SampleTables;

struct ServerOptions {
    std::string host = "127.0.0.1";
    // 0 lets the system choose a free port.
    std::uint16_t loginPort = 0;
    std::uint16_t updatePort = 0;
    std::uint16_t translatePort = 0;
    std::uint16_t gamePort = 0;
    // The encoded sample tables (res/data).
    std::string tableFolder;
    // The monotonic source of the server's clock and the Unix time it starts at (0: the system's); tests in the
    // same process hand in the game's clock.
    ServerClock::Source clock;
    std::int64_t startUnixTime = 0;
    // What a game client that does not read may cost before it is dropped.
    GameLink::Limits link;
    // How many of the latest game frames, and of the latest HTTP requests, the received logs keep, and how many
    // bytes of bodies and form fields each may hold (the newest entry is kept even when it alone is larger):
    // enough for every journey's checks; one that looks further back asks for more here.
    std::size_t receivedLimit = 10000;
    std::size_t receivedBytesLimit = kReceivedBytesLimit;
    static constexpr std::size_t kReceivedBytesLimit = std::size_t{16} << 20;
    // How long an HTTP request may take to arrive, header and body, before its connection is closed.
    std::chrono::milliseconds httpDeadline = std::chrono::seconds(10);
};

enum class Endpoint { login, update, translate };

struct HttpRequest {
    std::string path;
    // The form fields of the body, decoded, in their order.
    std::vector<std::pair<std::string, std::string>> form;
    std::string field(const std::string& name) const;
};

struct HttpReply {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
};

struct ReceivedFrame {
    std::uint16_t id = 0;
    std::string body;
};

class SampleServer {
public:
    static constexpr const char* kLoginPath = "/Login.php";
    static constexpr const char* kUpdatePath = "/Download.php";
    static constexpr const char* kTranslatePath = "/Translate.php";
    // Files that the update endpoint serves (the archives of an offered update).
    static constexpr const char* kFilesPath = "/files/";

    using GameHandler = std::function<void(const google::protobuf::Message& request)>;
    using HttpHandler = std::function<HttpReply(const HttpRequest& request)>;

    explicit SampleServer(ServerOptions options = {});
    ~SampleServer();
    SampleServer(const SampleServer&) = delete;
    SampleServer& operator=(const SampleServer&) = delete;

    // Loads the tables, makes the player and listens everywhere; false with `error` set when any of it fails.
    bool start(std::string& error);
    void stop();

    const std::string& host() const { return m_options.host; }
    std::uint16_t port(Endpoint endpoint) const;
    std::uint16_t gamePort() const;
    // The address of an endpoint, as the client is given it.
    std::string url(Endpoint endpoint) const;
    // One line with every address: what the program prints once it listens.
    std::string readyLine() const;

    // ---- The game protocol ----
    // The answer to a request id; a later handler replaces an earlier one. Requests without one are only kept.
    void onRequest(std::uint16_t id, GameHandler handler);
    template <typename Request>
    void onRequest(std::function<void(const Request&)> handler) {
        onRequest(idOf(*Request::descriptor()), [handler = std::move(handler)](const google::protobuf::Message& m) {
            handler(static_cast<const Request&>(m));
        });
    }
    // Queues the message under its own id, never waiting on the client: a request's handler answers the
    // connection that asked, anything else goes to the player's. False when nobody is connected, it has no id, or
    // the client has left too much unread (it is then dropped).
    bool send(const google::protobuf::Message& message);
    // Writes any body under any id, well formed or not.
    bool sendBody(std::uint16_t id, const std::string& body);
    void drop();
    // A connection is served only once it has logged in: until then its role request and heartbeat are its only
    // requests handled (the others are only kept). The role request's handler admits it (the player's
    // connection from now on, replacing the one before) or refuses it (it is closed once what was queued for it
    // is written). Both act on the connection whose request is being handled; false off a request's handler.
    bool admit();
    void refuse();
    // How the game protocol's requests are answered from now on: as the features answer them, not at all (the
    // request is only kept, as if the answer were lost on the way), or with each message of the answer sent twice.
    enum class Answering { normally, never, twice };
    void setAnswering(Answering answering) { m_answering = answering; }
    bool isConnected() const;
    int connectionCount() const;
    // The latest frames received from a connection that had logged in, its role request that logged it in
    // included (within the options' limits), oldest first.
    std::vector<ReceivedFrame> receivedFrames() const;
    template <typename T>
    std::vector<T> received() const {
        std::vector<T> found;
        const std::uint16_t id = idOf(*T::descriptor());
        for (const auto& frame : receivedFrames()) {
            if (frame.id != id) continue;
            T& message = found.emplace_back();
            if (!message.ParseFromString(frame.body)) found.pop_back();
        }
        return found;
    }
    void clearReceived();
    // The id of a message: its MsgIndex value, 0 when it has none.
    static std::uint16_t idOf(const google::protobuf::Descriptor& type);

    // Runs the handler under the server's lock every few milliseconds while the server listens, so that a feature
    // can end what is due on the server's clock (a finished upgrade) and tell the client on its own.
    void onTick(std::function<void()> handler);
    // Runs the tick handlers now, so that what is due on the server's clock goes out without waiting for a tick.
    void tickNow();

    // ---- HTTP ----
    // The answer of a path on an endpoint; a later handler replaces an earlier one.
    void onPost(Endpoint endpoint, const std::string& path, HttpHandler handler);
    // The latest requests received on the path (within the options' limits over every path), oldest first.
    std::vector<HttpRequest> httpReceived(const std::string& path) const;
    // Serves the bytes under fileUrl(name) on the update endpoint, ranges included.
    void serveFile(const std::string& name, std::string bytes);
    std::string fileUrl(const std::string& name) const;

    // ---- State, clock, tables ----
    // The server's lock: hold it while reading or changing state(); handlers already run under it.
    std::unique_lock<std::recursive_mutex> lock() const { return std::unique_lock(m_mutex); }
    ServerState& state() { return m_state; }
    const ServerClock& clock() const { return m_clock; }
    const SampleTables& tables() const { return *m_tables; }
    // Makes the player and the world round its city afresh from the tables, as they are at start.
    void resetPlayer();

    // The frames of the player's connection so far.
    GameLink::Traffic traffic() const { return m_link->traffic(); }
    // When the server last received or sent anything, on the system's steady clock.
    std::chrono::steady_clock::time_point lastActivity() const;

private:
    friend class HttpListener;

    void onFrame(std::uint16_t id, const std::string& body);
    // Runs the request's handler, as the answering mode says.
    void handleFrame(std::uint16_t id, const std::string& body);
    // Keeps the frame in the received log.
    void record(ReceivedFrame frame);
    HttpReply onHttp(Endpoint endpoint, const std::string& method, const std::string& path, const std::string& body);
    void touch();

    ServerOptions m_options;
    ServerClock m_clock;
    std::unique_ptr<SampleTables> m_tables;
    ServerState m_state;
    std::unique_ptr<GameLink> m_link;
    std::map<Endpoint, std::unique_ptr<HttpListener>> m_listeners;

    mutable std::recursive_mutex m_mutex;
    std::unordered_map<std::uint16_t, GameHandler> m_gameHandlers;
    std::map<std::pair<Endpoint, std::string>, HttpHandler> m_httpHandlers;
    std::map<std::string, std::string> m_files;
    // The received logs, and the bytes each holds.
    std::deque<ReceivedFrame> m_received;
    std::deque<HttpRequest> m_httpReceived;
    std::size_t m_receivedBytes = 0;
    std::size_t m_httpReceivedBytes = 0;
    std::vector<std::function<void()>> m_tickHandlers;
    std::atomic<bool> m_ticking{false};
    std::atomic<Answering> m_answering{Answering::normally};
    std::thread m_ticker;
    std::atomic<std::int64_t> m_lastActivity{0};
};

}  // namespace sample
