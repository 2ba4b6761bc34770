// The main run: restoring kept jobs, starting the downloader, its reports, and recording the finished files.
#include <algorithm>
#include <cctype>
#include <limits>

#include "Protocol/ProtoStore.pb.h"
#include "core/Param.h"
#include "core/message/LayerMessage.h"
#include "core/popup/AlertData.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "net/channel/NetworkStateAdapter.h"
#include "net/update/ConfigManager.h"
#include "net/update/DownloadJson.h"
#include "net/update/DownloadManager.h"
#include "net/update/DownloadProcess.h"
#include "net/update/HttpDownload.h"
#include "net/update/LocalFiles.h"
#include "net/update/LocalRecords.h"
#include "net/update/UpdateFiles.h"

namespace {

using AlertType = DataStruct::AlertData::AlertType;

int fileSize(const std::string& path) {
    const std::optional<std::uint64_t> size = LocalFiles::sizeAt(path);
    if (!size) return -1;
    return static_cast<int>(std::min<std::uint64_t>(*size, std::numeric_limits<int>::max()));
}

// Reads one kept list; an empty file is deleted. Nothing when there is no list to restore.
std::optional<MsgProto::DownloadList> readJobs(const std::string& path) {
    MsgProto::DownloadList list;
    switch (LocalRecords::read(path, list)) {
        case LocalRecords::ReadResult::missing: return std::nullopt;
        case LocalRecords::ReadResult::empty: LocalRecords::remove(path); return std::nullopt;
        case LocalRecords::ReadResult::read: break;
    }
    return list;
}

}  // namespace

