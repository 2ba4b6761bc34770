// Unpacks a downloaded zip archive into a folder, replacing files that are there. The archive comes from a
// server, so every entry is checked before anything is written: its name stays inside the folder and off the
// update's own state, links are neither made nor followed, and no entry writes more than it declares. Each file
// is written beside its target and renamed over it, since the running game may be reading the old one. A small
// archive may declare enormous entries, so the entries' declared sizes together are held to a cap and to the free
// space of the target folder before, and as, anything is written.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class UnZipArchive {
public:
    // Bytes free to the user in a folder, or none when that cannot be told.
    using FreeSpaceQuery = std::function<std::optional<std::uint64_t>(const std::string& folder)>;
    // An archive whose entries together declare more bytes than this is not unpacked at all.
    static constexpr std::uint64_t kMostUnpackedBytes = std::uint64_t{2} << 30;
    // Unpacking stops rather than leave less than this free in the target folder.
    static constexpr std::uint64_t kFreeSpaceReserve = std::uint64_t{100} << 20;

    UnZipArchive() = default;
    ~UnZipArchive();
    UnZipArchive(const UnZipArchive&) = delete;
    UnZipArchive& operator=(const UnZipArchive&) = delete;

    // Opens the archive file (closing one opened before). False when it is missing or not a zip file.
    bool unzipOpenFile(const std::string& path);
    // Unpacks every entry into the folder (with or without a final "/"; created when missing), making the folders
    // that entries name. Stops at the first entry that cannot be opened, read, checked or written, or whose name
    // or kind is refused, and returns false; entries before it stay unpacked. False also for an archive with no
    // entries or none open. Existing files are always replaced: the flag is kept for callers, who pass true.
    // An archive over kMostUnpackedBytes, or one that would leave less than kFreeSpaceReserve free, is refused the
    // same way; when that shows only part of the way through, the files it wrote are removed again.
    bool unzipFileToAndOverWrite(const std::string& folder, bool overwrite = true);
    // Makes one folder, private to the user (0700), leaving the process's file mask alone. True when it was made
    // or a folder (not a link) is already there; false when its parent is missing.
    static bool createDirectory(const std::string& path);
    // Replaces how free space is learnt (an empty one restores the file system's own) and returns the one before,
    // so that tests can pretend the disk is nearly full. Only while no unpacking runs.
    static FreeSpaceQuery setFreeSpaceQuery(FreeSpaceQuery query);

private:
    void* m_archive = nullptr;
};
