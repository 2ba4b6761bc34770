#include "engine/platform/OpenUrl.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "PlatformTestSupport.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

using namespace engine;
using testing::HasSubstr;

namespace {

// Puts an opener first on PATH that notes how many arguments it got, and each, one a line.
class FakeOpener {
public:
    FakeOpener() : m_path("PATH", (m_folder.path() + ":" + std::getenv("PATH")).c_str()) {
        const std::string script = m_folder / "xdg-open";
        std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" >> '" << notes() << "'\n";
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    }

    std::string notes() const { return m_folder / "notes"; }

private:
    test::TemporaryFolder m_folder;
    test::ScopedEnvironment m_path;
};

TEST(OpenUrl, HandsAWebAddressToTheOpenerAsItsOneArgumentAndRefusesAnyOther) {
    const FakeOpener opener;
    const char* refused[] = {
        "ftp://example.com/file",
        "javascript:alert(1)",
        "file:///etc/passwd",
        "https://a b.com/",
        "https://example.com/\n--help",
        "https://example.com/\x1b]0;owned\x07",
        "http://",
        "",
        "-https://example.com/",
    };
    for (const char* url : refused) {
        test::Warnings warnings;
        EXPECT_FALSE(openUrl(url)) << url;
        const std::vector<std::string> lines = warnings.take();
        ASSERT_EQ(lines.size(), 1u) << url;
        // Shown with its control characters escaped.
        EXPECT_THAT(lines[0], HasSubstr(escapeForLog(url)));
        EXPECT_EQ(escapeForLog(lines[0]), lines[0]);
    }

    // What a shell would take for commands reaches the opener as text.
    const std::string url = "HTTPS://example.com/?q=$(touch${IFS}pwned);x`id`&y='\"|z";
    ASSERT_TRUE(openUrl(url));
    ASSERT_TRUE(test::waitUntil([&] { return FileUtils::shared().getFileSize(opener.notes()).value_or(0) > 0; }));
    test::waitUntil([] { return false; }, std::chrono::milliseconds(100));  // let a wrong second record show
    EXPECT_EQ(FileUtils::shared().getStringFromFile(opener.notes()), "1\n" + url + "\n");
}

TEST(OpenUrl, FailsWhenThereIsNoOpener) {
    const test::TemporaryFolder empty;
    const test::ScopedEnvironment path("PATH", empty.path().c_str());
    EXPECT_FALSE(openUrl("https://example.com/"));
}

}  // namespace
