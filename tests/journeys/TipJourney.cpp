// Holding an item icon shows its tip bubble, with the goods' name and description; a short press shows nothing,
// and the bubble goes when the finger lifts or slides away.
#include <string>

#include "config/Localization.h"
#include "core/BaseLayer.h"
#include "core/UIFactory.h"
#include "core/popup/TipsManager.h"
#include "core/popup/TipsPopupLayer.h"
#include "core/util/IconBuilder.h"
#include "support/Journey.h"

using namespace std::chrono_literals;

namespace {

constexpr int kFoodCrate = 101001;
// The crate's own picture, as its row names it: the green drop of food.
constexpr const char* kFoodCratePicture = "items/icon_food_1.png";

constexpr int kFoodCrateQuality = 2;

// A bag-like screen with one goods icon, built as every screen builds one: the icon builder with the goods id as
// its tips tag.
class Bag : public BaseLayer {
public:
    static const std::string& getKey() {
        static const std::string key = "csd/JourneyBag.csb";
        return key;
    }
    Bag() : BaseLayer(getKey()) {}

    bool init() override {
        if (!BaseLayer::init()) return false;
        auto& slot = widget("panel_icon");
        const auto icon =
            Utils::createIcon(kFoodCrateQuality, kFoodCratePicture, engine::ImageSource::frame, kFoodCrate);
        icon->setPosition(slot.getContentSize().center());
        slot.addChild(icon);
        return true;
    }
};

constexpr std::string_view kBagLayout = R"(<?xml version="1.0" encoding="UTF-8"?>
<layout size="640,960" sheets="art/ui.plist,art/bag.plist">
  <panel name="panel_root" size="100%,100%" background="#0B1426">
    <text name="word_title" style="title" text="Bag" pos="50%,900" size="400,44" align="center" valign="center"/>
    <panel name="panel_icon" style="raised" size="120,120" anchor="0.5,0.5" pos="50%,50%"/>
  </panel>
</layout>
)";

class Tips : public Journey {
protected:
    void SetUp() override {
        Journey::SetUp();
        addLayout(Bag::getKey(), kBagLayout);
        UIFactory::getInstance()->registerLayer<Bag>();
        transfer(Bag::getKey());
        frames(1);
        ASSERT_TRUE(isShown(icon()));
    }

    static std::string icon() { return Utils::kIconPictureName; }
    static std::string text(const char* key) { return Localization::getInstance()->getLocalization(key); }
};

TEST_F(Tips, HoldingAnIconShowsItsTipUntilTheFingerLifts) {
    press(icon(), 0.2);
    EXPECT_FALSE(isShown(TipsPopupLayer::getKey()));
    advance(0.1s);
    ASSERT_TRUE(isShown(TipsPopupLayer::getKey()));
    EXPECT_EQ(textOf("word_title"), text("item101001.item"));
    EXPECT_EQ(textOf("word_content"), text("item101001des.item"));
    savePicture("journey-tip-of-a-held-icon.png");

    // A small slide keeps it.
    moveFinger({12, 0});
    EXPECT_TRUE(isShown(TipsPopupLayer::getKey()));
    release();
    EXPECT_FALSE(isShown(TipsPopupLayer::getKey()));
    EXPECT_FALSE(TipsManager::getInstance()->isPending());
}

TEST_F(Tips, AShortPressShowsNothingAndASlideTakesTheTipAway) {
    tap(icon());
    advance(1s);
    EXPECT_FALSE(isShown(TipsPopupLayer::getKey()));

    press(icon(), 0.5);
    ASSERT_TRUE(isShown(TipsPopupLayer::getKey()));
    moveFinger({0, 13});
    EXPECT_FALSE(isShown(TipsPopupLayer::getKey()));
    // Still held, the finger does not bring it back.
    advance(1s);
    EXPECT_FALSE(isShown(TipsPopupLayer::getKey()));
    release();
}

}  // namespace
