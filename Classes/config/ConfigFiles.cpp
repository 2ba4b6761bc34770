#include "config/ConfigFiles.h"

#include "engine/platform/DeviceLanguage.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Settings.h"

namespace ConfigFiles {

namespace {

constexpr std::string_view languageKey = "localization";
// The folder of the Chinese copies, named as the Chinese text file is.
constexpr std::string_view chineseFolder = "zh_cn/";

}  // namespace

std::vector<std::uint8_t> read(std::string_view name) {
    const auto& files = engine::FileUtils::shared();
    // A table or language file that is not there is an empty one, and no fault: ask first, so nothing is logged.
    if (!files.isFileExist(name)) return {};
    return files.getDataFromFile(name);
}

std::string inChosenLanguage(std::string_view name) {
    if (languageSetting(0) != static_cast<int>(engine::Language::chinese)) return std::string(name);
    const std::size_t slash = name.rfind('/');
    const std::size_t cut = slash == std::string_view::npos ? 0 : slash + 1;
    return std::string(name.substr(0, cut)).append(chineseFolder).append(name.substr(cut));
}

int languageSetting(int fallback) {
    return engine::Settings::shared().getInt(languageKey, fallback);
}

void storeLanguageSetting(int language) {
    auto& settings = engine::Settings::shared();
    settings.setInt(languageKey, language);
    settings.flush();
}

int deviceLanguage() {
    return static_cast<int>(engine::deviceLanguage());
}

}  // namespace ConfigFiles
