// The text table and the language files: which text a key finds, formatting and its cut, the choice of language,
// the shipped language files, and a reload on another thread while the table is read.
#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <string>
#include <thread>

#include "ConfigTestFiles.h"
#include "Protocol/tables/localization.pb.h"
#include "base/ResourceNames.h"
#include "config/Localization.h"
#include "config/LocalizationManager.h"
#include "engine/platform/Settings.h"

namespace {

// One text of a language file. Its key in the table is the name, a dot and the group, so "hint" in
// "login" is found as "hint.login".
struct Text {
    const char* name;
    const char* group;
    const char* value;
};

std::string languageFile(std::initializer_list<Text> texts) {
    TableProto::localizationvector list;
    for (const auto& text : texts) {
        auto* record = list.add_m_datas();
        record->set_m_key(text.name);
        record->set_m_context(text.group);
        record->set_m_value(text.value);
    }
    return list.SerializeAsString();
}

// Only stores the number. The table changes when the manager next loads or reloads.
void chooseLanguage(int language) {
    engine::Settings::shared().setInt("localization", language);
}

// The table and the manager are shared instances, so the table is emptied before and after each
// test. The search path points at the temporary folder alone, which keeps the shipped language
// files out of these tests.
class Texts : public testing::Test {
protected:
    void SetUp() override {
        files.searchHere();
        files.write(std::string(Res::lang_en), languageFile({{"hint", "login", "Hint"},
                                                             {"both", "mail", "general"},
                                                             {"twice", "x", "first"},
                                                             {"twice", "x", "second"},
                                                             {"nogroup", "", "bare"},
                                                             {"left", "task", "%d left"}}));
        files.write(std::string(Res::lang_en_mail), languageFile({{"both", "mail", "mail"}, {"only", "mail", "M"}}));
        const auto chinese = languageFile({{"hint", "login", "提示"}});
        // After the whole first row comes another that promises five bytes and has one. The
        // Chinese texts are thus read from a damaged file, and the row before the damage must
        // still be found.
        files.write(std::string(Res::lang_cn), chinese.substr(0, chinese.size()) + "\x12\x05\x12");  // cut after one
        table->clear();
    }
    void TearDown() override { table->clear(); }

