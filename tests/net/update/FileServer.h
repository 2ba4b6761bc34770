// A real HTTP server on loopback for the download tests. It serves files under "/files/<name>" and answers byte
// ranges itself, well or in one of the broken ways a download must survive; it records what it was asked.
#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/PlatformTestSupport.h"
#include "engine/base/Log.h"

namespace test {

class FileServer {
public:
    enum class Answer {
        ranged,        // 206 with Content-Range for a range from a later byte, else 200 with the whole file
        errorPage,     // 404 with a small page, to every request
        errorOnProbe,  // 500 with a small page to the size probe; file requests are served as `ranged`
        cut,           // the right headers, then half of the bytes asked for, then the connection closes
        unbounded,     // 200 without Content-Length, and more bytes than the file has
        lowerCase,     // as `ranged`, but the length header named "content-length"
        empty,         // 206 with no bytes at all
        ignoresRange,  // 200 with the whole file, whatever was asked
        slow,          // as `ranged`, but the bytes drip until the test lets them go
        huge,          // the size probe hears of 2^31 bytes; file requests get 404
    };

    struct Request {
        std::string method;
        std::string range;
    };

    FileServer() {
        m_server.Get(R"(/files/(.+))", [this](const httplib::Request& request, httplib::Response& response) {
            answer(request, response);
        });
        m_server.set_keep_alive_max_count(1);
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        waitUntil([this] { return m_server.is_running(); });
    }

    ~FileServer() {
        release();
        m_server.stop();
        m_thread.join();
    }

    FileServer(const FileServer&) = delete;
    FileServer& operator=(const FileServer&) = delete;

    void serve(const std::string& name, std::string bytes, Answer answer = Answer::ranged) {
        const std::scoped_lock lock(m_mutex);
        m_files[name] = File{std::make_shared<const std::string>(std::move(bytes)), answer};
    }
    void setAnswer(const std::string& name, Answer answer) {
        const std::scoped_lock lock(m_mutex);
        m_files[name].answer = answer;
    }
    // Lets slow answers send the rest at once.
    void release() { m_released = true; }

    std::string url(const std::string& name) const {
        return engine::concat("http://127.0.0.1:", m_port, "/files/", name);
    }

    std::vector<Request> requests() const {
        const std::scoped_lock lock(m_mutex);
        return m_requests;
    }
    // The Range headers of the file requests (not the probes), in order.
    std::vector<std::string> ranges() const {
        std::vector<std::string> found;
        for (const auto& request : requests()) {
            if (request.method == "GET") found.push_back(request.range);
        }
        return found;
    }
    // Bytes sent by slow answers so far.
    std::size_t dripped() const { return m_dripped; }

private:
    struct File {
        std::shared_ptr<const std::string> bytes;
        Answer answer = Answer::ranged;
    };

    static constexpr std::size_t kDrip = 4096;
    static constexpr std::size_t kHugeFile = std::size_t{1} << 31;
    static constexpr auto kDripPause = std::chrono::milliseconds(20);

    void answer(const httplib::Request& request, httplib::Response& response) {
        File file;
        {
            const std::scoped_lock lock(m_mutex);
            m_requests.push_back({request.method, request.get_header_value("Range")});
            const auto found = m_files.find(request.matches[1]);
            if (found == m_files.end()) {
                response.status = 404;
                return;
            }
            file = found->second;
        }
        // The server library would cut the ranges out once more; these answers do it themselves.
        std::size_t from = request.ranges.empty() ? 0 : static_cast<std::size_t>(request.ranges[0].first);
        const_cast<httplib::Request&>(request).ranges.clear();
        const auto bytes = file.bytes;
        const bool probe = request.method == "HEAD";

        switch (file.answer) {
            case Answer::errorPage:
                response.status = 404;
                response.set_content("<html>no such file</html>", "text/html");
                return;
            case Answer::errorOnProbe:
                if (probe) {
                    response.status = 500;
                    response.set_content("<html>try later</html>", "text/html");
                    return;
                }
                break;
            case Answer::huge:
                if (probe) {
                    response.status = 200;
                    response.set_content_provider(kHugeFile, "application/octet-stream",
                                                  [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
                } else {
                    response.status = 404;
                }
                return;
            case Answer::ignoresRange: from = 0; break;
            case Answer::unbounded:
                response.status = 200;
                response.set_chunked_content_provider("application/octet-stream",
                                                      [bytes](std::size_t, httplib::DataSink& sink) {
                                                          sink.write(bytes->data(), bytes->size());
                                                          sink.write(bytes->data(), bytes->size());
                                                          sink.done();
                                                          return true;
                                                      });
                return;
            case Answer::empty:
                response.status = 206;
                response.set_header("Content-Range",
                                    engine::concat("bytes ", from, "-", bytes->size() - 1, "/", bytes->size()));
                response.set_content("", "application/octet-stream");
                return;
            default: break;
        }

        if (from > bytes->size()) from = bytes->size();
        if (from > 0) {
            response.status = 206;
            response.set_header("Content-Range",
                                engine::concat("bytes ", from, "-", bytes->size() - 1, "/", bytes->size()));
        } else {
            response.status = 200;
        }
        const std::size_t length = bytes->size() - from;
        if (file.answer == Answer::lowerCase) {
            response.set_header("content-length", std::to_string(length));
            if (!probe) response.body = bytes->substr(from);
            response.set_header("Content-Type", "application/octet-stream");
            return;
        }
        const Answer kind = file.answer;
        response.set_content_provider(
            length, "application/octet-stream",
            [this, bytes, from, length, kind](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                if (kind == Answer::cut) {
                    sink.write(bytes->data() + from, length / 2);
                    return false;
                }
                if (kind == Answer::slow && !m_released) {
                    const std::size_t piece = std::min(kDrip, length - offset);
                    std::this_thread::sleep_for(kDripPause);
                    m_dripped += piece;
                    return sink.write(bytes->data() + from + offset, piece);
                }
                return sink.write(bytes->data() + from + offset, length - offset);
            });
    }

    httplib::Server m_server;
    std::thread m_thread;
    int m_port = 0;
    mutable std::mutex m_mutex;
    std::map<std::string, File> m_files;
    std::vector<Request> m_requests;
    std::atomic<bool> m_released = false;
    std::atomic<std::size_t> m_dripped = 0;
};

}  // namespace test
