#include <gtest/gtest.h>

#include "OffscreenGl.h"
#include "SkeletonFiles.h"
#include "engine/skeleton/SkeletonAnimation.h"

using namespace engine;

namespace {

class SkeletonDrawing : public engine::test::OffscreenGl {
protected:
    // The frame's colour at a point of design space (y upwards).
    Color drawnAt(SkeletonAnimation& node, Vec2 point) {
        renderer->setClearColor(colors::kBlack);
        renderer->beginFrame({64, 64}, {64, 64});
        node.visit(*renderer, DrawState{});
        const Image frame = renderer->readFramebuffer();
        renderer->endFrame();
        return frame.at(static_cast<int>(point.x), frame.height - 1 - static_cast<int>(point.y));
    }

    ::test::TemporaryFolder folder;
};

TEST_F(SkeletonDrawing, DrawsRegionAttachmentsWhereTheirBonesAre) {
    ::test::quarters(16).savePng(folder / "pic.png");
    ::test::writeText(folder / "pic.atlas", "pic.png\nsize: 16,16\nsquare\n  xy: 0, 0\n  size: 16, 16\n");
    ::test::writeText(folder / "pic.json", R"({
      "bones": [{"name": "root"}, {"name": "turn", "parent": "root"}],
      "slots": [{"name": "pic", "bone": "turn", "attachment": "square"}],
      "skins": {"default": {"pic": {"square": {"width": 32, "height": 32}}}},
      "animations": {"spin": {"bones": {"turn": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 180}]}}}}
    })");
    const Ref<SkeletonAnimation> node = SkeletonAnimation::createWithFiles(folder / "pic.json", folder / "pic.atlas");
    ASSERT_TRUE(node);
    node->setPosition({32, 32});

    // Upright: the picture's quarters where they are in the file.
    EXPECT_EQ(drawnAt(*node, {24, 40}), colors::kRed);
    EXPECT_EQ(drawnAt(*node, {40, 40}), colors::kGreen);
    EXPECT_EQ(drawnAt(*node, {24, 24}), colors::kBlue);
    EXPECT_EQ(drawnAt(*node, {40, 24}), colors::kWhite);
    EXPECT_EQ(drawnAt(*node, {8, 8}), colors::kBlack);
    EXPECT_EQ(node->getSkeletonBounds(), Rect(-16, -16, 32, 32));

    // Half a turn later it stands on its head; drawing itself moves no time.
    node->setAnimation(0, "spin", false);
    EXPECT_EQ(drawnAt(*node, {24, 40}), colors::kRed);
    node->update(1);
    EXPECT_EQ(drawnAt(*node, {24, 40}), colors::kWhite);
    EXPECT_EQ(drawnAt(*node, {40, 24}), colors::kRed);

    // The node's opacity and the slot's colour tint what is drawn.
    node->setOpacity(0);
    EXPECT_EQ(drawnAt(*node, {24, 40}), colors::kBlack);
}

}  // namespace
