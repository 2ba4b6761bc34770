#include "net/channel/CrashReport.h"

#include "engine/base/Log.h"
#include "net/channel/PlatformHost.h"

namespace {

// Touched on the UI thread only, as every native callback runs there.
std::string& dumpPath() {
    [[clang::no_destroy]] static std::string path;
    return path;
}

PlatformHost* host(const char* operation) {
    PlatformHost* current = PlatformHost::current();
    if (!current) engine::logInfo("no platform host for ", operation);
    return current;
}

}  // namespace

void CrashReport::setAppChannel(const std::string& channel) {
    if (auto* platform = host("setAppChannel")) platform->setCrashReportChannel(channel);
}

void CrashReport::setAppVersion(const std::string& version) {
    if (auto* platform = host("setAppVersion")) platform->setCrashReportVersion(version);
}

void CrashReport::initCrashReport(const std::string& applicationId, bool debug) {
    if (auto* platform = host("initCrashReport")) platform->initCrashReport(applicationId, debug);
}

void CrashReport::setUserId(const std::string& userId) {
    if (auto* platform = host("setUserId")) platform->setCrashReportUserId(userId);
}

void CrashReport::setDumpPath(const char* path) {
    if (path) dumpPath() = path;
}

std::string CrashReport::getDumpPath() {
    return dumpPath();
}
