// The hot update end to end on loopback: an update that installs, one that brings a native library, and the
// failures that must end in their alert without writing outside the update folder.
#include <gtest/gtest.h>

#include "UpdateFixture.h"
#include "net/update/DownloadJson.h"

namespace update_test {
namespace {

class HotUpdate : public UpdateFixture {
public:
    std::string resources(const std::vector<ArchiveEntry>& entries) { return makeZip(entries, folder / "scratch.zip"); }
    std::string goodArchive() { return resources({{"data/a.txt", "updated a"}, {"data/sub/b.txt", "new b"}}); }
};

TEST_F(HotUpdate, InstallsANewVersionWhoseFilesShadowTheShippedOnes) {
    host->script.version = "1.0 beta&x";
    const std::string archive = goodArchive();
    server.serve("res.zip", archive);
    server.answerChecks(newVersion("2.0", block("res", "res.zip", archive)));

    startUpdate();
    ASSERT_TRUE(waitForState(DownloadManager::DS_done)) << lastAlert();

    // The platform's version first, percent-encoded; then the recorded one, which now matches the endpoint's.
    EXPECT_EQ(server.checks(),
              (std::vector<std::string>{"version=1.0%20beta%26x&platform=2", "version=2.0&platform=2"}));
    engine::FileUtils& files = engine::FileUtils::shared();
    EXPECT_EQ(files.fullPathForFilename("data/a.txt"), inUpdate("data/a.txt"));
    EXPECT_EQ(files.getStringFromFile("data/a.txt"), "updated a");
    EXPECT_EQ(files.getStringFromFile("data/sub/b.txt"), "new b");
    EXPECT_EQ(recordedVersion(), "2.0");
    EXPECT_EQ(ConfigManager::getInstance()->getVersion(), "2.0");
    // Nothing of the update's state is left behind.
    EXPECT_FALSE(exists(inUpdate("download.pb")));
    EXPECT_FALSE(exists(tempPath() + "/download.json"));
    EXPECT_FALSE(exists(tempPath() + "/res.zip"));
    EXPECT_FALSE(exists(tempPath() + "/res.zip.tmp"));
    EXPECT_TRUE(alerts.empty());
    EXPECT_TRUE(strayFiles().empty());
}

TEST_F(HotUpdate, ANativeLibraryIsFetchedVerifiedAndRecordedThenDiscardedAtTheNextLaunch) {
    const std::string archive = goodArchive();
    const std::string library =
        "\x7f"
        "ELF not to be run";
    server.serve("res.zip", archive);
    server.serve("libgame.so", library);
    server.answerChecks(newVersion("2.0", block("so", "libgame.so", library) + "," + block("res", "res.zip", archive)));

    startUpdate();
    ASSERT_TRUE(waitForState(DownloadManager::DS_restart)) << lastAlert();
    ASSERT_EQ(lastAlert(), "restartgame.downloading");
    EXPECT_EQ(readFile(tempPath() + "/libgame.so"), library);
    EXPECT_EQ(engine::FileUtils::shared().getStringFromFile("data/a.txt"), "updated a");
    auto list = DownloadJson::load();
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->hasLibrary);
    EXPECT_TRUE(list->complete);
    EXPECT_EQ(list->libraryName, "libgame.so");
    MsgProto::GameVersion version;
    LocalRecords::read(inUpdate("version.pb"), version);
    EXPECT_EQ(version.m_somd5(), md5(library));
    // The endpoint hears of the library's digest from now on.
    ConfigManager::getInstance()->getVersion();
    EXPECT_EQ(ConfigManager::getInstance()->getSoMd5(), md5(library));

    alerts.back().m_firstCallBack();
    EXPECT_EQ(host->calls.back(), "restart");
    EXPECT_EQ(manager().getState(), DownloadManager::DS_idle);

    // The next launch: the library goes, the archives and the version stay, and the check ends in DS_done.
    EXPECT_TRUE(DownloadManager::discardDownloadedLibrary());
    EXPECT_FALSE(exists(tempPath() + "/libgame.so"));
    list = DownloadJson::load();
    ASSERT_TRUE(list);
    EXPECT_FALSE(list->hasLibrary);
    EXPECT_EQ(list->libraryName, "");
    EXPECT_EQ(list->names, std::vector<std::string>{"res.zip"});
    EXPECT_EQ(readFile(tempPath() + "/download.json").find("soname"), std::string::npos);
    EXPECT_EQ(recordedVersion(), "2.0");
    EXPECT_FALSE(DownloadManager::discardDownloadedLibrary());

