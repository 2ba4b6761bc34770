#include "net/update/DownloadProcess.h"

#include <unistd.h>

#include <cerrno>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "net/update/UpdateFiles.h"

namespace {

constexpr std::string_view kTempSuffix = ".tmp";

bool hasWebScheme(std::string_view url) {
    return url.starts_with("http://") || url.starts_with("https://");
}

// The pieces between '/', empty ones between two adjacent separators included, without an empty last piece.
std::vector<std::string> splitAtSlash(const std::string& text) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('/', start);
        if (end == std::string::npos) {
            pieces.push_back(text.substr(start));
            break;
        }
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

}  // namespace

bool DownloadProcess::setUrl(const std::string& url) {
    if (url == m_url && !m_fileName.empty()) return true;
    m_url = url;
    m_fileName.clear();
    m_tempFileName.clear();
    if (!hasWebScheme(url)) {
        engine::logWarning("download refused: not an http or https address: ", engine::escapeForLog(url));
        return false;
    }
    // Control characters and bytes that are no UTF-8 make no address the transfer would take; refused here, they
    // never reach the lines that the download logs about this job.
    if (engine::escapeForLog(url) != url) {
        engine::logWarning("download refused: control characters in ", engine::escapeForLog(url));
        return false;
    }
    const auto pieces = splitAtSlash(url);
    if (pieces.empty() || !UpdateFiles::isSafeFileName(pieces.back())) {
        engine::logWarning("download refused: no usable file name in ", url);
        return false;
    }
    m_fileName = pieces.back();
    m_tempFileName = m_fileName + std::string(kTempSuffix);
    return true;
}

bool DownloadProcess::complete() {
    // The native library is run by the host: it is never taken without a digest.
    const bool unchecked = m_fileMd5.empty() && !m_isSO;
    if (unchecked || (!m_fileMd5.empty() && checkFileMd5())) {
        m_isComplete = true;
        return true;
    }
    const std::string path = tempFilePath();
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) engine::logWarning("cannot remove ", path);
    m_beginOffest = 0;
    m_isComplete = false;
    return false;
}

bool DownloadProcess::checkFileMd5() const {
    std::string digest = UpdateFiles::fileMd5(tempFilePath());
    if (digest.empty()) digest = UpdateFiles::fileMd5(filePath());
    return !digest.empty() && digest == m_fileMd5;
}

void DownloadProcess::callback() {
    const Callback& callback = m_isComplete ? m_successCallback : m_failCallback;
    if (callback) callback(this);
}

void DownloadProcess::setFileHandler(std::FILE* file) {
    m_file.reset(file);
}
