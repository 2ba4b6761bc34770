// Item and equipment icons: their parts, sizes and scales from the quality's pictures, the glow, the frame switch,
// the tips tag, and what is left out when a picture is missing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PopupFixture.h"
#include "core/popup/TipsManager.h"
#include "core/util/IconBuilder.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture.h"
#include "engine/ui/ImageView.h"

namespace {

// Fills the shared sprite frame cache with empty textures of known sizes, so that sizes and scales
// can be worked out by hand.
class IconBuilderTest : public PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        // Only the pictures below: a sheet that an earlier test read would hold the other qualities' and come back.
        engine::SpriteFrameCache::shared().forgetAll();
        // Only quality 3 gets a background and a frame; tests that ask for quality 5 therefore
        // exercise the missing-picture paths.
        addFrame("normal/icon_back_3.png", 100, 100);
        addFrame("normal/icon_frame_3.png", 100, 100);
        addFrame("equip/sword.png", 50, 40);
        addFrame("items/potion.png", 25, 25);
        addFrame("normal/chest.png", 40, 40);
    }
    void TearDown() override {
        // The cache outlives the test, so each added name is taken out again. One test has already
        // removed img_common.png by then, so removing an absent name must do no harm.
        for (const auto& name : m_frames) engine::SpriteFrameCache::shared().removeSpriteFrameByName(name);
        PopupFixture::TearDown();
    }

    void addFrame(const std::string& name, int width, int height) {
        auto texture = engine::Texture::createEmpty(width, height);
        engine::SpriteFrameCache::shared().addSpriteFrame(engine::SpriteFrame::create(texture), name);
        m_frames.push_back(name);
    }

    // Null when there is no such child and also when the child is not a widget.
    static engine::Widget* part(const engine::Node& icon, const char* name) {
        return dynamic_cast<engine::Widget*>(icon.getChildByName(name));
    }

private:
    std::vector<std::string> m_frames;
};

