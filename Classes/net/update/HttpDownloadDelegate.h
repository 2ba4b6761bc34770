// What the downloader reports to the owner of a run, on the UI thread, from its per-frame pump. Every report is
// optional; a run without a delegate reports only through the callbacks of its jobs.
#pragma once

#include <cstdint>

class HttpDownloadDelegate {
public:
    virtual ~HttpDownloadDelegate() = default;

    // Progress of the run in bytes: the full sizes of its files and the bytes present of them. Each file fits in
    // 32 bits, their sum need not.
    virtual void updateSize(std::int64_t /*total*/, std::int64_t /*received*/) {}
    // The run failed: code 3 when a temporary file could not be written (full disk), else 5.
    virtual void downloadError(int /*code*/) {}
    // Every queued job has arrived and passed its check.
    virtual void downloadComplete() {}
    // The run is large and waits: HttpDownload::startConfirm lets it go on.
    virtual void downloadConfirm() {}
};
