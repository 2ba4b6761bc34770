#include "net/update/DownloadProcess.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/PlatformTestSupport.h"
#include "engine/base/Log.h"
#include "net/update/UpdateFiles.h"

namespace {

constexpr const char* kDigestOfAbc = "900150983cd24fb0d6963f7d28e17f72";

// The file name comes from the server's address and is joined to the update folder: only a plain name passes. An
// address with control characters anywhere is refused, and its warning shows them escaped.
TEST(DownloadProcessTest, TakesItsFileNameOnlyFromAWebAddressWithAPlainLastPiece) {
    struct Case {
        const char* url;
        const char* fileName;  // empty: refused
    };
    const Case cases[] = {
        {"http://cdn.example/v2/res_2.zip", "res_2.zip"},
        {"https://cdn.example/v2/res.zip?sig=ab", "res.zip?sig=ab"},
        {"https://cdn.example/v2/pack/", "pack"},
        {"ftp://cdn.example/res.zip", ""},
        {"file:///etc/passwd", ""},
        {"HTTP//cdn.example/res.zip", ""},
        {"http://cdn.example/a/..", ""},
        {"http://cdn.example/a/.", ""},
        {"http://cdn.example/a/..\\..\\x", ""},
        {"http://cdn.example/version.pb", ""},
        {"http://cdn.example/Download.pb", ""},
        {"http://cdn.example/sub_download.pb", ""},
        {"http://cdn.example/download.json", ""},
        {"http://cdn.example/temp", ""},
        {"http://cdn.example/res\x01.zip", ""},
        {"http://cdn.example/res\n.zip", ""},
        {"http://cdn.example\x1b]0;owned\x07/res.zip", ""},
        {"http://cdn.example/\xc2\x9bK/res.zip", ""},
        {"http://cdn.example/\xff/res.zip", ""},
        {"http://cdn.example/星图/res.zip", "res.zip"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        test::Warnings warnings;
        DownloadProcess job;
        const bool taken = job.setUrl(c.url);
        EXPECT_EQ(taken, *c.fileName != '\0');
        EXPECT_EQ(job.m_fileName, c.fileName);
        EXPECT_EQ(job.m_tempFileName, taken ? std::string(c.fileName) + ".tmp" : "");
        const auto lines = warnings.take();
        EXPECT_EQ(lines.size(), taken ? 0u : 1u);
        for (const std::string& line : lines) EXPECT_EQ(engine::escapeForLog(line), line);
    }
}

TEST(DownloadProcessTest, CompletesOnlyAFileWithItsDigest) {
    struct Case {
        const char* name;
        std::string digest;
        bool library;
        bool complete;
    };
    const Case cases[] = {
        {"matching digest", kDigestOfAbc, false, true},
        {"matching digest, library", kDigestOfAbc, true, true},
        {"wrong digest", std::string(32, 'f'), false, false},
        {"upper-case digest", "900150983CD24FB0D6963F7D28E17F72", false, false},
        {"no digest: unchecked", "", false, true},
        {"no digest for the library: never run unchecked", "", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TemporaryFolder folder;
        DownloadProcess job;
        ASSERT_TRUE(job.setUrl("https://cdn.example/lib.so"));
        job.m_folder = folder.path() + "temp";
        std::filesystem::create_directory(job.m_folder);
        std::ofstream(job.tempFilePath()) << "abc";
        job.m_beginOffest = 3;
        job.m_fileMd5 = c.digest;
        job.m_isSO = c.library;
        int successes = 0, failures = 0;
        job.m_successCallback = [&successes](DownloadProcess*) { ++successes; };
        job.m_failCallback = [&failures](DownloadProcess*) { ++failures; };

        EXPECT_EQ(job.complete(), c.complete);
        EXPECT_EQ(job.m_isComplete, c.complete);
        // A failed file is deleted and fetched again from its first byte.
        EXPECT_EQ(std::filesystem::exists(job.tempFilePath()), c.complete);
        EXPECT_EQ(job.m_beginOffest, c.complete ? 3 : 0);
        job.callback();
        EXPECT_EQ(successes, c.complete ? 1 : 0);
        EXPECT_EQ(failures, c.complete ? 0 : 1);
    }
}

TEST(DownloadProcessTest, ChecksTheFinalFileWhenTheTemporaryOneIsGone) {
    test::TemporaryFolder folder;
    DownloadProcess job;
    ASSERT_TRUE(job.setUrl("https://cdn.example/res.zip"));
    job.m_folder = folder.path() + "temp";
    std::filesystem::create_directory(job.m_folder);
    job.m_fileMd5 = kDigestOfAbc;
    EXPECT_FALSE(job.checkFileMd5()) << "no file at all";
    std::ofstream(job.filePath()) << "abc";
    EXPECT_TRUE(job.checkFileMd5());
}

TEST(UpdateFilesTest, DigestsFilesInPieces) {
    test::TemporaryFolder folder;
    std::ofstream(folder / "abc") << "abc";
    EXPECT_EQ(UpdateFiles::fileMd5(folder / "abc"), kDigestOfAbc);
    // Larger than one piece read.
    std::ofstream(folder / "large") << std::string(200'000, 'a');
    EXPECT_EQ(UpdateFiles::fileMd5(folder / "large"), "561b1994f6baacd6e5eaf4baaa12849f");
    EXPECT_EQ(UpdateFiles::fileMd5(folder / "missing"), "");
    EXPECT_TRUE(UpdateFiles::isMd5Text(kDigestOfAbc));
    EXPECT_FALSE(UpdateFiles::isMd5Text("900150983cd24fb0d6963f7d28e17f7"));
    EXPECT_FALSE(UpdateFiles::isMd5Text("900150983cd24fb0d6963f7d28e17f7g"));
}

}  // namespace