TEST_F(IconBuilderTest, ItemIconLayersItsPartsAtTheBackgroundsSize) {
    // Quality 3, no tips tag (0) and the glow switched on.
    const auto icon = Utils::createIcon(3, "potion", engine::ImageSource::frame, 0, true);
    EXPECT_EQ(icon->getContentSize(), engine::Size(100, 100));
    EXPECT_EQ(icon->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    std::vector<std::string> order;
    for (const auto& child : icon->getChildren()) order.push_back(child->getName());
    // Children in drawing order: the glow lies over the picture and the frame over both.
    EXPECT_EQ(order, (std::vector<std::string>{"icon_back", "icon_picture", "UIguang", "icon_frame"}));
    for (const auto& child : icon->getChildren()) EXPECT_EQ(child->getPosition(), engine::Vec2(50, 50));

    auto* picture = part(*icon, Utils::kIconPictureName);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(static_cast<engine::ImageView*>(picture)->getImageName(), "items/potion.png");
    // 100 / 25 = 4.
    EXPECT_FLOAT_EQ(picture->getScale(), 4);  // scaled to the background's width
    EXPECT_FALSE(picture->hasTouchEventListener());
    EXPECT_TRUE(icon->getChildByName(Utils::kIconGlowName)->isVisible());

    const auto plain = Utils::createIcon(3, "potion", engine::ImageSource::frame, 0, false);
    // The glow is still there when switched off, just hidden.
    EXPECT_FALSE(plain->getChildByName(Utils::kIconGlowName)->isVisible());
}

// Without the quality's pictures the stand-in frame of the sheets serves as background and frame; without even
// that, nothing is scaled by a size of nothing: the icon takes the picture's size and the picture stays as it is.
TEST_F(IconBuilderTest, MissingQualityPicturesFallBackWithoutLosingThePicture) {
    // Neither 100 nor 25 in size, so the checks below can tell that the sizes come from this
    // frame.
    addFrame("normal/img_common.png", 72, 72);
    const auto common = Utils::createIcon(5, "potion", engine::ImageSource::frame, 7, false);
    EXPECT_EQ(common->getContentSize(), engine::Size(72, 72));
    for (const char* name : {Utils::kIconBackgroundName, Utils::kIconFrameName}) {
        auto* image = dynamic_cast<engine::ImageView*>(part(*common, name));
        ASSERT_NE(image, nullptr) << name;
        EXPECT_EQ(image->getImageName(), "normal/img_common.png") << name;
    }
    // 72 / 25 = 2.88, again background width over picture width.
    EXPECT_FLOAT_EQ(part(*common, Utils::kIconPictureName)->getScale(), 72.f / 25);
    // The streamed front() is evaluated only when the check fails, and then the list has an entry.
    EXPECT_TRUE(warnings.empty()) << warnings.front();

    engine::SpriteFrameCache::shared().removeSpriteFrameByName("normal/img_common.png");
    const auto bare = Utils::createIcon(5, "potion", engine::ImageSource::frame, 7, false);
    EXPECT_FALSE(warnings.empty());  // the stand-in itself is missing
    warnings.clear();
    EXPECT_EQ(bare->getContentSize(), engine::Size(25, 25));
    auto* picture = part(*bare, Utils::kIconPictureName);
    EXPECT_FLOAT_EQ(picture->getScale(), 1);
    // The centre of the 25 by 25 icon.
    EXPECT_EQ(picture->getPosition(), engine::Vec2(12.5f, 12.5f));
    // Still touchable: holding it starts its tip.
    scene()->addChild(bare);
    // Taken after the icon has joined the scene, since the touch point must match where the
    // picture finally lies.
    const engine::Vec2 at = centreOf(*picture);
    director().getTouchDispatcher().touchBegan(1, at);
    EXPECT_TRUE(TipsManager::getInstance()->isPending());
    // Ends the touch, so that no pending tip is carried into what runs next.
    director().getTouchDispatcher().touchEnded(1, at);
}

TEST_F(IconBuilderTest, ATipsTagArmsThePicture) {
    const auto icon = Utils::createIcon(3, "potion", engine::ImageSource::frame, 7, false);
    auto* picture = part(*icon, Utils::kIconPictureName);
    ASSERT_NE(picture, nullptr);
    // The tips tag is stored as the picture's own tag.
    EXPECT_EQ(picture->getTag(), 7);
    EXPECT_TRUE(picture->isTouchEnabled());
    // The touch is passed on, so whatever lies beneath the icon can still react to it.
    EXPECT_FALSE(picture->isSwallowTouches());
    ASSERT_TRUE(picture->hasTouchEventListener());
    scene()->addChild(icon);
    const engine::Vec2 at = centreOf(*picture);
    director().getTouchDispatcher().touchBegan(1, at);
    EXPECT_TRUE(TipsManager::getInstance()->isPending());
    director().getTouchDispatcher().touchEnded(1, at);
    // Lifting the finger before the tip appears calls it off.
    EXPECT_FALSE(TipsManager::getInstance()->isPending());
}

TEST_F(IconBuilderTest, EquipmentIconFromFramesWithTheFrameSwitch) {
    const auto shown = Utils::createEquipIcon(3, "sword", engine::ImageSource::frame, 0, true, true);
    EXPECT_EQ(shown->getContentSize(), engine::Size(100, 100));
    // 100 / 50 = 2: the width decides, and the 40 high picture becomes 80 high instead of being
    // stretched to the square.
    EXPECT_FLOAT_EQ(part(*shown, Utils::kIconPictureName)->getScale(), 2);
    EXPECT_TRUE(part(*shown, Utils::kIconBackgroundName)->isVisible());
    EXPECT_TRUE(part(*shown, Utils::kIconFrameName)->isVisible());
    EXPECT_TRUE(shown->getChildByName(Utils::kIconGlowName)->isVisible());

    const auto bare = Utils::createEquipIcon(3, "sword", engine::ImageSource::frame, 9, false, false);
    // The frame switch hides the background along with the frame; both stay in the tree, unlike
    // the missing parts of the last case.
    EXPECT_FALSE(part(*bare, Utils::kIconBackgroundName)->isVisible());
    EXPECT_FALSE(part(*bare, Utils::kIconFrameName)->isVisible());
    EXPECT_TRUE(part(*bare, Utils::kIconPictureName)->isVisible());
    EXPECT_EQ(part(*bare, Utils::kIconPictureName)->getTag(), 9);
    EXPECT_FALSE(bare->getChildByName(Utils::kIconGlowName)->isVisible());

    // Without the quality's pictures only the picture is left, at its own size and scale.
    const auto lone = Utils::createEquipIcon(5, "sword", engine::ImageSource::frame, 0, true, false);
    // Left out altogether, so callers that look these parts up must expect null.
    EXPECT_EQ(part(*lone, Utils::kIconBackgroundName), nullptr);
    EXPECT_EQ(part(*lone, Utils::kIconFrameName), nullptr);
    EXPECT_EQ(lone->getContentSize(), engine::Size(50, 40));
    EXPECT_FLOAT_EQ(part(*lone, Utils::kIconPictureName)->getScale(), 1);
    // Half of the picture's 50 by 40.
    EXPECT_EQ(part(*lone, Utils::kIconPictureName)->getPosition(), engine::Vec2(25, 20));
}

TEST_F(IconBuilderTest, QualityBackgroundGoesBehindAnIcon) {
    auto holder = engine::Node::create();
    auto icon = engine::ImageView::create();
    icon->setPosition({12, 34});
    // Different values for x and y, so a background that took one of them for both would be
    // noticed.
    icon->setScale(2, 3);
    icon->setLocalZOrder(4);
    holder->addChild(icon, 4);
    // Adds the background to the icon's parent as a sibling, not to the icon; the icon therefore
    // needs a parent at this point.
    Utils::setIconWithQuality(icon, "chest", 3);
    EXPECT_EQ(icon->getImageName(), "normal/chest.png");
    auto* back = dynamic_cast<engine::ImageView*>(holder->getChildByName(Utils::kIconBackgroundName));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getImageName(), "normal/icon_back_3.png");
    // One below the icon's 4, so it is drawn behind. Position and scale are taken over from the
    // icon so that the two line up.
    EXPECT_EQ(back->getLocalZOrder(), 3);
    EXPECT_EQ(back->getPosition(), engine::Vec2(12, 34));
    EXPECT_EQ(back->getScaleX(), 2);
    EXPECT_EQ(back->getScaleY(), 3);
    // A null icon is accepted; the test passes by getting past this call.
    Utils::setIconWithQuality(nullptr, "chest", 3);
}

}  // namespace
