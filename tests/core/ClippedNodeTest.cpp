// The masked picture: the picture shows in the mask's shape only, in grey in the grey state and in colour again
// after it, drawn straight into the frame.
#include "core/widget/ClippedNode.h"

#include <gtest/gtest.h>

#include "engine/SceneFixture.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture.h"

namespace {

// Draws a disc of the given radius around the middle, or the full square when the radius is 0. The
// buffer has four bytes a pixel and starts at zero, so skipped pixels stay fully transparent.
engine::Image filled(int side, engine::Color color, float radius) {
    engine::Image image{side, side, std::vector<std::uint8_t>(static_cast<std::size_t>(side * side * 4), 0)};
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // The half moves the sample to the pixel's centre, which keeps the disc symmetric:
            // with side 64, dx runs from -31.5 to 31.5.
            const float dx = static_cast<float>(x) + 0.5f - static_cast<float>(side) / 2;
            const float dy = static_cast<float>(y) + 0.5f - static_cast<float>(side) / 2;
            if (radius > 0 && dx * dx + dy * dy > radius * radius) continue;
            std::uint8_t* pixel = &image.pixels[static_cast<std::size_t>((y * side + x) * 4)];
            pixel[0] = color.r;
            pixel[1] = color.g;
            pixel[2] = color.b;
            pixel[3] = 255;
        }
    }
    return image;
}

class MaskedPictures : public SceneFixture {
protected:
    // The textures are created only once the headless window is open, and TearDown drops the
    // cached frames before closing it.
    void SetUp() override {
        SceneFixture::SetUp();
        ASSERT_TRUE(director().openWindow({.title = "test", .frameSize = {640, 960}, .headless = true}));
        scene = runScene();
        auto& frames = engine::SpriteFrameCache::shared();
        // A small square picture, stretched to the larger round mask.
        frames.addSpriteFrame(engine::SpriteFrame::create(engine::Texture::create(filled(8, {220, 40, 40, 255}, 0))),
                              "portrait");
        frames.addSpriteFrame(engine::SpriteFrame::create(engine::Texture::create(filled(8, {40, 40, 220, 255}, 0))),
                              "portrait_blue");
        frames.addSpriteFrame(engine::SpriteFrame::create(engine::Texture::create(filled(64, colors(), 30))),
                              "mask_round");
    }
    void TearDown() override {
        // The pointer does not own the scene, so it is cleared before the scenes are popped. The
        // scenes go before the cached frames, so that the nodes using those frames are let go
        // first.
        scene = nullptr;
        while (director().getSceneDepth() > 0) director().popScene();
        engine::SpriteFrameCache::shared().removeSpriteFrames();
        director().closeWindow();
        SceneFixture::TearDown();
    }
    static engine::Color colors() { return {255, 255, 255, 255}; }
    // The pixel at a design point (y upwards).
    engine::Color pixel(const engine::Image& image, int x, int y) const { return image.at(x, 959 - y); }

    engine::Scene* scene = nullptr;
};

TEST_F(MaskedPictures, ThePictureShowsInTheMasksShapeInColourOrGrey) {
    auto node = ClippedNode::createWithFile("portrait", "mask_round");
    ASSERT_NE(node->getMaskedSprite(), nullptr);
    // The node takes the mask's size, 64 by 64, and not the picture's 8 by 8. Centred on (320,
    // 480), it covers x 288 to 352 and y 448 to 512.
    EXPECT_EQ(node->getContentSize(), engine::Size(64, 64));
    node->setPosition({320, 480});
    scene->addChild(node);

    director().stepFrame(0.1f, true);
    auto image = director().readFrame();
    ASSERT_TRUE(image);
    // This point is far outside the node, so it gives the colour of an empty frame to compare the
    // cut corners with.
    const engine::Color background = pixel(*image, 10, 10);
    EXPECT_EQ(pixel(*image, 320, 480), engine::Color(220, 40, 40, 255));
    // 25 points from the centre is inside the mask's radius of 30 but well beyond the unstretched
    // picture's half width of 4, so this fails if the picture is not stretched.
    EXPECT_EQ(pixel(*image, 320 + 25, 480), engine::Color(220, 40, 40, 255));
    // The corners of the mask's square are outside its circle.
    EXPECT_EQ(pixel(*image, 320 + 29, 480 + 29), background);
    // An offset of 29 both ways is within the square's half side of 32, but about 41 points from
    // the centre, beyond the radius of 30.
    EXPECT_EQ(pixel(*image, 320 - 29, 480 - 29), background);

    // No frame is stepped after a change of state or picture: the next readFrame must already show
    // it.
    node->setState(ClippedNode::S_grey);
    image = director().readFrame();
    const engine::Color grey = pixel(*image, 320, 480);
    // The exact shade is left open. Equal channels make it grey, and the difference from the
    // background shows that the picture is still drawn.
    EXPECT_EQ(grey.r, grey.g);
    EXPECT_EQ(grey.g, grey.b);
    EXPECT_NE(grey, background);
    EXPECT_EQ(pixel(*image, 320 + 29, 480 + 29), background);

    node->setState(ClippedNode::S_normal);
    image = director().readFrame();
    EXPECT_EQ(pixel(*image, 320, 480), engine::Color(220, 40, 40, 255));
    EXPECT_EQ(node->getPictureName(), "portrait");
    // Going to grey and back must not leave a second child behind.
    EXPECT_EQ(node->getChildrenCount(), 1u);

    // Only the picture is replaced; the mask stays, so the corner below must still show the
    // background.
    node->loadTexture("portrait_blue");
    image = director().readFrame();
    EXPECT_EQ(pixel(*image, 320, 480), engine::Color(40, 40, 220, 255));
    EXPECT_EQ(pixel(*image, 320 + 29, 480 + 29), background);
}

TEST_F(MaskedPictures, AMissingPictureOrMaskShowsNothing) {
    auto node = ClippedNode::createWithFile("portrait", "no_such_mask");
    // An unknown mask name still gives a node, so callers have to test the masked sprite and not
    // the node.
    EXPECT_EQ(node->getMaskedSprite(), nullptr);
    EXPECT_EQ(node->getChildrenCount(), 0u);
}

}  // namespace
