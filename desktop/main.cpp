// The desktop program: parses its options, finds res/ beside itself, installs the desktop's stand-ins for the
// phone's services and runs the game's frame loop.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "account/state/LoginEndpoints.h"
#include "app/AppDelegate.h"
#include "app/AppHooks.h"
#include "app/ScreenTable.h"
#include "core/UIFactory.h"
#include "core/UIManager.h"
#include "core/hooks/UiHooks.h"
#include "desktop/DesktopHost.h"
#include "desktop/LaunchOptions.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Director.h"
#include "net/channel/ChannelManager.h"
#include "net/channel/PlatformHost.h"
#include "net/update/DownloadManager.h"

namespace {

constexpr int kExitFailure = 1;
constexpr int kExitBadOption = 2;
// Headless without a number of frames: how long the game may take to come up, and how long it then runs on so
// that the loading screen finishes its bar.
constexpr double kLongestStartSeconds = 120;
constexpr double kSettleSeconds = 2;

// What res/ must hold for the game to start.
constexpr const char* kResourceMarkers[] = {"csd", "data", "localization"};

int fail(const std::string& line) {
    std::fprintf(stderr, "vaxel: %s\n", line.c_str());
    return kExitFailure;
}

std::filesystem::path programFolder() {
    std::error_code error;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::current_path() : program.parent_path();
}

bool hasResources(const std::filesystem::path& folder) {
    std::error_code error;
    for (const char* marker : kResourceMarkers) {
        if (!std::filesystem::is_directory(folder / marker, error)) return false;
    }
    return true;
}

// Runs the loop as the options say; false when a headless start never got into the game.
bool runFrames(const LaunchOptions& options) {
    auto& director = engine::Director::get();
    if (options.frames) {
        director.runLoop(*options.frames);
        return true;
    }
    if (!options.headless) {
        director.runLoop();
        return true;
    }
    const auto perSecond = static_cast<std::uint64_t>(1.0 / AppDelegate::kFrameInterval);
    const auto longest = static_cast<std::uint64_t>(kLongestStartSeconds) * perSecond;
    std::uint64_t run = 0;
    while (run < longest && !director.isEnding() && !UiHooks::getInstance()->inGame()) run += director.runLoop(1);
    if (!UiHooks::getInstance()->inGame()) return false;
    director.runLoop(static_cast<std::uint64_t>(kSettleSeconds) * perSecond);
    return true;
}

// What was shown goes before the window, and the host last.
void shutDown() {
    UIManager::getInstance()->reset();
    auto& director = engine::Director::get();
    while (director.getSceneDepth() > 0) director.popScene();
    director.closeWindow();
    PlatformHost::install(nullptr);
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const LaunchParse parse = parseLaunchOptions(arguments, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    if (parse.outcome == LaunchParse::Outcome::help) {
        std::fputs(parse.message.c_str(), stdout);
        return EXIT_SUCCESS;
    }
    if (parse.outcome == LaunchParse::Outcome::error) {
        std::fprintf(stderr, "%s\n", parse.message.c_str());
        return kExitBadOption;
    }
    const LaunchOptions& options = parse.options;

    const std::filesystem::path resources = programFolder() / AppDelegate::kResourceFolder;
    if (!hasResources(resources)) return fail("no resources in " + resources.string() + " (build the res target)");
    auto& files = engine::FileUtils::shared();
    if (!files.createDirectory(options.dataDir)) return fail("cannot make the data folder " + options.dataDir);
    // Before anything reads a setting or a record of the update.
    files.setWritablePath(options.dataDir);

    LoginEndpoints::setLoginUrl(options.loginUrl);
    LoginEndpoints::setDefaultDownloadUrl(options.updateUrl);
    LoginEndpoints::setDefaultTranslateUrl(options.translateUrl);
    if (options.channelId) ChannelManager::setChannelIdOverride(options.channelId);
    PlatformHost::install(std::make_unique<DesktopHost>(engine::Settings::shared()));
    // The desktop never runs a downloaded native library: one that the last run fetched goes now.
    DownloadManager::discardDownloadedLibrary();

    plugHooks();
    registerScreenTable(*UIFactory::getInstance());

    int status = EXIT_SUCCESS;
    {
        AppDelegate application;
        engine::WindowOptions window;
        window.frameSize = options.size;
        window.headless = options.headless;
        if (!application.applicationDidFinishLaunching(window)) {
            status = fail(options.headless ? "no offscreen surface to draw on" : "no window (is there a display?)");
        } else if (!runFrames(options)) {
            status = fail("the game did not come up within " + std::to_string(int(kLongestStartSeconds)) + " s");
        }
        if (status == EXIT_SUCCESS && !options.screenshot.empty()) {
            if (engine::Director::get().saveScreenshot(options.screenshot)) {
                std::printf("vaxel: the last frame is in %s\n", options.screenshot.c_str());
            } else {
                status = fail("could not save the screenshot to " + options.screenshot);
            }
        }
    }
    shutDown();
    return status;
}
