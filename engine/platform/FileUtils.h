// Where files are found and how they are read and written: the ordered search paths that resources are looked up
// in, the writable data folder, and whole-file reads and safe whole-file writes. Safe from any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <shared_mutex>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class FileUtils {
public:
    // The one the program and the game use; tests may build their own.
    static FileUtils& shared();

    FileUtils() = default;
    FileUtils(const FileUtils&) = delete;
    FileUtils& operator=(const FileUtils&) = delete;

    // A relative search path is taken from the folder of the running program, so "res" means the res/ beside it.
    // Every change drops the cache of resolved paths, since the same name may now resolve elsewhere.
    void setSearchPaths(const std::vector<std::string>& paths);
    // A path added to the front is searched before all others (the hot-update folder goes ahead of "res").
    void addSearchPath(std::string_view path, bool front = false);
    // Each ends in '/'.
    std::vector<std::string> getSearchPaths() const;

    // The program's data folder, for settings, records and downloads. Set once by the program; ends in '/'.
    void setWritablePath(std::string_view path);
    std::string getWritablePath() const;

    // The full path of a resource: an absolute name as it stands, a relative one in the first search path that
    // holds it as a regular file. Empty when none does. Found names are cached until purgeCachedEntries().
    std::string fullPathForFilename(std::string_view name) const;
    void purgeCachedEntries();
    // Counts the times the cache was dropped (by the purge or by a change of the search paths): a caller that keeps
    // answers of its own keeps them while this stays the same.
    std::uint64_t cacheGeneration() const;

    bool isFileExist(std::string_view name) const;
    // A full path; no search.
    bool isDirectoryExist(const std::string& path) const;
    std::optional<std::uint64_t> getFileSize(std::string_view name) const;

    // The whole file found for the name. A missing or unreadable file gives empty bytes or no text, and one
    // warning that names it.
    std::vector<std::uint8_t> getDataFromFile(std::string_view name) const;
    std::optional<std::string> getStringFromFile(std::string_view name) const;

    // Replaces the file at the full path as a whole: the bytes go to a file beside it which is then renamed over
    // it, so a reader sees the old file or the new one and never a part. False, with a warning, when that fails;
    // the old file then stays as it was.
    bool writeDataToFile(std::span<const std::uint8_t> data, const std::string& path, unsigned permissions = 0644);
    bool writeStringToFile(std::string_view text, const std::string& path, unsigned permissions = 0644);

    // Creates the folder and any missing parents, each private to the user (0700). True when it exists afterwards.
    bool createDirectory(const std::string& path);
    // False when there was no such file, or it could not be removed (then with a warning).
    bool removeFile(const std::string& path);
    // Removes the folder with all it holds, without following links. False when there was nothing to remove.
    bool removeDirectory(const std::string& path);
    bool renameFile(const std::string& from, const std::string& to);
    // The names of the entries of a folder, sorted; empty when it cannot be read.
    std::vector<std::string> listDirectory(const std::string& path) const;

private:
    mutable std::shared_mutex m_mutex;
    std::vector<std::string> m_searchPaths;
    std::string m_writablePath;
    mutable std::unordered_map<std::string, std::string> m_fullPaths;
    std::uint64_t m_generation = 0;
};

}  // namespace engine
