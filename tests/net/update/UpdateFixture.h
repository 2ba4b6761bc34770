// A hot update against a real HTTP server on loopback: the server answers the check with the JSON a test sets and
// serves the files by byte ranges (or in one of the broken ways an update must survive). Each test has its own
// writable folder, with the update folder ahead of a "shipped" resource folder in the search path; the alerts the
// update opens are recorded instead of shown.
#pragma once

#include <gtest/gtest.h>
#include <httplib.h>
#include <zip.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "Protocol/ProtoStore.pb.h"
#include "core/EventManager.h"
#include "core/message/LayerPush.h"
#include "core/popup/AlertData.h"
#include "core/popup/AlertLayer.h"
#include "core/util/Md5.h"
#include "engine/PlatformTestSupport.h"
#include "engine/platform/FileUtils.h"
#include "net/FramePump.h"
#include "net/ScriptedHost.h"
#include "net/channel/NetworkStateAdapter.h"
#include "net/update/ConfigManager.h"
#include "net/update/DownloadManager.h"
#include "net/update/HttpDownload.h"
#include "net/update/LocalRecords.h"
#include "net/update/UpdateHost.h"
#include "support/GameReset.h"

namespace update_test {

struct ArchiveEntry {
    std::string name;
    std::string bytes;
};

// A zip archive of the entries, stored without compression (so its size is that of its contents).
inline std::string makeZip(const std::vector<ArchiveEntry>& entries, const std::string& scratch) {
    zipFile zip = zipOpen(scratch.c_str(), APPEND_STATUS_CREATE);
    for (const ArchiveEntry& entry : entries) {
        zip_fileinfo info{};
        zipOpenNewFileInZip(zip, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, 0, 0);
        zipWriteInFileInZip(zip, entry.bytes.data(), static_cast<unsigned>(entry.bytes.size()));
        zipCloseFileInZip(zip);
    }
    zipClose(zip, nullptr);
    std::ifstream in(scratch, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    std::filesystem::remove(scratch);
    return bytes;
}

inline std::string randomBytes(std::size_t size) {
    std::mt19937 generator(7);
    std::string bytes(size, '\0');
    for (char& byte : bytes) byte = static_cast<char>(generator());
    return bytes;
}

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

inline void writeFile(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The update endpoint ("/check") and the download server ("/files/<name>").
class UpdateServer {
public:
    enum class Answer {
        ranged,     // the bytes from the range's first byte: 206 (200 from byte 0)
        errorPage,  // 404 with a page, to the probe and the transfer
        cut,        // the right headers, then half the bytes, then the connection closes
        slow,       // as ranged, but the bytes drip until release()
    };

    UpdateServer() {
        m_server.Post("/check", [this](const httplib::Request& request, httplib::Response& response) {
            const std::scoped_lock lock(m_mutex);
            m_checks.push_back(request.body);
            response.status = m_checkStatus;
            response.set_content(m_checkAnswer, "application/json");
        });
        m_server.Get(R"(/files/(.+))", [this](const httplib::Request& request, httplib::Response& response) {
            serveFile(request, response);
        });
        m_server.set_keep_alive_max_count(1);
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        test::waitUntil([this] { return m_server.is_running(); });
    }
    ~UpdateServer() {
        release();
        m_server.stop();
        m_thread.join();
    }
    UpdateServer(const UpdateServer&) = delete;
    UpdateServer& operator=(const UpdateServer&) = delete;

    std::string checkUrl() const { return engine::concat("http://127.0.0.1:", m_port, "/check"); }
    std::string url(const std::string& name) const {
        return engine::concat("http://127.0.0.1:", m_port, "/files/", name);
    }

    void answerChecks(std::string json, int status = 200) {
        const std::scoped_lock lock(m_mutex);
        m_checkAnswer = std::move(json);
        m_checkStatus = status;
    }
    void serve(const std::string& name, std::string bytes, Answer answer = Answer::ranged) {
        const std::scoped_lock lock(m_mutex);
        m_files[name] = {std::make_shared<const std::string>(std::move(bytes)), answer};
    }
    void setAnswer(const std::string& name, Answer answer) {
        const std::scoped_lock lock(m_mutex);
        m_files[name].answer = answer;
        if (answer == Answer::slow) m_released = false;
    }
    void release() { m_released = true; }

    // The bodies of the check requests, in order.
    std::vector<std::string> checks() const {
        const std::scoped_lock lock(m_mutex);
        return m_checks;
    }
    // Each file request as "GET <name> <range>" or "HEAD <name>".
    std::vector<std::string> fileRequests() const {
        const std::scoped_lock lock(m_mutex);
        return m_fileRequests;
    }
    std::vector<std::string> transfers() const {
        std::vector<std::string> found;
        for (const std::string& request : fileRequests()) {
            if (request.starts_with("GET")) found.push_back(request);
        }
        return found;
    }

private:
    struct File {
        std::shared_ptr<const std::string> bytes;
        Answer answer = Answer::ranged;
    };

    void serveFile(const httplib::Request& request, httplib::Response& response) {
        File file;
        const std::string name = request.matches[1];
        {
            const std::scoped_lock lock(m_mutex);
            m_fileRequests.push_back(
                request.method == "HEAD" ? "HEAD " + name : "GET " + name + " " + request.get_header_value("Range"));
            const auto found = m_files.find(name);
            if (found == m_files.end()) {
                response.status = 404;
                return;
            }
            file = found->second;
        }
        std::size_t from = request.ranges.empty() ? 0 : static_cast<std::size_t>(request.ranges[0].first);
        // The answer is cut here, not once more by the server library.
        const_cast<httplib::Request&>(request).ranges.clear();
        const auto bytes = file.bytes;
        if (file.answer == Answer::errorPage) {
            response.status = 404;
            response.set_content("<html>no such file</html>", "text/html");
            return;
        }
        from = std::min(from, bytes->size());
        response.status = from > 0 ? 206 : 200;
        if (from > 0) {
            response.set_header("Content-Range",
                                engine::concat("bytes ", from, "-", bytes->size() - 1, "/", bytes->size()));
        }
        const std::size_t length = bytes->size() - from;
        const Answer kind = file.answer;
        response.set_content_provider(
            length, "application/octet-stream",
            [this, bytes, from, length, kind](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                if (kind == Answer::cut) {
                    sink.write(bytes->data() + from, length / 2);
                    return false;
                }
                if (kind == Answer::slow && !m_released) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
                    return sink.write(bytes->data() + from + offset, std::min<std::size_t>(4096, length - offset));
                }
                return sink.write(bytes->data() + from + offset, length - offset);
            });
    }

    httplib::Server m_server;
    std::thread m_thread;
    int m_port = 0;
    mutable std::mutex m_mutex;
    std::string m_checkAnswer = R"({"rep_code":1})";
    int m_checkStatus = 200;
    std::vector<std::string> m_checks;
    std::map<std::string, File> m_files;
    std::vector<std::string> m_fileRequests;
    std::atomic<bool> m_released = false;
};

class TestUpdateHost : public UpdateHost {
public:
    TestUpdateHost(std::string url, int& exits) : m_url(std::move(url)), m_exits(exits) {}
    std::string getDownloadServerUrl() override { return m_url; }
    void exitGame() override { ++m_exits; }

private:
    std::string m_url;
    int& m_exits;
};

class UpdateFixture : public ::testing::Test {
protected:
    void SetUp() override {
        resetGame();
        engine::FileUtils& files = engine::FileUtils::shared();
        files.setWritablePath(folder.path() + "data");
        files.setSearchPaths({updatePath(), folder.path() + "shipped"});
        writeFile(folder.path() + "shipped/data/a.txt", "shipped a");
        ConfigManager::getUpdatePath();
        forgetLibraryDigest();
        NetworkStateAdapter::getInstance()->setNetworkType(1);
        m_alerts = EventManager::getInstance()->listen(EventManager::kUiChannel, [this](BaseMessage& message) {
            const auto* push = message.as<LayerPush>();
            if (!push || push->key != AlertLayer::getKey()) return;
            DataStruct::AlertData data;
            if (push->param && push->param->getParam(data)) alerts.push_back(data);
        });
        manager().clear();
        manager().setHost(std::make_unique<TestUpdateHost>(server.checkUrl(), exits));
    }
    void TearDown() override {
        server.release();
        manager().clear();
        manager().setHost(nullptr);
        engine::FileUtils::shared().setSearchPaths({});
        engine::FileUtils::shared().setWritablePath("");
    }

    // The digest of a library that an earlier test recorded stays with the manager until a version without one
    // is read: one is read here, from a record that goes again.
    static void forgetLibraryDigest() {
        MsgProto::GameVersion version;
        version.set_m_version(ConfigManager::kDefaultVersion);
        const std::string path = ConfigManager::getVersionPath();
        ASSERT_TRUE(LocalRecords::write(path, version));
        ConfigManager::getInstance()->getVersion();
        std::filesystem::remove(path);
        ASSERT_EQ(ConfigManager::getInstance()->getSoMd5(), "");
    }

    static DownloadManager& manager() { return *DownloadManager::getInstance(); }
    std::string updatePath() const { return folder.path() + "data/update"; }
    std::string tempPath() const { return updatePath() + "/temp"; }
    std::string inUpdate(const std::string& name) const { return updatePath() + "/" + name; }
    static bool exists(const std::string& path) { return std::filesystem::exists(path); }

    // The loading screen's way in: resume what is kept, else ask.
    void startUpdate() {
        if (!manager().recoveryDownload()) manager().checkVersion();
    }
    bool waitForState(int state, std::chrono::milliseconds limit = std::chrono::minutes(2)) {
        return pumpUntil([state] { return manager().getState() == state; }, limit);
    }
    bool waitForAlert(std::chrono::milliseconds limit = std::chrono::minutes(2)) {
        return pumpUntil([this] { return !alerts.empty(); }, limit);
    }
    // The text key of the last alert (no text table is loaded, so texts are their keys).
    std::string lastAlert() const { return alerts.empty() ? std::string() : alerts.back().m_content; }

    // An answer naming a new version and the blocks given as JSON members ("\"res\":{...}").
    static std::string newVersion(const std::string& version, const std::string& blocks) {
        return R"({"rep_code":0,"version":")" + version + R"(","package":0)" + (blocks.empty() ? "" : "," + blocks) +
               "}";
    }
    std::string block(const std::string& key, const std::string& name, const std::string& bytes) const {
        return "\"" + key + R"(":{"url":")" + server.url(name) + R"(","md5":")" + md5(bytes) + "\"}";
    }

    MsgProto::DownloadList keptJobs(const std::string& record) const {
        MsgProto::DownloadList list;
        LocalRecords::read(inUpdate(record), list);
        return list;
    }
    std::string recordedVersion() const {
        MsgProto::GameVersion version;
        LocalRecords::read(inUpdate("version.pb"), version);
        return version.m_version();
    }
    // Every file below the test's folder, outside the update folder and the shipped resources.
    std::vector<std::string> strayFiles() const {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.path())) {
            const std::string path = entry.path().string();
            if (path.starts_with(updatePath()) || path.starts_with(folder.path() + "shipped")) continue;
            if (path == folder.path() + "data") continue;
            found.push_back(path);
        }
        return found;
    }

    test::TemporaryFolder folder;
    UpdateServer server;
    ScriptedHost::Installed host;
    std::vector<DataStruct::AlertData> alerts;
    int exits = 0;

private:
    engine::Subscription m_alerts;
};

}  // namespace update_test
