#include "engine/platform/OpenUrl.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <system_error>
#include <thread>

#include "engine/base/Log.h"

extern char** environ;

namespace engine {
namespace {

constexpr const char* kOpener = "xdg-open";

bool isWebUrl(std::string_view url) {
    std::string start(url.substr(0, 8));
    std::ranges::transform(start, start.begin(), [](unsigned char letter) { return std::tolower(letter); });
    const bool web = start.starts_with("http://") ? url.size() > 7 : start == "https://" && url.size() > 8;
    // A URL has neither; refusing them keeps the opener, itself a script, from reading more than one address.
    return web && std::ranges::none_of(url, [](unsigned char letter) { return letter <= ' ' || letter == 0x7F; });
}

}  // namespace

bool openUrl(std::string_view url) {
    if (!isWebUrl(url)) {
        logWarning("not opening ", escapeForLog(url), ": only http and https pages are opened");
        return false;
    }
    std::string program = kOpener;
    std::string address(url);
    char* arguments[] = {program.data(), address.data(), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The browser has no business with our sockets and files.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    pid_t child = 0;
    const int error = posix_spawnp(&child, kOpener, &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        logInfo("cannot start ", kOpener, ": ", std::generic_category().message(error));
        return false;
    }
    // Reaped aside, since the opener may take its time handing over to the browser.
    std::thread([child] {
        int status = 0;
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

}  // namespace engine
