/*
 * Builds real zip archives in a temporary sandbox, unpacks them over a target folder, and judges
 * the result by the paths, bytes and modes found on disk. The fixture writes a list of entries to
 * one archive path, then opens and unpacks it; tests that need a damaged archive write it, alter
 * its bytes and unpack afterwards. Cases in a loop share one sandbox, so the target folder is
 * removed at the start of each. The free space query is static state of the unpacker, so the test
 * that replaces it also resets it after each case.
 */
#include "net/update/UnZipArchive.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/PlatformTestSupport.h"
#include "net/update/ZipFiles.h"

namespace {

namespace fs = std::filesystem;
using test::ZipEntry;

// The mask can be read only by setting it, so it is set to 0 and put straight back. It belongs to
// the whole process: a file created by another thread between the two calls would get unmasked
// permissions.
mode_t currentMask() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

mode_t modeOf(const std::string& path) {
    // lstat describes a link itself, not what it points to. If the call fails, the zeroed struct
    // gives mode 0, which no comparison with 0700 accepts.
    struct stat status{};
    ::lstat(path.c_str(), &status);
    // Drops the file type but keeps the setuid, setgid and sticky bits, so a match with 0700 also
    // shows those are off.
    return status.st_mode & 07777;
}

// Every path under the folder, relative to it.
std::set<std::string> contents(const std::string& folder) {
    std::set<std::string> found;
    // Folders are listed as well as files, and links to folders are not entered. The folder must
    // exist, or the iterator throws.
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        found.insert(fs::relative(entry.path(), folder).string());
    }
    return found;
}

// A sandbox holding the archive and the target folder "update/", so that a write outside it shows.
class UnZipArchiveTest : public testing::Test {
protected:
    std::string archive() const { return sandbox / "pack.zip"; }
    // The slash at the end lets tests append a name directly, as in target() + "C".
    std::string target() const { return sandbox / "update/"; }

    bool unpack(const std::vector<ZipEntry>& entries) {
        // EXPECT instead of ASSERT, as ASSERT can only be used in a function returning void. After
        // a failed write the unpacking still runs.
        EXPECT_TRUE(test::writeZip(archive(), entries));
        return unpackWritten();
    }
    bool unpackWritten() {
        UnZipArchive unzip;
        // A false result does not tell whether opening or unpacking failed; a test that needs to
        // know calls the two steps itself.
        if (!unzip.unzipOpenFile(archive())) return false;
        return unzip.unzipFileToAndOverWrite(target(), true);
    }

    test::TemporaryFolder sandbox;
};

