/*
 * Checks how a command line turns into options to run with, a help text or an error message. Most
 * cases go through parse, which fixes the home folder, and look at the outcome first, since it
 * decides whether the options or the message count. The default data folder is also tested
 * directly through defaultDataDir, as it depends on two folders that may be null.
 */
#include "desktop/LaunchOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr const char* kHome = "/home/player";

// Passing null for the middle argument makes the default data folder come from kHome:
// /home/player/.local/share/vaxel.
LaunchParse parse(std::vector<std::string> arguments) {
    return parseLaunchOptions(arguments, nullptr, kHome);
}

TEST(LaunchOptions, EveryOptionIsTaken) {
    const LaunchParse result =
        parse({"--login-url", "http://127.0.0.1:9001/login", "--update-url", "https://updates.example/check",
               "--translate-url", "http://[::1]:9003/t", "--channel-id", "0", "--data-dir", "/tmp/vaxel-data", "--size",
               "480x800", "--headless", "--frames", "120", "--screenshot", "shot.png"});
    // Stops the test when parsing failed, and prints the parser's own message, because the options
    // checked below mean nothing after an error.
    ASSERT_EQ(result.outcome, LaunchParse::Outcome::run) << result.message;
    const LaunchOptions& options = result.options;
    EXPECT_EQ(options.loginUrl, "http://127.0.0.1:9001/login");
    EXPECT_EQ(options.updateUrl, "https://updates.example/check");
    EXPECT_EQ(options.translateUrl, "http://[::1]:9003/t");
    // 0 is a valid channel id, whereas --frames 0 is an error.
    EXPECT_EQ(options.channelId, 0u);
    EXPECT_EQ(options.dataDir, "/tmp/vaxel-data");
    EXPECT_EQ(options.size, engine::Size(480, 800));
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.frames, 120u);
    EXPECT_EQ(options.screenshot, "shot.png");
}

TEST(LaunchOptions, WithoutOptionsTheBuildAndTheUserDataFolderHold) {
    const LaunchParse result = parse({});
    ASSERT_EQ(result.outcome, LaunchParse::Outcome::run) << result.message;
    EXPECT_TRUE(result.options.loginUrl.empty());
    EXPECT_FALSE(result.options.channelId);
    EXPECT_EQ(result.options.dataDir, "/home/player/.local/share/vaxel");
    EXPECT_EQ(result.options.size, engine::Size(640, 960));
    EXPECT_FALSE(result.options.headless);
    EXPECT_FALSE(result.options.frames);
    // 4294967295 is 2^32 - 1, the largest id accepted; 4294967296 is among the bad options below.
    EXPECT_EQ(parse({"--channel-id", "4294967295"}).options.channelId, 4294967295u);
    // A later value wins, so that a script's arguments can be overridden by its caller's.
    EXPECT_EQ(parse({"--frames", "5", "--frames", "7"}).options.frames, 7u);
}

// An absolute first folder wins and gets "/vaxel" added. A relative, empty or null one is passed
// over for the home folder plus "/.local/share/vaxel". When home is null or relative as well, the
// result is the empty string.
TEST(LaunchOptions, TheDefaultDataFolderFollowsXdgThenHome) {
    struct Case {
        const char* xdg;
        const char* home;
        std::string folder;
    };
    for (const Case& each :
         {Case{"/data", "/home/p", "/data/vaxel"}, Case{"relative", "/home/p", "/home/p/.local/share/vaxel"},
          Case{"", "/home/p", "/home/p/.local/share/vaxel"}, Case{nullptr, "/home/p", "/home/p/.local/share/vaxel"},
          Case{nullptr, nullptr, ""}, Case{nullptr, "home", ""}}) {
        // A std::string must not be built from a null pointer, so null folders are shown as
        // "(none)".
        SCOPED_TRACE(std::string(each.xdg ? each.xdg : "(none)") + " " + (each.home ? each.home : "(none)"));
        EXPECT_EQ(defaultDataDir(each.xdg, each.home), each.folder);
    }
    // With neither folder there is no default to fall back on, which is an error unless --data-dir
    // names a folder, as in the next check.
    EXPECT_EQ(parseLaunchOptions({}, nullptr, nullptr).outcome, LaunchParse::Outcome::error);
    EXPECT_EQ(parseLaunchOptions({"--data-dir", "/d"}, nullptr, nullptr).outcome, LaunchParse::Outcome::run);
}

TEST(LaunchOptions, EachBadOptionGivesOneLineNamingIt) {
    struct Case {
        std::vector<std::string> arguments;
        // Text the message has to contain: the argument itself when it is unknown, otherwise the
        // option's name and not its bad value.
        std::string named;
    };
    // Numbers must be plain decimal digits in range: "04001" fails for its leading zero, and
    // 4294967296 is one past the largest id. In "0x960" the width is 0; it is not a hexadecimal
    // number. The separator in a size is a small x only.
    const std::vector<Case> cases = {
        {{"--bogus"}, "--bogus"},
        {{"stray"}, "stray"},
        {{"--frames"}, "--frames"},
        {{"--frames", "0"}, "--frames"},
        {{"--frames", "-5"}, "--frames"},
        {{"--frames", "ten"}, "--frames"},
        {{"--frames", "99999999999999999999999"}, "--frames"},
        {{"--channel-id", "-1"}, "--channel-id"},
        {{"--channel-id", "4294967296"}, "--channel-id"},
        {{"--channel-id", "04001"}, "--channel-id"},
        {{"--channel-id", "40 01"}, "--channel-id"},
        {{"--size", "640"}, "--size"},
        {{"--size", "640x"}, "--size"},
        {{"--size", "0x960"}, "--size"},
        {{"--size", "640x99999"}, "--size"},
        {{"--size", "640X960"}, "--size"},
        {{"--login-url", "ftp://host/login"}, "--login-url"},
        {{"--login-url", "http://"}, "--login-url"},
        {{"--update-url", "http://host/a b"}, "--update-url"},
        {{"--translate-url", "127.0.0.1:8080"}, "--translate-url"},
        {{"--data-dir", ""}, "--data-dir"},
        {{"--screenshot", ""}, "--screenshot"},
    };
    for (const Case& each : cases) {
        std::string shown;
        for (const std::string& argument : each.arguments) shown += argument + " ";
        SCOPED_TRACE(shown);
        const LaunchParse result = parse(each.arguments);
        EXPECT_EQ(result.outcome, LaunchParse::Outcome::error);
        // A line break at the very end of the message would fail here too.
        EXPECT_EQ(result.message.find('\n'), std::string::npos) << result.message;
        EXPECT_TRUE(result.message.starts_with("vaxel: ")) << result.message;
        EXPECT_NE(result.message.find(each.named), std::string::npos) << result.message;
    }
}

TEST(LaunchOptions, HelpNamesEveryOption) {
    for (const char* asking : {"--help", "-h"}) {
        // Asking for help wins over the valid option before it, so the outcome is help and not
        // run.
        const LaunchParse result = parse({"--frames", "3", asking});
        ASSERT_EQ(result.outcome, LaunchParse::Outcome::help) << asking;
        for (const char* option : {"--login-url", "--update-url", "--translate-url", "--channel-id", "--data-dir",
                                   "--size", "--headless", "--frames", "--screenshot"}) {
            EXPECT_NE(result.message.find(option), std::string::npos) << option;
        }
    }
}

}  // namespace
