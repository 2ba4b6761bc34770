// Builds zip archives for the unpacking tests, well-formed or with the faults a hostile or damaged download has:
// links, names with a zero byte, entries that hold more bytes than they declare, wrong check sums.
#pragma once

#include <sys/stat.h>
#include <zip.h>
#include <zlib.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace test {

struct ZipEntry {
    enum class Kind { file, folder, link };

    std::string name;
    std::string bytes;
    Kind kind = Kind::file;
    bool deflated = true;
    // Written as they stand, with this declared size (and the check sum of that many leading bytes).
    std::optional<std::size_t> declaredSize;
    std::optional<uLong> crc;

    static ZipEntry folder(std::string name) { return {std::move(name), "", Kind::folder}; }
    static ZipEntry link(std::string name, std::string to) { return {std::move(name), std::move(to), Kind::link}; }
};

// The raw deflate stream of the bytes, as zip entries hold it.
inline std::string deflated(const std::string& bytes) {
    z_stream stream{};
    deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&stream, bytes.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

inline uLong crcOf(const std::string& bytes) {
    return crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size()));
}

inline bool writeZip(const std::string& path, const std::vector<ZipEntry>& entries) {
    zipFile zip = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
    if (!zip) return false;
    constexpr uLong kMadeByUnix = 3u << 8 | 20u;
    for (const ZipEntry& entry : entries) {
        zip_fileinfo info{};
        const bool raw = entry.declaredSize.has_value() || entry.crc.has_value();
        const int method = entry.kind == ZipEntry::Kind::file && entry.deflated ? Z_DEFLATED : 0;
        if (entry.kind == ZipEntry::Kind::link) info.external_fa = static_cast<uLong>(S_IFLNK | 0777) << 16;
        if (entry.kind == ZipEntry::Kind::folder) info.external_fa = static_cast<uLong>(S_IFDIR | 0755) << 16;
        if (entry.kind == ZipEntry::Kind::file) info.external_fa = static_cast<uLong>(S_IFREG | 0644) << 16;
        if (zipOpenNewFileInZip4(zip, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, method,
                                 Z_DEFAULT_COMPRESSION, raw ? 1 : 0, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY, nullptr, 0,
                                 kMadeByUnix, 0) != ZIP_OK)
            return false;
        if (raw) {
            const std::string stored = method == Z_DEFLATED ? deflated(entry.bytes) : entry.bytes;
            const std::size_t declared = entry.declaredSize.value_or(entry.bytes.size());
            zipWriteInFileInZip(zip, stored.data(), static_cast<unsigned>(stored.size()));
            zipCloseFileInZipRaw(zip, declared, entry.crc.value_or(crcOf(entry.bytes.substr(0, declared))));
        } else {
            zipWriteInFileInZip(zip, entry.bytes.data(), static_cast<unsigned>(entry.bytes.size()));
            zipCloseFileInZip(zip);
        }
    }
    return zipClose(zip, nullptr) == ZIP_OK;
}

inline std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void writeAll(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Replaces every occurrence of `from` in the file with `to` (of the same length).
inline void patchFile(const std::string& path, const std::string& from, const std::string& to) {
    std::string bytes = readAll(path);
    for (std::size_t at = bytes.find(from); at != std::string::npos; at = bytes.find(from, at + to.size())) {
        bytes.replace(at, from.size(), to);
    }
    writeAll(path, bytes);
}

}  // namespace test
