// Popups and scenes stack and close in the right order, and alerts that are open together each run their own
// functions, once; the version notice names the version the client runs, in both languages.
#include <string>
#include <vector>

#include "config/Localization.h"
#include "config/LocalizationManager.h"
#include "core/Param.h"
#include "core/UIManager.h"
#include "core/popup/AlertLayer.h"
#include "core/popup/AlertProxy.h"
#include "core/popup/CommonPopupBoxLayer.h"
#include "core/popup/VersionNoticeLayer.h"
#include "core/util/Alerts.h"
#include "core/util/Popups.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Director.h"
#include "net/update/ConfigManager.h"
#include "player/screens/SpeedUpListLayer.h"
#include "support/Journey.h"

using namespace std::chrono_literals;

namespace {

using AlertType = DataStruct::AlertData::AlertType;

class Popups : public Journey {
protected:
    // Time enough for a dialog to grow in, or to shrink away.
    static constexpr auto kSettle = 500ms;

    static void openBox(const std::string& question) {
        Utils::createPopup(CommonPopupBoxLayer::getKey(), "", Param::createParam(question), false, false, false,
                           LayerPush::kDefaultBannerType, LayerPush::M_popup, LayerPush::kDefaultZOrder, false, false);
    }

    // A one-button alert whose button and close button note what they ran in `runs`.
    void openAlert(const std::string& title) {
        Utils::createAlertDialog(
            title, "Message of " + title, AlertType::AT_confirm, [this, title] { runs.push_back(title + ":first"); },
            [this, title] { runs.push_back(title + ":second"); }, false, true,
            [this, title] { runs.push_back(title + ":close"); }, true, false, false);
    }

    static std::size_t popupCount() { return UIManager::getInstance()->getPopups().size(); }

