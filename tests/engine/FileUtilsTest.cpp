/*
 * Exercises file lookup through search paths, reading, writing, folder handling and use from
 * several threads, on real files in temporary folders. Most tests make their own FileUtils, so
 * cached paths and search paths do not leak from one to another. Files are prepared with the
 * standard library rather than with the class under test, and the warnings that failures log are
 * captured and counted.
 */
#include "engine/platform/FileUtils.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "PlatformTestSupport.h"

using namespace engine;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// Makes the parent folders first, as a stream cannot create them. The unnamed stream closes at the
// end of the statement, so the content is on disk when this returns.
void put(const std::string& path, std::string_view content) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

// The mask keeps the permission bits, with set-id and sticky, and drops the file type. The zeroed
// struct makes a failed stat read as mode 0.
unsigned modeOf(const std::string& path) {
    struct stat info{};
    ::stat(path.c_str(), &info);
    return info.st_mode & 07777;
}

TEST(FileUtils, FindsANameInTheFirstSearchPathThatHoldsItAndCachesUntilDropped) {
    const test::TemporaryFolder folder;
    put(folder / "res/both.txt", "packaged");
    put(folder / "res/packaged.txt", "packaged");
    put(folder / "update/both.txt", "updated");
    std::filesystem::create_directories(folder / "update/packaged.txt");  // a folder does not count as the file
    FileUtils files;
    files.addSearchPath(folder / "res");
    // The flag puts this path in front of the one already there, so its files win over those in
    // res. Paths are given back with a slash at the end.
    files.addSearchPath(folder / "update", true);
    EXPECT_THAT(files.getSearchPaths(), ElementsAre(folder / "update/", folder / "res/"));

    const struct {
        const char* name;
        std::string expected;
    } cases[] = {
        {"both.txt", folder / "update/both.txt"},
        {"packaged.txt", folder / "res/packaged.txt"},
        {"missing.txt", ""},
        {"", ""},
    };
    // packaged.txt is found in res because the entry of that name in update is a folder. A name
    // found nowhere and an empty name both give an empty path.
    for (const auto& [name, expected] : cases) EXPECT_EQ(files.fullPathForFilename(name), expected) << name;
    // A full path is checked as it stands, without the search paths.
    EXPECT_EQ(files.fullPathForFilename(folder / "res/both.txt"), folder / "res/both.txt");
    EXPECT_EQ(files.fullPathForFilename(folder / "res/missing.txt"), "");

    // The resolved path is kept until the cache is dropped, when the name is found again.
    std::filesystem::remove(folder / "update/both.txt");
    // The old path is expected even though its file is gone: a cached name is not checked against
    // the disk again.
    EXPECT_EQ(files.fullPathForFilename("both.txt"), folder / "update/both.txt");
    files.purgeCachedEntries();
    EXPECT_EQ(files.fullPathForFilename("both.txt"), folder / "res/both.txt");

    // Changing the search paths drops the cache by itself.
    put(folder / "update/both.txt", "updated again");
    // The list is taken in the given order, so update comes first. The name was last resolved to
    // res, and the new text is read without a purge in between.
    files.setSearchPaths({folder / "update", folder / "res"});
    EXPECT_EQ(*files.getStringFromFile("both.txt"), "updated again");

    files.setWritablePath(folder.path() + "data");
    EXPECT_EQ(files.getWritablePath(), folder / "data/");
}

