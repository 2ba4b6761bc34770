// The background archive, fetched once the player is in the game and unpacked on a thread of its own.
#include <gtest/gtest.h>

#include "UpdateFixture.h"

namespace update_test {
namespace {

// Follows the background archive from the version check to the unpacked files. plan() completes
// the ordinary update, which leaves the archive as a job in sub_download.pb; startSubDownload()
// then plays the part of a login and fetches it. The job list disappears once the work has
// succeeded, which is what landed() looks for. Tests call clear() before they read the results,
// since unpacking runs on another thread.
class BackgroundUpdate : public UpdateFixture {
protected:
    // Plans a version whose only file is the background archive, as the loading screen would.
    void plan(const std::string& bytes, UpdateServer::Answer answer = UpdateServer::Answer::ranged) {
        server.serve("s.zip", bytes, answer);
        server.answerChecks(newVersion("2.0", block("sub", "s.zip", bytes)));
        startUpdate();
        ASSERT_TRUE(waitForState(DownloadManager::DS_done)) << lastAlert();
    }
    // Meaningful only after a job list has been written: with no list at all it is true from the
    // start.
    bool landed() const { return !exists(inUpdate("sub_download.pb")); }
    std::size_t probes() const {
        std::size_t count = 0;
        // Each comparison adds 0 or 1, so only the HEAD requests are counted, not the transfers.
        for (const std::string& request : server.fileRequests()) count += request.starts_with("HEAD");
        return count;
    }
};

TEST_F(BackgroundUpdate, ASixMebibyteArchiveWaitsOnAMeteredNetworkAndOtherwiseLandsUnasked) {
    // Random bytes hardly compress, so the archive stays about as large as its 6,291,456 bytes of
    // content and reaches the confirmation size checked below.
    const std::string big = randomBytes(6 * 1024 * 1024);
    const std::string archive = makeZip({{"data/big.bin", big}, {"data/a.txt", "background a"}}, folder / "s.zip");
    ASSERT_GE(archive.size(), static_cast<std::size_t>(HttpDownload::kConfirmSize));
    plan(archive);

    NetworkStateAdapter::getInstance()->setNetworkType(DownloadManager::kMeteredNetworkType);
    manager().startSubDownload();
    // Nothing signals that a download was held back, so the test gives it time to start and then
    // checks that none did.
    pumpFor(std::chrono::milliseconds(1500));
    EXPECT_TRUE(server.transfers().empty());
    EXPECT_TRUE(alerts.empty());
    // A later login on another network lets the waiting run go on.
    manager().startSubDownload();
    pumpFor(std::chrono::milliseconds(700));
    EXPECT_TRUE(server.transfers().empty());
    NetworkStateAdapter::getInstance()->setNetworkType(1);
    manager().startSubDownload();
    ASSERT_TRUE(pumpUntil([this] { return landed(); }));
    manager().clear();  // joins the unpacking thread

    EXPECT_EQ(readFile(inUpdate("data/big.bin")), big);
    // Read through the resource lookup rather than by path, which shows that the unpacked file
    // takes precedence over the shipped one.
    EXPECT_EQ(engine::FileUtils::shared().getStringFromFile("data/a.txt"), "background a");
    EXPECT_FALSE(exists(inUpdate("s.zip")));
    EXPECT_FALSE(exists(inUpdate("s.zip.tmp")));
    EXPECT_TRUE(alerts.empty());
}

TEST_F(BackgroundUpdate, AFailedProbeCountsAsAFailureRetriedTwiceThenAtTheNextLogin) {
    plan(makeZip({{"data/a.txt", "background a"}}, folder / "s.zip"), UpdateServer::Answer::errorPage);
    manager().startSubDownload();
    // One attempt and two retries make three probes; the extra time afterwards shows that no
    // fourth follows unasked.
    ASSERT_TRUE(pumpUntil([this] { return probes() == 3; }));
    pumpFor(std::chrono::milliseconds(1500));
    EXPECT_EQ(probes(), 3u);

    manager().startSubDownload();
    ASSERT_TRUE(pumpUntil([this] { return probes() == 4; }));
    // The server recovers only after the fourth probe has been counted, and no other login
    // follows, so the retry has to bring the archive in.
    server.setAnswer("s.zip", UpdateServer::Answer::ranged);
    ASSERT_TRUE(pumpUntil([this] { return landed(); }));
    manager().clear();
    EXPECT_EQ(engine::FileUtils::shared().getStringFromFile("data/a.txt"), "background a");
}

TEST_F(BackgroundUpdate, AnArchiveThatFailsToUnpackIsKeptForTheNextLogin) {
    const std::string good = makeZip({{"data/a.txt", "background a"}}, folder / "s.zip");
    // Overwrites the last 40 bytes and keeps the length. A zip's closing directory record lies
    // there, so the archive cannot be opened properly. The plan is made from these damaged bytes,
    // so the download itself succeeds and the failure comes at unpacking.
    const std::string damaged = good.substr(0, good.size() - 40) + std::string(40, '#');
    plan(damaged);
    manager().startSubDownload();
    // The archive under its final name with no .tmp beside it means that the download is complete.
    ASSERT_TRUE(pumpUntil([this] { return exists(inUpdate("s.zip")) && !exists(inUpdate("s.zip.tmp")); }));
    manager().clear();  // the next login

    EXPECT_EQ(readFile(inUpdate("s.zip")), damaged);
    const MsgProto::DownloadList kept = keptJobs("sub_download.pb");
    ASSERT_EQ(kept.m_processlist_size(), 1);
    EXPECT_EQ(kept.m_processlist(0).m_url(), server.url("s.zip"));
    EXPECT_EQ(engine::FileUtils::shared().getStringFromFile("data/a.txt"), "shipped a");
}

TEST_F(BackgroundUpdate, AJobCompleteAtRecoveryIsReportedAndUnpackedWithoutFetching) {
    const std::string archive = makeZip({{"data/a.txt", "background a"}}, folder / "s.zip");
    const std::string other = makeZip({{"data/t.txt", "t"}}, folder / "t.zip");
    writeFile(inUpdate("s.zip"), archive);
    // A file of the same name among the shipped resources must not count for the kept job whose file is gone.
    writeFile(folder.path() + "shipped/t.zip", other);
    server.serve("t.zip", other);
    MsgProto::DownloadList list;
    for (const auto& [name, bytes] : {std::pair{"s.zip", archive}, std::pair{"t.zip", other}}) {
        MsgProto::DownloadProcess* job = list.add_m_processlist();
        // Equal offsets mark a job as fully fetched. Both jobs claim this, but only s.zip has its
        // file in the update folder.
        job->set_m_beginoffest(static_cast<unsigned>(bytes.size()));
        job->set_m_endoffest(static_cast<unsigned>(bytes.size()));
        job->set_m_url(server.url(name));
        job->set_m_filemd5(md5(bytes));
        job->set_isso(false);
    }
    ASSERT_TRUE(LocalRecords::write(inUpdate("sub_download.pb"), list));

    // The result is false although two background jobs are restored.
    EXPECT_FALSE(manager().recoveryDownload());
    const MsgProto::DownloadList restored = keptJobs("sub_download.pb");
    ASSERT_EQ(restored.m_processlist_size(), 2);
    EXPECT_EQ(restored.m_processlist(0).m_beginoffest(), archive.size());
    // With its file gone, the job's offset falls back to 0, while the job for s.zip keeps its full
    // size.
    EXPECT_EQ(restored.m_processlist(1).m_beginoffest(), 0u);

    // Only the job whose file is gone is fetched, from its first byte; both are then unpacked.
    manager().startSubDownload();
    ASSERT_TRUE(pumpUntil([this] { return landed(); }));
    manager().clear();
    EXPECT_EQ(engine::FileUtils::shared().getStringFromFile("data/a.txt"), "background a");
    EXPECT_EQ(engine::FileUtils::shared().getStringFromFile("data/t.txt"), "t");
    // The list must match exactly, so a request for s.zip would fail the test. For an archive of
    // 120 bytes the entry reads "GET t.zip bytes=0-120".
    EXPECT_EQ(server.transfers(), std::vector<std::string>{engine::concat("GET t.zip bytes=0-", other.size())});
    EXPECT_FALSE(exists(inUpdate("s.zip")));
}

}  // namespace
}  // namespace update_test
