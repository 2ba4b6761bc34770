// The wording of the shipped texts: one word for each idea (the glossary beside the texts), one capitalisation for
// one title, Chinese punctuation and units in the Chinese set, and a text for every key that a screen builds from a
// table row.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "ConfigTestFiles.h"
#include "base/ResourceNames.h"
#include "config/Item.h"
#include "config/ItemManager.h"
#include "config/LocalizationManager.h"
#include "config/TextFormat.h"
#include "config/rows/BuildItem.h"
#include "config/rows/PropertyItem.h"
#include "config/rows/SoldierSkillItem.h"
#include "config/rows/TipsItem.h"
#include "config/rows/TurretItem.h"
#include "engine/platform/Settings.h"
#include "engine/render/Font.h"

namespace {

enum class Language { english, chinese };

// Every text a player of the language reads: the two language files, and the texts the tables hold as shown.
std::map<std::string, std::string> textsOf(Language language) {
    TestFiles files;
    TestFiles::searchBuiltResources();
    Localization::Texts texts;
    const bool chinese = language == Language::chinese;
    LocalizationManager::readLanguageFile(chinese ? Res::lang_cn : Res::lang_en, texts);
    LocalizationManager::readLanguageFile(chinese ? Res::lang_cn_mail : Res::lang_en_mail, texts);
    std::map<std::string, std::string> all(texts.begin(), texts.end());

    auto& settings = engine::Settings::shared();
    const int chosen = settings.getInt("localization", LocalizationManager::LANG_english);
    settings.setInt("localization", chinese ? LocalizationManager::LANG_chinese : LocalizationManager::LANG_english);
    ItemManager store;
    store.loadData();
    store.loadTipsItems();
    settings.setInt("localization", chosen);
    for (const auto& [id, row] : store.getTableWithId(Item::IT_tips))
        all["tips " + std::to_string(id)] = static_cast<const TipsItem*>(row)->m_name;
    for (const auto& [id, row] : store.getTableWithId(Item::IT_turret))
        all["turret " + std::to_string(id)] = static_cast<const TurretItem*>(row)->m_TurretName;
    for (const auto& [id, row] : store.getTableWithId(Item::IT_soldierskill)) {
        const auto* skill = static_cast<const SoldierSkillItem*>(row);
        all["soldierskill " + std::to_string(id)] = skill->m_Name;
        all["soldierskill des " + std::to_string(id)] = skill->m_Dec;
    }
    for (const auto& [id, row] : store.getTableWithId(Item::IT_property))
        all["property unit " + std::to_string(id)] = static_cast<const PropertyItem*>(row)->m_Unity;
    // A word joiner is a hint to the line breaker, not a part of the words.
    constexpr std::string_view kJoiner = "\u2060";
    for (auto& [key, text] : all) {
        for (auto at = text.find(kJoiner); at != std::string::npos; at = text.find(kJoiner, at))
            text.erase(at, kJoiner.size());
    }
    return all;
}

std::vector<std::string> splitList(std::string_view list) {
    std::vector<std::string> parts;
    std::stringstream stream{std::string(list)};
    for (std::string part; std::getline(stream, part, ',');) {
        const auto first = part.find_first_not_of(' ');
        if (first == std::string::npos) continue;
        parts.push_back(part.substr(first, part.find_last_not_of(' ') - first + 1));
    }
    return parts;
}

struct Entry {
    Language language;
    std::string chosen;
    std::vector<std::string> avoided;
    std::vector<std::string> allowed;  // longer words that hold an avoided one and mean something else
};

std::vector<Entry> readGlossary(const std::string& path) {
    std::ifstream file(path);
    std::vector<Entry> entries;
    for (std::string line; std::getline(file, line);) {
        if (line.empty() || line.front() == '#') continue;
        std::vector<std::string> columns;
        std::stringstream stream(line);
        for (std::string column; std::getline(stream, column, '|');) columns.push_back(column);
        columns.resize(4);
        const auto language = splitList(columns[0]);
        const auto chosen = splitList(columns[1]);
        if (language.size() != 1 || chosen.size() != 1 || (language[0] != "en" && language[0] != "zh")) {
            ADD_FAILURE() << "a glossary line the test cannot read: " << line;
            continue;
        }
        entries.push_back({language[0] == "en" ? Language::english : Language::chinese, chosen[0],
                           splitList(columns[2]), splitList(columns[3])});
    }
    return entries;
}

std::string lower(std::string_view text) {
    std::string low(text);
    std::transform(low.begin(), low.end(), low.begin(), [](unsigned char c) { return std::tolower(c); });
    return low;
}

bool isLetter(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

// Where the text uses the word: an English word as a whole word in any case, a Chinese one wherever it stands; an
// occurrence inside one of the allowed longer words does not count.
bool uses(std::string_view text, const std::string& word, const std::vector<std::string>& allowed, bool english) {
    const std::string haystack = english ? lower(text) : std::string(text);
    const std::string needle = english ? lower(word) : word;
    std::vector<std::pair<std::size_t, std::size_t>> excused;
    for (const auto& longer : allowed) {
        const std::string wide = english ? lower(longer) : longer;
        for (auto at = haystack.find(wide); at != std::string::npos; at = haystack.find(wide, at + 1))
            excused.emplace_back(at, at + wide.size());
    }
    for (auto at = haystack.find(needle); at != std::string::npos; at = haystack.find(needle, at + 1)) {
        const auto end = at + needle.size();
        if (english && ((at > 0 && isLetter(haystack[at - 1])) || (end < haystack.size() && isLetter(haystack[end]))))
            continue;
        const bool inside = std::any_of(excused.begin(), excused.end(),
                                        [&](const auto& span) { return span.first <= at && end <= span.second; });
        if (!inside) return true;
    }
    return false;
}

TEST(LanguageFiles, TheGlossaryFindsAnAvoidedWordOnlyWhereItStandsForItself) {
    struct Case {
        std::string_view text;
        std::string word;
        std::vector<std::string> allowed;
        bool english;
        bool found;
    };
    const std::vector<Case> cases = {
        {"Metal Lv.4", "metal", {}, true, true},
        {"Send a fleet to a metal field.", "metal", {}, true, true},
        {"Metallurgy", "metal", {}, true, false},
        {"Alloy Plate", "alloy", {"Alloy Plate"}, true, false},
        {"Alloy production", "alloy", {"Alloy Plate"}, true, true},
        {"金属 Lv.4", "金属", {}, false, true},
        {"晶体学", "晶体", {"晶体学"}, false, false},
        {"晶体采集与晶体学", "晶体", {"晶体学"}, false, true},
    };
    for (const auto& test : cases)
        EXPECT_EQ(uses(test.text, test.word, test.allowed, test.english), test.found) << test.text << " " << test.word;
}

TEST(LanguageFiles, NoTextUsesAWordTheGlossaryAvoids) {
    const auto glossary = readGlossary("glossary.txt");
    ASSERT_FALSE(glossary.empty()) << "the glossary was not copied beside the tests";
    for (const Language language : {Language::english, Language::chinese}) {
        const auto texts = textsOf(language);
        for (const auto& entry : glossary) {
            if (entry.language != language) continue;
            for (const auto& word : entry.avoided) {
                for (const auto& [key, text] : texts) {
                    EXPECT_FALSE(uses(text, word, entry.allowed, language == Language::english))
                        << key << " = " << text << ": says \"" << word << "\" where the texts say \"" << entry.chosen
                        << "\"";
                }
            }
        }
    }
}

// A title, a caption and the button that opens it read alike: "Level Table" is never also "Level table".
TEST(LanguageFiles, TextsThatDifferOnlyInCapitalsAreWrittenAlike) {
    std::map<std::string, std::pair<std::string, std::string>> seen;  // lower case -> first key and text
    for (const auto& [key, text] : textsOf(Language::english)) {
        if (text.empty() || !std::isupper(static_cast<unsigned char>(text.front()))) continue;
        const auto [at, added] = seen.emplace(lower(text), std::pair{key, text});
        if (!added)
            EXPECT_EQ(text, at->second.second) << key << " and " << at->second.first << " write one text two ways";
    }
}

// Screen titles and the names of the rank lists are written in title case: every word but the short joining
// ones starts with a capital, "Guild Details" beside "Join Requests", never "Guild details".
TEST(LanguageFiles, TitlesAndRankListsAreWrittenInTitleCase) {
    const std::regex titleKey("^title\\.|^layerTitle\\.|\\.layerTitle$|^[A-Z][A-Za-z]*Rank\\.rank$");
    const std::vector<std::string> joining = {"a",   "an",  "the", "of", "to", "in",   "on",
                                              "for", "and", "or",  "at", "by", "with", "per"};
    for (const auto& [key, text] : textsOf(Language::english)) {
        if (!std::regex_search(key, titleKey)) continue;
        std::istringstream words(text);
        std::string word;
        for (bool first = true; words >> word; first = false) {
            if (!std::islower(static_cast<unsigned char>(word.front()))) continue;
            const bool joins = std::find(joining.begin(), joining.end(), word) != joining.end();
            EXPECT_TRUE(joins && !first) << key << " = " << text << ": \"" << word << "\" wants a capital";
        }
    }
}

// A level reads "Lv.12" in both languages, a level chip is never "12级", and no text carries a translator's
// language mark such as "[en] ".
TEST(LanguageFiles, LevelsAreWrittenOneWayAndNoTextCarriesALanguageMark) {
    const std::regex level("(^|[^A-Za-z])[Ll][Vv]($|[^A-Za-z])");
    const std::regex written("(^|[^A-Za-z])Lv\\.($|[0-9%])");
    const std::regex chip("^([0-9]+|%d)级$");
    const std::regex mark("^\\[[a-z]{2}\\] ");
    for (const Language language : {Language::english, Language::chinese}) {
        for (const auto& [key, text] : textsOf(language)) {
            const auto levels = std::distance(std::sregex_iterator(text.begin(), text.end(), level), {});
            const auto wellWritten = std::distance(std::sregex_iterator(text.begin(), text.end(), written), {});
            EXPECT_EQ(levels, wellWritten) << key << " = " << text << ": a level written otherwise than \"Lv.\"";
            EXPECT_FALSE(std::regex_search(text, chip)) << key << " = " << text << ": a level chip written with 级";
            EXPECT_FALSE(std::regex_search(text, mark)) << key << " = " << text << ": a language mark";
        }
    }
}

// Chinese texts take full-width colons and write an hour as 小时, not as the Latin "h".
TEST(LanguageFiles, ChineseTextsUseFullWidthColonsAndChineseUnits) {
    // Markup such as <font-size:22> is not text; a colon between Latin letters or figures ("X:%d") is a format.
    const std::regex markup("<[^<>]*(<[^<>]*>[^<>]*)*>");
    const std::regex latinHour("(^|[0-9%/ ])h($|[^A-Za-z])");
    for (const auto& [key, text] : textsOf(Language::chinese)) {
        const std::string plain = std::regex_replace(text, markup, "");
        const std::u32string wide = engine::decodeUtf8(plain);
        for (std::size_t i = 0; i < wide.size(); ++i) {
            if (wide[i] != U':') continue;
            const auto near = [&](std::size_t at) { return at < wide.size() && wide[at] >= 0x2E80; };
            const bool chineseBefore = i > 0 && (near(i - 1) || (i > 1 && wide[i - 1] == U' ' && near(i - 2)));
            const bool chineseAfter = near(i + 1) || (i + 2 < wide.size() && wide[i + 1] == U' ' && near(i + 2));
            EXPECT_FALSE(chineseBefore || chineseAfter || i == 0 || i + 1 == wide.size())
                << key << " = " << text << ": a half-width colon";
        }
        EXPECT_FALSE(std::regex_search(plain, latinHour)) << key << " = " << text << ": an hour written as h";
    }
}

// Keys that a screen makes from a table row rather than reading them from it: each row the screen shows needs its
// text in both languages.
TEST(LanguageFiles, EveryKeyAScreenBuildsFromATableRowHasItsTexts) {
    TestFiles files;
    TestFiles::searchBuiltResources();
    ItemManager store;
    store.loadData();
    struct Built {
        const char* what;
        Item::ItemType table;
        std::function<std::string(const Item&)> key;  // empty for a row the screen shows without a built key
    };
    constexpr int kRadar = 107;
    const std::vector<Built> built = {
        // The radar's level table describes each level that has a function (BuildInfoDetailLayer).
        {"radar level description", Item::IT_build,
         [](const Item& item) {
             const auto& row = static_cast<const BuildItem&>(item);
             return row.m_BuildType == kRadar && row.m_FunctionType1 != 0
                        ? formatText("radar%d.LevelDes", row.m_BuildLevel)
                        : std::string();
         }},
    };
    for (const Language language : {Language::english, Language::chinese}) {
        Localization::Texts texts;
        LocalizationManager::readLanguageFile(language == Language::chinese ? Res::lang_cn : Res::lang_en, texts);
        for (const auto& each : built) {
            int rows = 0;
            for (const auto& [id, row] : store.getTableWithId(each.table)) {
                const std::string key = each.key(*row);
                if (key.empty()) continue;
                ++rows;
                EXPECT_TRUE(texts.contains(key)) << each.what << ": row " << id << " needs the text " << key
                                                 << (language == Language::chinese ? " in Chinese" : " in English");
            }
            EXPECT_GT(rows, 0) << each.what << ": no row builds a key";
        }
    }
}

}  // namespace
