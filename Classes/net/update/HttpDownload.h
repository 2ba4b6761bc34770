// Fetches a queue of files over HTTP(S) on a worker thread of its own, one after the other, each into a temporary
// file that only grows by appending, so that a cut transfer resumes with a byte-range request from the first
// missing byte. A run first learns the full size of every file (a header-only probe where it is not known yet),
// so that progress has a known total and a large total can wait for a confirmation; each arrived file is checked
// against its MD5 digest. The worker never calls its owner: it leaves a pending report that the per-frame pump
// hands to the delegate on the UI thread, and runs the jobs' callbacks there, one job per frame.
//
// A run: queue jobs (addDownloadProcess), set the delegate (or none), setProcessState(PS_calculate), start().
// A failed run stays where it failed; restart() resumes it from the failed step and job.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <limits>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "base/Singleton.h"
#include "engine/base/Object.h"

class DownloadProcess;
class HttpDownloadDelegate;

class HttpDownload : public Singleton<HttpDownload> {
public:
    enum ProcessState { PS_stop = 0, PS_idle = 1, PS_calculate = 2, PS_confirm = 3, PS_download = 4 };
    enum ActionType { AT_none = 0, AT_progress = 1, AT_confirm = 2, AT_not_enough = 3, AT_complete = 4, AT_error = 5 };
    enum FailedStep { FS_none = 0, FS_calculate = 1, FS_download = 2 };

    // A run whose files add up to this many bytes or more waits for startConfirm() before downloading. Sizes of a
    // run are added and compared in 64 bits, so that many large files never wrap below it.
    static constexpr std::int64_t kConfirmSize = 5 * 1024 * 1024;
    // A job holds its size and offset in 32 bits, as its kept record does: a larger file fails the run.
    static constexpr std::int64_t kLargestFile = std::numeric_limits<std::int32_t>::max();

    // Tests may build their own; the game uses getInstance(). Registers the pump with the current scheduler.
    HttpDownload();
    ~HttpDownload() override;
    HttpDownload(const HttpDownload&) = delete;
    HttpDownload& operator=(const HttpDownload&) = delete;

    // Queues a job (not owned) for the next run; waits while a run is in progress.
    void addDownloadProcess(DownloadProcess* job);
    // Starts the worker when there is none.
    void start();
    void setProcessState(ProcessState state);
    ProcessState getProcessState() const { return m_processState.load(); }
    // Lets a run that waits for a confirmation download.
    void startConfirm();
    void startConfirmNoMutex();
    // Resumes a failed run from its failed step; nothing after a run that did not fail.
    void restart();
    // Ends the worker: the run in progress stops at its next wait (its job is reported as failed and keeps its
    // bytes), then the thread is joined. Returns within about a second.
    void stop();
    // Forgets the queued jobs (not the jobs themselves), the counts, the state and the pending report.
    void clear();

    std::int64_t getTotleSize() const;
    std::int64_t getReceiveSize() const;
    int getFailedStep() const { return m_failedStep.load(); }

    // Receives the reports of the coming runs; not owned; null for none. UI thread.
    void setDelegate(HttpDownloadDelegate* delegate) { m_delegate = delegate; }
    HttpDownloadDelegate* getDelegate() const { return m_delegate; }

    static std::string getDownloadFileFullPath(const std::string& folder, const std::string& name);

    // The per-frame pump, on the UI thread: one pending report, then the callback of at most one job.
    virtual void update(float dt);

private:
    struct Transfer;
    class Anchor;

    void threadFunction();
    // The worker's own step changes: each only moves on from the state it ran, so a state set meanwhile from the
    // UI thread (a stop, a restart, a new run) is never overwritten.
    bool moveState(ProcessState from, ProcessState to);
    bool isStopping() const { return m_processState.load() == PS_stop; }
    void setAction(ActionType action);
    void addActionProcess(DownloadProcess* job);
    void updateReceiveSize(std::int64_t count);
    void addToTotal(std::int64_t count);

    bool calculateSize();
    bool probeSize(DownloadProcess& job);
    bool process();
    bool downloadJob(DownloadProcess& job);
    bool initDownloadCurl(Transfer& transfer);
    // Ends a failed step: its failed-step mark, the worker's state and the report are stored before the job (if
    // any) goes to its failure callback, so that a restart() from that callback is never lost.
    void failRun(FailedStep step, DownloadProcess* job);
    // complete(), and a job that fails its check takes its bytes off the received count.
    bool verify(DownloadProcess& job);
    // The bytes on disk are the truth: the offset follows the temporary file's size.
    void alignWithFile(DownloadProcess& job, int descriptor);

    std::thread m_thread;
    std::int64_t m_totalSize = 0;
    std::int64_t m_receiveSize = 0;
    std::atomic<ProcessState> m_processState = PS_idle;
    std::atomic<int> m_failedStep = FS_none;
    ActionType m_actionType = AT_none;
    std::list<DownloadProcess*> m_processList;
    std::list<DownloadProcess*> m_sizeList;
    std::list<DownloadProcess*> m_actionList;
    std::mutex m_listMutex;
    std::mutex m_stateMutex;
    // Wakes the worker from its pause between steps when the state changes.
    std::condition_variable m_stateChanged;
    std::mutex m_actionMutex;
    std::mutex m_actionListMutex;
    mutable std::mutex m_receiveMutex;
    mutable std::mutex m_totalMutex;
    HttpDownloadDelegate* m_delegate = nullptr;
    std::atomic<bool> m_isEnough = false;
    // The multi handle of the run in progress, so that stop() can wake its wait.
    void* m_multi = nullptr;
    std::mutex m_multiMutex;
    // The scheduler holds its targets as engine objects; the pump ends with this one.
    engine::Ref<engine::Object> m_anchor;
};
