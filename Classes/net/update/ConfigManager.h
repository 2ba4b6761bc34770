// Where the hot-update files live and which version of the game's resources is installed. The update folder is
// searched ahead of the packaged resources, so a file unpacked there replaces the shipped file of the same name.
#pragma once

#include <string>

#include "base/Singleton.h"

class ConfigManager : public Singleton<ConfigManager> {
public:
    // The version reported when neither a hot update nor the platform names one.
    static constexpr const char* kDefaultVersion = "0.1.1";
    // The update folder's name in the writable path.
    static constexpr const char* kUpdateFolder = "update";

    // The writable path + "update", without a separator at its end; the folder is made (0700) when it is missing.
    // Safe from any thread.
    static std::string getUpdatePath();
    // The update folder + "/version.pb".
    static std::string getVersionPath();
    // The update folder + "/temp", where the main downloads arrive.
    static std::string getTempPath();

    // The installed version: the one "version.pb" records, else the application's own (ConfigAdapter), else
    // kDefaultVersion. Read afresh on every call; a recorded version also refreshes getSoMd5(). UI thread.
    std::string getVersion();
    // The digest of the native library of the recorded version, as last read from "version.pb"; empty when none
    // was ever read. UI thread.
    const std::string& getSoMd5() const { return m_somd5; }

private:
    std::string m_somd5;
};
