#include "engine/platform/Settings.h"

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

TEST(Settings, KeepsTextsNumbersAndSwitchesAcrossRestartsInAPrivateFile) {
    const test::TemporaryFolder folder;
    const std::string path = folder / "settings.txt";
    const std::string awkward = "line\nbreak=equals\\back\rslash 中文";
    {
        Settings settings(path);
        EXPECT_EQ(settings.getInt("localization", -1), -1);
        EXPECT_FALSE(settings.contains("localization"));
        EXPECT_TRUE(settings.setInt("localization", 1));
        EXPECT_TRUE(settings.setInt("localization", -7));
        EXPECT_TRUE(settings.setString("musicSound", "off"));
        EXPECT_TRUE(settings.setString(awkward, awkward));
        EXPECT_TRUE(settings.setBool("IsAutoTranslate", true));
        EXPECT_TRUE(settings.setString("empty", ""));
        EXPECT_TRUE(settings.flush());
    }
    struct stat info{};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    const Settings again(path);
    EXPECT_EQ(again.getInt("localization", -1), -7);
    EXPECT_EQ(again.getString("musicSound"), "off");
    EXPECT_EQ(again.getString(awkward), awkward);
    EXPECT_TRUE(again.getBool("IsAutoTranslate"));
    EXPECT_TRUE(again.contains("empty"));
    EXPECT_EQ(again.getString("empty", "fallback"), "");
    EXPECT_EQ(again.getString("absent", "fallback"), "fallback");

    // A value read as another type than it holds gives the fallback, and says so.
    test::Warnings warnings;
    EXPECT_EQ(again.getInt("musicSound", 3), 3);
    EXPECT_TRUE(again.getBool("localization", true));
    EXPECT_EQ(again.getInt("empty", 4), 4);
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
        EXPECT_TRUE(settings.remove("never_stored"));
        EXPECT_FALSE(settings.contains("user_password"));
    }
    const Settings again(path);
    EXPECT_FALSE(again.contains("user_password"));
    EXPECT_EQ(again.getString("user_name"), "tester");
    std::ifstream file(path);
    const std::string content((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_THAT(content, testing::Not(HasSubstr("secret")));
}

TEST(Settings, AReloadHoldsWhatTheFileHoldsNow) {
    const test::TemporaryFolder folder;
    const std::string path = folder / "settings.txt";
    Settings settings(path);
    settings.setString("user_name", "tester");
    {
        Settings other(path);
        other.setString("user_name", "pilot");
        other.setInt("localization", 2);
    }
    EXPECT_EQ(settings.getString("user_name"), "tester") << "read once, at the first use";
    settings.reload();
    EXPECT_EQ(settings.getString("user_name"), "pilot");
    EXPECT_EQ(settings.getInt("localization"), 2);

    std::filesystem::remove(path);
    settings.reload();
    EXPECT_FALSE(settings.contains("user_name"));
    EXPECT_FALSE(settings.contains("localization"));
    EXPECT_TRUE(settings.setString("user_name", "cadet"));
    EXPECT_EQ(Settings(path).getString("user_name"), "cadet");
}

TEST(Settings, AMissingOrDamagedFileReadsAsDefaultsWithOneWarningAtMost) {
    const struct {
        const char* what;
        std::optional<std::string> content;
        bool damaged;
    } cases[] = {
        {"missing", std::nullopt, false},
        {"empty", "", true},
        {"foreign", "<xml>key</xml>\n", true},
        {"header cut", "vaxel settings 1", true},
        {"last line cut", "vaxel settings 1\nlocalization=1\nmusic", true},
        {"no separator", "vaxel settings 1\nlocalization\n", true},
        {"bad escape", "vaxel settings 1\nlocalization=\\x1\n", true},
        {"two separators", "vaxel settings 1\nlocalization=1=2\n", true},
        {"binary", std::string("\0\xff\xfe\n", 4), true},
    };
    for (const auto& [what, content, damaged] : cases) {
        const test::TemporaryFolder folder;
        const std::string path = folder / "settings.txt";
        if (content) std::ofstream(path, std::ios::binary) << *content;
        test::Warnings warnings;
        Settings settings(path);
        EXPECT_EQ(settings.getInt("localization", -1), -1) << what;
        const std::vector<std::string> lines = warnings.take();
        ASSERT_EQ(lines.size(), damaged ? 1u : 0u) << what;
        if (damaged) EXPECT_THAT(lines[0], HasSubstr(path));
        // The next change replaces the damaged file with a good one.
        EXPECT_TRUE(settings.setInt("localization", 2)) << what;
        EXPECT_EQ(Settings(path).getInt("localization"), 2) << what;
    }
}

TEST(Settings, AFailedWriteIsReportedAndMadeGoodByTheNextFlush) {
    const test::TemporaryFolder folder;
    const std::string path = folder / "later/settings.txt";
    Settings settings(path);
    {
        test::Warnings warnings;
        EXPECT_FALSE(settings.setString("push_token", "abc"));
        EXPECT_FALSE(settings.flush());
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
        std::atomic<int> faults = 0;
        for (int thread = 0; thread < kThreads; ++thread) {
            threads.emplace_back([&, thread] {
                for (int key = 0; key < kKeys; ++key) {
                    const std::string name = concat("custom_", thread, "_", key);
                    if (!settings.setInt(name, key)) ++faults;
                    if (settings.getInt(name, -1) != key) ++faults;
                    settings.getString("custom_0_0");
                }
            });
        }
        for (std::thread& thread : threads) thread.join();
        EXPECT_EQ(faults, 0);
    }
    const Settings again(path);
    for (int thread = 0; thread < kThreads; ++thread) {
        for (int key = 0; key < kKeys; ++key) EXPECT_EQ(again.getInt(concat("custom_", thread, "_", key), -1), key);
    }
}

}  // namespace
