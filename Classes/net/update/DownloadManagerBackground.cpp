// The background run: the archive of a new version that is fetched once the player is in the game, into the update
// folder itself, and unpacked on a thread of its own when every background job has arrived.
#include <algorithm>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "net/channel/NetworkStateAdapter.h"
#include "net/update/ConfigManager.h"
#include "net/update/DownloadManager.h"
#include "net/update/DownloadProcess.h"
#include "net/update/HttpDownload.h"
#include "net/update/LocalFiles.h"
#include "net/update/UnZipArchive.h"
#include "net/update/UpdateFiles.h"

namespace {

// Failures that the background run retries by itself before it waits for the next login.
constexpr int kAutomaticRetries = 2;

bool onMeteredNetwork() {
    return NetworkStateAdapter::getInstance()->getNetworkType() == DownloadManager::kMeteredNetworkType;
}

}  // namespace

bool DownloadManager::saveSubList() {
    return writeDownloadListToLocal(ConfigManager::getUpdatePath() + "/" + std::string(UpdateFiles::kSubDownloadFile),
                                    m_subProcessList);
}

bool DownloadManager::isExistSubProcess(const std::string& url) {
    const std::scoped_lock lock(m_subMutex);
    return std::ranges::any_of(m_subProcessList, [&](const auto& job) { return job->m_url == url; });
}

bool DownloadManager::isSubRunReported() const {
    return std::ranges::all_of(
        m_subProcessList, [this](const auto& job) { return job->m_isComplete && m_subReported.contains(job.get()); });
}

void DownloadManager::startSubDownload() {
    std::vector<DownloadProcess*> arrived;
    {
        const std::scoped_lock lock(m_subMutex);
        if (m_subProcessList.empty()) return;
        if (m_subStarted) {
            if (m_subWaitingConfirm && !onMeteredNetwork()) {
                m_subWaitingConfirm = false;
                m_download->startConfirm();
            }
            if (m_subFailCount > kAutomaticRetries) m_download->restart();
            m_subFailCount = 0;
            return;
        }
        m_subStarted = true;
        m_subWaitingConfirm = false;
        m_subReported.clear();
        bool queued = false;
        for (const auto& job : m_subProcessList) {
            job->m_successCallback = [this](DownloadProcess* done) { downloadSingleComplete(done); };
            job->m_failCallback = [this](DownloadProcess* failed) { downloadSingleFail(failed); };
            // A job that arrived before (kept from an earlier launch) is checked here and reported like the others;
            // the downloader would check it without reporting it.
            if (job->m_isComplete && job->complete()) {
                arrived.push_back(job.get());
            } else {
                m_download->addDownloadProcess(job.get());
                queued = true;
            }
        }
        if (queued) {
            m_download->setDelegate(m_subDelegate.get());
            m_download->setProcessState(HttpDownload::PS_calculate);
            m_download->start();
        }
    }
    for (DownloadProcess* job : arrived) downloadSingleComplete(job);
}

void DownloadManager::downloadSingleComplete(DownloadProcess* job) {
    {
        const std::scoped_lock lock(m_subMutex);
        m_subFailCount = 0;
        m_subReported.insert(job);
        saveSubList();
        if (!isSubRunReported()) return;
        m_subStarted = false;
        // Once a login: a run kept after a failed unpacking waits for the next one.
        if (m_unzipThread.joinable()) return;
    }
    m_unzipThread = std::thread([this] { unzipSubArchives(); });
}

void DownloadManager::downloadSingleFail(DownloadProcess*) {
    ++m_subFailCount;
    if (m_subFailCount <= kAutomaticRetries) m_download->restart();
}

void DownloadManager::subDownloadConfirm() {
    if (onMeteredNetwork()) {
        // Asked again at every login's startSubDownload.
        m_subWaitingConfirm = true;
    } else {
        m_download->startConfirm();
    }
}

void DownloadManager::unzipSubArchives() {
    const std::scoped_lock lock(m_subMutex);
    engine::FileUtils& files = engine::FileUtils::shared();
    const std::string folder = ConfigManager::getUpdatePath() + "/";
    for (auto next = m_subProcessList.begin(); next != m_subProcessList.end();) {
        const DownloadProcess& job = **next;
        const std::string archivePath = job.filePath();
        if (LocalFiles::isFileAt(job.tempFilePath()) && !files.renameFile(job.tempFilePath(), archivePath)) {
            ++next;
            continue;
        }
        bool unpacked = false;
        if (LocalFiles::isFileAt(archivePath)) {
            UnZipArchive archive;
            unpacked = archive.unzipOpenFile(archivePath) && archive.unzipFileToAndOverWrite(folder);
            files.purgeCachedEntries();
        }
        if (!unpacked) {
            // Kept, archive and job, for the next login; a missing archive is fetched again from its first byte.
            engine::logWarning("cannot unpack ", engine::escapeForLog(archivePath),
                               "; it is tried again at the next login");
            ++next;
            continue;
        }
        files.removeFile(archivePath);
        m_subReported.erase(next->get());
        next = m_subProcessList.erase(next);
        saveSubList();
    }
}
