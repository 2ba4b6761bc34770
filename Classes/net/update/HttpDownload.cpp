#include "net/update/HttpDownload.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string_view>
#include <utility>

#include "engine/base/Log.h"
#include "engine/scene/Scheduler.h"
#include "net/update/DownloadProcess.h"
#include "net/update/HttpDownloadDelegate.h"

class HttpDownload::Anchor : public engine::Object {};

namespace {

using namespace std::chrono_literals;

// The worker's pause between steps.
constexpr auto kStepPause = 500ms;
// A size probe gives up after this many seconds.
constexpr long kProbeTimeoutSeconds = 30;
// Waits on a transfer: libcurl's own suggestion when it is shorter than this, else one second.
constexpr long kLongestSuggestedWaitMs = 2000;
constexpr int kQuietWaitMs = 1000;
// This many quiet waits in a row end a transfer that has stalled.
constexpr int kMostQuietWaits = 49;
constexpr int kHttpOk = 200;
constexpr int kHttpPartialContent = 206;
constexpr int kHttpFirstFinalStatus = 200;

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// The value of a header line when its name is `name`, compared without case (HTTP/2 sends names in lower case).
std::optional<std::string_view> headerValue(std::string_view line, std::string_view name) {
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos || colon != name.size()) return std::nullopt;
    for (std::size_t i = 0; i < colon; ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(line[i]) != lower(name[i])) return std::nullopt;
    }
    return trimmed(line.substr(colon + 1));
}

// A whole decimal number, or none (a sign, blanks inside or trailing text make it none).
std::optional<long long> decimal(std::string_view text) {
    if (text.empty() || text.size() > 18) return std::nullopt;
    long long value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// The status of a line "HTTP/1.1 206 Partial Content" or "HTTP/2 200", or none for other lines.
std::optional<int> statusOf(std::string_view line) {
    if (!line.starts_with("HTTP/")) return std::nullopt;
    const std::size_t space = line.find(' ');
    if (space == std::string_view::npos) return 0;
    const auto code = decimal(trimmed(line.substr(space + 1, 4)));
    return code ? static_cast<int>(*code) : 0;
}

// The first byte's offset of "bytes 1000-4999/5000".
std::optional<long long> rangeStart(std::string_view value) {
    if (!value.starts_with("bytes ")) return std::nullopt;
    value.remove_prefix(6);
    const std::size_t dash = value.find('-');
    if (dash == std::string_view::npos) return std::nullopt;
    return decimal(trimmed(value.substr(0, dash)));
}

// Options both kinds of transfer share: web addresses only, certificates checked, no signals on the worker.
bool setSafeOptions(CURL* easy) {
    return curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK &&
           curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK &&
           curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK &&
           curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L) == CURLE_OK &&
           curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L) == CURLE_OK;
}

void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

// One HTTP exchange of a job, with what its headers said; libcurl's callbacks get it as their data.
struct HttpDownload::Transfer {
    HttpDownload* owner = nullptr;
    DownloadProcess* job = nullptr;
    CURL* easy = nullptr;
    CURLM* multi = nullptr;
    bool added = false;
    // The begin offset this exchange asked from.
    int startOffset = 0;
    int status = 0;
    std::optional<long long> contentLength;
    std::optional<long long> contentRangeStart;

    Transfer(HttpDownload* downloader, DownloadProcess* process) : owner(downloader), job(process) {}
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    ~Transfer() { release(); }

    void release() {
        if (added) curl_multi_remove_handle(multi, easy);
        added = false;
        if (easy) curl_easy_cleanup(easy);
        easy = nullptr;
    }

    // Takes the status line and the length headers of the answer; a new status line starts a new answer.
    void readHeader(std::string_view line) {
        if (const auto code = statusOf(line)) {
            status = *code;
            contentLength.reset();
            contentRangeStart.reset();
        } else if (const auto length = headerValue(line, "content-length")) {
            contentLength = decimal(*length);
            if (!contentLength) contentLength = -1;
        } else if (const auto range = headerValue(line, "content-range")) {
            contentRangeStart = rangeStart(*range);
            if (!contentRangeStart) contentRangeStart = -1;
        }
    }

