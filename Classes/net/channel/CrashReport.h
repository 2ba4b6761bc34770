// The crash-report service: what a report carries besides the dump (the channel, the version, the user id), and
// the folder where native crash dumps go, which the platform hands over through setDumpPath.
#pragma once

#include <string>

class CrashReport {
public:
    // Set at launch, in this order.
    static void setAppChannel(const std::string& channel);
    static void setAppVersion(const std::string& version);
    static void initCrashReport(const std::string& applicationId, bool debug);
    // The channel user id, once the login has given it.
    static void setUserId(const std::string& userId);

    // The native callback by which the platform names the dump folder; null leaves the folder as it was.
    static void setDumpPath(const char* path);
    // Empty until the platform named one.
    static std::string getDumpPath();
};
