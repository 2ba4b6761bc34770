// The files of the download state: the job lists, "download.json" and "version.pb".
#include <limits>

#include "Protocol/ProtoStore.pb.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "net/update/ConfigManager.h"
#include "net/update/DownloadJson.h"
#include "net/update/DownloadManager.h"
#include "net/update/DownloadProcess.h"
#include "net/update/LocalRecords.h"
#include "net/update/UpdateFiles.h"

namespace {

template <typename Jobs>
bool writeJobs(const std::string& path, const Jobs& jobs) {
    if (jobs.empty()) return LocalRecords::remove(path);
    MsgProto::DownloadList list;
    for (const auto& job : jobs) {
        MsgProto::DownloadProcess* entry = list.add_m_processlist();
        entry->set_m_beginoffest(static_cast<std::uint32_t>(std::max(job->m_beginOffest.load(), 0)));
        entry->set_m_endoffest(static_cast<std::uint32_t>(std::max(job->m_endOffest.load(), 0)));
        entry->set_m_url(job->m_url);
        entry->set_m_filemd5(job->m_fileMd5);
        entry->set_isso(job->m_isSO);
    }
    return LocalRecords::write(path, list);
}

}  // namespace

bool DownloadManager::writeDownloadListToLocal(const std::string& path,
                                               const std::vector<std::unique_ptr<DownloadProcess>>& jobs) {
    return writeJobs(path, jobs);
}

bool DownloadManager::writeDownloadListToLocal(const std::string& path,
                                               const std::list<std::unique_ptr<DownloadProcess>>& jobs) {
    return writeJobs(path, jobs);
}

bool DownloadManager::writeDownloadListToLocal(const std::string& path, const std::vector<std::string>& names,
                                               const std::string& libraryName) {
    DownloadJson list{
        .names = names, .hasLibrary = m_hasNewLibrary, .complete = m_complete, .libraryName = libraryName};
    if (names.empty()) return LocalRecords::remove(path);
    return engine::FileUtils::shared().writeStringToFile(list.toText(), path, 0600);
}

bool DownloadManager::writeDownloadCompleteToLocal() {
    const std::optional<DownloadJson> list = DownloadJson::load();
    if (!list) return true;
    m_hasNewLibrary = list->hasLibrary;
    return writeDownloadListToLocal(DownloadJson::path(), list->names, list->libraryName);
}

bool DownloadManager::writeVersionToLocal(const std::string& version, const std::string& libraryMd5) {
    // Written beside and renamed over the old record: the installed version is never missing on the way.
    MsgProto::GameVersion record;
    record.set_m_version(version);
    record.set_m_somd5(libraryMd5);
    return LocalRecords::write(ConfigManager::getVersionPath(), record);
}

bool DownloadManager::discardDownloadedLibrary() {
    std::optional<DownloadJson> list = DownloadJson::load();
    if (!list || (!list->hasLibrary && list->libraryName.empty())) return false;
    if (!list->libraryName.empty()) {
        if (UpdateFiles::isSafeFileName(list->libraryName)) {
            LocalRecords::remove(ConfigManager::getTempPath() + "/" + list->libraryName);
        }
        std::erase(list->names, list->libraryName);
    }
    engine::logInfo("a downloaded native library is not run on the desktop; it was removed");
    list->hasLibrary = false;
    list->libraryName.clear();
    return list->save();
}
