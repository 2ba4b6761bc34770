// Draws each generic popup in a window and saves its picture in the build folder's gallery/, to be looked at.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "PopupFixture.h"
#include "config/ItemManager.h"
#include "core/popup/TipsManager.h"
#include "core/util/Alerts.h"
#include "core/util/Popups.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/ImageView.h"

namespace {

using AlertType = DataStruct::AlertData::AlertType;

// Puts a headless window of 640 by 960 around the life of the base fixture: the window is opened
// before the base sets up its scene and closed after the base has taken it down.
class PopupGalleryTest : public PopupFixture {
protected:
    void SetUp() override {
        // GL objects made before this window (or without one) are no good in it.
        engine::ShaderCache::shared().clear();
        engine::SpriteFrameCache::shared().removeSpriteFrames();
        engine::TextureCache::shared().removeAllTextures();
        // If the window does not open, this leaves SetUp before the base part has run. GoogleTest
        // then skips the test body but still calls TearDown.
        ASSERT_TRUE(director().openWindow({.title = "gallery", .frameSize = {640, 960}, .headless = true}));
        PopupFixture::SetUp();
    }
    // The order mirrors SetUp. The base lets go of the scenes first, then the caches drop their
    // frames and textures, and the window closes last, so that the textures are released while
    // their GL context still exists.
    void TearDown() override {
        PopupFixture::TearDown();
        engine::SpriteFrameCache::shared().removeSpriteFrames();
        engine::TextureCache::shared().removeAllTextures();
        director().closeWindow();
    }
};

// One picture to take: name becomes the file name without its extension, and open puts the popup
// on the running scene.
struct Screen {
    std::string name;
    std::function<void()> open;
    // Seconds to let pass before the shot, run as whole frames: 0.5 is 30 frames, 0.1 is 6.
    float settle;
};

TEST_F(PopupGalleryTest, EveryPopupDrawsItsPicture) {
    ItemManager::getInstance()->parseData(Item::IT_item, "data/item.pb");
    const auto texts = Localization::getInstance();
    // Added only after SetUp has run, since the fixture replaces all the texts there.
    texts->addLocalization("notice1.title", "<value:<font-size:30><font-color:3FA7FF>>New in this version<value/>");
    // The doubled backslashes put a backslash and an n into the text itself, not a line break.
    texts->addLocalization("notice1.content",
                           "<value:<font-size:22>>Guild storage: share goods with your guild.\\n\\nFaster marches "
                           "between planets.\\nA clearer world map.<value/>");
    const std::vector<Screen> screens = {
        {"AlertLayer_retry_exit",
         [] {
             Utils::createAlertDialog("Connection lost", "The connection to the server was lost. Try again?",
                                      AlertType::AT_retry_exit, nullptr, nullptr, false, true, nullptr, true, false,
                                      false);
         },
         0.5f},
        {"AlertLayer_cancel_confirm",
         [] {
             Utils::createAlertDialog("Spend gold",
                                      "<value:<font-size:22>>Finish the upgrade now for <value/>"
                                      "<value:<font-size:22><font-color:F9D88B>>120 gold<value/>"
                                      "<value:<font-size:22>>?<value/>",
                                      AlertType::AT_cancel_confirm, nullptr, nullptr, false, false, nullptr, true,
                                      false, true);
         },
         0.5f},
        {"CommonPopupBoxLayer",
         [] {
             Utils::createPopup(CommonPopupBoxLayer::getKey(), "",
                                Param::createParam(std::string("Buy"), std::string("Buy 10 speed-ups?"), 250,
                                                   std::string("icon_gold")),
                                false, false, false, 1, 1, 0, false, false);
         },
         0.1f},
        {"PropmtLayer",
         [] {
             // The prompt closes itself after 1.8 seconds, so its settle time has to fall between
             // growing in and fading out; 0.4 does.
             Utils::createPopupAuto(PropmtLayer::getKey(), 1.8f,
                                    Param::createParam(std::string("Your settings have been saved.")), 0);
         },
         0.4f},
        {"TipsPopupLayer",
         [] {
             // The bubble's layout brings the sheet of the icon's picture.
             UIManager::getInstance()->addTips({200, 420}, 101001, 36);
             engine::Ref<engine::ImageView> icon =
                 engine::ImageView::create("icon_circle.png", engine::ImageSource::frame);
             // The same point that addTips was given, so the picture shows how the bubble sits to
             // its icon.
             icon->setPosition({200, 420});
             scene()->addChild(icon);
         },
         0.1f},
        {"VersionNoticeLayer", [] { VersionNoticeLayer::openPage(1); }, 0.1f},
    };
    const std::filesystem::path gallery = buildFolder() / "gallery";
    std::filesystem::create_directories(gallery);
    for (const Screen& screen : screens) {
        SCOPED_TRACE(screen.name);
        screen.open();
        advance(screen.settle);
        // The settling frames are stepped with false; this single one with true comes right before
        // the screenshot, and the manual clock does not move for it.
        director().stepFrame(kFrame, true);
        EXPECT_TRUE(director().saveScreenshot((gallery / (screen.name + ".png")).string()));
        Utils::removePopup(true);
        UIManager::getInstance()->removeTips();
        // What is no popup (the prompt, the icon) goes by hand; the top layer stays.
        const std::vector<engine::Ref<engine::Node>> children = scene()->getChildren();
        // The loop runs over a copy that holds references, so taking children off the scene
        // neither disturbs the iteration nor frees a node still in use.
        for (const auto& child : children) {
            if (child != UIManager::getInstance()->getTopLayer()) child->removeFromParent();
        }
    }
    // The items sit in a singleton that the fixture's TearDown does not empty, so the test clears
    // them itself.
    ItemManager::getInstance()->removeAllItem();
}

}  // namespace
