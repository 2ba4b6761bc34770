#include "net/update/UnZipArchive.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <unzip.h>
#include <zlib.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "net/update/UpdateFiles.h"

namespace {

constexpr std::size_t kCopyChunk = 4096;
constexpr mode_t kFolderMode = 0700;
constexpr mode_t kFileMode = 0600;
// An entry's "made by" system in the high byte of version_made_by; Unix keeps the file mode in the high half of
// the external attributes.
constexpr unsigned kMadeByUnix = 3;
// Beside the target while it is written.
constexpr std::string_view kPartSuffix = ".unzipping";
// Bit 0 of an entry's general-purpose flags.
constexpr unsigned long kEncryptedFlag = 1;

// Closes a descriptor when it goes.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : m_fd(fd) {}
    Descriptor(Descriptor&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept {
        if (this != &other) {
            reset();
            m_fd = std::exchange(other.m_fd, -1);
        }
        return *this;
    }
    ~Descriptor() { reset(); }
    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    // The result of close(), which reports late write errors.
    bool close() { return ::close(std::exchange(m_fd, -1)) == 0; }

private:
    void reset() {
        if (m_fd >= 0) ::close(m_fd);
        m_fd = -1;
    }
    int m_fd;
};

// The pieces of an entry's name that name folders and the file, or none when the name would leave the target
// folder or reach the update's own state. '\\' counts as a separator, as archives made on Windows use it.
std::optional<std::vector<std::string>> safePieces(std::string name, std::string& why) {
    for (char& c : name) {
        if (c == '\\') c = '/';
    }
    if (name.empty() || name.front() == '/') {
        why = "an absolute or empty name";
        return std::nullopt;
    }
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        const std::string piece = name.substr(start, end - start);
        start = end + 1;
        if (piece.empty() || piece == ".") continue;
        if (piece == "..") {
            why = "a \"..\" in the name";
            return std::nullopt;
        }
        if (pieces.empty() && UpdateFiles::isReservedName(piece)) {
            why = "the update's own state";
            return std::nullopt;
        }
        pieces.push_back(piece);
    }
    return pieces;
}

bool isLink(const unz_file_info64& info) {
    return (info.version >> 8) == kMadeByUnix && ((info.external_fa >> 16) & S_IFMT) == S_IFLNK;
}

