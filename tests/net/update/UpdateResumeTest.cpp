// Stopping the update at any stage and starting again: the next start resumes from the bytes on the device and
// ends with the same files; kept lists are checked as closely as the answers they came from.
#include <gtest/gtest.h>

#include "UpdateFixture.h"
#include "net/update/DownloadJson.h"

namespace update_test {
namespace {

// The fixture offers version 2.0 with a single archive, and the tests check what a new start makes
// of the files an earlier run left on the device. That earlier run is either a real one, stopped
// with clear(), or a set of records written by hand into the update folder. The server's list of
// transfers then shows which bytes were asked for, and the installed files show whether the result
// is right.
class UpdateResume : public UpdateFixture {
protected:
    void SetUp() override {
        UpdateFixture::SetUp();
        // Random bytes hardly compress, so the archive stays near 256 KiB and a transfer can be
        // stopped well after 20'000 bytes and still be far from its end.
        archive =
            makeZip({{"data/a.txt", "updated a"}, {"data/big.bin", randomBytes(256 * 1024)}}, folder / "scratch.zip");
        server.serve("res.zip", archive);
        server.answerChecks(newVersion("2.0", block("res", "res.zip", archive)));
    }

    // The files of the update folder (the resources only), with their bytes.
    std::map<std::string, std::string> installed() const {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(updatePath())) {
            if (!entry.is_regular_file()) continue;
            const std::string name = std::filesystem::relative(entry.path(), updatePath()).string();
            // The version record is no resource, so it stays out of the comparison between runs.
            if (name == "version.pb") continue;
            files[name] = readFile(entry.path().string());
        }
        return files;
    }

