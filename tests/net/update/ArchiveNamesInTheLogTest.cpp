// The names inside a downloaded archive are the server's text: the lines that show them carry no control character,
// whether the entry is unpacked or refused.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "engine/PlatformTestSupport.h"
#include "engine/base/Log.h"
#include "net/update/UnZipArchive.h"
#include "net/update/ZipFiles.h"

namespace {

// Writes a one-entry archive for each case, unpacks it while observing the log, and checks every
// line collected. A line that escaping leaves unchanged holds nothing that needed escaping. At
// least one line must also contain the escaped name, or a run that logged nothing about the entry
// would pass.
TEST(ArchiveNamesInTheLog, ShowTheirControlCharactersEscaped) {
    const struct {
        const char* what;
        std::string name;
        bool unpacks;
    } cases[] = {
        {"a plain file", "data/a\x1b]0;owned\x07.txt", true},
        {"a refused one", "../\x1b[2J\r\n", false},
    };
    for (const auto& [what, name, unpacks] : cases) {
        SCOPED_TRACE(what);
        test::TemporaryFolder sandbox;
        const std::string archive = sandbox / "update.zip";
        ASSERT_TRUE(test::writeZip(archive, {{name, "bytes"}}));
        std::mutex mutex;
        std::vector<std::string> lines;
        // Declared after the mutex and the vector, so it is destroyed before the two objects its
        // callback refers to.
        const engine::Subscription observer = engine::observeLog([&](engine::LogLevel, const std::string& line) {
            const std::scoped_lock lock(mutex);
            lines.push_back(line);
        });
        UnZipArchive unzip;
        ASSERT_TRUE(unzip.unzipOpenFile(archive));
        EXPECT_EQ(unzip.unzipFileToAndOverWrite(sandbox / "out/", true), unpacks);
        // The observer is still subscribed here, so the lock keeps the vector from growing during
        // the loop.
        const std::scoped_lock lock(mutex);
        bool named = false;
        for (const std::string& line : lines) {
            EXPECT_EQ(engine::escapeForLog(line), line);
            named = named || line.find(engine::escapeForLog(name)) != std::string::npos;
        }
        EXPECT_TRUE(named);
    }
}

}  // namespace
