// The endpoint's answer: what it must hold before anything is planned or written, the full package, and a failed
// write of the plan, which must fail the check instead of asking again without end.
#include <gtest/gtest.h>

#include "UpdateFixture.h"

namespace update_test {
namespace {

class UpdateAnswer : public UpdateFixture {};

// Has the form of an MD5 digest, 32 hex digits, so a case using it is refused for its address or
// name and not for its digest.
constexpr const char* kDigest = "0123456789abcdef0123456789abcdef";

// Sends one unusable answer after another through the same manager, without clearing it between
// cases, so from the second case on a check starts from the failed state of the one before. Each
// must end in one alert with no record written and no file requested.
TEST_F(UpdateAnswer, AnAnswerThatCannotBeUsedFailsTheCheckAndWritesNothing) {
    const std::string base = server.url("");
    // The values go into the JSON unescaped, so the cases write their own escapes: "a\\\\b.zip" in
    // the source is a\\b.zip in the answer and a\b.zip once parsed.
    const auto file = [&](const std::string& key, const std::string& url, const std::string& md5 = kDigest) {
        return "\"" + key + R"(":{"url":")" + url + R"(","md5":")" + md5 + "\"}";
    };
    struct Case {
        std::string name;
        std::string answer;
        int status = 200;
    };
    // The answer sent with status 500 is otherwise well formed, so the status alone must refuse
    // it. In the last case the addresses differ but both end in x.zip, so the two files would
    // share one name on disk.
    const std::vector<Case> cases = {
        {"status 500", newVersion("2.0", ""), 500},
        {"not JSON", "{\"rep_code\":0,", 200},
        {"nested deeper than any stack", std::string(300'000, '[')},
        {"refused", R"({"rep_code":3,"version":"2.0"})"},
        {"no version", R"({"rep_code":0})"},
        {"empty version", R"({"rep_code":0,"version":""})"},
        {"version not a text", R"({"rep_code":0,"version":2})"},
        {"ftp address", newVersion("2.0", file("res", "ftp://127.0.0.1/res.zip"))},
        {"file address", newVersion("2.0", file("sub", "file:///etc/passwd"))},
        {"name ..", newVersion("2.0", file("res", base + ".."))},
        {"name version.pb", newVersion("2.0", file("res", base + "version.pb"))},
        {"name download.json", newVersion("2.0", file("res", base + "download.json"))},
        {"name sub_download.pb", newVersion("2.0", file("sub", base + "sub_download.pb"))},
        {"name temp", newVersion("2.0", file("sub", base + "temp"))},
        {"backslash", newVersion("2.0", file("res", base + "a\\\\b.zip"))},
        {"control byte", newVersion("2.0", file("res", base + "a\\u0001.zip"))},
        {"library without md5", newVersion("2.0", R"("so":{"url":")" + base + "lib.so\"}")},
        {"library with empty md5", newVersion("2.0", file("so", base + "lib.so", ""))},
        {"library with short md5", newVersion("2.0", file("so", base + "lib.so", "abc"))},
        {"archive without md5", newVersion("2.0", R"("res":{"url":")" + base + "res.zip\"}")},
        {"archive with md5 a number", newVersion("2.0", R"("sub":{"url":")" + base + "s.zip\",\"md5\":5}")},
        {"archive with a bad md5", newVersion("2.0", file("res", base + "res.zip", "not-a-digest"))},
        {"two main files alike", newVersion("2.0", file("so", base + "a/x.zip") + "," + file("res", base + "b/x.zip"))},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Without this, the alert of the previous case would be counted again below.
        alerts.clear();
        server.answerChecks(test.answer, test.status);
        manager().checkVersion();
        ASSERT_TRUE(waitForState(DownloadManager::DS_failed));
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(lastAlert(), "fail.downloading");
        EXPECT_EQ(alerts.back().m_title, "hint.downloading");
        EXPECT_FALSE(exists(inUpdate("version.pb")));
        EXPECT_FALSE(exists(inUpdate("download.pb")));
        EXPECT_FALSE(exists(inUpdate("sub_download.pb")));
        // Most addresses in the table point at this server, so an attempt to probe or fetch one of
        // those files would be recorded here.
        EXPECT_TRUE(server.fileRequests().empty());
    }
    // The retry asks again.
    const std::size_t asked = server.checks().size();
    // Presses the alert's first button. The server still holds the last bad answer, so the new
    // check fails as well and the count grows by exactly one.
    alerts.back().m_firstCallBack();
    EXPECT_EQ(manager().getState(), DownloadManager::DS_checking);
    ASSERT_TRUE(waitForState(DownloadManager::DS_failed));
    EXPECT_EQ(server.checks().size(), asked + 1);
}

TEST_F(UpdateAnswer, TheSameVersionWithoutDownloadsIsDoneAndAnAbsentRepCodeIsSuccess) {
    server.answerChecks(R"({"version":"2.3.4"})");
    manager().checkVersion();
    ASSERT_TRUE(waitForState(DownloadManager::DS_done));
    EXPECT_TRUE(alerts.empty());
    // Nothing was planned, so there is no second check, unlike after an update that records a new
    // version.
    EXPECT_EQ(server.checks().size(), 1u);
}

TEST_F(UpdateAnswer, AFullPackageShowsTheStoreAlertThatStaysOpenAndWritesNothing) {
    server.answerChecks(R"({"rep_code":0,"version":"3.0","package":1,"urlpackage":"https://store.example/game"})");
    manager().checkVersion();
    ASSERT_TRUE(waitForState(DownloadManager::DS_full_package));
    EXPECT_EQ(manager().getPackageUrl(), "https://store.example/game");
    ASSERT_EQ(lastAlert(), "updatepackage.downloading");
    // The player can neither click the alert away nor close it with a button; what remains is the
    // callback that leads to the store.
    EXPECT_FALSE(alerts.back().m_closeOnClick);
    EXPECT_FALSE(alerts.back().m_showClose);
    EXPECT_FALSE(exists(inUpdate("version.pb")));
    alerts.back().m_firstCallBack();
    EXPECT_EQ(host->calls.back(), "store");
}

TEST_F(UpdateAnswer, OnlyABackgroundArchiveRecordsTheVersionAndEndsAfterOneMoreCheck) {
    // An empty address and a null block both count as nothing to download, which leaves "sub" as
    // the one job. Its empty md5 is accepted, while the same value for a library fails the check.
    server.answerChecks(
        newVersion("2.0", R"("so":{"url":""},"res":null,"sub":{"url":")" + server.url("s.zip") + R"(","md5":""})"));
    manager().checkVersion();
    ASSERT_TRUE(waitForState(DownloadManager::DS_done)) << lastAlert();
    // The first check records version 2.0. The second gets the same answer, which now names the
    // recorded version, and the update ends instead of planning again.
    EXPECT_EQ(server.checks().size(), 2u);
    EXPECT_EQ(recordedVersion(), "2.0");
    const MsgProto::DownloadList kept = keptJobs("sub_download.pb");
    ASSERT_EQ(kept.m_processlist_size(), 1);
    const MsgProto::DownloadProcess& job = kept.m_processlist(0);
    EXPECT_EQ(job.m_url(), server.url("s.zip"));
    // Every field is written, also those at 0 or empty.
    EXPECT_TRUE(job.has_m_beginoffest() && job.has_m_endoffest() && job.has_m_filemd5() && job.has_isso());
    // The background job has its own record; with no main file to fetch, the main record is not
    // created.
    EXPECT_FALSE(exists(inUpdate("download.pb")));
    // The update counts as done with the background archive merely recorded, not yet requested.
    EXPECT_TRUE(server.fileRequests().empty());
}

TEST_F(UpdateAnswer, APlanThatCannotBeWrittenFailsTheCheckOnce) {
    // A folder where the version record goes: writing it fails, as on a full or read-only disk.
    std::filesystem::create_directories(inUpdate("version.pb"));
    // The plan includes a background job, so there is something to take back when the version
    // cannot be recorded.
    server.answerChecks(newVersion("2.0", R"("sub":{"url":")" + server.url("s.zip") + R"(","md5":""})"));
    manager().checkVersion();
    ASSERT_TRUE(waitForState(DownloadManager::DS_failed));
    // Keeps the frames running after the failure, so that a repeated check would have time to
    // reach the server and be counted.
    pumpFor(std::chrono::milliseconds(300));
    EXPECT_EQ(server.checks().size(), 1u);
    EXPECT_EQ(lastAlert(), "fail.downloading");
    // Taken back: no job of the failed plan is kept.
    EXPECT_FALSE(exists(inUpdate("sub_download.pb")));
}

}  // namespace
}  // namespace update_test
