/*
 * Reads and writes whole files as unchanged bytes, and splits list text into rows that remember
 * their line for error messages.
 */
#include "TextFile.h"

#include <fstream>
#include <sstream>

namespace resbuild {

// An empty file gives an empty string; nothing is returned only when the file cannot be opened.
std::optional<std::string> readText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Creates the parent folders first and replaces an existing file.
bool writeText(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    return static_cast<bool>(file);
}

std::vector<ListRow> readList(const std::string& text) {
    std::vector<ListRow> rows;
    std::istringstream lines(text);
    std::string line;
    // The count advances in the loop header, so skipped lines count too: a row below one comment
    // line has number 2.
    for (int number = 1; std::getline(lines, line); ++number) {
        // Only whole lines are comments, since tints are written "#RRGGBB".
        if (const auto first = line.find_first_not_of(" \t"); first != std::string::npos && line[first] == '#')
            continue;
        std::istringstream words(line);
        ListRow row{number, {}};
        for (std::string word; words >> word;) row.fields.push_back(word);
        if (!row.fields.empty()) rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace resbuild
