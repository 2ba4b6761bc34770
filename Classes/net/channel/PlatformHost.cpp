#include "net/channel/PlatformHost.h"

#include <utility>

namespace {

// Plugged in and swapped on the UI thread only.
std::unique_ptr<PlatformHost>& installedHost() {
    [[clang::no_destroy]] static std::unique_ptr<PlatformHost> host;
    return host;
}

}  // namespace

PlatformHost* PlatformHost::current() {
    return installedHost().get();
}

std::unique_ptr<PlatformHost> PlatformHost::install(std::unique_ptr<PlatformHost> host) {
    return std::exchange(installedHost(), std::move(host));
}
