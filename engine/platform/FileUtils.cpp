/*
 * Finds files by name through a list of search folders, reads them whole, and writes, lists and
 * removes files and folders. Readers go through fullPathForFilename(), which remembers the paths
 * it found; changing the search paths or purging drops them and raises the generation. One mutex
 * guards the paths, the cache and the generation, held shared for reading and alone for changing.
 * Writers and folder calls take real paths and do not use the search folders. Failures are
 * returned, mostly with a logged warning, and not thrown.
 */
#include "engine/platform/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "engine/base/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

std::string errorText(int error) {
    return std::generic_category().message(error);
}

// Lets folder and name be joined by plain concatenation: "res" becomes "res/". An empty path stays
// empty, since a slash would turn it into the root folder.
std::string withSlash(std::string path) {
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

// Worked out once, at the first call. If the link to the running program cannot be read, the
// working folder of that moment is used.
const std::string& programFolder() {
    static const std::string folder = [] {
        std::error_code error;
        const fs::path program = fs::read_symlink("/proc/self/exe", error);
        return error ? withSlash(fs::current_path(error).string()) : withSlash(program.parent_path().string());
    }();
    return folder;
}

// Relative paths count from the program's folder, not the working folder, so "res" means the
// folder "res/" beside the program wherever it was started.
std::string searchPathFor(std::string_view path) {
    if (path.empty()) return programFolder();
    if (path.front() == '/') return withSlash(std::string(path));
    return programFolder() + withSlash(std::string(path));
}

// stat follows links, so a link to a regular file counts as one.
bool isRegularFile(const std::string& path) {
    struct stat info{};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Closes a descriptor on every way out.
class Descriptor {
public:
    // Takes over the descriptor. A negative one, from a failed open, is allowed and is not closed
    // by the destructor.
    explicit Descriptor(int descriptor) : m_descriptor(descriptor) {}
    ~Descriptor() {
        if (m_descriptor >= 0) ::close(m_descriptor);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_descriptor; }
    // Closes now, for the writes whose errors only close reports.
    bool close() { return ::close(std::exchange(m_descriptor, -1)) == 0; }

private:
    int m_descriptor;
};

std::optional<std::string> readWhole(std::string_view name, const std::string& path) {
    if (path.empty()) {
        logWarning("no file ", name);
        return std::nullopt;
    }
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat info{};
    // Asks about the open descriptor and not the path, so the checks hold for the very file that
    // is read, even if another one takes its name.
    if (file.get() < 0 || ::fstat(file.get(), &info) != 0) {
        logWarning("cannot read ", path, ": ", errorText(errno));
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode)) {
        logWarning("cannot read ", path, ": not a file");
        return std::nullopt;
    }
    std::string content;
    // Only saves reallocations. The loop reads until the end of the file, so a size that changes
    // meanwhile does no harm.
    content.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[1 << 16];
    while (true) {
        const ssize_t count = ::read(file.get(), buffer, sizeof buffer);
        if (count == 0) break;
        if (count < 0) {
            // A signal interrupted the call before anything was read; it is simply made again.
            if (errno == EINTR) continue;
            logWarning("cannot read ", path, ": ", errorText(errno));
            return std::nullopt;
        }
        content.append(buffer, static_cast<std::size_t>(count));
    }
    return content;
}

// write may take only part of the data: if 40 of 100 bytes are taken, the next turn offers the
// other 60. On false, errno still holds the reason for the caller.
bool writeAll(int descriptor, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t count = ::write(descriptor, data, size);
        if (count < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += count;
        size -= static_cast<std::size_t>(count);
    }
    return true;
}

}  // namespace

FileUtils& FileUtils::shared() {
    // Never destroyed, so that other objects' destructors can still use it while the program
    // exits.
    [[clang::no_destroy]] static FileUtils files;
    return files;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    const std::unique_lock lock(m_mutex);
    m_searchPaths.clear();
    for (const std::string& path : paths) m_searchPaths.push_back(searchPathFor(path));
    m_fullPaths.clear();
    ++m_generation;
}