TEST_F(UnZipArchiveTest, AGoodArchiveReplacesFilesBesideThem) {
    fs::create_directories(target());
    test::writeAll(target() + "C", "old C");
    // The running game may hold the old file open: it keeps reading the old bytes.
    const int reader = ::open((target() + "C").c_str(), O_RDONLY);
    const mode_t mask = currentMask();
    const std::string large(100'000, 'z');

    // Folder A has an entry of its own, while D, D/E and H appear only inside file names. C exists
    // already and is stored uncompressed.
    ASSERT_TRUE(unpack({ZipEntry::folder("A/"),
                        {"A/B", "bytes of B"},
                        {"C", "new C", ZipEntry::Kind::file, false},
                        {"D/E/F", large},
                        {"./G", "g"},
                        {"H\\I", "from Windows"},
                        {"empty", ""}}));

    EXPECT_EQ(test::readAll(target() + "A/B"), "bytes of B");
    EXPECT_EQ(test::readAll(target() + "C"), "new C");
    EXPECT_EQ(test::readAll(target() + "D/E/F"), large) << "missing folders are made";
    EXPECT_EQ(test::readAll(target() + "G"), "g");
    EXPECT_EQ(test::readAll(target() + "H/I"), "from Windows");
    EXPECT_TRUE(fs::is_regular_file(target() + "empty"));
    // Comparing the whole listing also catches a temporary file left behind, which reading the
    // expected files one by one would miss.
    EXPECT_EQ((std::set<std::string>{"A", "A/B", "C", "D", "D/E", "D/E/F", "G", "H", "H/I", "empty"}),
              contents(target()))
        << "nothing is left beside the files";
    char old[8] = {};
    ASSERT_GE(reader, 0);
    // "old C" and "new C" are both five bytes long, so the length does not tell them apart; the
    // text comparison below does. The zeroed buffer of eight leaves the text terminated.
    EXPECT_EQ(::read(reader, old, sizeof old), 5);
    EXPECT_STREQ(old, "old C");
    ::close(reader);
    for (const char* folder : {"A", "D", "D/E", "H"}) EXPECT_EQ(modeOf(target() + folder), 0700u) << folder;
    EXPECT_EQ(currentMask(), mask);
}

TEST_F(UnZipArchiveTest, RefusesEntriesThatLeaveTheFolderOrAreNotPlainFiles) {
    const std::string ten = "0123456789";
    struct Case {
        const char* name;
        ZipEntry entry;
        std::string zeroBytePatch = "";  // this text of the name becomes a zero byte in the archive
    };
    // After the name and the bytes, an entry takes its kind, whether it is deflated, a declared
    // size and a check sum. The "longer than declared" entries hold ten bytes but declare 5.
    const Case cases[] = {
        {"parent", {"../x", "escaped"}},
        {"parent, Windows separator", {"..\\x", "escaped"}},
        {"parent inside", {"a/../../x", "escaped"}},
        {"absolute", {"/abs", "escaped"}},
        {"absolute, Windows separator", {"\\abs", "escaped"}},
        {"the download folder", {"temp/x", "state"}},
        {"the download folder in capitals", {"TEMP/download.json", "state"}},
        {"the installed version", {"version.pb", "state"}},
        {"the download records", {"download.pb", "state"}},
        {"the background records", {"sub_download.pb", "state"}},
        {"a zero byte", {"evil#.txt", "zero"}, "#"},
        {"a link", ZipEntry::link("link", "../outside")},
        {"longer than declared, deflated", {"long", ten, ZipEntry::Kind::file, true, 5}},
        {"longer than declared, stored", {"long", ten, ZipEntry::Kind::file, false, 5}},
        {"wrong check sum", {"sum", ten, ZipEntry::Kind::file, true, std::nullopt, 1234}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(target());
        fs::create_directories(target());
        // Stands for the record of an installed version, so that an entry named version.pb would
        // have something to overwrite.
        test::writeAll(target() + "version.pb", "installed");
        test::Warnings warnings;
        // The bad entry sits between two good ones: "before" must be written and stay, and "after"
        // must never be reached.
        ASSERT_TRUE(test::writeZip(archive(), {{"before", "b"}, c.entry, {"after", "a"}}));
        // Patched once the archive is written and before it is opened. One byte replaces one byte,
        // so the sizes and offsets in the archive stay right. The string is built by count because
        // the literal "\0" would convert to an empty string.
        if (!c.zeroBytePatch.empty()) test::patchFile(archive(), c.zeroBytePatch, std::string(1, '\0'));

        EXPECT_FALSE(unpackWritten());
        EXPECT_EQ(contents(target()), (std::set<std::string>{"before", "version.pb"}))
            << "the refused entry and those after it are not written";
        EXPECT_EQ(test::readAll(target() + "version.pb"), "installed");
        // Lists the sandbox above the target as well: "../x" written there would show up as "x".
        EXPECT_EQ(contents(sandbox.path()),
                  (std::set<std::string>{"pack.zip", "update", "update/before", "update/version.pb"}));
        EXPECT_EQ(warnings.take().size(), 1u);
    }
}

TEST_F(UnZipArchiveTest, NeverFollowsLinksInTheFolder) {
    fs::create_directories(target());
    fs::create_directories(sandbox / "outside");
    test::writeAll(sandbox / "secret", "keep");
    fs::create_directory_symlink(sandbox / "outside", target() + "folderLink");
    fs::create_symlink(sandbox / "secret", target() + "fileLink");

    // A file in place of a link replaces the link, not what it points to.
    ASSERT_TRUE(unpack({{"fileLink", "replaced"}}));
    EXPECT_EQ(test::readAll(sandbox / "secret"), "keep");
    EXPECT_FALSE(fs::is_symlink(target() + "fileLink"));
    EXPECT_EQ(test::readAll(target() + "fileLink"), "replaced");

    // Created after the first unpack, so that it counts the warnings of the refused archive alone.
    test::Warnings warnings;
    // If the link were followed, this entry would land in the sandbox as outside/x, which the next
    // check would find.
    EXPECT_FALSE(unpack({{"folderLink/x", "escaped"}}));
    EXPECT_TRUE(fs::is_empty(sandbox / "outside"));
    EXPECT_EQ(warnings.take().size(), 1u);
}

TEST_F(UnZipArchiveTest, FailsOnDamagedOrEmptyArchives) {
    const std::string bytes(20'000, 'q');
    struct Case {
        const char* name;
        std::function<void(const std::string&)> damage;
        bool opens;
    };
    // A zip file keeps its directory at the end. Changing a byte of the data leaves that directory
    // whole, so the archive opens and fails later, while unpacking; cutting the file in half loses
    // it, so opening already fails.
    const Case cases[] = {
        {"a byte of the compressed data",
         [](const std::string& path) {
             std::string data = test::readAll(path);
             // The fixed part of a local header takes 30 bytes and the name data.bin 8, so without
             // an extra field the data starts at 38 and byte 40 lies within it. XOR with a nonzero
             // value always changes the byte.
             data[40] = static_cast<char>(data[40] ^ 0x5a);
             test::writeAll(path, data);
         },
         true},
        {"cut in half",
         [](const std::string& path) {
             const std::string data = test::readAll(path);
             test::writeAll(path, data.substr(0, data.size() / 2));
         },
         false},
        {"not a zip file", [](const std::string& path) { test::writeAll(path, "<html>error</html>"); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(target());
        test::Warnings warnings;
        ASSERT_TRUE(test::writeZip(archive(), {{"data.bin", bytes}}));
        c.damage(archive());
        UnZipArchive unzip;
        EXPECT_EQ(unzip.unzipOpenFile(archive()), c.opens);
        // Called even when opening failed: unpacking without an open archive must report failure
        // too.
        EXPECT_FALSE(unzip.unzipFileToAndOverWrite(target(), true));
        EXPECT_FALSE(fs::exists(target() + "data.bin"));
        // The target was removed and not made again, so it may be absent or present but empty.
        if (fs::exists(target())) EXPECT_TRUE(fs::is_empty(target()));
    }
    EXPECT_FALSE(unpack({})) << "an archive without entries";
}

// A small archive may declare enormous entries. Their sizes together are held to a cap before anything is written,
// and to the space left in the folder before each file too, as the disk may fill meanwhile: an archive stopped
// part of the way through takes the files it wrote with it.
TEST_F(UnZipArchiveTest, AnArchiveIsHeldToACapAndToTheFreeSpaceLeft) {
    fs::create_directories(target());
    {
        test::writeAll(target() + "a", "old a");
        test::Warnings warnings;
        // Their bytes are not there: nothing of them may be read.
        constexpr std::size_t kAndAHalfGiB = std::size_t{3} << 29;
        // Each large entry declares 1,610,612,736 bytes, below the cap of 2,147,483,648; together
        // they declare 3,221,225,472. The small entry "a" comes first, so its old content
        // surviving shows that the sizes are summed before the first write.
        EXPECT_FALSE(unpack({{"a", "new a"},
                             {"b", "b", ZipEntry::Kind::file, true, kAndAHalfGiB},
                             {"c", "c", ZipEntry::Kind::file, true, kAndAHalfGiB}}));
        EXPECT_EQ(contents(target()), std::set<std::string>{"a"});
        EXPECT_EQ(test::readAll(target() + "a"), "old a") << "nothing is written";
        const auto lines = warnings.take();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("more than 2147483648 bytes"), std::string::npos) << lines[0];
        fs::remove(target() + "a");
    }

    constexpr std::uint64_t kPlenty = std::uint64_t{1} << 40;
    constexpr std::uint64_t kReserve = UnZipArchive::kFreeSpaceReserve;
    struct Case {
        const char* name;
        // What the disk says at each question; the last answer stays.
        std::vector<std::optional<std::uint64_t>> free;
        bool unpacked;
        std::set<std::string> after;
    };
    // The first question covers the whole archive, the later ones a file each. Reserve + 10 is
    // short of the 23 bytes needed, so nothing starts. In the second case the whole and A/first
    // pass, then reserve + 11 is one byte short for "second": A/first is removed again, while
    // folder A stays. A disk that gives no answer does not stop the unpacking.
    const Case cases[] = {
        {"too little for the whole", {kReserve + 10}, false, {"second"}},
        {"filled part of the way", {kPlenty, kPlenty, kReserve + 11}, false, {"A", "second"}},
        {"no answer", {std::nullopt}, true, {"A", "A/first", "second"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(target());
        fs::create_directories(target());
        test::writeAll(target() + "second", "old second");
        std::size_t asked = 0;
        UnZipArchive::setFreeSpaceQuery([&](const std::string& folder) {
            EXPECT_EQ(folder + "/", target());
            // With three answers the index runs 0, 1, 2 and then stays at 2; with one it stays at
            // 0.
            return c.free[std::min(asked++, c.free.size() - 1)];
        });
        test::Warnings warnings;
        // Eleven and twelve bytes: the whole needs 23 beyond the reserve.
        EXPECT_EQ(unpack({ZipEntry::folder("A/"), {"A/first", "first bytes"}, {"second", "second bytes"}}), c.unpacked);
        // The query holds references to this round's counter and case, so it must be gone before
        // they are.
        UnZipArchive::setFreeSpaceQuery({});
        EXPECT_EQ(contents(target()), c.after);
        EXPECT_EQ(test::readAll(target() + "second"), c.unpacked ? "second bytes" : "old second");
        EXPECT_EQ(warnings.take().size(), c.unpacked ? 0u : 1u);
    }
}

TEST_F(UnZipArchiveTest, CreatesPrivateFoldersOneAtATime) {
    const mode_t mask = currentMask();
    EXPECT_TRUE(UnZipArchive::createDirectory(sandbox / "made"));
    EXPECT_EQ(modeOf(sandbox / "made"), 0700u);
    EXPECT_TRUE(UnZipArchive::createDirectory(sandbox / "made")) << "one that exists";
    // One call makes one level; the missing parent is not created along the way.
    EXPECT_FALSE(UnZipArchive::createDirectory(sandbox / "missing/child")) << "its parent is missing";
    test::writeAll(sandbox / "file", "");
    EXPECT_FALSE(UnZipArchive::createDirectory(sandbox / "file")) << "a file is in its place";
    fs::create_directory_symlink(sandbox / "made", sandbox / "link");
    // The link points to a real folder, so a check that followed it would wrongly report success.
    EXPECT_FALSE(UnZipArchive::createDirectory(sandbox / "link")) << "a link is in its place";
    EXPECT_EQ(currentMask(), mask);
}

}  // namespace
