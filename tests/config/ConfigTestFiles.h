// Files for the configuration tests: a private temporary folder, and the search paths of the file service pointed
// at it or at the res/ that the build made.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/FileUtils.h"

class TestFiles {
public:
    TestFiles() {
        std::string pattern = (std::filesystem::temp_directory_path() / "config-test-XXXXXX").string();
        if (::mkdtemp(pattern.data())) m_folder = pattern;
        m_searchPaths = engine::FileUtils::shared().getSearchPaths();
    }
    ~TestFiles() {
        engine::FileUtils::shared().setSearchPaths(m_searchPaths);
        std::error_code error;
        if (!m_folder.empty()) std::filesystem::remove_all(m_folder, error);
    }
    TestFiles(const TestFiles&) = delete;
    TestFiles& operator=(const TestFiles&) = delete;

    // Writes the file below the folder and gives its full path.
    std::string write(std::string_view name, std::string_view bytes) const {
        const auto path = m_folder / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), std::ssize(bytes));
        engine::FileUtils::shared().purgeCachedEntries();
        return path.string();
    }
    std::string path(std::string_view name) const { return (m_folder / name).string(); }

    // Relative names are found in the folder alone, or in the res/ beside the test program alone.
    void searchHere() const { engine::FileUtils::shared().setSearchPaths({m_folder.string()}); }
    static void searchBuiltResources() { engine::FileUtils::shared().setSearchPaths({"res"}); }

private:
    std::filesystem::path m_folder;
    std::vector<std::string> m_searchPaths;
};
