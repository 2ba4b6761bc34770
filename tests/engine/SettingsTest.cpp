/*
 * Checks the settings store against real files, each test in a temporary folder of its own.
 * Usually one Settings writes and a second on the same path reads back, which separates what
 * reached the disk from what one store holds in memory. Other tests plant damaged bytes or make
 * reading or writing fail, then compare the file byte for byte and look at the captured warnings.
 * Two helper classes change the whole process, its user or its file size limit, for the length of
 * a block, so their scope decides which calls fail.
 */
#include "engine/platform/Settings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include <filesystem>
#include <fstream>
#include <thread>

#include "PlatformTestSupport.h"

using namespace engine;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

TEST(Settings, KeepsTextsNumbersAndSwitchesAcrossRestartsInAPrivateFile) {
    const test::TemporaryFolder folder;
    const std::string path = folder / "settings.txt";
    // Holds the characters that would break a file of key=value lines: a line end, the equals
    // sign, the backslash and a carriage return. It serves as key and as value, since both need
    // escaping.
    const std::string awkward = "line\nbreak=equals\\back\rslash 中文";
    {
        Settings settings(path);
        EXPECT_EQ(settings.getInt("localization", -1), -1);
        EXPECT_FALSE(settings.contains("localization"));
        EXPECT_TRUE(settings.setInt("localization", 1));
        // The same key again: the later value must win after the restart.
        EXPECT_TRUE(settings.setInt("localization", -7));
        EXPECT_TRUE(settings.setString("musicSound", "off"));
        EXPECT_TRUE(settings.setString(awkward, awkward));
        EXPECT_TRUE(settings.setBool("IsAutoTranslate", true));
        EXPECT_TRUE(settings.setString("empty", ""));
        EXPECT_TRUE(settings.flush());
    }
    struct stat info{};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // The mask drops the file type bits, leaving the permissions: read and write for the owner,
    // nothing for others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    const Settings again(path);
    EXPECT_EQ(again.getInt("localization", -1), -7);
    EXPECT_EQ(again.getString("musicSound"), "off");
    EXPECT_EQ(again.getString(awkward), awkward);
    EXPECT_TRUE(again.getBool("IsAutoTranslate"));
    // An entry with an empty value is present, so it gives its own value and not the fallback,
    // unlike an absent key.
    EXPECT_TRUE(again.contains("empty"));
    EXPECT_EQ(again.getString("empty", "fallback"), "");
    EXPECT_EQ(again.getString("absent", "fallback"), "fallback");

    // A value read as another type than it holds gives the fallback, and says so.
    test::Warnings warnings;
    EXPECT_EQ(again.getInt("musicSound", 3), 3);
    EXPECT_TRUE(again.getBool("localization", true));
    EXPECT_EQ(again.getInt("empty", 4), 4);
    // Reading a number as text is no mismatch, so it adds no warning: four reads, three warnings,
    // in the order of the calls.
    EXPECT_EQ(again.getString("localization"), "-7");
    EXPECT_THAT(warnings.take(), ElementsAre(HasSubstr("musicSound"), HasSubstr("localization"), HasSubstr("empty")));
}

