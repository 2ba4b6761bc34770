// The table of screens: the title that it gives each screen opened under a banner is a text of both languages, so
// that no banner shows a bare key where its screen's name belongs.
#include "app/ScreenTable.h"

#include <gtest/gtest.h>

#include <string>

#include "../config/ConfigTestFiles.h"
#include "base/ResourceNames.h"
#include "config/LocalizationManager.h"
#include "core/UIFactory.h"

namespace {

TEST(ScreenTable, EveryBannerTitleIsATextOfBothLanguages) {
    TestFiles files;
    TestFiles::searchBuiltResources();
    Localization::Texts english;
    Localization::Texts chinese;
    LocalizationManager::readLanguageFile(Res::lang_en, english);
    LocalizationManager::readLanguageFile(Res::lang_cn, chinese);
    ASSERT_FALSE(english.empty());
    ASSERT_FALSE(chinese.empty());

    UIFactory table;
    registerScreenTable(table);
    int titled = 0;
    for (const std::string& key : table.getKeys()) {
        const std::string title = table.titleKeyOf(key);
        if (title.empty()) continue;
        ++titled;
        EXPECT_TRUE(english.contains(title)) << key << ": \"" << title << "\" has no English text";
        EXPECT_TRUE(chinese.contains(title)) << key << ": \"" << title << "\" has no Chinese text";
    }
    // The ring's upgrade and the wall among them, as the ring opens them.
    EXPECT_EQ(table.titleKeyOf("csd/BuildingUpgrade.csb"), "BuildUpgrade.layerTitle");
    EXPECT_EQ(table.titleKeyOf("csd/DefenceLayer.csb"), "defencesystem.defence");
    // A popup that opens bare has none.
    EXPECT_EQ(table.titleKeyOf("csd/CommonPopup.csb"), "");
    EXPECT_GT(titled, 0);
}

}  // namespace