    alerts.clear();
    startUpdate();
    ASSERT_TRUE(waitForState(DownloadManager::DS_done)) << lastAlert();
    EXPECT_TRUE(alerts.empty());
    EXPECT_FALSE(exists(tempPath() + "/download.json"));
    EXPECT_EQ(engine::FileUtils::shared().getStringFromFile("data/a.txt"), "updated a");
}

struct FailureCase {
    std::string name;
    std::string alert;
    // Sets the server up; gives the archive's bytes as the answer names them.
    std::function<std::string(HotUpdate&)> arrange;
    std::optional<UpdateServer::Answer> answer;
    bool digestOfOther = false;
};

TEST_F(HotUpdate, EachFailureEndsInItsAlertWithNothingWrittenOutsideTheUpdateFolder) {
    const std::vector<FailureCase> cases = {
        {"wrong digest", "fail.downloading", [](HotUpdate& test) { return test.goodArchive(); }, {}, true},
        {"error page", "fail.downloading", [](HotUpdate& test) { return test.goodArchive(); },
         UpdateServer::Answer::errorPage},
        {"cut transfer", "fail.downloading", [](HotUpdate& test) { return test.goodArchive(); },
         UpdateServer::Answer::cut},
        {"damaged archive", "failuncompress.downloading",
         [](HotUpdate& test) {
             std::string bytes = test.goodArchive();
             return bytes.substr(0, bytes.size() / 2) + std::string(64, 'x');
         }},
        {"entry ../x", "failuncompress.downloading",
         [](HotUpdate& test) { return test.resources({{"../x", "escaped"}, {"data/a.txt", "updated a"}}); }},
    };
    for (const FailureCase& test : cases) {
        SCOPED_TRACE(test.name);
        TearDown();
        std::filesystem::remove_all(folder.path() + "data");
        SetUp();
        alerts.clear();
        const std::string archive = test.arrange(*this);
        server.serve("res.zip", archive, test.answer.value_or(UpdateServer::Answer::ranged));
        server.answerChecks(
            newVersion("2.0", block("res", "res.zip", test.digestOfOther ? archive + "other" : archive)));

        startUpdate();
        ASSERT_TRUE(waitForAlert());
        EXPECT_EQ(lastAlert(), test.alert);
        EXPECT_EQ(alerts.back().m_type, DataStruct::AlertData::AT_retry_exit);
        EXPECT_FALSE(alerts.back().m_showClose);
        EXPECT_TRUE(strayFiles().empty()) << strayFiles().front();
        EXPECT_NE(manager().getState(), DownloadManager::DS_done);
        EXPECT_FALSE(exists(folder.path() + "data/x"));
        if (test.alert == "fail.downloading") {
            EXPECT_EQ(engine::FileUtils::shared().getStringFromFile("data/a.txt"), "shipped a");
        }

        alerts.back().m_secondCallBack();
        EXPECT_EQ(exits, 1);
        exits = 0;
    }
}

// A run that failed for want of room (the temporary file would not take the bytes) says so; any other failure of
// the run gives the plain download failure. Both offer retry and exit.
TEST_F(HotUpdate, AFailedWriteOfTheDownloadSaysThereIsNoRoomAndOtherFailuresDoNot) {
    const struct {
        int code;
        const char* alert;
    } cases[] = {{3, "failenough.downloading"}, {5, "fail.downloading"}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.code);
        alerts.clear();
        manager().downloadError(test.code);
        ASSERT_TRUE(waitForAlert());
        EXPECT_EQ(lastAlert(), test.alert);
        EXPECT_EQ(alerts.back().m_type, DataStruct::AlertData::AT_retry_exit);
    }
}

TEST_F(HotUpdate, TheUnpackFailureRetryRepeatsTheInstallation) {
    std::string archive = makeZip({{"data/a.txt", "updated a"}}, folder / "scratch.zip");
    const std::string damaged = archive.substr(0, archive.size() - 30) + std::string(30, 'x');
    server.serve("res.zip", damaged);
    server.answerChecks(newVersion("2.0", block("res", "res.zip", damaged)));
    startUpdate();
    ASSERT_TRUE(waitForAlert());
    ASSERT_EQ(lastAlert(), "failuncompress.downloading");
    EXPECT_EQ(manager().getState(), DownloadManager::DS_checking);
    // The archive and its record stay for the retry.
    EXPECT_TRUE(exists(tempPath() + "/res.zip"));
    EXPECT_TRUE(exists(tempPath() + "/download.json"));

    // The archive is mended on the device (as a later launch would find it): the retry installs it.
    writeFile(tempPath() + "/res.zip", archive);
    const std::size_t checks = server.checks().size();
    alerts.back().m_firstCallBack();
    ASSERT_TRUE(waitForState(DownloadManager::DS_done)) << lastAlert();
    EXPECT_EQ(server.checks().size(), checks + 1);
    EXPECT_EQ(engine::FileUtils::shared().getStringFromFile("data/a.txt"), "updated a");
}

}  // namespace
}  // namespace update_test