TEST(Settings, ARemovedKeyIsGoneFromTheFileToo) {
    const test::TemporaryFolder folder;
    const std::string path = folder / "settings.txt";
    {
        Settings settings(path);
        settings.setString("user_password", "secret");
        settings.setString("user_name", "tester");
        EXPECT_TRUE(settings.remove("user_password"));
        // Removing a key that was never there counts as success.
        EXPECT_TRUE(settings.remove("never_stored"));
        EXPECT_FALSE(settings.contains("user_password"));
    }
    const Settings again(path);
    EXPECT_FALSE(again.contains("user_password"));
    EXPECT_EQ(again.getString("user_name"), "tester");
    std::ifstream file(path);
    // The extra parentheses round the first argument keep this from being read as a function
    // declaration. The raw text is searched because a value could linger in the file even when the
    // key no longer reads.
    const std::string content((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_THAT(content, testing::Not(HasSubstr("secret")));
}

TEST(Settings, AReloadHoldsWhatTheFileHoldsNow) {
    const test::TemporaryFolder folder;
    const std::string path = folder / "settings.txt";
    Settings settings(path);
    settings.setString("user_name", "tester");
    {
        // A second store on the same path changes the file behind the first one's back. The first
        // must keep answering from memory until it is told to reload.
        Settings other(path);
        other.setString("user_name", "pilot");
        other.setInt("localization", 2);
    }
    EXPECT_EQ(settings.getString("user_name"), "tester") << "read once, at the first use";
    settings.reload();
    EXPECT_EQ(settings.getString("user_name"), "pilot");
    EXPECT_EQ(settings.getInt("localization"), 2);

    std::filesystem::remove(path);
    // Reloading with no file forgets the old values rather than keeping them, and the next write
    // creates the file anew.
    settings.reload();
    EXPECT_FALSE(settings.contains("user_name"));
    EXPECT_FALSE(settings.contains("localization"));
    EXPECT_TRUE(settings.setString("user_name", "cadet"));
    EXPECT_EQ(Settings(path).getString("user_name"), "cadet");
}

// Gives the exact bytes, carriage returns and NULs included. A file that cannot be opened gives an
// empty text, so comparing with a text that has content also proves the file is there and
// readable.
std::string fileText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::string repeatedLines(const std::string& line, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += line;
    return text;
}

// While it lives, the test's file accesses are another user's: for root, the user nobody (root reads any file);
// for anyone else, themself with the file's read right taken away by the test.
class AnotherUser {
public:
    static constexpr uid_t kNobody = 65534;
    // The group goes first: once the user is no longer root, the process may not change its group.
    // Just the effective ids change, so the real user stays root and the way back is open.
    AnotherUser() : m_root(::geteuid() == 0) {
        if (m_root) {
            EXPECT_EQ(::setegid(kNobody), 0);
            EXPECT_EQ(::seteuid(kNobody), 0);
        }
    }
    // The reverse order: root must be regained before the group can be set back.
    ~AnotherUser() {
        if (m_root) {
            EXPECT_EQ(::seteuid(0), 0);
            EXPECT_EQ(::setegid(0), 0);
        }
    }
    // A copy would switch the user back when it went, while the first object still counted on the
    // other user.
    AnotherUser(const AnotherUser&) = delete;
    AnotherUser& operator=(const AnotherUser&) = delete;
    bool isRoot() const { return m_root; }

private:
    // Noted once at the start, as asking again in the destructor would report the other user.
    bool m_root;
};

// A file the client wrote, holding the guest account between two other entries.
const std::string kGoodFile = "vaxel settings 1\ndevice_id=d-41\naccount=guest-7f3a\nlocalization=1\n";

TEST(Settings, ADamagedFileKeepsEveryLineThatReadsAndGoesAsideBeforeItIsReplaced) {
    const struct {
        const char* what;
        std::string content;
        const char* lost;     // the entry the damage costs, if any
        const char* warning;  // what the one warning says was lost; null: the file reads whole
    } cases[] = {
        // Without its line end the last line may have been cut anywhere: it is not kept, whole or not.
        {"last newline cut", kGoodFile.substr(0, kGoodFile.size() - 1), "localization", "its last line cut"},
        {"cut after the account", "vaxel settings 1\ndevice_id=d-41\naccount=guest-7f3a\nlocali", "localization",
         "its last line cut"},
        {"cut inside the account", "vaxel settings 1\ndevice_id=d-41\nlocalization=1\naccount=gue", "account",
         "its last line cut"},
        {"bad escape added", kGoodFile + "music=\\x1\n", nullptr, "skipped the line 5"},
        {"NUL for a byte",
         "vaxel settings 1\ndevice_id=d-41\naccount=guest-7f3a\nlocalization" + std::string(1, '\0') + "1\n",
         "localization", "skipped the line 4"},
        {"NUL padding", kGoodFile + std::string(8, '\0'), nullptr, "its last line cut"},
        {"NUL padding and its line end", kGoodFile + std::string(8, '\0') + "\n", nullptr, "skipped the line 5"},
        {"line without =", "vaxel settings 1\ndevice_id=d-41\ngarbage\naccount=guest-7f3a\nlocalization=1\n", nullptr,
         "skipped the line 3"},
        {"header damaged", "vaxel settinks 1\ndevice_id=d-41\naccount=guest-7f3a\nlocalization=1\n", nullptr,
         "without its first line, skipped the line 1"},
        {"CRLF line ends", "vaxel settings 1\r\ndevice_id=d-41\r\naccount=guest-7f3a\r\nlocalization=1\r\n", nullptr,
         nullptr},
        // The writer escapes every CR, so a bare one ends a line too.
        {"CR line ends", "vaxel settings 1\rdevice_id=d-41\raccount=guest-7f3a\rlocalization=1\r", nullptr, nullptr},
        {"CR, LF and CR LF mixed", "vaxel settings 1\rdevice_id=d-41\naccount=guest-7f3a\r\nlocalization=1\r", nullptr,
         nullptr},
        // A warning names the first five lines it skipped and counts the others.
        {"many lines without =", kGoodFile + repeatedLines("garbage\n", 100000), nullptr,
         "skipped the lines 5, 6, 7, 8, 9 and 99995 more"},
    };
    for (const auto& [what, content, lost, warning] : cases) {
        SCOPED_TRACE(what);
        const test::TemporaryFolder folder;
        const std::string path = folder / "settings.txt";
        // The stream is a temporary, closed at the end of this statement, so the content is on
        // disk before the store reads it.
        std::ofstream(path, std::ios::binary) << content;
        // Set up before the store, so a warning is caught whether the file is read on construction
        // or at the first use.
        test::Warnings warnings;
        Settings settings(path);
        // Null is tested first, as a string_view must not be made from it. The view compares the
        // text; two plain char pointers would compare addresses.
        const bool accountLost = lost != nullptr && std::string_view(lost) == "account";
        EXPECT_EQ(settings.getString("account"), accountLost ? "" : "guest-7f3a");
        // Damage may cost the one entry named in the case; the other keys must still be there,
        // those after the bad line too.
        for (const std::string_view key : {"device_id", "account", "localization"}) {
            EXPECT_EQ(settings.contains(key), lost == nullptr || key != lost) << key;
        }
        const std::vector<std::string> lines = warnings.take();
        if (warning) {
            // ASSERT, not EXPECT, since the next lines index the list.
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_THAT(lines[0], HasSubstr(path));
            EXPECT_THAT(lines[0], HasSubstr(warning));
            EXPECT_LT(lines[0].size(), 200u) << "one short line, however many lines were lost";
        } else {
            EXPECT_THAT(lines, testing::IsEmpty());
        }
        // Reading alone changes nothing on the disk.
        EXPECT_EQ(fileText(path), content);
        // A store that is just read must not move the file aside; that waits for the first write.
        EXPECT_FALSE(std::filesystem::exists(path + ".damaged"));

        // This write replaces the file, so a damaged one has to be kept first. A file that read
        // whole leaves no copy.
        EXPECT_TRUE(settings.setString("musicSound", "off"));
        if (warning) {
            EXPECT_EQ(fileText(path + ".damaged"), content) << "the file as it was, kept beside the new one";
            struct stat info{};
            ASSERT_EQ(::stat((path + ".damaged").c_str(), &info), 0);
            // The stream above created the file with default permissions, yet the copy must be
            // private, as it holds the same account.
            EXPECT_EQ(info.st_mode & 0777, 0600u);
        } else {
            EXPECT_FALSE(std::filesystem::exists(path + ".damaged"));
        }
        const Settings again(path);
        // The earlier take emptied the list, so this covers the write and the second reading
        // together.
        EXPECT_THAT(warnings.take(), testing::IsEmpty()) << "the new file reads whole";
        EXPECT_EQ(again.getString("account"), accountLost ? "" : "guest-7f3a");
        EXPECT_EQ(again.getString("musicSound"), "off");
    }
}

// A file that is there but cannot be read (another user's) is no damage: it is neither moved nor written over,
// and the values live in memory for the run, with one warning that says so.
TEST(Settings, AFileThatCannotBeReadIsLeftAsItIsAndTheValuesStayInMemory) {
    // The folder is writable for everyone, so a store that tried to put a file beside the old one
    // would succeed. The check for a single entry therefore tests the store's restraint, not the
    // lack of rights.
    const test::TemporaryFolder folder;
    const std::string path = folder / "settings.txt";
    std::ofstream(path, std::ios::binary) << kGoodFile;
    ::chmod(path.c_str(), 0600);
    // The folder is open to every user; the file only to its owner, which the store does not run as.
    ::chmod(folder.path().c_str(), 0777);
    {
        // Declared first, so it is destroyed last: the store is gone before the rights come back
        // and cannot write the file on its way out.
        const AnotherUser nobody;
        // A user who is not root owns the file and could read it, so the read right itself is
        // taken away.
        if (!nobody.isRoot()) ::chmod(path.c_str(), 0);
        test::Warnings warnings;
        Settings settings(path);
        EXPECT_FALSE(settings.contains("account"));
        const std::vector<std::string> lines = warnings.take();
        ASSERT_FALSE(lines.empty());
        EXPECT_THAT(lines.back(), HasSubstr("kept in memory only"));
        // False means not on disk; the value is taken all the same, as the next read shows.
        EXPECT_FALSE(settings.setString("account", "guest-new"));
        EXPECT_EQ(settings.getString("account"), "guest-new");
        EXPECT_FALSE(settings.flush());
    }
    ::chmod(path.c_str(), 0600);
    // The mode has to be restored before this, or a user who is not root would read nothing here.
    EXPECT_EQ(fileText(path), kGoodFile);
    EXPECT_FALSE(std::filesystem::exists(path + ".damaged"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), std::filesystem::directory_iterator()),
              1)
        << "nothing is written beside it";
}

TEST(Settings, AnEmptyOrForeignFileReadsAsDefaultsWithOneWarning) {
    // The third content gives its length, 4, because it begins with a NUL and would otherwise be
    // cut to nothing.
    for (const std::string& content :
         {std::string(), std::string("<xml>key</xml>\n"), std::string("\0\xff\xfe\n", 4)}) {
        const test::TemporaryFolder folder;
        const std::string path = folder / "settings.txt";
        std::ofstream(path, std::ios::binary) << content;
        test::Warnings warnings;
        Settings settings(path);
        EXPECT_EQ(settings.getInt("localization", -1), -1);
        // Taken after the first read and before the write, so the one warning belongs to reading
        // the file.
        EXPECT_EQ(warnings.take().size(), 1u);
        EXPECT_TRUE(settings.setInt("localization", 2));
        EXPECT_EQ(Settings(path).getInt("localization"), 2);
        // Nothing of an empty file is worth keeping.
        EXPECT_EQ(std::filesystem::exists(path + ".damaged"), !content.empty());
    }
}

TEST(Settings, EachDamagedFileKeptAsideHasANameOfItsOwn) {
    const test::TemporaryFolder folder;
    const std::string path = folder / "settings.txt";
    const test::Warnings quiet;
    for (const char* damaged : {"vaxel settings 1\naccount=first\nmusi", "vaxel settings 1\naccount=second\nmusi"}) {
        std::ofstream(path, std::ios::binary) << damaged;
        // The store lives for this one statement, in which it reads the damaged file, puts it
        // aside and writes a new one. On the second round the name .damaged is taken, so the copy
        // becomes .damaged-2 and the first is not lost.
        Settings(path).setString("musicSound", "on");
    }
    EXPECT_EQ(fileText(path + ".damaged"), "vaxel settings 1\naccount=first\nmusi");
    EXPECT_EQ(fileText(path + ".damaged-2"), "vaxel settings 1\naccount=second\nmusi");
    // The entry before the cut line was carried over into the new file.
    EXPECT_EQ(Settings(path).getString("account"), "second");
}

// A file may grow no larger than the limit while it lives: writes beyond it fail as on a full disk.
class FileSizeLimit {
public:
    // Going over the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored the write returns an error instead, so that has to be arranged before the limit
    // drops.
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &m_before);
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_before;
        // Lowers the soft limit alone. The hard limit stays, so the destructor may raise the soft
        // one again without special rights.
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &m_before);
        // Comes after the old limit is back, so no write can meet the low limit with the signal
        // active.
        std::signal(SIGXFSZ, m_signal);
    }
    // A copy would restore the limit early, while the block still relied on it.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_before{};
    void (*m_signal)(int) = nullptr;
};