    // At the end of a final answer's headers: the answer must be the bytes asked for, and say so.
    bool answerFits() const {
        const bool fromStart = startOffset == 0 && status == kHttpOk;
        const bool ranged = status == kHttpPartialContent && contentRangeStart == startOffset;
        if (!fromStart && !ranged) {
            engine::logWarning("download of ", job->m_url, " refused: status ", status, " for the bytes from ",
                               startOffset);
            return false;
        }
        const long long expected = static_cast<long long>(job->m_endOffest) - startOffset;
        if (contentLength && *contentLength != 0 && *contentLength != expected) {
            engine::logWarning("download of ", job->m_url, " refused: ", *contentLength, " bytes instead of ",
                               expected);
            return false;
        }
        return true;
    }

    static std::size_t onHeaderSize(char* line, std::size_t size, std::size_t count, void* data) {
        static_cast<Transfer*>(data)->readHeader(std::string_view(line, size * count));
        return size * count;
    }

    static std::size_t onHeaderDownload(char* line, std::size_t size, std::size_t count, void* data) {
        auto& transfer = *static_cast<Transfer*>(data);
        const std::string_view text(line, size * count);
        transfer.readHeader(text);
        // The empty line ends the headers; interim answers (1xx) are followed by the real one.
        const bool headersEnd = trimmed(text).empty();
        if (headersEnd && transfer.status >= kHttpFirstFinalStatus && !transfer.answerFits()) return 0;
        return size * count;
    }

    static std::size_t OnWriteData(char* bytes, std::size_t size, std::size_t count, void* data) {
        auto& transfer = *static_cast<Transfer*>(data);
        DownloadProcess& job = *transfer.job;
        const std::size_t length = size * count;
        // Written bytes never go past the size learnt for the file, whatever the answer claims.
        if (static_cast<long long>(job.m_beginOffest) + static_cast<long long>(length) > job.m_endOffest) {
            engine::logWarning("download of ", job.m_url, " refused: more bytes than its size ",
                               job.m_endOffest.load());
            return 0;
        }
        if (std::fwrite(bytes, 1, length, job.getFileHandler()) < length) {
            transfer.owner->m_isEnough = true;
            return 0;
        }
        if (length > 0) {
            job.m_beginOffest += static_cast<int>(length);
            transfer.owner->updateReceiveSize(static_cast<int>(length));
        }
        return length;
    }

    // Called by libcurl about once a second and on activity: a stop ends the exchange at once.
    static int onProgress(void* data, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
        return static_cast<Transfer*>(data)->owner->isStopping() ? 1 : 0;
    }
};

HttpDownload::HttpDownload() : m_anchor(engine::make<Anchor>()) {
    initCurlOnce();
    engine::Scheduler::current().scheduleUpdate(m_anchor, 0, [this](float dt) { update(dt); });
}

// The scheduler holds the anchor weakly, so the pump ends with it, before the worker is stopped.
HttpDownload::~HttpDownload() {
    m_anchor.reset();
    stop();
    clear();
}

void HttpDownload::addDownloadProcess(DownloadProcess* job) {
    const std::lock_guard lock(m_listMutex);
    m_processList.push_back(job);
    m_sizeList.push_back(job);
}

void HttpDownload::start() {
    if (!m_thread.joinable()) m_thread = std::thread([this] { threadFunction(); });
}

void HttpDownload::setProcessState(ProcessState state) {
    {
        const std::lock_guard lock(m_stateMutex);
        m_processState = state;
    }
    m_stateChanged.notify_all();
}

bool HttpDownload::moveState(ProcessState from, ProcessState to) {
    {
        const std::lock_guard lock(m_stateMutex);
        if (m_processState != from) return false;
        m_processState = to;
    }
    m_stateChanged.notify_all();
    return true;
}

// The worker asked by moving to PS_idle before its report went out, so a confirmation only ever finds PS_idle; it
// must not revive a stopped worker.
void HttpDownload::startConfirm() {
    moveState(PS_idle, PS_download);
}

// Reports are made outside every lock of the downloader, so this needs no other form; the name stays for callers.
void HttpDownload::startConfirmNoMutex() {
    startConfirm();
}

void HttpDownload::restart() {
    m_isEnough = false;
    const int step = m_failedStep.exchange(FS_none);
    if (step == FS_calculate) {
        moveState(PS_idle, PS_calculate);
    } else if (step == FS_download) {
        moveState(PS_idle, PS_download);
    }
}

void HttpDownload::stop() {
    setProcessState(PS_stop);
    {
        const std::lock_guard lock(m_multiMutex);
        if (m_multi) curl_multi_wakeup(m_multi);
    }
    if (m_thread.joinable()) m_thread.join();
    m_thread = std::thread();
}

