/*
 * Builds the paths of the update folder and finds the installed version, going from the recorded
 * one to the platform's and then to a constant. The other path methods build on getUpdatePath, so
 * calling them also creates the update folder, but not the temp folder.
 */
#include "net/update/ConfigManager.h"

#include "Protocol/ProtoStore.pb.h"
#include "engine/platform/FileUtils.h"
#include "net/channel/ConfigAdapter.h"
#include "net/update/LocalRecords.h"
#include "net/update/UpdateFiles.h"

std::string ConfigManager::getUpdatePath() {
    engine::FileUtils& files = engine::FileUtils::shared();
    std::string path = files.getWritablePath() + kUpdateFolder;
    if (!files.isDirectoryExist(path)) files.createDirectory(path);
    return path;
}

std::string ConfigManager::getVersionPath() {
    return getUpdatePath() + "/" + std::string(UpdateFiles::kVersionFile);
}

std::string ConfigManager::getTempPath() {
    return getUpdatePath() + "/" + std::string(UpdateFiles::kTempFolder);
}

std::string ConfigManager::getVersion() {
    MsgProto::GameVersion record;
    // A record without a version counts as no record and leaves m_somd5 as it was.
    if (LocalRecords::read(getVersionPath(), record) == LocalRecords::ReadResult::read && !record.m_version().empty()) {
        m_somd5 = record.m_somd5();
        return record.m_version();
    }
    if (std::string version = ConfigAdapter::getInstance()->getVersion(); !version.empty()) return version;
    return kDefaultVersion;
}
