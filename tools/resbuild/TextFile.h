// Small file helpers of the resource build: whole reads and writes, and the rows of a list file.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace resbuild {

std::optional<std::string> readText(const std::filesystem::path& path);
bool writeText(const std::filesystem::path& path, const std::string& text);

// The rows of a list file split at white space, without blank lines and lines of "#" comment; each with its line
// number.
struct ListRow {
    int line = 0;
    std::vector<std::string> fields;
};
std::vector<ListRow> readList(const std::string& text);

}  // namespace resbuild