void HttpDownload::clear() {
    {
        const std::lock_guard lock(m_listMutex);
        m_processList.clear();
        m_sizeList.clear();
    }
    {
        const std::lock_guard lock(m_actionListMutex);
        m_actionList.clear();
    }
    {
        const std::lock_guard lock(m_receiveMutex);
        m_receiveSize = 0;
    }
    {
        const std::lock_guard lock(m_totalMutex);
        m_totalSize = 0;
    }
    setProcessState(PS_stop);
    m_failedStep = FS_none;
    {
        const std::lock_guard lock(m_actionMutex);
        m_actionType = AT_none;
    }
    m_isEnough = false;
}

std::int64_t HttpDownload::getTotleSize() const {
    const std::lock_guard lock(m_totalMutex);
    return m_totalSize;
}

std::int64_t HttpDownload::getReceiveSize() const {
    const std::lock_guard lock(m_receiveMutex);
    return m_receiveSize;
}

std::string HttpDownload::getDownloadFileFullPath(const std::string& folder, const std::string& name) {
    return folder + "/" + name;
}

void HttpDownload::update(float) {
    // The report is taken under its lock and made after it, so that the delegate may call back into the
    // downloader (confirm, restart, clear) freely.
    ActionType action = AT_none;
    {
        const std::lock_guard lock(m_actionMutex);
        action = std::exchange(m_actionType, AT_none);
    }
    if (m_delegate) {
        switch (action) {
            case AT_progress: m_delegate->updateSize(getTotleSize(), getReceiveSize()); break;
            case AT_complete: m_delegate->downloadComplete(); break;
            case AT_not_enough:
            case AT_error: m_delegate->downloadError(action); break;
            case AT_confirm: m_delegate->downloadConfirm(); break;
            case AT_none: break;
        }
    }
    if (action == AT_complete) {
        // Lock order: the received count before the total.
        const std::lock_guard receiveLock(m_receiveMutex);
        const std::lock_guard totalLock(m_totalMutex);
        m_receiveSize = 0;
        m_totalSize = 0;
    }

    DownloadProcess* job = nullptr;
    {
        const std::lock_guard lock(m_actionListMutex);
        if (!m_actionList.empty()) {
            job = m_actionList.front();
            m_actionList.pop_front();
        }
    }
    if (job) job->callback();
}

void HttpDownload::threadFunction() {
    while (true) {
        const ProcessState state = m_processState;
        if (state == PS_stop) break;
        switch (state) {
            case PS_calculate:
                if (calculateSize()) {
                    setAction(AT_progress);
                    moveState(PS_calculate, getTotleSize() >= kConfirmSize ? PS_confirm : PS_download);
                }
                break;
            case PS_confirm:
                if (moveState(PS_confirm, PS_idle)) setAction(AT_confirm);
                break;
            case PS_download:
                if (process() && moveState(PS_download, PS_idle)) setAction(AT_complete);
                break;
            case PS_idle:
            case PS_stop: break;
        }
        const ProcessState next = m_processState;
        std::unique_lock lock(m_stateMutex);
        m_stateChanged.wait_for(lock, kStepPause, [this, next] { return m_processState != next; });
    }
}

void HttpDownload::setAction(ActionType action) {
    const std::lock_guard lock(m_actionMutex);
    m_actionType = action;
}

void HttpDownload::addActionProcess(DownloadProcess* job) {
    const std::lock_guard lock(m_actionListMutex);
    m_actionList.push_back(job);
}

void HttpDownload::updateReceiveSize(std::int64_t count) {
    {
        const std::lock_guard lock(m_receiveMutex);
        m_receiveSize += count;
    }
    setAction(AT_progress);
}

void HttpDownload::addToTotal(std::int64_t count) {
    const std::lock_guard lock(m_totalMutex);
    m_totalSize += count;
}

void HttpDownload::failRun(FailedStep step, DownloadProcess* job) {
    m_failedStep = step;
    moveState(step == FS_calculate ? PS_calculate : PS_download, PS_idle);
    // A stopped run is not a failure to report: the worker is ending.
    if (isStopping()) return;
    setAction(step == FS_download && m_isEnough ? AT_not_enough : AT_error);
    if (job) addActionProcess(job);
}

bool HttpDownload::calculateSize() {
    const std::lock_guard lock(m_listMutex);
    while (!m_sizeList.empty()) {
        DownloadProcess& job = *m_sizeList.front();
        if (isStopping()) return false;
        // The probe comes first: a job whose probe failed is counted once, by the restart that probes it again.
        if (job.m_endOffest == 0 && !probeSize(job)) {
            failRun(FS_calculate, &job);
            return false;
        }
        updateReceiveSize(job.m_beginOffest);
        addToTotal(job.m_endOffest);
        m_sizeList.pop_front();
    }
    return true;
}

