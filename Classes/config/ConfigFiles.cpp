#include "config/ConfigFiles.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <optional>
#include <string>

// Until the engine's file and settings services exist: res/ beside the program, and a setting kept in memory.
namespace ConfigFiles {

namespace {

std::filesystem::path resourceFolder() {
    std::error_code error;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    return (error ? std::filesystem::current_path() : program.parent_path()) / "res";
}

std::mutex settingMutex;
std::optional<int> storedLanguage;

}  // namespace

std::vector<std::uint8_t> read(std::string_view name) {
    std::filesystem::path path(name);
    if (path.is_relative()) path = resourceFolder() / path;
    std::ifstream file(path, std::ios::binary);
    if (!file) return {};
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

int languageSetting(int fallback) {
    const std::lock_guard lock(settingMutex);
    return storedLanguage.value_or(fallback);
}

void storeLanguageSetting(int language) {
    const std::lock_guard lock(settingMutex);
    storedLanguage = language;
}

int deviceLanguage() {
    return 0;
}

}  // namespace ConfigFiles
