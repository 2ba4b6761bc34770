// A folder of layout files for one test, searched for resources while it lives, and the warnings logged meanwhile.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/render/ResourcePath.h"

namespace engine::testing {

class LayoutFiles {
public:
    // Must be made while a test is running, because the folder is named after the current test.
    // The process id keeps test programs that run side by side apart.
    LayoutFiles()
        : m_folder(std::filesystem::temp_directory_path() /
                   ("layout-test-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name())),
          m_log(observeLog([this](LogLevel level, const std::string& line) {
              if (level == LogLevel::warning) warnings.push_back(line);
          })) {
        std::filesystem::create_directories(m_folder / "csd");
        const std::string folder = m_folder.string() + "/";
        // Names starting with a slash are used as they are, others are looked up in the folder. An
        // empty string means not found.
        setResourceResolver([folder](std::string_view name) {
            const std::string path = name.starts_with('/') ? std::string(name) : folder + std::string(name);
            return std::filesystem::exists(path) ? path : std::string();
        });
        // The loader is shared by the whole program, so layouts that an earlier test parsed under
        // the same names are dropped.
        LayoutLoader::shared().purge();
    }
    ~LayoutFiles() {
        LayoutLoader::shared().purge();
        setResourceResolver(nullptr);
        std::filesystem::remove_all(m_folder);
    }

    void write(const std::string& name, const std::string& text) const {
        std::ofstream(m_folder / name, std::ios::binary) << text;
    }

    // Declared before the log subscription, so it exists before the first line can arrive and
    // outlives the observer that writes to it.
    std::vector<std::string> warnings;

private:
    std::filesystem::path m_folder;
    Subscription m_log;
};

}  // namespace engine::testing
