#include "net/update/HttpDownload.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/PlatformTestSupport.h"
#include "net/update/DownloadProcess.h"
#include "net/update/FileServer.h"
#include "net/update/HttpDownloadDelegate.h"
#include "net/update/UpdateFiles.h"

namespace {

using Answer = test::FileServer::Answer;
using namespace std::chrono_literals;

// Bytes that differ from place to place, so that a misplaced range shows in the digest.
std::string patterned(std::size_t size) {
    std::string bytes(size, '\0');
    std::uint32_t state = 7;
    for (char& byte : bytes) {
        state = state * 1103515245u + 12345u;
        byte = static_cast<char>(state >> 24);
    }
    return bytes;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string md5Of(const std::string& bytes, const test::TemporaryFolder& folder) {
    const std::string path = folder / "digest-source";
    std::ofstream(path, std::ios::binary) << bytes;
    return UpdateFiles::fileMd5(path);
}

// What the run reported to its owner.
struct Reports : HttpDownloadDelegate {
    HttpDownload* downloader = nullptr;
    bool confirmAtOnce = true;
    int confirms = 0;
    int completes = 0;
    std::vector<int> errors;
    std::int64_t lastTotal = -1;
    std::int64_t lastReceived = -1;
    // The counts when the run reported its end, before they are reset for the next run.
    std::int64_t totalAtEnd = -1;
    std::int64_t receivedAtEnd = -1;

    void updateSize(std::int64_t total, std::int64_t received) override {
        lastTotal = total;
        lastReceived = received;
    }
    void downloadError(int code) override { errors.push_back(code); }
    void downloadComplete() override {
        ++completes;
        totalAtEnd = downloader->getTotleSize();
        receivedAtEnd = downloader->getReceiveSize();
    }
    void downloadConfirm() override {
        ++confirms;
        if (confirmAtOnce) downloader->startConfirmNoMutex();
    }
};

// A server, a downloader reporting to a recorder, and jobs into one folder: what one start of the game has.
struct Rig {
    explicit Rig(const test::TemporaryFolder& into) : folder(into) {
        std::filesystem::create_directories(folder.path() + "temp");
        reports.downloader = downloader.get();
    }
    ~Rig() { server.release(); }

    // A job for the served file, its digest taken from the bytes.
    std::unique_ptr<DownloadProcess> job(const std::string& name, const std::string& bytes) {
        auto process = std::make_unique<DownloadProcess>();
        EXPECT_TRUE(process->setUrl(server.url(name)));
        process->m_folder = folder.path() + "temp";
        process->m_fileMd5 = md5Of(bytes, folder);
        process->m_successCallback = [this](DownloadProcess*) { ++successes; };
        process->m_failCallback = [this](DownloadProcess* failed) {
            ++failures;
            if (onFailure) onFailure(failed);
        };
        return process;
    }

    void run(DownloadProcess& process) {
        downloader->addDownloadProcess(&process);
        downloader->setDelegate(&reports);
        downloader->setProcessState(HttpDownload::PS_calculate);
        downloader->start();
    }

    // Pumps frames, as the game does, until the condition holds.
    bool pumpUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit = std::chrono::minutes(2)) {
        return test::waitUntil(
            [&] {
                downloader->update(0.016f);
                return condition();
            },
            limit);
    }
    // Until the run has reported its end and the job's callback has run.
    bool finish() {
        return pumpUntil(
            [this] { return (reports.completes > 0 || !reports.errors.empty()) && successes + failures > 0; });
    }

    const test::TemporaryFolder& folder;
    test::FileServer server;
    std::unique_ptr<HttpDownload> downloader = std::make_unique<HttpDownload>();
    Reports reports;
    int successes = 0;
    int failures = 0;
    std::function<void(DownloadProcess*)> onFailure;
};

class HttpDownloadTest : public testing::Test {
protected:
    test::TemporaryFolder folder;
};

TEST_F(HttpDownloadTest, AFileArrivesWholeAndMatchesItsDigest) {
    // The lower-case length header is what HTTP/2 servers send.
    for (const Answer answer : {Answer::ranged, Answer::lowerCase}) {
        SCOPED_TRACE(static_cast<int>(answer));
        Rig rig(folder);
        const std::string bytes = patterned(200'000);
        rig.server.serve("res.zip", bytes, answer);
        auto process = rig.job("res.zip", bytes);
        std::filesystem::remove(process->tempFilePath());
        rig.run(*process);
        ASSERT_TRUE(rig.finish());

        EXPECT_EQ(rig.reports.completes, 1);
        EXPECT_TRUE(rig.reports.errors.empty());
        EXPECT_EQ(rig.successes, 1);
        EXPECT_TRUE(process->m_isComplete);
        EXPECT_EQ(process->m_endOffest, 200'000);
        EXPECT_EQ(process->m_beginOffest, 200'000);
        EXPECT_EQ(readFile(process->tempFilePath()), bytes);
        EXPECT_EQ(process->m_tempFileName, "res.zip.tmp");
        // Progress reached the whole size before the counts were reset for the next run.
        EXPECT_EQ(rig.reports.totalAtEnd, 200'000);
        EXPECT_EQ(rig.reports.receivedAtEnd, 200'000);
        EXPECT_EQ(rig.reports.lastTotal, 200'000);
        EXPECT_EQ(rig.downloader->getTotleSize(), 0);
        const auto requests = rig.server.requests();
        ASSERT_EQ(requests.size(), 2u);
        EXPECT_EQ(requests[0].method, "HEAD");
        EXPECT_EQ(requests[1].range, "bytes=0-200000");

        // After a run that did not fail, restart() has nothing to resume.
        rig.downloader->restart();
        EXPECT_EQ(rig.downloader->getProcessState(), HttpDownload::PS_idle);
    }
}

TEST_F(HttpDownloadTest, AStoppedRunResumesFromTheBytesOnDisk) {
    // What the next start knows of the file: its record may lag behind what reached the disk.
    enum class Record { exact, stale };
    for (const Record record : {Record::exact, Record::stale}) {
        SCOPED_TRACE(static_cast<int>(record));
        Rig rig(folder);
        const std::string bytes = patterned(400'000);
        rig.server.serve("sub.zip", bytes, Answer::slow);
        auto process = rig.job("sub.zip", bytes);
        std::filesystem::remove(process->tempFilePath());
        rig.run(*process);
        ASSERT_TRUE(test::waitUntil([&] { return rig.server.dripped() > 20'000; }));

        // Logout or exit mid-transfer: the worker ends at once. The server holds the rest back until it is let go
        // and the transfer has no time limit of its own, so a stop that waited for the transfer would never return.
        rig.downloader->stop();
        const int kept = static_cast<int>(std::filesystem::file_size(process->tempFilePath()));
        EXPECT_GT(kept, 0);
        EXPECT_LT(kept, 400'000);
        EXPECT_EQ(process->m_beginOffest, kept);
        EXPECT_FALSE(process->m_isComplete);
        rig.downloader->update(0);
        EXPECT_TRUE(rig.reports.errors.empty()) << "a stop is not reported as a failure";
        EXPECT_EQ(rig.failures, 0);

        // The next start: a new downloader and a job rebuilt from the record.
        rig.downloader = std::make_unique<HttpDownload>();
        rig.reports.downloader = rig.downloader.get();
        rig.server.setAnswer("sub.zip", Answer::ranged);
        auto resumed = rig.job("sub.zip", bytes);
        resumed->m_endOffest = 400'000;
        resumed->m_beginOffest = record == Record::exact ? kept : kept / 2;
        rig.run(*resumed);
        ASSERT_TRUE(rig.finish());
        EXPECT_EQ(rig.reports.completes, 1);
        EXPECT_EQ(readFile(resumed->tempFilePath()), bytes);
        EXPECT_EQ(rig.server.ranges().back(), engine::concat("bytes=", kept, "-400000"));
        EXPECT_EQ(rig.reports.receivedAtEnd, 400'000);
    }
}

TEST_F(HttpDownloadTest, ACutTransferResumesWhenItsFailureCallbackRestarts) {
    Rig rig(folder);
    const std::string bytes = patterned(100'000);
    rig.server.serve("res.zip", bytes, Answer::cut);
    auto process = rig.job("res.zip", bytes);
    // As the background downloads do: restart from the job's own failure callback.
    rig.onFailure = [&rig](DownloadProcess*) {
        EXPECT_EQ(rig.downloader->getFailedStep(), HttpDownload::FS_download);
        rig.server.setAnswer("res.zip", Answer::ranged);
        rig.downloader->restart();
    };
    rig.run(*process);
    ASSERT_TRUE(rig.pumpUntil([&] { return rig.reports.completes == 1; }));
    EXPECT_EQ(rig.failures, 1);
    EXPECT_EQ(rig.successes, 1);
    EXPECT_EQ(rig.reports.errors, std::vector<int>{HttpDownload::AT_error});
    EXPECT_EQ(readFile(process->tempFilePath()), bytes);
    const auto ranges = rig.server.ranges();
    ASSERT_EQ(ranges.size(), 2u);
    EXPECT_EQ(ranges[1], "bytes=50000-100000");
}

// Each broken answer fails the run as a download error, keeping only bytes that belong to the file.
TEST_F(HttpDownloadTest, BrokenAnswersFailTheRun) {
    struct Case {
        const char* name;
        Answer answer;
        int presentBefore;  // bytes of the file already on disk
        bool sizeKnown;     // the job's record holds the size, so there is no probe
        int failedStep;
        int bytesAfter;  // on disk after the failed run; -1: some, all of them the file's
    };
    const Case cases[] = {
        {"error page instead of the file", Answer::errorPage, 0, true, HttpDownload::FS_download, 0},
        {"error page instead of the size", Answer::errorOnProbe, 0, false, HttpDownload::FS_calculate, 0},
        {"a cut transfer keeps its bytes", Answer::cut, 0, true, HttpDownload::FS_download, 5'000},
        {"no length and too many bytes", Answer::unbounded, 0, true, HttpDownload::FS_download, -1},
        {"empty bodies", Answer::empty, 4'000, true, HttpDownload::FS_download, 4'000},
        {"a whole file for a range", Answer::ignoresRange, 4'000, true, HttpDownload::FS_download, 4'000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig(folder);
        const std::string bytes = patterned(10'000);
        rig.server.serve("res.zip", bytes, c.answer);
        auto process = rig.job("res.zip", bytes);
        std::filesystem::remove(process->tempFilePath());
        if (c.presentBefore > 0) {
            std::ofstream(process->tempFilePath(), std::ios::binary) << bytes.substr(0, c.presentBefore);
        }
        process->m_beginOffest = c.presentBefore;
        if (c.sizeKnown) process->m_endOffest = 10'000;
        rig.run(*process);
        ASSERT_TRUE(rig.finish());

        EXPECT_EQ(rig.reports.errors, std::vector<int>{HttpDownload::AT_error});
        EXPECT_EQ(rig.reports.completes, 0);
        EXPECT_EQ(rig.failures, 1);
        EXPECT_EQ(rig.downloader->getFailedStep(), c.failedStep);
        EXPECT_EQ(rig.downloader->getProcessState(), HttpDownload::PS_idle);
        EXPECT_FALSE(process->m_isComplete);
        if (!c.sizeKnown) EXPECT_EQ(process->m_endOffest, 0);
        const std::string kept = readFile(process->tempFilePath());
        if (c.bytesAfter >= 0) {
            EXPECT_EQ(kept.size(), static_cast<std::size_t>(c.bytesAfter));
            EXPECT_EQ(process->m_beginOffest, c.bytesAfter);
        } else {
            EXPECT_LE(kept.size(), 10'000u);
        }
        EXPECT_EQ(kept, bytes.substr(0, kept.size())) << "only bytes of the file stay";
    }
}

TEST_F(HttpDownloadTest, AWrongDigestDeletesTheFileAndTakesItsBytesOffTheCount) {
    Rig rig(folder);
    const std::string bytes = patterned(30'000);
    rig.server.serve("res.zip", bytes);
    auto process = rig.job("res.zip", bytes);
    process->m_fileMd5 = std::string(32, '0');
    rig.run(*process);
    ASSERT_TRUE(rig.finish());
    EXPECT_EQ(rig.reports.errors, std::vector<int>{HttpDownload::AT_error});
    EXPECT_EQ(rig.failures, 1);
    EXPECT_FALSE(std::filesystem::exists(process->tempFilePath()));
    EXPECT_EQ(process->m_beginOffest, 0);
    EXPECT_EQ(rig.downloader->getReceiveSize(), 0);
    EXPECT_EQ(rig.downloader->getTotleSize(), 30'000);

    // The restart fetches the file again from its first byte.
    process->m_fileMd5 = md5Of(bytes, folder);
    rig.downloader->restart();
    ASSERT_TRUE(rig.pumpUntil([&] { return rig.reports.completes == 1; }));
    EXPECT_EQ(rig.server.ranges().back(), "bytes=0-30000");
    EXPECT_EQ(readFile(process->tempFilePath()), bytes);
    EXPECT_EQ(rig.reports.receivedAtEnd, 30'000);
}

// Sizes of a run add up in 64 bits: two files of 2,000,000,000 bytes are a large run to confirm, not a negative
// total that goes ahead unasked. A single file beyond what a job (and its kept record) holds fails the run before
// any byte of it is fetched.
TEST_F(HttpDownloadTest, SizesBeyondThirtyTwoBitsAddUpAndAFileTooLargeIsRefused) {
    {
        Rig rig(folder);
        rig.reports.confirmAtOnce = false;
        auto first = rig.job("first.zip", "");
        auto second = rig.job("second.zip", "");
        first->m_endOffest = 2'000'000'000;
        second->m_endOffest = 2'000'000'000;
        rig.downloader->addDownloadProcess(first.get());
        rig.run(*second);
        ASSERT_TRUE(rig.pumpUntil([&] { return rig.reports.confirms == 1; }));
        EXPECT_EQ(rig.reports.lastTotal, 4'000'000'000);
        EXPECT_EQ(rig.downloader->getTotleSize(), 4'000'000'000);
        EXPECT_EQ(rig.downloader->getProcessState(), HttpDownload::PS_idle);
        EXPECT_TRUE(rig.server.requests().empty());
    }
    {
        Rig rig(folder);
        rig.server.serve("huge.zip", "", Answer::huge);
        auto process = rig.job("huge.zip", "");
        test::Warnings warnings;
        rig.run(*process);
        ASSERT_TRUE(rig.finish());
        EXPECT_EQ(rig.reports.errors, std::vector<int>{HttpDownload::AT_error});
        EXPECT_EQ(rig.failures, 1);
        EXPECT_EQ(rig.downloader->getFailedStep(), HttpDownload::FS_calculate);
        EXPECT_EQ(process->m_endOffest, 0);
        EXPECT_TRUE(rig.server.ranges().empty()) << "no byte of it is fetched";
        EXPECT_EQ(rig.downloader->getTotleSize(), 0);
        const auto lines = warnings.take();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("2147483648 bytes"), std::string::npos) << lines[0];
    }
}

// A large run waits for a confirmation, from exactly 5 MiB (5,242,880 bytes) on; a 6 MiB file lands.
TEST_F(HttpDownloadTest, ALargeRunWaitsForConfirmation) {
    struct Row {
        std::int64_t size;
        bool large;
    };
    for (const auto [size, large] : {Row{5'242'879, false}, Row{5'242'880, true}, Row{6'291'456, true}}) {
        SCOPED_TRACE(size);
        Rig rig(folder);
        rig.reports.confirmAtOnce = false;
        const std::string bytes = patterned(static_cast<std::size_t>(size));
        rig.server.serve("big.zip", bytes);
        auto process = rig.job("big.zip", bytes);
        std::filesystem::remove(process->tempFilePath());
        rig.run(*process);
        if (large) {
            ASSERT_TRUE(rig.pumpUntil([&] { return rig.reports.confirms == 1; }));
            EXPECT_EQ(rig.downloader->getProcessState(), HttpDownload::PS_idle);
            EXPECT_TRUE(rig.server.ranges().empty()) << "nothing is fetched before the confirmation";
            rig.downloader->startConfirm();
        }
        ASSERT_TRUE(rig.finish());
        EXPECT_EQ(rig.reports.completes, 1);
        EXPECT_EQ(rig.reports.confirms, large ? 1 : 0);
        EXPECT_EQ(std::filesystem::file_size(process->tempFilePath()), bytes.size());
        EXPECT_EQ(UpdateFiles::fileMd5(process->tempFilePath()), process->m_fileMd5);
    }
}

}  // namespace