TEST(Settings, OnAFullDiskTheFileStaysWholeAndADamagedOneIsNotWrittenOver) {
    const test::TemporaryFolder folder;
    const std::string path = folder / "settings.txt";
    Settings settings(path);
    ASSERT_TRUE(settings.setString("account", "guest-7f3a"));
    const std::string written = fileText(path);
    {
        // Eight bytes of room, while the new entry needs over 64. The file must not be cut or half
        // written, so the new content cannot go straight over the old.
        const FileSizeLimit full(written.size() + 8);
        const test::Warnings quiet;
        EXPECT_FALSE(settings.setString("push_token", std::string(64, 't')));
    }
    EXPECT_EQ(fileText(path), written);
    EXPECT_EQ(settings.getString("push_token"), std::string(64, 't'));
    // The refused value is still in memory and goes out once there is room.
    EXPECT_TRUE(settings.flush());
    EXPECT_EQ(Settings(path).getString("push_token"), std::string(64, 't'));

    // The damaged file cannot go aside, so it stays as it was.
    const std::string damaged = "vaxel settings 1\naccount=guest-7f3a\n" + std::string(200, '\0');
    std::ofstream(path, std::ios::binary) << damaged;
    const test::Warnings quiet;
    Settings reread(path);
    {
        // The new file would fit, with 17 + 19 + 15 = 51 bytes; the copy of the damaged one, 236
        // bytes, does not. The write must therefore be refused because the old file could not be
        // kept, not for its own size.
        const FileSizeLimit full(64);
        EXPECT_FALSE(reread.setString("musicSound", "off"));
    }
    EXPECT_EQ(fileText(path), damaged);
    EXPECT_FALSE(std::filesystem::exists(path + ".damaged"));
    // With the limit gone, flush does both steps: the copy first, then the new file holding the
    // old account and the new value.
    EXPECT_TRUE(reread.flush());
    EXPECT_EQ(fileText(path + ".damaged"), damaged);
    EXPECT_EQ(Settings(path).getString("musicSound"), "off");
    EXPECT_EQ(Settings(path).getString("account"), "guest-7f3a");
}

