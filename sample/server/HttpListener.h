// One HTTP endpoint of the local server: an event-driven HTTP daemon with its own polling thread, whose every request
// goes to the sample server's routing, so that journeys can change an answer while it runs. Idle and slow
// connections hold no thread: one that has not delivered its request's header and body within the request
// deadline is closed, as is one that sends or takes nothing for the idle limit, and the connections open at once
// are capped.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>

struct MHD_Daemon;
struct MHD_Connection;

namespace sample {

class SampleServer;
enum class Endpoint;

class HttpListener {
public:
    // The largest request body served: a longer one, of any content type, declared or sent in chunks, is
    // answered 413.
    static constexpr std::size_t kMaxBodySize = std::size_t{1} << 20;
    // How long a connection may send and take nothing, whatever it is doing.
    static constexpr unsigned kIdleSeconds = 10;
    // Connections open at once; a further one is closed as it comes.
    static constexpr unsigned kConnectionLimit = 4000;

    // `deadline`: how long a request may take to arrive, header and body, counted from the connection's start or
    // the end of its previous answer; a connection still short of a whole request then is closed.
    HttpListener(SampleServer& server, Endpoint endpoint, std::chrono::milliseconds deadline);
    ~HttpListener();
    HttpListener(const HttpListener&) = delete;
    HttpListener& operator=(const HttpListener&) = delete;

    bool start(const std::string& host, std::uint16_t port, std::string& error);
    void stop();
    std::uint16_t port() const { return m_port; }

    // The daemon's callbacks: a request, a request answered, a connection opened or closed.
    struct Calls;

private:
    // A connection while it is open: its socket, and when its request must have arrived (none while it is
    // answered).
    struct Open {
        int socket = -1;
        std::chrono::steady_clock::time_point deadline;
        bool reading = true;
    };

    // A connection's request has arrived whole and is being answered, or its answer is done and the next request
    // is awaited, under a new deadline.
    void answering(MHD_Connection* connection);
    void awaiting(MHD_Connection* connection);
    // Closes the connections whose request is overdue, until the listener stops.
    void watchDeadlines();

    SampleServer& m_server;
    Endpoint m_endpoint;
    std::chrono::milliseconds m_deadline;
    MHD_Daemon* m_daemon = nullptr;
    std::uint16_t m_port = 0;

    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stopping = false;
    std::unordered_map<MHD_Connection*, Open> m_open;
    std::thread m_watcher;
};

}  // namespace sample
