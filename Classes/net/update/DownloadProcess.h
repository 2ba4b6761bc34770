// One file of a download run: where it comes from, where it grows (a temporary file beside its final name, which
// only ever gets bytes appended, so a cut transfer resumes from the first missing byte), how large it is, what
// digest it must have, and what to run on the UI thread when it arrived or failed. The owner of the run owns the
// jobs; HttpDownload only points to them while they are queued.
#pragma once

#include <atomic>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

class HttpDownload;

class DownloadProcess {
public:
    using Callback = std::function<void(DownloadProcess*)>;

    DownloadProcess() = default;
    DownloadProcess(const DownloadProcess&) = delete;
    DownloadProcess& operator=(const DownloadProcess&) = delete;

    // Stores the address and takes the file name from its last "/"-separated piece (a final "/" adds no empty
    // piece; a query stays in the name). Only http and https addresses are taken, and only when that piece can be
    // used as a file name (UpdateFiles::isSafeFileName). False, with the names emptied, for anything else: the
    // caller treats that as a failed check.
    bool setUrl(const std::string& url);

    // Verifies the arrived file. True, marking the job complete, when its digest matches m_fileMd5, or when
    // m_fileMd5 is empty for a job that is not the native library. Otherwise the temporary file is deleted, the
    // offset goes back to 0 and the job is not complete.
    bool complete();
    // The digest of the temporary file (or of the final file when there is no temporary one) equals m_fileMd5.
    bool checkFileMd5() const;
    // Runs m_successCallback when complete, else m_failCallback; either may be empty.
    void callback();
    // Closes the file held, if any, and keeps the given one (which may be null). Worker thread only.
    void setFileHandler(std::FILE* file);
    std::FILE* getFileHandler() const { return m_file.get(); }

    std::string tempFilePath() const { return m_folder + "/" + m_tempFileName; }
    std::string filePath() const { return m_folder + "/" + m_fileName; }

    // Bytes of the file present: the next byte to fetch. Advanced by the worker, read by the UI thread.
    std::atomic<int> m_beginOffest = 0;
    // The full size; 0 while unknown. Learnt by the worker's size probe.
    std::atomic<int> m_endOffest = 0;
    std::string m_url;
    std::string m_fileName;
    std::string m_tempFileName;
    // Lowercase hexadecimal; empty means unchecked (never for the native library).
    std::string m_fileMd5;
    // The folder of both files, without a separator at its end.
    std::string m_folder;
    // The downloader running the job, set when its transfer starts.
    HttpDownload* m_download = nullptr;
    std::atomic<bool> m_isComplete = false;
    bool m_isSO = false;
    Callback m_successCallback;
    Callback m_failCallback;

private:
    struct FileCloser {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    std::unique_ptr<std::FILE, FileCloser> m_file;
};
