// What the configuration store and the text table need of the platform: whole-file reads through the resource
// search paths and the stored language choice. One place, so that the two never reach the platform apart.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ConfigFiles {

// The whole file that the name finds: an absolute name as it stands, a relative one through the search paths (the
// hot-update folder before the installed res/). A missing or unreadable file gives no bytes.
std::vector<std::uint8_t> read(std::string_view name);

// The name of a table's copy in the chosen language: the file in the language's folder beside it ("data/tips.pb"
// is "data/zh_cn/tips.pb" in Chinese); the name itself in English, the language the tables are written in.
std::string inChosenLanguage(std::string_view name);

// The stored setting "localization", or the fallback when it is absent.
int languageSetting(int fallback);
// Stores the setting and writes the settings store at once.
void storeLanguageSetting(int language);
// The device's language, numbered as the setting is (0 English and any unknown language, 1 Chinese, ...).
int deviceLanguage();

}  // namespace ConfigFiles
