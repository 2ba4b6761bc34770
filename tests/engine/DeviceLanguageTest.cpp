/*
 * Two tables check how a locale name becomes a Language and which environment variable supplies
 * that name. The first feeds strings straight to languageOfLocale; the second sets four variables
 * for a row and asks deviceLanguage, so its expectations rest on the mapping that the first one
 * checks.
 */
#include "engine/platform/DeviceLanguage.h"

#include <gtest/gtest.h>

#include "PlatformTestSupport.h"

using namespace engine;

namespace {

// The code before the country, encoding or modifier decides, in either letter case: "de_DE@euro"
// and "DE_de" are both german. It must match whole, so "zhx" is not chinese but falls back to
// english.
TEST(DeviceLanguage, NumbersTheLanguageOfALocaleAndTakesUnknownOnesForEnglish) {
    const struct {
        const char* locale;
        Language expected;
    } cases[] = {
        {"en_US.UTF-8", Language::english}, {"zh_CN.UTF-8", Language::chinese},  {"zh-Hans", Language::chinese},
        {"fr_FR", Language::french},        {"it", Language::italian},           {"de_DE@euro", Language::german},
        {"es_ES.UTF-8", Language::spanish}, {"nl_BE", Language::dutch},          {"ru_RU.KOI8-R", Language::russian},
        {"ko_KR", Language::korean},        {"ja_JP.eucJP", Language::japanese}, {"pt_BR", Language::portuguese},
        {"nb_NO", Language::norwegian},     {"no", Language::norwegian},         {"pl_PL", Language::polish},
        {"DE_de", Language::german},        {"hu_HU", Language::english},        {"ar_EG", Language::english},
        {"C", Language::english},           {"POSIX", Language::english},        {"", Language::english},
        {"zhx", Language::english},
    };
    for (const auto& [locale, expected] : cases) EXPECT_EQ(languageOfLocale(locale), expected) << locale;
    // Pins the numbers too: an enumerator inserted ahead of these would shift them and fail here.
    EXPECT_EQ(static_cast<int>(Language::polish), 14);
    EXPECT_EQ(static_cast<int>(Language::portuguese), 11);
}

// LANGUAGE is a list: in "hu:de:fr" the unknown hu is skipped and de wins. An empty variable, or a
// list with no known language, passes the choice on, so "hu" with LANG "pl_PL" gives polish.
TEST(DeviceLanguage, ReadsTheEnvironmentInTheOrderOfGettext) {
    const struct {
        const char* language;
        const char* all;
        const char* messages;
        const char* lang;
        Language expected;
    } cases[] = {
        {"hu:de:fr", "ja_JP", "ko_KR", "ru_RU", Language::german}, {"", "ja_JP", "ko_KR", "ru_RU", Language::japanese},
        {nullptr, nullptr, "ko_KR", "ru_RU", Language::korean},    {nullptr, "", "", "ru_RU.UTF-8", Language::russian},
        {"hu", nullptr, nullptr, "pl_PL", Language::polish},       {"hu", nullptr, nullptr, "hu_HU", Language::english},
        {nullptr, nullptr, nullptr, nullptr, Language::english},
    };
    for (const auto& [language, all, messages, lang, expected] : cases) {
        const test::ScopedEnvironment one("LANGUAGE", language);
        const test::ScopedEnvironment two("LC_ALL", all);
        const test::ScopedEnvironment three("LC_MESSAGES", messages);
        const test::ScopedEnvironment four("LANG", lang);
        EXPECT_EQ(deviceLanguage(), expected) << (language ? language : "-") << " " << (lang ? lang : "-");
    }
}

}  // namespace
