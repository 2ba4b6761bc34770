// Form POSTs to the login, hot-update and translation endpoints, sent on a worker thread and answered on the UI
// thread. Only http and https; certificates are checked, redirects are not followed, and an answer longer than
// kAnswerLimit fails.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace engine {

struct FormField {
    std::string name;
    std::string value;
};

struct HttpAnswer {
    // The transfer did not complete: no connection, a time-out, a bad certificate, a refused URL. A completed
    // transfer is not failed whatever its status; the caller judges the status.
    bool failed = false;
    // Why it failed, for the log. It never holds a form value: those are tokens and keys.
    std::string error;
    long status = 0;
    // Empty when failed.
    std::string body;
};

struct HttpTimeouts {
    std::chrono::milliseconds connect{10'000};
    std::chrono::milliseconds total{30'000};
};

using HttpAnswerHandler = std::function<void(const HttpAnswer&)>;

// Each value percent-encoded; names as they stand, in their order: "name=value&name=value".
std::string encodeForm(const std::vector<FormField>& fields);

class HttpClient {
public:
    // These endpoints answer with a small JSON document; a longer body is no answer of theirs, and is not kept.
    static constexpr std::size_t kAnswerLimit = 1 << 20;

    // The one the game uses; tests may build their own.
    static HttpClient& shared();

    HttpClient();
    // Requests still in flight are answered as failed.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // From any thread. The answer always comes, once, from runUiThreadTasks(), even for a URL refused at once.
    void postForm(std::string_view url, const std::vector<FormField>& fields, HttpAnswerHandler onAnswer,
                  HttpTimeouts timeouts = {});
    // Requests posted whose answer has not been handed over yet (tests wait for none).
    int unanswered() const { return *m_unanswered; }

private:
    struct Transfer;
    struct Worker;

    void run();

    std::shared_ptr<std::atomic<int>> m_unanswered = std::make_shared<std::atomic<int>>(0);
    std::unique_ptr<Worker> m_worker;
    std::thread m_thread;
};

}  // namespace engine