    std::vector<std::string> runs;
};

TEST_F(Popups, PopupsOverAPushedSceneCloseNewestFirstAndTheSceneLeavesLast) {
    // The pool list, as the game pushes it: a scene of its own under its banner.
    open(SpeedUpListLayer::getKey(), nullptr, LayerPush::M_new_scene);
    ASSERT_EQ(director().getSceneDepth(), 2u);
    EXPECT_TRUE(isShown(SpeedUpListLayer::getKey()));

    openBox("First box?");
    openBox("Second box?");
    advance(kSettle);
    EXPECT_EQ(popupCount(), 2u);
    EXPECT_EQ(textOf("word_content"), "Second box?");
    savePicture("journey-two-boxes-over-a-scene.png");

    // An alert opened over the boxes, then a box opened after it: the alert stays in front (z 11 against 4) and
    // closing it leaves the box that came later.
    openAlert("Alert");
    advance(kSettle);
    openBox("Third box?");
    advance(kSettle);
    EXPECT_EQ(textOf("word_title"), "Alert");
    tap("btn_confirm");
    advance(kSettle);
    EXPECT_EQ(runs, std::vector<std::string>{"Alert:first"});
    EXPECT_FALSE(isShown(AlertLayer::getKey()));
    EXPECT_EQ(popupCount(), 3u);
    EXPECT_EQ(textOf("word_content"), "Third box?");

    // Newest first: the third box, then the second by its own close button, then the first.
    Utils::removePopup(false);
    advance(kSettle);
    EXPECT_EQ(textOf("word_content"), "Second box?");
    tap("btn_exit");
    advance(kSettle);
    EXPECT_EQ(popupCount(), 1u);
    EXPECT_EQ(textOf("word_content"), "First box?");
    Utils::removePopup(false);
    advance(kSettle);
    EXPECT_EQ(popupCount(), 0u);
    EXPECT_FALSE(isShown("word_content"));

    // The scene under the popups is still there, and goes last.
    EXPECT_TRUE(isShown(SpeedUpListLayer::getKey()));
    Utils::removeNormalLayer();
    advance(kSettle);
    EXPECT_EQ(director().getSceneDepth(), 1u);
    EXPECT_FALSE(isShown(SpeedUpListLayer::getKey()));
    EXPECT_EQ(director().getRunningScene(), UIManager::getInstance()->getCurrentScene());
}

TEST_F(Popups, ClosingAllPopupsKeepsTheTopLayerAndANewTopPopupReplacesTheOldOne) {
    // The top layer hangs in the scenes that the UI manager makes, from the first transfer on.
    transfer(VersionNoticeLayer::getKey(), Param::createParam(UIManager::kFirstNoticePage));
    Utils::createAlertDialog("Top one", "", AlertType::AT_confirm, nullptr, nullptr, false, false, nullptr, true, true,
                             false);
    Utils::createAlertDialog("Top two", "", AlertType::AT_confirm, nullptr, nullptr, false, false, nullptr, true, true,
                             false);
    openBox("Scene box?");
    advance(kSettle);
    // The second top popup took the first one's place, and its place in the list.
    EXPECT_EQ(countShown(AlertLayer::getKey()), 1);
    EXPECT_EQ(textOf("word_title"), "Top two");
    EXPECT_EQ(popupCount(), 2u);

    Utils::removePopup(true);
    advance(kSettle);
    EXPECT_FALSE(isShown("word_content") && textOf("word_content") == "Scene box?");
    EXPECT_EQ(countShown(AlertLayer::getKey()), 1);
    tap("btn_confirm");
    advance(kSettle);
    EXPECT_EQ(countShown(AlertLayer::getKey()), 0);
    EXPECT_EQ(popupCount(), 0u);
}

TEST_F(Popups, TwoAlertsAtOnceEachRunTheirOwnFunctionOnce) {
    openAlert("Older");
    openAlert("Newer");
    advance(kSettle);
    ASSERT_EQ(countShown(AlertLayer::getKey()), 2);
    savePicture("journey-two-alerts.png");

    // The front one is the newer; its button runs its own function and closes only itself.
    EXPECT_EQ(textOf("word_title"), "Newer");
    tap("btn_confirm");
    advance(kSettle);
    EXPECT_EQ(runs, std::vector<std::string>{"Newer:first"});
    EXPECT_EQ(countShown(AlertLayer::getKey()), 1);
    EXPECT_EQ(textOf("word_title"), "Older");

    // The older one still hears the alerts' channel after the newer one has gone.
    Utils::updateAlertDialog(
        "Updated", "New message", AlertType::AT_confirm, [this] { runs.push_back("Updated:first"); }, nullptr, false,
        true, [this] { runs.push_back("Updated:close"); }, true, false);
    advance(kSettle);
    EXPECT_EQ(textOf("word_title"), "Updated");
    EXPECT_EQ(textOf("word_content"), "New message");

    // Its close button runs the close function of the update, shrinks it away and runs no button function.
    tap("btn_exit");
    advance(kSettle);
    EXPECT_EQ(runs, (std::vector<std::string>{"Newer:first", "Updated:close"}));
    EXPECT_EQ(countShown(AlertLayer::getKey()), 0);
    EXPECT_EQ(AlertProxy::getInstance()->size(), 0u);

    // A later alert runs only its own function.
    openAlert("Later");
    advance(kSettle);
    tap("btn_confirm");
    advance(kSettle);
    EXPECT_EQ(runs, (std::vector<std::string>{"Newer:first", "Updated:close", "Later:first"}));
    EXPECT_EQ(AlertProxy::getInstance()->size(), 0u);
}

TEST_F(Popups, TheVersionNoticeNamesTheVersionTheClientRuns) {
    const std::string version = ConfigManager::getInstance()->getVersion();
    ASSERT_FALSE(version.empty());
    for (const int language : {LocalizationManager::LANG_english, LocalizationManager::LANG_chinese}) {
        engine::Settings::shared().setInt("localization", language);
        LocalizationManager::getInstance()->reloadLanguage();
        const std::string title = Localization::getInstance()->getLocalization("notice1.title");
        // The version whole, not the start or end of another number.
        const auto partOfANumber = [](char c) { return (c >= '0' && c <= '9') || c == '.'; };
        const auto at = title.find(version);
        ASSERT_NE(at, std::string::npos) << language << ": " << title;
        EXPECT_FALSE(at > 0 && partOfANumber(title[at - 1])) << title;
        EXPECT_FALSE(at + version.size() < title.size() && partOfANumber(title[at + version.size()])) << title;
    }
    engine::Settings::shared().setInt("localization", LocalizationManager::LANG_english);
    LocalizationManager::getInstance()->reloadLanguage();
}

}  // namespace
