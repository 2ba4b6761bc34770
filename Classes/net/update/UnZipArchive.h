// Unpacks a downloaded zip archive into a folder, replacing files that are there. The archive comes from a
// server, so every entry is checked before anything is written: its name stays inside the folder and off the
// update's own state, links are neither made nor followed, and no entry writes more than it declares. Each file
// is written beside its target and renamed over it, since the running game may be reading the old one.
#pragma once

#include <string>

class UnZipArchive {
public:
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
    bool unzipFileToAndOverWrite(const std::string& folder, bool overwrite = true);
    // Makes one folder, private to the user (0700), leaving the process's file mask alone. True when it was made
    // or a folder (not a link) is already there; false when its parent is missing.
    static bool createDirectory(const std::string& path);

private:
    void* m_archive = nullptr;
};