void FileUtils::addSearchPath(std::string_view path, bool front) {
    const std::unique_lock lock(m_mutex);
    std::string full = searchPathFor(path);
    // A folder already listed is moved to the front or the end and not listed twice. This must
    // come before begin() and end() are taken, since erasing can invalidate them.
    std::erase(m_searchPaths, full);
    m_searchPaths.insert(front ? m_searchPaths.begin() : m_searchPaths.end(), std::move(full));
    m_fullPaths.clear();
    ++m_generation;
}

std::vector<std::string> FileUtils::getSearchPaths() const {
    const std::shared_lock lock(m_mutex);
    return m_searchPaths;
}

void FileUtils::setWritablePath(std::string_view path) {
    const std::unique_lock lock(m_mutex);
    m_writablePath = withSlash(std::string(path));
}

std::string FileUtils::getWritablePath() const {
    const std::shared_lock lock(m_mutex);
    return m_writablePath;
}

// Returns the first match in the order of the search paths, or an empty string. A full path is
// only checked and uses neither folders nor cache.
std::string FileUtils::fullPathForFilename(std::string_view name) const {
    if (name.empty()) return {};
    if (name.front() == '/') return isRegularFile(std::string(name)) ? std::string(name) : std::string();

    const std::string key(name);
    std::vector<std::string> searchPaths;
    {
        // The lock is held just to copy the paths, so no other thread waits while the disk is
        // searched.
        const std::shared_lock lock(m_mutex);
        if (const auto found = m_fullPaths.find(key); found != m_fullPaths.end()) return found->second;
        searchPaths = m_searchPaths;
    }
    for (const std::string& folder : searchPaths) {
        std::string candidate = folder + key;
        if (!isRegularFile(candidate)) continue;
        const std::unique_lock lock(m_mutex);
        // The search paths may have changed meanwhile; then the answer is not worth keeping.
        if (m_searchPaths == searchPaths) m_fullPaths.emplace(key, candidate);
        return candidate;
    }
    // A miss is not remembered, so a file that appears later is found without a purge.
    return {};
}

// A remembered path is not checked again. After a file is removed, or one of the same name is put
// into an earlier folder, the old answer stands until this call or a change of the search paths.
void FileUtils::purgeCachedEntries() {
    const std::unique_lock lock(m_mutex);
    m_fullPaths.clear();
    ++m_generation;
}

// A caller that keeps results of its own can compare this number with an earlier one to see
// whether the cache was dropped since.
std::uint64_t FileUtils::cacheGeneration() const {
    const std::shared_lock lock(m_mutex);
    return m_generation;
}

bool FileUtils::isFileExist(std::string_view name) const {
    return !fullPathForFilename(name).empty();
}

