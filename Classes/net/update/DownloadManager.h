// The hot update: asks the endpoint which resource version the client must have, plans the downloads of a new
// version (main jobs on the loading screen, a background archive once in the game), keeps them on the device so
// that an interrupted update resumes where it stopped, installs the finished archives into the update folder, and
// shows the update's alerts. The loading screen starts it at DS_idle and goes on at DS_done.
//
// Everything runs on the UI thread except the thread that unpacks finished background archives. What the server
// names (addresses, file names, digests) is checked before anything is written: a bad answer is a failed check.
// A downloaded native library is fetched, verified and recorded, but never loaded.
#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "base/LoginReset.h"
#include "base/Singleton.h"
#include "net/update/HttpDownloadDelegate.h"

class DownloadProcess;
class HttpDownload;
class UpdateHost;

namespace engine {
struct HttpAnswer;
}

class DownloadManager : public Singleton<DownloadManager>, public HttpDownloadDelegate {
public:
    enum DownloadState : int {
        DS_idle = 0,
        DS_checking = 1,
        DS_failed = 2,
        DS_downloading = 3,
        DS_done = 6,
        DS_full_package = 7,
        DS_restart = 8,
    };

    // The platform number the endpoint knows the client by.
    static constexpr int kPlatform = 2;
    // The network type (as the platform reports it) on which a large download waits for the player's consent.
    static constexpr int kMeteredNetworkType = 2;
    // The error the downloader reports when a temporary file could not be written.
    static constexpr int kNotEnoughSpaceError = 3;

    DownloadManager();
    ~DownloadManager() override;
    DownloadManager(const DownloadManager&) = delete;
    DownloadManager& operator=(const DownloadManager&) = delete;

    // The endpoint's address and the exit of the alerts come from here; without a host the check fails.
    void setHost(std::unique_ptr<UpdateHost> host);

    int getState() const { return m_state; }
    bool hasNewLibrary() const { return m_hasNewLibrary; }
    const std::string& getPackageUrl() const { return m_packageUrl; }

    // ---- The check ----
    // Posts version, platform and (when known) the library digest to the endpoint; DS_checking at once.
    void checkVersion();
    // The endpoint's answer: a failed check, the store, a new plan, or the installation of a finished download.
    void onHttpRequestCompleted(const engine::HttpAnswer& answer);

    // ---- Resuming and running ----
    // Restores the jobs kept in "sub_download.pb" and "download.pb" and starts the main run when there are main
    // jobs: true then. The loading screen calls it first, and checkVersion only when it gives false.
    bool recoveryDownload();
    // Queues the main jobs in the downloader and starts its run (DS_downloading).
    void startDownload();
    // Starts or resumes the background run; called when the player's role arrives, at every login.
    void startSubDownload();
    bool isExistSubProcess(const std::string& url);

    // ---- The main run's reports (HttpDownloadDelegate) ----
    void updateSize(std::int64_t total, std::int64_t received) override;
    void downloadError(int code) override;
    void downloadComplete() override;
    void downloadConfirm() override;

    // ---- The background jobs' callbacks ----
    void downloadSingleComplete(DownloadProcess* job);
    void downloadSingleFail(DownloadProcess* job);

    // ---- The files ----
    // Each false when the file could not be written (or an emptied list's file not removed).
    bool writeDownloadListToLocal(const std::string& path, const std::vector<std::unique_ptr<DownloadProcess>>& jobs);
    bool writeDownloadListToLocal(const std::string& path, const std::list<std::unique_ptr<DownloadProcess>>& jobs);
    bool writeDownloadListToLocal(const std::string& path, const std::vector<std::string>& names,
                                  const std::string& libraryName);
    bool writeDownloadCompleteToLocal();
    bool writeVersionToLocal(const std::string& version, const std::string& libraryMd5);

    // At launch, before anything else of the update: the desktop never runs a downloaded native library, so one
    // that an update recorded is deleted and taken out of "download.json" (the archives listed there and
    // "version.pb" stay). Without this every start would end in the restart alert. True when it removed one.
    static bool discardDownloadedLibrary();

    // ---- Alert actions and resets ----
    void restartGame();
    void openPackageUrl();
    // Forgets all download state: waits for the unpacking thread, stops the downloader, drops the jobs.
    void clear();

private:
    class SubRunDelegate;
    // What an answer for a new version asks to fetch, checked.
    struct Plan;

    void fail();
    void showCheckFailure();
    void showAlert(const std::string& textKey, int type, std::function<void()> first, std::function<void()> second,
                   bool closeOnClick = true);
    void exitGame();
    // Installs the finished main archives that "download.json" lists; false when it stopped on an alert.
    bool installDownloaded();
    // Makes, saves and starts the jobs of a new version; false when a file could not be written.
    bool planNewVersion(const Plan& plan);
    // Retry after a step that failed: resume the kept jobs, or else ask again.
    void retryUpdate();

    // A kept job, its offset taken from the bytes on the device; null for one that an answer could not have named.
    std::unique_ptr<DownloadProcess> restoreJob(const std::string& url, unsigned end, const std::string& md5,
                                                bool isLibrary, const std::string& folder);
    DownloadProcess* findMainJob(const std::string& url) const;
    bool saveMainList();
    // m_subMutex held.
    bool saveSubList();
    // The background run asks for a confirmation.
    void subDownloadConfirm();
    // m_subMutex held: every background job is complete and has been reported.
    bool isSubRunReported() const;
    void unzipSubArchives();

    std::vector<std::unique_ptr<DownloadProcess>> m_processMap;  // keyed by URL (each once), in planning order
    // Finished main jobs: the downloader may still hold them for their (empty) callbacks until it is cleared.
    std::vector<std::unique_ptr<DownloadProcess>> m_finishedJobs;
    std::list<std::unique_ptr<DownloadProcess>> m_subProcessList;
    int m_state = DS_idle;
    bool m_hasNewLibrary = false;
    bool m_subStarted = false;
    bool m_complete = false;
    int m_subFailCount = 0;
    std::string m_packageUrl;
    std::thread m_unzipThread;
    std::mutex m_subMutex;

    std::unique_ptr<UpdateHost> m_host;
    // Kept so that the downloader outlives the manager, whose clear() stops it.
    std::shared_ptr<HttpDownload> m_download;
    std::unique_ptr<HttpDownloadDelegate> m_subDelegate;
    // The background run waits for a confirmation on a metered network.
    bool m_subWaitingConfirm = false;
    // The background jobs whose callback has run in this run; the unpacking thread deletes jobs, so it starts
    // only when the downloader holds none of them any more.
    std::set<const DownloadProcess*> m_subReported;
    // Answers to a check sent before the last clear() are dropped; none arrive after the manager has gone.
    std::shared_ptr<unsigned> m_checks;
    LoginResetEntry m_loginReset{LoginResetStep::hotUpdate, [this] { clear(); }};
};
