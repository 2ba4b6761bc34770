// Tips: a held icon shows its goods' bubble after a quarter of a second; lifting or sliding the finger, or a touch
// on the bubble, takes it away; custom tips last their lifetime; the bubble keeps inside the window.
#include <gtest/gtest.h>

#include <vector>

#include "PopupFixture.h"
#include "config/ItemManager.h"
#include "core/popup/TipsManager.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace {

constexpr int kFoodCrate = 101001;

class TipsTest : public PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        ItemManager::getInstance()->removeAllItem();
        ItemManager::getInstance()->parseData(Item::IT_item, "data/item.pb");
        tips = TipsManager::getInstance();
        tips->removeTips();
    }
    void TearDown() override {
        tips->removeTips();
        ItemManager::getInstance()->removeAllItem();
        PopupFixture::TearDown();
    }

    // An item icon as the icon builders make it: the goods id as its tag, the tip manager as its touch listener.
    engine::Widget& addIcon(engine::Vec2 at, int goodsId) {
        engine::Ref<engine::Widget> icon = engine::Widget::create();
        icon->setContentSize({72, 72});
        icon->setAnchorPoint({0.5f, 0.5f});
        icon->setPosition(at);
        icon->setTag(goodsId);
        icon->setTouchEnabled(true);
        icon->addTouchEventListener([](engine::Widget* sender, engine::TouchEventType type) {
            TipsManager::getInstance()->onTouched(sender, type);
        });
        scene()->addChild(icon);
        return *icon;
    }

    static TipsPopupLayer* bubble() {
        return dynamic_cast<TipsPopupLayer*>(scene()->getChildByTag(UIManager::kTipsTag));
    }

    std::shared_ptr<TipsManager> tips;
};

TEST_F(TipsTest, HoldingAnIconShowsItsTipUntilTheFingerLiftsOrSlidesAway) {
    addIcon({320, 400}, kFoodCrate);
    auto& touches = director().getTouchDispatcher();

    // Held: nothing yet at 0.2 s, the bubble at 0.3 s, above the icon.
    touches.touchBegan(1, {320, 400});
    advance(0.2f);
    EXPECT_EQ(bubble(), nullptr);
    advance(0.1f);
    ASSERT_NE(bubble(), nullptr);
    EXPECT_EQ(find<engine::Text>(*bubble(), "word_title").getString(), "Food Crate");
    EXPECT_EQ(find<engine::Text>(*bubble(), "word_content").getString(), "Gives 1,000 food.");
    engine::Node& middle = find(*bubble(), "panel_middle");
    EXPECT_EQ(middle.getAnchorPoint(), engine::Vec2(0.5f, 0));
    EXPECT_EQ(middle.getPosition(), engine::Vec2(320, 436));

    // Sliding 12 points keeps it, 13 take it away.
    touches.touchMoved(1, {332, 400});
    EXPECT_NE(bubble(), nullptr);
    touches.touchMoved(1, {333, 400});
    EXPECT_EQ(bubble(), nullptr);
    touches.touchEnded(1, {333, 400});

    // Lifted before the delay: nothing shows, then or later.
    touches.touchBegan(2, {320, 400});
    advance(0.2f);
    touches.touchEnded(2, {320, 400});
    advance(0.5f);
    EXPECT_EQ(bubble(), nullptr);

    // Lifted after it showed: gone.
    touches.touchBegan(3, {320, 400});
    advance(0.3f);
    ASSERT_NE(bubble(), nullptr);
    touches.touchEnded(3, {320, 400});
    EXPECT_EQ(bubble(), nullptr);
    EXPECT_FALSE(tips->isPending());
}

TEST_F(TipsTest, AGoodsIdWithoutARowKeepsTheLayoutsTexts) {
    addIcon({320, 400}, 999);
    director().getTouchDispatcher().touchBegan(1, {320, 400});
    advance(0.3f);
    ASSERT_NE(bubble(), nullptr);
    EXPECT_TRUE(find<engine::Text>(*bubble(), "word_title").getString().empty());
    director().getTouchDispatcher().touchEnded(1, {320, 400});
}