bool HttpDownload::probeSize(DownloadProcess& job) {
    Transfer transfer(this, &job);
    transfer.easy = curl_easy_init();
    if (!transfer.easy) return false;
    const bool set = setSafeOptions(transfer.easy) &&
                     curl_easy_setopt(transfer.easy, CURLOPT_HEADERFUNCTION, &Transfer::onHeaderSize) == CURLE_OK &&
                     curl_easy_setopt(transfer.easy, CURLOPT_HEADERDATA, &transfer) == CURLE_OK &&
                     curl_easy_setopt(transfer.easy, CURLOPT_URL, job.m_url.c_str()) == CURLE_OK &&
                     curl_easy_setopt(transfer.easy, CURLOPT_TIMEOUT, kProbeTimeoutSeconds) == CURLE_OK &&
                     curl_easy_setopt(transfer.easy, CURLOPT_NOBODY, 1L) == CURLE_OK &&
                     curl_easy_setopt(transfer.easy, CURLOPT_XFERINFOFUNCTION, &Transfer::onProgress) == CURLE_OK &&
                     curl_easy_setopt(transfer.easy, CURLOPT_XFERINFODATA, &transfer) == CURLE_OK &&
                     curl_easy_setopt(transfer.easy, CURLOPT_NOPROGRESS, 0L) == CURLE_OK;
    if (!set) return false;
    const CURLcode result = curl_easy_perform(transfer.easy);
    if (result != CURLE_OK) {
        engine::logWarning("size of ", job.m_url, " unknown: ", curl_easy_strerror(result));
        return false;
    }
    const long long size = transfer.contentLength.value_or(0);
    if (transfer.status != kHttpOk || size <= 0) {
        engine::logWarning("size of ", job.m_url, " unknown: status ", transfer.status, ", length ", size);
        return false;
    }
    if (size > kLargestFile) {
        engine::logWarning("download of ", job.m_url, " refused: ", size, " bytes is more than a job can hold");
        return false;
    }
    job.m_endOffest = static_cast<int>(size);
    return true;
}

bool HttpDownload::process() {
    const std::lock_guard lock(m_listMutex);
    CURLM* multi = curl_multi_init();
    if (!multi) {
        failRun(FS_download, nullptr);
        return false;
    }
    {
        const std::lock_guard multiLock(m_multiMutex);
        m_multi = multi;
    }
    bool succeeded = true;
    while (!m_processList.empty()) {
        DownloadProcess& job = *m_processList.front();
        if (isStopping()) {
            failRun(FS_download, nullptr);
            succeeded = false;
            break;
        }
        if (job.m_isComplete) {
            // Arrived in an earlier run: checked again, and not reported again.
            if (!verify(job)) {
                failRun(FS_download, &job);
                succeeded = false;
                break;
            }
        } else if (!downloadJob(job)) {
            succeeded = false;
            break;
        }
        m_processList.pop_front();
    }
    {
        const std::lock_guard multiLock(m_multiMutex);
        m_multi = nullptr;
    }
    curl_multi_cleanup(multi);
    return succeeded;
}

bool HttpDownload::verify(DownloadProcess& job) {
    const int bytes = job.m_beginOffest;
    if (job.complete()) return true;
    updateReceiveSize(-bytes);
    return false;
}

void HttpDownload::alignWithFile(DownloadProcess& job, int descriptor) {
    struct stat status{};
    if (::fstat(descriptor, &status) != 0) return;
    long long present = status.st_size;
    // More than the whole file cannot be a prefix of it.
    if (present > job.m_endOffest) {
        if (::ftruncate(descriptor, 0) != 0) return;
        present = 0;
    }
    const int offset = static_cast<int>(present);
    const int recorded = job.m_beginOffest.exchange(offset);
    if (offset != recorded) updateReceiveSize(offset - recorded);
}