    TestFiles files;
    std::shared_ptr<Localization> table = Localization::getInstance();
    std::shared_ptr<LocalizationManager> manager = LocalizationManager::getInstance();
};

TEST_F(Texts, KeysFindTheFirstTextOfTheGeneralFileFirst) {
    chooseLanguage(0);
    manager->loadLanguage();
    EXPECT_EQ(table->getLocalization("hint.login"), "Hint");
    // The general file is read before the mail file and the first text of a key stays, so the mail
    // file's own "both" is ignored.
    EXPECT_EQ(table->getLocalization("both.mail"), "general");
    EXPECT_EQ(table->getLocalization("only.mail"), "M");
    EXPECT_EQ(table->getLocalization("twice.x"), "first");
    // The dot is added even when the group is empty, so the key is "nogroup." and the bare name
    // finds nothing.
    EXPECT_EQ(table->getLocalization("nogroup."), "bare");
    EXPECT_EQ(table->getLocalization("nogroup"), "nogroup");
    // A key without a text comes back as it is, and the flag and argument are not applied to it.
    EXPECT_EQ(table->getLocalization("missing.key", "%d", 5), "missing.key");

    // Loading again keeps what is there; adding a text to a key that has one changes nothing.
    table->addLocalization("hint.login", "other");
    // Texts added by hand survive loadLanguage(), which only adds. reloadLanguage() would drop
    // them, since it replaces the table.
    table->addLocalization("new.key", "new");
    manager->loadLanguage();
    EXPECT_EQ(table->getLocalization("hint.login"), "Hint");
    EXPECT_EQ(table->getLocalization("new.key"), "new");
}

TEST_F(Texts, OnlyANonEmptyFlagFormatsAndOnlyThenIsTheTextCut) {
    chooseLanguage(0);
    manager->loadLanguage();
    EXPECT_EQ(table->getLocalization("left.task"), "%d left");
    EXPECT_EQ(table->getLocalization("left.task", "%d", 3), "3 left");
    // The flag is only a switch: any non-empty string turns formatting on, and the stored text is
    // the format.
    EXPECT_EQ(table->getLocalization("left.task", "anything", 3), "3 left");
    // An argument that does not suit the %d gives back the stored text unformatted.
    EXPECT_EQ(table->getLocalization("left.task", "%d", "three"), "%d left");

    // 510 letters and a character of three bytes in UTF-8 make 513 bytes. The cut at 511 would
    // fall inside that character, so it is left out whole and 510 bytes remain.
    const std::string wide = std::string(510, 'a') + "中";
    table->addLocalization("wide.text", wide);
    EXPECT_EQ(table->getLocalization("wide.text"), wide);
    EXPECT_EQ(table->getLocalization("wide.text", "%s"), std::string(510, 'a'));
    table->addLocalization("long.text", "%s");
    EXPECT_EQ(table->getLocalization("long.text", "%s", std::string(600, 'b')).size(), 511u);
    // The limit belongs to the table's look-up; formatText() itself returns all 600 bytes.
    EXPECT_EQ(formatText("%s", std::string(600, 'b')).size(), 600u);
}

TEST_F(Texts, TheSettingChoosesTheLanguageAndAReloadLeavesNothingOfTheOld) {
    // Numbers that stand for no language, here 7 and -1, fall back to English.
    for (const int setting : {0, 7, -1}) {
        chooseLanguage(setting);
        manager->reloadLanguage();
        EXPECT_EQ(table->getLocalization("hint.login"), "Hint") << setting;
    }
    chooseLanguage(LocalizationManager::LANG_chinese);
    manager->reloadLanguage();
    EXPECT_EQ(table->getLocalization("hint.login"), "提示");
    EXPECT_EQ(table->getLocalization("only.mail"), "only.mail");  // no Chinese mail file here
    // The Chinese file has no such text, so the key comes back. A reload that only added texts
    // would still find the English one.
    EXPECT_EQ(table->getLocalization("left.task"), "left.task");
}

// Reads one file into a local table and leaves the shared one alone. A set is used so that the
// order of the rows in the file does not matter.
std::set<std::string> keysOf(std::string_view file) {
    Localization::Texts texts;
    LocalizationManager::readLanguageFile(file, texts);
    std::set<std::string> keys;
    for (const auto& [key, text] : texts) keys.insert(key);
    return keys;
}

TEST(LanguageFiles, BothLanguagesHoldTheSameKeys) {
    // Writes no files: the object is here because its destructor puts the search paths back.
    TestFiles files;
    TestFiles::searchBuiltResources();
    // Two files that could not be read would both give an empty set and compare equal, so the
    // English one must hold something first.
    EXPECT_FALSE(keysOf(Res::lang_en).empty());
    EXPECT_EQ(keysOf(Res::lang_en), keysOf(Res::lang_cn));
    EXPECT_EQ(keysOf(Res::lang_en_mail), keysOf(Res::lang_cn_mail));
}

// A reload swaps the whole table in at once, so a reader on another thread sees one language or the other, never
// a table half emptied.
TEST_F(Texts, ReloadOnAnotherThreadNeverShowsAHalfTable) {
    // Both keys must exist in both languages here. With the Chinese file from SetUp, "both.mail"
    // would come back as its own key and look like a broken table.
    files.write(std::string(Res::lang_cn), languageFile({{"hint", "login", "提示"}, {"both", "mail", "两者"}}));
    chooseLanguage(0);
    manager->reloadLanguage();
    std::atomic<bool> done = false;
    std::thread loader([&] {
        for (int round = 0; round < 200; ++round) {
            // Even rounds choose English and odd ones Chinese, so each reload replaces the other
            // language.
            chooseLanguage(round % 2);
            manager->reloadLanguage();
        }
        done = true;
    });
    int looks = 0;
    // Looks on until the loader is done, and at least 1000 times even if it finishes quickly.
    while (!done || looks < 1000) {
        const auto text = table->getLocalization("hint.login");
        ASSERT_TRUE(text == "Hint" || text == "提示") << text;
        // A reload may fall between the two look-ups, so the texts can come from different
        // languages. Each is therefore checked on its own.
        const auto other = table->getLocalization("both.mail", "%s");
        ASSERT_TRUE(other == "general" || other == "两者") << other;
        ++looks;
    }
    loader.join();
}

}  // namespace