TEST(FileUtils, ReadsTheWholeFileOrGivesNothingWithOneWarningThatNamesIt) {
    const test::TemporaryFolder folder;
    // The length is given because the text holds a zero byte; without it the string would end
    // after "a".
    const std::string binary("a\0b\xff\n", 5);
    put(folder / "binary.pb", binary);
    put(folder / "empty.pb", "");
    std::filesystem::create_directories(folder / "folder.pb");
    put(folder / "locked.pb", "secret");
    std::filesystem::permissions(folder / "locked.pb", std::filesystem::perms::none);
    // A process run as root reads the file in spite of its permissions, so the expectation for
    // locked.pb is chosen from what access reports.
    const bool rootReadsAnything = ::access((folder / "locked.pb").c_str(), R_OK) == 0;

    FileUtils files;
    files.addSearchPath(folder.path());
    const struct {
        const char* name;
        std::optional<std::string> expected;
    } cases[] = {
        {"binary.pb", binary},
        {"empty.pb", ""},
        {"missing.pb", std::nullopt},
        {"folder.pb", std::nullopt},
        {"locked.pb", rootReadsAnything ? std::optional<std::string>("secret") : std::nullopt},
    };
    // Reading as a string tells an empty file from a failure, while reading as bytes gives an
    // empty vector for both. Each name is read both ways, so a failing one logs two lines, one for
    // each call.
    for (const auto& [name, expected] : cases) {
        test::Warnings warnings;
        EXPECT_EQ(files.getStringFromFile(name), expected) << name;
        const std::vector<std::uint8_t> bytes = files.getDataFromFile(name);
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), expected.value_or("")) << name;
        const std::vector<std::string> lines = warnings.take();
        ASSERT_EQ(lines.size(), expected ? 0u : 2u) << name;
        for (const std::string& line : lines) EXPECT_THAT(line, HasSubstr(name));
    }
    EXPECT_EQ(files.getFileSize("binary.pb"), 5u);
    EXPECT_EQ(files.getFileSize("missing.pb"), std::nullopt);
    EXPECT_TRUE(files.isFileExist("empty.pb"));
    EXPECT_FALSE(files.isFileExist("folder.pb"));
}

TEST(FileUtils, WritesReplaceTheFileWholeOrReportTheFailureAndLeaveNothingBehind) {
    const test::TemporaryFolder folder;
    FileUtils files;
    const std::string path = folder / "record.pb";
    const std::vector<std::uint8_t> bytes{0, 1, 2, 255};
    ASSERT_TRUE(files.writeDataToFile(bytes, path));
    EXPECT_EQ(files.getDataFromFile(path), bytes);
    // Without a mode, only the owner's read and write bits are checked, since the umask may decide
    // the others. The write below passes 0600 and must get exactly that, though the file already
    // exists.
    EXPECT_EQ(modeOf(path) & 0600, 0600u);
    ASSERT_TRUE(files.writeStringToFile("shorter", path, 0600));
    EXPECT_EQ(files.getStringFromFile(path), "shorter");
    EXPECT_EQ(modeOf(path), 0600u);

    // A folder with something in it cannot be replaced by a file, which makes "taken" a target
    // that fails late, after its parent folder was found good.
    std::filesystem::create_directories(folder / "taken/inside");
    const std::string failing[] = {folder / "no-such-folder/record.pb", folder / "taken", ""};
    for (const std::string& target : failing) {
        test::Warnings warnings;
        EXPECT_FALSE(files.writeStringToFile("lost", target)) << target;
        const std::vector<std::string> lines = warnings.take();
        ASSERT_EQ(lines.size(), 1u) << target;
        EXPECT_THAT(lines[0], HasSubstr(target));
    }
    // The failed write must leave the folder and its content in place.
    EXPECT_TRUE(files.isDirectoryExist(folder / "taken/inside"));
    // No file written beside a target is left over.
    EXPECT_THAT(files.listDirectory(folder.path()), ElementsAre("record.pb", "taken"));
}