std::unique_ptr<DownloadProcess> DownloadManager::restoreJob(const std::string& url, unsigned end,
                                                             const std::string& md5, bool isLibrary,
                                                             const std::string& folder) {
    auto job = std::make_unique<DownloadProcess>();
    std::string digest = md5;
    std::ranges::transform(digest, digest.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Kept lists are ours, but checked as closely as the answer they came from: a library is never unchecked.
    if (!job->setUrl(url) || (!digest.empty() && !UpdateFiles::isMd5Text(digest)) || (isLibrary && digest.empty())) {
        engine::logWarning("a kept download job is dropped: ", engine::escapeForLog(url));
        return nullptr;
    }
    job->m_fileMd5 = std::move(digest);
    job->m_isSO = isLibrary;
    job->m_folder = folder;
    constexpr unsigned kLargest = std::numeric_limits<int>::max();
    // A size beyond what a job can hold is learnt again.
    job->m_endOffest = end <= kLargest ? static_cast<int>(end) : 0;

    // The bytes on the device count, not what the list says of them. Transfers append to the temporary file, so only
    // its bytes can be resumed; a final file counts only whole.
    const int fullSize = job->m_endOffest;
    const int temporary = fileSize(job->tempFilePath());
    const int final = fileSize(job->filePath());
    int present = 0;
    if (temporary >= 0) {
        present = temporary;
        if (fullSize > 0 && present > fullSize) {
            engine::FileUtils::shared().removeFile(job->tempFilePath());
            present = 0;
        }
    } else if (final > 0 && fullSize > 0 && final == fullSize) {
        present = final;
    }
    job->m_beginOffest = present;
    job->m_isComplete = fullSize > 0 && present >= fullSize;
    return job;
}

DownloadProcess* DownloadManager::findMainJob(const std::string& url) const {
    const auto found = std::ranges::find_if(m_processMap, [&](const auto& job) { return job->m_url == url; });
    return found == m_processMap.end() ? nullptr : found->get();
}

bool DownloadManager::saveMainList() {
    return writeDownloadListToLocal(ConfigManager::getUpdatePath() + "/" + std::string(UpdateFiles::kDownloadFile),
                                    m_processMap);
}

bool DownloadManager::recoveryDownload() {
    const std::string updatePath = ConfigManager::getUpdatePath();
    {
        const std::scoped_lock lock(m_subMutex);
        const std::string path = updatePath + "/" + std::string(UpdateFiles::kSubDownloadFile);
        if (const std::optional<MsgProto::DownloadList> list = readJobs(path)) {
            for (const MsgProto::DownloadProcess& entry : list->m_processlist()) {
                if (std::ranges::any_of(m_subProcessList,
                                        [&](const auto& job) { return job->m_url == entry.m_url(); })) {
                    continue;
                }
                // A background library would never be installed: only main jobs may carry one.
                if (entry.isso()) continue;
                if (auto job = restoreJob(entry.m_url(), entry.m_endoffest(), entry.m_filemd5(), false, updatePath)) {
                    m_subProcessList.push_back(std::move(job));
                }
            }
            saveSubList();
        }
    }

    const std::string path = updatePath + "/" + std::string(UpdateFiles::kDownloadFile);
    const std::optional<MsgProto::DownloadList> list = readJobs(path);
    if (!list) return false;
    const std::string tempPath = ConfigManager::getTempPath();
    for (const MsgProto::DownloadProcess& entry : list->m_processlist()) {
        if (findMainJob(entry.m_url())) continue;
        auto job = restoreJob(entry.m_url(), entry.m_endoffest(), entry.m_filemd5(), entry.isso(), tempPath);
        if (!job) continue;
        const bool sameName =
            std::ranges::any_of(m_processMap, [&](const auto& other) { return other->m_fileName == job->m_fileName; });
        if (sameName) continue;
        if (job->m_isSO) m_hasNewLibrary = true;
        m_processMap.push_back(std::move(job));
    }
    if (m_processMap.empty()) {
        saveMainList();
        return false;
    }
    engine::FileUtils& files = engine::FileUtils::shared();
    if (!files.isDirectoryExist(tempPath)) files.createDirectory(tempPath);
    startDownload();
    saveMainList();
    return true;
}

void DownloadManager::startDownload() {
    m_state = DS_downloading;
    m_complete = false;
    for (const auto& job : m_processMap) m_download->addDownloadProcess(job.get());
    m_download->setDelegate(this);
    m_download->setProcessState(HttpDownload::PS_calculate);
    m_download->start();
}

void DownloadManager::retryUpdate() {
    if (!recoveryDownload()) checkVersion();
}

void DownloadManager::updateSize(std::int64_t total, std::int64_t received) {
    Utils::broadcastLayerMessage(LayerMessage::MT_download_progress, Param::createParam(total, received));
    // Only the offsets change; recovery goes by the files' sizes, so a missed save loses nothing.
    saveMainList();
}

void DownloadManager::downloadError(int code) {
    showAlert(
        code == kNotEnoughSpaceError ? "failenough.downloading" : "fail.downloading", AlertType::AT_retry_exit,
        [this] { m_download->restart(); }, [this] { exitGame(); });
}

void DownloadManager::downloadConfirm() {
    if (NetworkStateAdapter::getInstance()->getNetworkType() == kMeteredNetworkType) {
        showAlert(
            "confirm.downloading", AlertType::AT_confirm_exit, [this] { m_download->startConfirm(); },
            [this] { exitGame(); });
    } else {
        m_download->startConfirmNoMutex();
    }
}

void DownloadManager::downloadComplete() {
    saveMainList();
    std::vector<std::string> names;
    std::string libraryName;
    if (const std::optional<DownloadJson> list = DownloadJson::load()) {
        names = list->names;
        libraryName = list->libraryName;
        // A library recorded by an earlier launch is still to be installed.
        m_hasNewLibrary = m_hasNewLibrary || list->hasLibrary;
    }
    engine::FileUtils& files = engine::FileUtils::shared();
    auto stop = [this] {
        engine::logWarning("the finished downloads could not be recorded");
        m_state = DS_failed;
        showAlert("fail.downloading", AlertType::AT_retry_exit, [this] { retryUpdate(); }, [this] { exitGame(); });
    };
    while (!m_processMap.empty()) {
        const DownloadProcess& job = *m_processMap.front();
        // A new file always replaces an older one of the same name, even one that an earlier launch recorded.
        if (LocalFiles::isFileAt(job.tempFilePath()) && !files.renameFile(job.tempFilePath(), job.filePath())) {
            return stop();
        }
        if (LocalFiles::isFileAt(job.filePath()) && std::ranges::find(names, job.m_fileName) == names.end()) {
            names.push_back(job.m_fileName);
        }
        if (job.m_isSO) libraryName = job.m_fileName;
        if (!writeDownloadListToLocal(DownloadJson::path(), names, libraryName)) return stop();
        m_finishedJobs.push_back(std::move(m_processMap.front()));
        m_processMap.erase(m_processMap.begin());
        if (!saveMainList()) return stop();
    }
    Utils::broadcastLayerMessage(LayerMessage::MT_download_progress,
                                 Param::createParam(m_download->getTotleSize(), m_download->getReceiveSize()));
    checkVersion();
}