TEST_F(TipsTest, ACustomTipLastsItsLifetimeAndATouchOnItEndsItEarly) {
    tips->SetCustomStr("Upgrade", "Two builders work here.", nullptr, 3);
    advance(0.3f);
    ASSERT_NE(bubble(), nullptr);
    // Without a node it stands at the window's middle.
    EXPECT_EQ(find(*bubble(), "panel_middle").getPosition(), engine::Vec2(320, 480));
    advance(2.9f);
    EXPECT_NE(bubble(), nullptr);
    advance(0.1f);
    EXPECT_EQ(bubble(), nullptr);

    tips->SetCustomStr("Upgrade", "Two builders work here.", nullptr, 10);
    advance(0.3f);
    ASSERT_NE(bubble(), nullptr);
    tap(find(*bubble(), "panel_root"));
    EXPECT_EQ(bubble(), nullptr);

    // Given no lifetime, it goes in the frame after it showed.
    tips->SetCustomStr("Upgrade", "Two builders work here.", nullptr, 0);
    advance(0.25f + kFrame);
    advance(kFrame);
    EXPECT_EQ(bubble(), nullptr);
}

struct PlacementCase {
    engine::Vec2 point;
    float growth;
    engine::Vec2 anchor;
    engine::Vec2 position;
};

TEST_F(TipsTest, TheBubbleKeepsInsideTheWindow) {
    // A 640 x 960 window, a bubble 320 wide and 140 high, 36 points from its anchor.
    const std::vector<PlacementCase> cases = {
        {{320, 400}, 0, {0.5f, 0}, {320, 436}},
        {{320, 400}, 20, {0.5f, 0}, {320, 456}},
        {{161, 400}, 0, {0.5f, 0}, {161, 436}},
        {{160, 400}, 0, {0, 0}, {160, 436}},
        {{20, 400}, 0, {0, 0}, {20, 436}},
        {{479, 400}, 0, {0.5f, 0}, {479, 436}},
        {{480, 400}, 0, {1, 0}, {480, 436}},
        {{630, 400}, 0, {1, 0}, {630, 436}},
        // Near the top it hangs below the anchor.
        {{320, 784}, 0, {0.5f, 0}, {320, 820}},
        {{320, 785}, 0, {0.5f, 1}, {320, 749}},
        {{320, 900}, 20, {0.5f, 1}, {320, 844}},
        {{630, 900}, 0, {1, 1}, {630, 864}},
    };
    for (const PlacementCase& test : cases) {
        SCOPED_TRACE(testing::Message() << test.point.x << "," << test.point.y << " +" << test.growth);
        const auto placed = TipsPopupLayer::place({640, 960}, test.point, 36, 160, 140, test.growth);
        EXPECT_EQ(placed.anchor, test.anchor);
        EXPECT_EQ(placed.position, test.position);
    }
}

TEST_F(TipsTest, ALongDescriptionGrowsTheBubbleAndMovesItFurtherFromTheAnchor) {
    const auto ui = UIManager::getInstance();
    ui->addTips({320, 300}, "Title", "Short.", 36);
    ASSERT_NE(bubble(), nullptr);
    const float shortBack = find(*bubble(), "img_back").getContentSize().height;
    const float shortText = find(*bubble(), "word_content").getContentSize().height;
    EXPECT_EQ(find(*bubble(), "panel_middle").getPosition(), engine::Vec2(320, 336));

    ui->addTips({320, 300}, "Title",
                "A long description that takes many lines in the bubble, more than its text area holds, so that the "
                "background and the text both grow by the difference and the bubble moves up by as much.",
                36);
    ASSERT_NE(bubble(), nullptr);
    const float growth = find(*bubble(), "word_content").getContentSize().height - shortText;
    EXPECT_GT(growth, 0);
    EXPECT_FLOAT_EQ(find(*bubble(), "img_back").getContentSize().height, shortBack + growth);
    EXPECT_EQ(find(*bubble(), "panel_middle").getPosition(), engine::Vec2(320, 336 + growth));
    ui->removeTips();
}

}  // namespace
