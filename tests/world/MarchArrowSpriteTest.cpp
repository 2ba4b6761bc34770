// A run of march arrows inside a turned clipping panel, as a march line holds it: the arrows that lie wholly
// outside the panel are left out, and the picture stays the same to the pixel.
#include "world/screens/MarchArrowSprite.h"

#include <gtest/gtest.h>

#include <span>

#include "engine/OffscreenGl.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Texture.h"
#include "engine/ui/Panel.h"

namespace {

constexpr int kSide = 256;
// Ten arrows of 20 x 16 from x = -64 in the panel, which is 100 wide: arrows 0 to 2 end before it (the third 4
// points before its edge), arrow 3 crosses its start, arrow 8 its end, and arrow 9 starts 16 points after it.
constexpr float kStripAt = -64;
constexpr float kRunWidth = 200;
constexpr float kPanelWidth = 100;

class MarchArrows : public engine::test::OffscreenGl {
protected:
    void SetUp() override {
        OffscreenGl::SetUp();
        // An arrow picture that is not the same all over, so that a shifted or stretched copy would show.
        engine::Image picture{20, 16, {}};
        picture.pixels.resize(20 * 16 * 4);
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 20; ++x) {
                std::uint8_t* pixel = &picture.pixels[static_cast<std::size_t>((y * 20 + x) * 4)];
                pixel[0] = static_cast<std::uint8_t>(x * 12);
                pixel[1] = static_cast<std::uint8_t>(y * 15);
                pixel[2] = 200;
                pixel[3] = 255;
            }
        }
        texture = engine::Texture::create(picture);
        ASSERT_TRUE(texture);
        frame = engine::SpriteFrame::create(texture.get());

        // The line's root turns; the panel clips; the strip moves the run along.
        root->setPosition({40, 90});
        root->setRotation(-30);
        panel->setContentSize({kPanelWidth, 16});
        panel->setClippingEnabled(true);
        root->addChild(panel);
        strip->setPosition({kStripAt, 0});
        panel->addChild(strip);
        run = MarchArrowSprite::create(frame.get());
        run->setAnchorPoint({0, 0});
        run->setRunWidth(kRunWidth);
        strip->addChild(run);
    }

    // The picture, and how many arrow quads went to GL (the clip's own quads are plain colour).
    std::pair<engine::Image, int> render() {
        int arrows = 0;
        renderer->setBatchObserver([&arrows](std::span<const engine::Vertex> vertices) {
            // Arrow quads carry texture coordinates; the stencil passes do not.
            for (std::size_t quad = 0; quad + 4 <= vertices.size(); quad += 4) {
                if (vertices[quad + 3].uv != engine::Vec2()) ++arrows;
            }
        });
        engine::Ref<engine::RenderTarget> target = engine::RenderTarget::create(kSide, kSide);
        renderer->beginFrame({kSide, kSide}, {kSide, kSide});
        renderer->beginTarget(*target, engine::colors::kBlack);
        root->visit(*renderer, {});
        renderer->endTarget();
        renderer->endFrame();
        renderer->setBatchObserver({});
        return {target->readPixels(), arrows};
    }

    engine::Ref<engine::Texture> texture;
    engine::Ref<engine::SpriteFrame> frame;
    engine::Ref<engine::Node> root = engine::Node::create();
    engine::Ref<engine::Panel> panel = engine::Panel::create();
    engine::Ref<engine::Node> strip = engine::Node::create();
    engine::Ref<MarchArrowSprite> run;
};

TEST_F(MarchArrows, ArrowsWhollyOutsideTheClipAreLeftOutAndThePictureStaysTheSame) {
    const auto [whole, allArrows] = render();
    EXPECT_EQ(allArrows, 10);

    run->setClipBox(panel.get());
    const auto [cut, cutArrows] = render();
    EXPECT_EQ(cutArrows, 6) << "arrows 3 to 8 meet the panel";
    EXPECT_EQ(cut.pixels, whole.pixels);
    int lit = 0;
    for (std::size_t index = 0; index < cut.pixels.size(); index += 4) lit += cut.pixels[index + 2] > 0 ? 1 : 0;
    EXPECT_GT(lit, 100 * 16 / 2) << "the arrows inside the panel are drawn";

    // Moved along by a strip's step, the run leaves out other arrows.
    strip->setPositionX(kStripAt + 50);
    run->setClipBox(nullptr);
    const auto [movedWhole, movedAll] = render();
    run->setClipBox(panel.get());
    const auto [movedCut, movedArrows] = render();
    EXPECT_EQ(movedAll, 10);
    EXPECT_EQ(movedArrows, 6) << "arrows 0 to 5 meet the panel";
    EXPECT_EQ(movedCut.pixels, movedWhole.pixels);

    // A panel that does not clip hides nothing, so nothing is left out; nor when the run leaves the panel.
    panel->setClippingEnabled(false);
    EXPECT_EQ(render().second, 10);
    panel->setClippingEnabled(true);
    strip->removeChild(run, false);
    root->addChild(run);
    EXPECT_EQ(render().second, 10);
}

}  // namespace