bool HttpDownload::initDownloadCurl(Transfer& transfer) {
    DownloadProcess& job = *transfer.job;
    char range[32];
    std::snprintf(range, sizeof range, "%d-%d", job.m_beginOffest.load(), job.m_endOffest.load());
    return setSafeOptions(transfer.easy) &&
           curl_easy_setopt(transfer.easy, CURLOPT_URL, job.m_url.c_str()) == CURLE_OK &&
           curl_easy_setopt(transfer.easy, CURLOPT_HEADERFUNCTION, &Transfer::onHeaderDownload) == CURLE_OK &&
           curl_easy_setopt(transfer.easy, CURLOPT_HEADERDATA, &transfer) == CURLE_OK &&
           curl_easy_setopt(transfer.easy, CURLOPT_WRITEFUNCTION, &Transfer::OnWriteData) == CURLE_OK &&
           curl_easy_setopt(transfer.easy, CURLOPT_WRITEDATA, &transfer) == CURLE_OK &&
           curl_easy_setopt(transfer.easy, CURLOPT_RANGE, range) == CURLE_OK &&
           curl_easy_setopt(transfer.easy, CURLOPT_XFERINFOFUNCTION, &Transfer::onProgress) == CURLE_OK &&
           curl_easy_setopt(transfer.easy, CURLOPT_XFERINFODATA, &transfer) == CURLE_OK &&
           curl_easy_setopt(transfer.easy, CURLOPT_NOPROGRESS, 0L) == CURLE_OK;
}

bool HttpDownload::downloadJob(DownloadProcess& job) {
    const auto fail = [this, &job] {
        job.setFileHandler(nullptr);
        failRun(FS_download, &job);
        return false;
    };
    // Appended to only; a link in its place is not followed.
    const std::string path = getDownloadFileFullPath(job.m_folder, job.m_tempFileName);
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0600);
    std::FILE* file = descriptor >= 0 ? ::fdopen(descriptor, "ab") : nullptr;
    if (!file) {
        if (descriptor >= 0) ::close(descriptor);
        engine::logWarning("cannot write ", path);
        return fail();
    }
    job.m_download = this;
    job.setFileHandler(file);
    alignWithFile(job, descriptor);

    CURLM* const multi = m_multi;
    Transfer transfer(this, &job);
    transfer.multi = multi;
    const auto begin = [&transfer, &job, multi, this] {
        transfer.release();
        transfer.startOffset = job.m_beginOffest;
        transfer.status = 0;
        transfer.contentLength.reset();
        transfer.contentRangeStart.reset();
        transfer.easy = curl_easy_init();
        if (!transfer.easy || !initDownloadCurl(transfer)) return false;
        if (curl_multi_add_handle(multi, transfer.easy) != CURLM_OK) return false;
        transfer.added = true;
        int running = 0;
        return curl_multi_perform(multi, &running) == CURLM_OK;
    };

    // Everything is there already (the last run ended between the last byte and its check).
    bool done = job.m_beginOffest >= job.m_endOffest;
    if (!done && !begin()) return fail();
    int quietWaits = 0;
    while (!done) {
        if (isStopping()) return fail();
        long suggested = -1;
        if (curl_multi_timeout(multi, &suggested) != CURLM_OK) return fail();
        const int waitMs =
            suggested >= 0 && suggested < kLongestSuggestedWaitMs ? static_cast<int>(suggested) : kQuietWaitMs;
        int active = 0;
        if (curl_multi_poll(multi, nullptr, 0, waitMs, &active) != CURLM_OK) return fail();
        if (isStopping()) return fail();
        int running = 0;
        if (curl_multi_perform(multi, &running) != CURLM_OK) return fail();
        if (active == 0) {
            if (++quietWaits > kMostQuietWaits) {
                engine::logWarning("download of ", job.m_url, " stalled");
                return fail();
            }
        } else {
            quietWaits = 0;
        }
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE || message->easy_handle != transfer.easy) continue;
            const CURLcode result = message->data.result;
            curl_multi_remove_handle(multi, transfer.easy);
            transfer.added = false;
            if (result != CURLE_OK) {
                engine::logWarning("download of ", job.m_url, " failed: ", curl_easy_strerror(result));
                return fail();
            }
            if (job.m_beginOffest >= job.m_endOffest) {
                done = true;
                break;
            }
            // A short answer: the rest is asked for, unless this answer brought nothing at all.
            if (job.m_beginOffest == transfer.startOffset) {
                engine::logWarning("download of ", job.m_url, " got no bytes");
                return fail();
            }
            if (!begin()) return fail();
            quietWaits = 0;
            break;
        }
    }
    transfer.release();
    job.setFileHandler(nullptr);
    if (!verify(job)) {
        engine::logWarning("download of ", job.m_url, " does not match its digest");
        failRun(FS_download, &job);
        return false;
    }
    addActionProcess(&job);
    return true;
}
