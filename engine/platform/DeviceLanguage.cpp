/*
 * Picks a language from locale names found in the environment. Each name is cut down to its
 * lower-case language code and looked up in one table; what the table lacks becomes English.
 */
#include "engine/platform/DeviceLanguage.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

namespace engine {
namespace {

// The codes must be lower case, as knownLanguage() lowers the text before comparing. "nb" and "no"
// both mean Norwegian.
constexpr std::array<std::pair<std::string_view, Language>, 14> kLanguages{{
    {"en", Language::english},
    {"zh", Language::chinese},
    {"fr", Language::french},
    {"it", Language::italian},
    {"de", Language::german},
    {"es", Language::spanish},
    {"nl", Language::dutch},
    {"ru", Language::russian},
    {"ko", Language::korean},
    {"ja", Language::japanese},
    {"pt", Language::portuguese},
    {"nb", Language::norwegian},
    {"no", Language::norwegian},
    {"pl", Language::polish},
}};

// The language of a locale, when it is one of ours.
std::optional<Language> knownLanguage(std::string_view locale) {
    // "pt_BR.UTF-8" becomes "pt"; a name without a separator is taken whole.
    std::string code(locale.substr(0, locale.find_first_of("_-.@")));
    std::ranges::transform(code, code.begin(), [](unsigned char letter) { return std::tolower(letter); });
    const auto found = std::ranges::find(kLanguages, code, &std::pair<std::string_view, Language>::first);
    if (found == kLanguages.end()) return std::nullopt;
    return found->second;
}

// An unset variable and an empty one look the same to the caller.
std::string_view environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

}  // namespace

Language languageOfLocale(std::string_view locale) {
    return knownLanguage(locale).value_or(Language::english);
}

// With LANGUAGE "sv:de_AT:fr", "sv" is passed over and "de" gives German.
Language deviceLanguage() {
    std::string_view list = environment("LANGUAGE");
    while (!list.empty()) {
        const std::size_t end = list.find(':');
        if (const auto language = knownLanguage(list.substr(0, end))) return *language;
        list.remove_prefix(end == std::string_view::npos ? list.size() : end + 1);
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        // The first variable set decides, even with an unknown language: LC_ALL=C gives English
        // whatever LANG says.
        if (const std::string_view locale = environment(name); !locale.empty()) return languageOfLocale(locale);
    }
    return Language::english;
}

}  // namespace engine