bool FileUtils::isDirectoryExist(const std::string& path) const {
    struct stat info{};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::optional<std::uint64_t> FileUtils::getFileSize(std::string_view name) const {
    const std::string path = fullPathForFilename(name);
    struct stat info{};
    if (path.empty() || ::stat(path.c_str(), &info) != 0) return std::nullopt;
    return static_cast<std::uint64_t>(info.st_size);
}

// A file that cannot be read and an empty one both give an empty vector; getStringFromFile() tells
// them apart.
std::vector<std::uint8_t> FileUtils::getDataFromFile(std::string_view name) const {
    const std::optional<std::string> content = readWhole(name, fullPathForFilename(name));
    if (!content) return {};
    return {content->begin(), content->end()};
}

std::optional<std::string> FileUtils::getStringFromFile(std::string_view name) const {
    return readWhole(name, fullPathForFilename(name));
}

bool FileUtils::writeDataToFile(std::span<const std::uint8_t> data, const std::string& path, unsigned permissions) {
    return writeStringToFile({reinterpret_cast<const char*>(data.data()), data.size()}, path, permissions);
}

// Writes a temporary file beside the target and renames it over the target, so a reader sees the
// old content or the new, never half of it. Being in the same folder keeps the rename within one
// file system.
bool FileUtils::writeStringToFile(std::string_view text, const std::string& path, unsigned permissions) {
    static std::atomic<unsigned> written = 0;
    if (path.empty() || path.back() == '/') {
        logWarning("cannot write ", path, ": not a file name");
        return false;
    }
    // The process id and the counter keep writers apart, in other processes and in other threads:
    // "save.dat" becomes, say, "save.dat.tmp812-0".
    const std::string temporary = concat(path, ".tmp", ::getpid(), "-", written++);
    Descriptor file(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, permissions));
    if (file.get() < 0) {
        logWarning("cannot write ", path, ": ", errorText(errno));
        return false;
    }
    // fsync before the rename: otherwise a crash soon after can leave an empty file under the real name.
    const bool complete = writeAll(file.get(), text.data(), text.size()) && ::fsync(file.get()) == 0;
    // Kept now, because close may overwrite errno before the warning is written.
    const int error = errno;
    // close comes first in the condition, so the file is closed even after a failed write. The
    // warning gives the error of the write or fsync if that failed, else that of close.
    if (!file.close() || !complete) {
        logWarning("cannot write ", path, ": ", errorText(complete ? errno : error));
        ::unlink(temporary.c_str());
        return false;
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        logWarning("cannot write ", path, ": ", errorText(errno));
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

// Existing folders are passed over. Levels made before a failure are left in place.
bool FileUtils::createDirectory(const std::string& path) {
    if (path.empty()) return false;
    // One level at a time with mkdir, since create_directories would apply the umask to a mode of 0777.
    std::string partial;
    std::size_t next = 0;
    while (next != std::string::npos) {
        // "/data/a/b" gives "/data", "/data/a" and then the whole path. Searching from next + 1
        // skips a leading slash.
        next = path.find('/', next + 1);
        partial = path.substr(0, next);
        if (partial.empty() || isDirectoryExist(partial)) continue;
        // Someone else may create the folder between the check and mkdir, which is as good as
        // having made it here.
        if (::mkdir(partial.c_str(), 0700) != 0 && !(errno == EEXIST && isDirectoryExist(partial))) {
            logWarning("cannot create the folder ", path, ": ", errorText(errno));
            return false;
        }
    }
    return true;
}

bool FileUtils::removeFile(const std::string& path) {
    if (::unlink(path.c_str()) == 0) return true;
    // A file that was not there gives false too, but without a warning.
    if (errno != ENOENT) logWarning("cannot remove ", path, ": ", errorText(errno));
    return false;
}

bool FileUtils::removeDirectory(const std::string& path) {
    std::error_code error;
    // symlink_status does not follow links, so a link to a folder is refused and the folder behind
    // it keeps its content.
    if (!fs::is_directory(fs::symlink_status(path, error))) return false;
    fs::remove_all(path, error);
    if (error) logWarning("cannot remove the folder ", path, ": ", error.message());
    return !error;
}

bool FileUtils::renameFile(const std::string& from, const std::string& to) {
    if (::rename(from.c_str(), to.c_str()) == 0) return true;
    logWarning("cannot rename ", from, " to ", to, ": ", errorText(errno));
    return false;
}

std::vector<std::string> FileUtils::listDirectory(const std::string& path) const {
    std::vector<std::string> names;
    std::error_code error;
    // Uses increment(error) because ++ would throw. Names come without their folder, and "." and
    // ".." are not among them.
    for (fs::directory_iterator entry(path, error), end; !error && entry != end; entry.increment(error)) {
        names.push_back(entry->path().filename().string());
    }
    // An error halfway gives an empty list rather than part of one.
    if (error) {
        logWarning("cannot list the folder ", path, ": ", error.message());
        return {};
    }
    // The system lists entries in no set order; sorting makes the result the same each time.
    std::ranges::sort(names);
    return names;
}

}  // namespace engine