TEST(Settings, AFailedWriteIsReportedAndMadeGoodByTheNextFlush) {
    const test::TemporaryFolder folder;
    // The folder does not exist yet and the store does not create it, so opening the file fails.
    const std::string path = folder / "later/settings.txt";
    Settings settings(path);
    {
        test::Warnings warnings;
        EXPECT_FALSE(settings.setString("push_token", "abc"));
        EXPECT_FALSE(settings.flush());
        // One warning for each failed attempt, the set and the flush.
        EXPECT_EQ(warnings.take().size(), 2u);
    }
    EXPECT_EQ(settings.getString("push_token"), "abc");
    std::filesystem::create_directory(folder / "later");
    EXPECT_TRUE(settings.flush());
    EXPECT_EQ(Settings(path).getString("push_token"), "abc");
}

TEST(Settings, IsSafeFromFourThreads) {
    const test::TemporaryFolder folder;
    const std::string path = folder / "settings.txt";
    constexpr int kThreads = 4;
    constexpr int kKeys = 25;
    {
        Settings settings(path);
        std::vector<std::thread> threads;
        // Shared by all threads, so it has to be atomic.
        std::atomic<int> faults = 0;
        for (int thread = 0; thread < kThreads; ++thread) {
            // The thread number is captured by value, as the loop changes it while earlier threads
            // still run.
            threads.emplace_back([&, thread] {
                for (int key = 0; key < kKeys; ++key) {
                    const std::string name = concat("custom_", thread, "_", key);
                    if (!settings.setInt(name, key)) ++faults;
                    // Each thread has keys of its own, so it must read back just what it wrote,
                    // whatever the others do.
                    if (settings.getInt(name, -1) != key) ++faults;
                    // The result is ignored: it makes the threads read one common key while others
                    // write.
                    settings.getString("custom_0_0");
                }
            });
        }
        // Must come before the count is read, and before the vector goes: destroying a thread not
        // yet joined ends the program.
        for (std::thread& thread : threads) thread.join();
        EXPECT_EQ(faults, 0);
    }
    const Settings again(path);
    for (int thread = 0; thread < kThreads; ++thread) {
        // All 4 * 25 = 100 keys must be on disk, so no thread's write of the file may drop the
        // entries of another.
        for (int key = 0; key < kKeys; ++key) EXPECT_EQ(again.getInt(concat("custom_", thread, "_", key), -1), key);
    }
}

}  // namespace
