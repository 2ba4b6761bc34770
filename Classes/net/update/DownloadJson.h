// "download.json" in the update folder's "temp": the finished main files that wait to be installed, whether the
// update brings a native library (and its file name), and whether the installation has begun. Written as one
// compact JSON object: {"path":[{"zip":N1},{"zip":N2}],"so":B,"complete":C,"soname":N2}.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct DownloadJson {
    // File names (no folder) in the order they were recorded.
    std::vector<std::string> names;
    bool hasLibrary = false;
    bool complete = false;
    // The library's name, also listed in `names`; empty when none (and then not written).
    std::string libraryName;

    // The file's full path.
    static std::string path();
    // Nothing for a text that is empty or not a JSON object. "so" and "complete" count only as the JSON value
    // true; a "path" entry without a text "zip" is skipped.
    static std::optional<DownloadJson> parse(std::string_view text);
    // Nothing when the file is missing, empty or does not parse.
    static std::optional<DownloadJson> load();

    std::string toText() const;
    // Writes the file beside and renames it over the old one; with no names the file is deleted instead. False
    // when that fails.
    bool save() const;
};