// Opens (making it when missing) the folder `name` inside `parent`, refusing a link or a file in its place.
Descriptor openFolder(int parent, const std::string& name) {
    if (::mkdirat(parent, name.c_str(), kFolderMode) != 0 && errno != EEXIST) return Descriptor();
    return Descriptor(::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

bool writeAll(int fd, const char* bytes, std::size_t length) {
    while (length > 0) {
        const ssize_t written = ::write(fd, bytes, length);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes += written;
        length -= static_cast<std::size_t>(written);
    }
    return true;
}

// Fills `output` with the entry's bytes from its raw (stored or deflated) data, or names what is wrong with it:
// more or fewer bytes than its header declares, a damaged stream, a wrong check sum, a failed write.
std::optional<std::string_view> copyEntry(unzFile archive, const unz_file_info64& info, int method, int output) {
    constexpr int kStored = 0;
    if (info.flag & kEncryptedFlag) return "it is encrypted";
    if (method != kStored && method != Z_DEFLATED) return "its compression is unknown";
    z_stream stream{};
    if (method == Z_DEFLATED && inflateInit2(&stream, -MAX_WBITS) != Z_OK) return "it cannot be inflated";
    const std::unique_ptr<z_stream, void (*)(z_stream*)> inflating(method == Z_DEFLATED ? &stream : nullptr,
                                                                   [](z_stream* s) { inflateEnd(s); });
    std::array<unsigned char, kCopyChunk> raw;
    std::array<unsigned char, kCopyChunk> plain;
    std::uint64_t total = 0;
    uLong crc = crc32(0L, Z_NULL, 0);
    bool ended = method == kStored;
    const auto emit = [&](const unsigned char* bytes, std::size_t length) -> std::optional<std::string_view> {
        total += length;
        if (total > info.uncompressed_size) return "more bytes than it declares";
        crc = crc32(crc, bytes, static_cast<uInt>(length));
        if (!writeAll(output, reinterpret_cast<const char*>(bytes), length)) return "it cannot be written";
        return std::nullopt;
    };
    int read = 0;
    while ((read = unzReadCurrentFile(archive, raw.data(), raw.size())) > 0) {
        if (method == kStored) {
            if (const auto fault = emit(raw.data(), static_cast<std::size_t>(read))) return fault;
            continue;
        }
        if (ended) return "data after its end";
        stream.next_in = raw.data();
        stream.avail_in = static_cast<uInt>(read);
        while (stream.avail_in > 0 && !ended) {
            stream.next_out = plain.data();
            stream.avail_out = static_cast<uInt>(plain.size());
            const int result = inflate(&stream, Z_NO_FLUSH);
            if (result != Z_OK && result != Z_STREAM_END) return "it is damaged";
            if (const auto fault = emit(plain.data(), plain.size() - stream.avail_out)) return fault;
            ended = result == Z_STREAM_END;
        }
        if (ended && stream.avail_in > 0) return "data after its end";
    }
    // The last input may leave output still inside the inflater.
    while (method == Z_DEFLATED && !ended && read == 0) {
        stream.next_out = plain.data();
        stream.avail_out = static_cast<uInt>(plain.size());
        const int result = inflate(&stream, Z_NO_FLUSH);
        if (result != Z_OK && result != Z_STREAM_END) return "it is damaged";
        if (stream.avail_out == plain.size() && result != Z_STREAM_END) break;
        if (const auto fault = emit(plain.data(), plain.size() - stream.avail_out)) return fault;
        ended = result == Z_STREAM_END;
    }
    if (read < 0) return "it cannot be read";
    if (!ended) return "it is cut short";
    if (total != info.uncompressed_size) return "fewer bytes than it declares";
    if (crc != info.crc) return "its check sum is wrong";
    return std::nullopt;
}

std::optional<std::uint64_t> fileSystemFreeSpace(const std::string& folder) {
    struct statvfs status{};
    if (::statvfs(folder.c_str(), &status) != 0) return std::nullopt;
    return static_cast<std::uint64_t>(status.f_bavail) * status.f_frsize;
}

std::mutex& freeSpaceMutex() {
    [[clang::no_destroy]] static std::mutex mutex;
    return mutex;
}

UnZipArchive::FreeSpaceQuery& freeSpaceQuery() {
    [[clang::no_destroy]] static UnZipArchive::FreeSpaceQuery query = fileSystemFreeSpace;
    return query;
}

// What the entries of the archive declare together, or none when one cannot be described. Past `most` the count
// stops at most + 1, so that no sum of declared sizes can wrap.
std::optional<std::uint64_t> declaredTotal(unzFile archive, std::uint64_t most) {
    std::uint64_t total = 0;
    int at = unzGoToFirstFile(archive);
    for (; at == UNZ_OK; at = unzGoToNextFile(archive)) {
        unz_file_info64 info{};
        if (unzGetCurrentFileInfo64(archive, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) return std::nullopt;
        if (info.uncompressed_size > most - total) return most + 1;
        total += info.uncompressed_size;
    }
    if (at != UNZ_END_OF_LIST_OF_FILE) return std::nullopt;
    return total;
}

}  // namespace

UnZipArchive::FreeSpaceQuery UnZipArchive::setFreeSpaceQuery(FreeSpaceQuery query) {
    const std::scoped_lock lock(freeSpaceMutex());
    return std::exchange(freeSpaceQuery(), query ? std::move(query) : FreeSpaceQuery(fileSystemFreeSpace));
}

UnZipArchive::~UnZipArchive() {
    if (m_archive) unzClose(m_archive);
}

bool UnZipArchive::unzipOpenFile(const std::string& path) {
    if (m_archive) unzClose(m_archive);
    m_archive = unzOpen64(path.c_str());
    if (!m_archive) return false;
    unz_global_info64 global{};
    if (unzGetGlobalInfo64(m_archive, &global) == UNZ_OK) {
        engine::logInfo(static_cast<unsigned long>(global.number_entry), "  entries in the zip file");
    }
    return true;
}

bool UnZipArchive::createDirectory(const std::string& path) {
    if (::mkdir(path.c_str(), kFolderMode) == 0) return true;
    if (errno != EEXIST) return false;
    struct stat status{};
    return ::lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool UnZipArchive::unzipFileToAndOverWrite(const std::string& folder, bool /*overwrite*/) {
    if (!m_archive) return false;
    std::string root = folder;
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    if (!engine::FileUtils::shared().createDirectory(root)) return false;
    const Descriptor rootFolder(::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!rootFolder.valid()) return false;

    const auto refuse = [](const std::string& name, std::string_view why) {
        engine::logWarning("archive entry \"", engine::escapeForLog(name), "\" refused: ", why);
        return false;
    };

    // Each entry is held to its declared size while it is copied, so these sizes bound what the archive can write.
    FreeSpaceQuery freeSpace;
    {
        const std::scoped_lock lock(freeSpaceMutex());
        freeSpace = freeSpaceQuery();
    }
    const auto leavesTooLittle = [&freeSpace, &root](std::uint64_t bytes) {
        const std::optional<std::uint64_t> free = freeSpace(root);
        return free && (*free < kFreeSpaceReserve || *free - kFreeSpaceReserve < bytes);
    };
    const std::optional<std::uint64_t> total = declaredTotal(m_archive, kMostUnpackedBytes);
    if (!total) return false;
    if (*total > kMostUnpackedBytes) {
        engine::logWarning("archive refused: its entries declare more than ", kMostUnpackedBytes, " bytes");
        return false;
    }
    if (leavesTooLittle(*total)) {
        engine::logWarning("archive refused: its ", *total, " bytes would leave less than ", kFreeSpaceReserve,
                           " bytes free in ", root);
        return false;
    }
    // The files written so far, from the folder, so that an archive stopped for space leaves none of them behind.
    std::vector<std::string> written;
    const auto stopForSpace = [&written, &rootFolder, &root] {
        for (const std::string& path : written) ::unlinkat(rootFolder.get(), path.c_str(), 0);
        engine::logWarning("archive stopped: too little space is left in ", root, "; the files it wrote are removed");
        return false;
    };

    if (unzGoToFirstFile(m_archive) != UNZ_OK) return false;
    while (true) {
        unz_file_info64 info{};
        if (unzGetCurrentFileInfo64(m_archive, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) return false;
        std::vector<char> nameBytes(info.size_filename + 1, '\0');
        if (unzGetCurrentFileInfo64(m_archive, &info, nameBytes.data(), nameBytes.size(), nullptr, 0, nullptr, 0) !=
            UNZ_OK)
            return false;
        const std::string name(nameBytes.data(), info.size_filename);
        engine::logInfo("filename = ", engine::escapeForLog(name));
        if (name.find('\0') != std::string::npos) return refuse(name.c_str(), "a zero byte in the name");
        if (isLink(info)) return refuse(name, "a link");
        std::string why;
        const auto pieces = safePieces(name, why);
        if (!pieces) return refuse(name, why);
        const bool isFolder = name.back() == '/' || name.back() == '\\';
        if (!isFolder && pieces->empty()) return refuse(name, "no file name");

        // The folders on the way, each opened without following links.
        Descriptor here(::dup(rootFolder.get()));
        const std::size_t folders = isFolder ? pieces->size() : pieces->size() - 1;
        for (std::size_t i = 0; i < folders && here.valid(); ++i) here = openFolder(here.get(), (*pieces)[i]);
        if (!here.valid()) return refuse(name, "its folder cannot be made");

        // The disk may have filled since the archive was measured.
        if (!isFolder && leavesTooLittle(info.uncompressed_size)) return stopForSpace();

        // Read raw: the bytes are inflated and checked here, so that no entry gives more than it declares.
        int method = 0;
        int level = 0;
        if (unzOpenCurrentFile2(m_archive, &method, &level, 1) != UNZ_OK) return refuse(name, "it cannot be opened");
        if (!isFolder) {
            const std::string target = pieces->back();
            const std::string part = target + std::string(kPartSuffix);
            Descriptor output(
                ::openat(here.get(), part.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, kFileMode));
            std::optional<std::string_view> fault;
            if (!output.valid()) {
                fault = "it cannot be written";
            } else {
                fault = copyEntry(m_archive, info, method, output.get());
                if (!output.close() && !fault) fault = "it cannot be written";
            }
            unzCloseCurrentFile(m_archive);
            if (!fault && ::renameat(here.get(), part.c_str(), here.get(), target.c_str()) != 0) {
                fault = "it cannot replace the file there";
            }
            if (fault) {
                ::unlinkat(here.get(), part.c_str(), 0);
                return refuse(name, *fault);
            }
            std::string path;
            for (const std::string& piece : *pieces) path += (path.empty() ? "" : "/") + piece;
            written.push_back(std::move(path));
        } else {
            unzCloseCurrentFile(m_archive);
        }

        const int next = unzGoToNextFile(m_archive);
        if (next == UNZ_END_OF_LIST_OF_FILE) return true;
        if (next != UNZ_OK) return false;
    }
}