TEST(FileUtils, CreatesPrivateFoldersRemovesRenamesAndLists) {
    const test::TemporaryFolder folder;
    FileUtils files;
    // With a umask of 022 a plain mkdir would give 0755, so the 0700 below must come from
    // createDirectory. The second umask call both restores the old value and returns the one it
    // found, which shows that createDirectory left it alone.
    const mode_t umaskBefore = ::umask(022);
    EXPECT_TRUE(files.createDirectory(folder / "data/update/temp"));
    EXPECT_TRUE(files.createDirectory(folder / "data/update/temp/"));  // already there
    EXPECT_EQ(::umask(umaskBefore), 022u);                             // left as it was
    // The folders made on the way are private too, not just the last one.
    for (const char* made : {"data", "data/update", "data/update/temp"}) EXPECT_EQ(modeOf(folder / made), 0700u);

    put(folder / "data/file", "x");
    {
        // A regular file stands where a parent folder would be needed.
        test::Warnings warnings;
        EXPECT_FALSE(files.createDirectory(folder / "data/file/below"));
        EXPECT_THAT(warnings.take(), ElementsAre(HasSubstr(folder / "data/file/below")));
    }

    put(folder / "data/update/b.pb", "b");
    put(folder / "data/update/a.pb", "a");
    // Names come sorted, though b.pb was written first, and folders are listed among the files.
    EXPECT_THAT(files.listDirectory(folder / "data/update"), ElementsAre("a.pb", "b.pb", "temp"));
    EXPECT_TRUE(files.renameFile(folder / "data/update/a.pb", folder / "data/update/c.pb"));
    EXPECT_THAT(files.listDirectory(folder / "data/update"), ElementsAre("b.pb", "c.pb", "temp"));
    {
        // A missing folder lists as empty, yet it is still reported: one warning for the list and
        // one for the rename.
        test::Warnings warnings;
        EXPECT_THAT(files.listDirectory(folder / "missing"), ElementsAre());
        EXPECT_FALSE(files.renameFile(folder / "missing", folder / "elsewhere"));
        EXPECT_EQ(warnings.take().size(), 2u);
    }

    EXPECT_TRUE(files.removeFile(folder / "data/update/b.pb"));
    EXPECT_FALSE(files.removeFile(folder / "data/update/b.pb"));

    // A link inside the removed folder goes, what it points at stays.
    put(folder / "kept/precious", "x");
    // Removal must delete the link itself and not walk through it into the kept folder.
    std::filesystem::create_directory_symlink(folder / "kept", folder / "data/update/temp/link");
    EXPECT_TRUE(files.removeDirectory(folder / "data"));
    EXPECT_FALSE(files.isDirectoryExist(folder / "data"));
    EXPECT_TRUE(files.isFileExist(folder / "kept/precious"));
    EXPECT_FALSE(files.removeDirectory(folder / "data"));
}

TEST(FileUtils, IsSafeFromFourThreads) {
    const test::TemporaryFolder folder;
    FileUtils files;
    files.addSearchPath(folder / "res");
    put(folder / "res/shared.txt", "shared");
    std::vector<std::thread> threads;
    // The threads only count what goes wrong; the count is judged on the test's thread after all
    // of them are joined.
    std::atomic<int> faults = 0;
    for (int thread = 0; thread < 4; ++thread) {
        threads.emplace_back([&, thread] {
            // Each thread writes a file of its own, so what it reads back must be its latest text,
            // whatever the others do. All of them read the shared file.
            const std::string own = folder / concat("res/own", thread, ".txt");
            for (int round = 0; round < 50; ++round) {
                const std::string text = concat(thread, ":", round);
                if (!files.writeStringToFile(text, own)) ++faults;
                if (files.getStringFromFile(concat("own", thread, ".txt")) != text) ++faults;
                if (files.getStringFromFile("shared.txt") != "shared") ++faults;
                // Dropping the cache and changing the search paths happen while other threads are
                // looking names up: 5 purges and 2 additions by each thread.
                if (round % 10 == 0) files.purgeCachedEntries();
                if (round % 25 == 0) files.addSearchPath(folder / "res");
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(faults, 0);
    // Adding a path that is already listed does not list it twice, so one remains after 9
    // additions.
    EXPECT_EQ(files.getSearchPaths().size(), 1u);
}

}  // namespace