    std::string archive;
};

TEST_F(UpdateResume, StoppedAtAnyStageTheNextStartEndsWithTheSameFiles) {
    startUpdate();
    ASSERT_TRUE(waitForState(DownloadManager::DS_done)) << lastAlert();
    // The reference is an uninterrupted run, which each stopped and resumed run below must match
    // file by file.
    const auto reference = installed();
    ASSERT_EQ(reference.at("data/a.txt"), "updated a");

    struct Stage {
        std::string name;
        std::function<bool()> reached;
        // Set for the stage that needs a transfer still under way when it is stopped; it also
        // turns on the check of the resumed byte range.
        bool slow = false;
    };
    // Built once but used in every round, so it relies on tempPath() naming the same place after
    // each SetUp().
    const std::string tmp = tempPath() + "/res.zip.tmp";
    const std::vector<Stage> stages = {
        {"planned", [] { return manager().getState() == DownloadManager::DS_downloading; }},
        {"mid-transfer", [&] { return exists(tmp) && std::filesystem::file_size(tmp) > 20'000; }, true},
        {"downloaded, not installed", [&] { return exists(tempPath() + "/download.json"); }},
    };
    for (const Stage& stage : stages) {
        SCOPED_TRACE(stage.name);
        // GoogleTest calls SetUp() once per test, so each round rebuilds the fixture by hand. The
        // data folder goes in between, or the files of the last round would count as this round's
        // result. SetUp() also builds the archive again, so the comparison with the reference
        // needs randomBytes() to give the same bytes each time.
        TearDown();
        std::filesystem::remove_all(folder.path() + "data");
        SetUp();
        // The answer mode has to be chosen before startUpdate(), which sets off the requests.
        server.setAnswer("res.zip", stage.slow ? UpdateServer::Answer::slow : UpdateServer::Answer::ranged);
        startUpdate();
        ASSERT_TRUE(pumpUntil(stage.reached));
        // The process ends here: nothing in memory survives.
        manager().clear();
        // Measured after the stop and before the next start, because the new run goes on writing
        // to this file. No file counts as 0 bytes.
        const std::size_t present = exists(tmp) ? std::filesystem::file_size(tmp) : 0;
        server.release();
        // The count before the restart is also the index of the first transfer that the restart
        // makes.
        const std::size_t transfersBefore = server.transfers().size();

        startUpdate();
        ASSERT_TRUE(waitForState(DownloadManager::DS_done)) << lastAlert();
        EXPECT_EQ(installed(), reference);
        EXPECT_TRUE(alerts.empty()) << lastAlert();
        const auto transfers = server.transfers();
        // With 30'000 bytes on the device, the first new request must begin at byte 30000 and not
        // at 0.
        if (stage.slow) {
            ASSERT_GT(transfers.size(), transfersBefore) << testing::PrintToString(server.fileRequests());
            EXPECT_EQ(transfers[transfersBefore], engine::concat("GET res.zip bytes=", present, "-", archive.size()));
        }
    }
}

TEST_F(UpdateResume, AKeptJobWhoseFilesAreGoneStartsAgainFromItsFirstByte) {
    const int size = static_cast<int>(archive.size());
    struct Case {
        std::string name;
        // The offset the kept record claims, which in these cases does not fit what is really on
        // the device.
        int begin;
        std::string onDevice;  // the bytes of the temporary file; none when empty
    };
    // The record claims all bytes or half of them with no file there, or the file is 4 bytes too
    // long. None of these can be continued, so all three must lead to a request from byte 0.
    const std::vector<Case> cases = {
        {"complete, files gone", size, ""},
        {"half, files gone", size / 2, ""},
        {"longer than the file", size, archive + "junk"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        TearDown();
        std::filesystem::remove_all(folder.path() + "data");
        SetUp();
        MsgProto::GameVersion version;
        version.set_m_version("2.0");
        version.set_m_somd5("");
        ASSERT_TRUE(LocalRecords::write(inUpdate("version.pb"), version));
        MsgProto::DownloadList list;
        // Written by hand in place of a stopped run; the list must be on the device before
        // recoveryDownload() reads it.
        MsgProto::DownloadProcess* job = list.add_m_processlist();
        job->set_m_beginoffest(test.begin);
        job->set_m_endoffest(size);
        job->set_m_url(server.url("res.zip"));
        job->set_m_filemd5(md5(archive));
        job->set_isso(false);
        ASSERT_TRUE(LocalRecords::write(inUpdate("download.pb"), list));
        if (!test.onDevice.empty()) writeFile(tempPath() + "/res.zip.tmp", test.onDevice);
        const std::size_t before = server.transfers().size();

        ASSERT_TRUE(manager().recoveryDownload());
        ASSERT_TRUE(waitForState(DownloadManager::DS_done)) << lastAlert();
        const auto transfers = server.transfers();
        // Exactly one new transfer: the job goes straight to byte 0, with no first try at the
        // recorded offset.
        ASSERT_EQ(transfers.size(), before + 1);
        EXPECT_EQ(transfers.back(), engine::concat("GET res.zip bytes=0-", size));
        EXPECT_EQ(engine::FileUtils::shared().getStringFromFile("data/a.txt"), "updated a");
    }
}

TEST_F(UpdateResume, KeptJobsThatCouldNotHaveComeFromAnAnswerAreDropped) {
    struct Case {
        std::string name;
        std::string url;
        std::string md5;
        bool isLibrary;
    };
    const std::vector<Case> cases = {
        {"library without digest", server.url("lib.so"), "", true},
        {"not http", "ftp://127.0.0.1/res.zip", "", false},
        {"name of a state file", server.url("download.json"), "", false},
        {"bad digest", server.url("res.zip"), "xyz", false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        MsgProto::DownloadList list;
        MsgProto::DownloadProcess* job = list.add_m_processlist();
        job->set_m_beginoffest(0);
        job->set_m_endoffest(0);
        job->set_m_url(test.url);
        job->set_m_filemd5(test.md5);
        job->set_isso(test.isLibrary);
        ASSERT_TRUE(LocalRecords::write(inUpdate("download.pb"), list));
        EXPECT_FALSE(manager().recoveryDownload());
        EXPECT_FALSE(exists(inUpdate("download.pb")));
        // The first case is marked as a library, so a dropped job must not leave a new library
        // announced.
        EXPECT_FALSE(manager().hasNewLibrary());
    }
    // Requests could still go out while the loop is pumped, after recoveryDownload() has returned.
    // One wait at the end covers all the cases.
    pumpFor(std::chrono::milliseconds(100));
    EXPECT_TRUE(server.fileRequests().empty());
}

TEST_F(UpdateResume, EmptyListsAreDeletedAndAnEmptyVersionRecordCountsAsNone) {
    // A file of zero bytes is a valid protobuf message with no field set, so a parse error alone
    // would not catch it.
    writeFile(inUpdate("download.pb"), "");
    writeFile(inUpdate("sub_download.pb"), "");
    writeFile(inUpdate("version.pb"), "");
    EXPECT_FALSE(manager().recoveryDownload());
    EXPECT_FALSE(exists(inUpdate("download.pb")));
    EXPECT_FALSE(exists(inUpdate("sub_download.pb")));
    EXPECT_EQ(ConfigManager::getInstance()->getVersion(), "2.3.4");

    MsgProto::GameVersion version;
    version.set_m_version("");
    version.set_m_somd5("0123456789abcdef0123456789abcdef");
    ASSERT_TRUE(LocalRecords::write(inUpdate("version.pb"), version));
    // With the record's version and the script's version both empty, only the default is left.
    host->script.version = "";
    // Read before and after getVersion(), to show that asking for the version does not change the
    // digest.
    const std::string digest = ConfigManager::getInstance()->getSoMd5();
    EXPECT_EQ(ConfigManager::getInstance()->getVersion(), ConfigManager::kDefaultVersion);
    EXPECT_EQ(ConfigManager::getInstance()->getSoMd5(), digest);
}

TEST_F(UpdateResume, AFailedRecordOfTheFinishedFilesKeepsThemForTheRetry) {
    // A folder where "download.json" goes: recording the finished download fails.
    std::filesystem::create_directories(tempPath() + "/download.json");
    startUpdate();
    ASSERT_TRUE(waitForState(DownloadManager::DS_failed)) << lastAlert();
    EXPECT_EQ(lastAlert(), "fail.downloading");
    // The retry needs this list to know which job the finished file belongs to.
    EXPECT_TRUE(exists(inUpdate("download.pb")));

    std::filesystem::remove(tempPath() + "/download.json");
    const std::size_t transfers = server.transfers().size();
    // The first callback of the failure alert is the retry, called here as a press on its button
    // would.
    alerts.back().m_firstCallBack();
    ASSERT_TRUE(waitForState(DownloadManager::DS_done)) << lastAlert();
    // Nothing is fetched again: the file is on the device, and checked.
    EXPECT_EQ(server.transfers().size(), transfers);
    EXPECT_EQ(engine::FileUtils::shared().getStringFromFile("data/a.txt"), "updated a");
}

}  // namespace
}  // namespace update_test
