/*
 * Builds small node trees, draws them off screen into a 64 x 64 target and compares single pixels,
 * draw-call counts or particle counts with values worked out by hand. The fixture writes the
 * pictures and property lists into a folder of its own; a test loads them through the engine,
 * arranges nodes and hands the root to render(), which returns the pixels. Tests that count calls
 * before the target is closed, or change state between quads, spell out the same frame steps
 * themselves. Pixels are read through at(), which counts y upwards as the scene does.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/OffscreenGl.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/NineSliceSprite.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/ProgressSprite.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Node.h"
#include "engine/ui/LoadingBar.h"

using namespace engine;

namespace {

// Side of the target in pixels. The scene is drawn at one unit to a pixel, so positions in the
// tests are pixel positions too, and sample points must lie in 0 to 63.
constexpr int kSide = 64;

// Fills the whole of its content with one colour, inside whatever clip its parent sets.
class Fill : public Node {
public:
    static Ref<Fill> create(Color color, Size size) {
        Ref<Fill> fill = make<Fill>();
        fill->m_fill = color;
        fill->setContentSize(size);
        return fill;
    }
    // Takes nothing but the transform from the state, so a parent's opacity does not fade the
    // rectangle. The test of the faded clipping node relies on that.
    void draw(Renderer& renderer, const DrawState& state) override {
        renderer.drawRect({{}, getContentSize()}, state.toWorld, m_fill);
    }

private:
    Color m_fill;
};

// Clips its children to its content rectangle, or to the shape of a stencil sprite.
class Clipper : public Node {
public:
    static Ref<Clipper> create() { return make<Clipper>(); }
    // Sets the clip or mask, lets the base class draw the node and its children, then takes it off
    // again. The pop has to match the push, so the stencil must not be set or cleared while the
    // visit runs.
    void visit(Renderer& renderer, const DrawState& parent) override {
        // The clip lies in this node's own space, so it needs the node's full transform, while
        // Node::visit below is given the parent's state.
        const Transform toWorld = parent.toWorld * getNodeToParentTransform();
        if (stencil) {
            renderer.beginMask(0.5f, inverted);
            // The stencil is visited with a state that holds just the transform; whatever else the
            // parent's state carries stays at its default. The stencil is not a child, so
            // Node::visit does not draw it as a picture.
            stencil->visit(renderer, {toWorld});
            renderer.endMask();
        } else {
            renderer.pushClip({{}, getContentSize()}, toWorld);
        }
        Node::visit(renderer, parent);
        if (stencil) {
            renderer.popMask();
        } else {
            renderer.popClip();
        }
    }
    // When this is set, the content rectangle no longer cuts anything; the stencil's alpha,
    // compared with 0.5, decides instead.
    Ref<Node> stencil;
    // Swaps the part shown and the part cut away. It has no effect without a stencil.
    bool inverted = false;
};

// Gives each test a drawing context, from the base class, and an empty folder to write its input
// files to. The renderer the tests use comes from the base as well.
class Drawing : public test::OffscreenGl {
protected:
    void SetUp() override {
        OffscreenGl::SetUp();
        // The process id and the test's name make the folder unique, so test processes running
        // side by side do not overwrite each other's files.
        folder =
            std::filesystem::temp_directory_path() / ("render-test-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        OffscreenGl::TearDown();
        std::filesystem::remove_all(folder);
    }

    // A picture of one colour, or of two: the left half and the right half.
    std::string writePicture(const std::string& name, int width, int height, Color left, Color right) {
        // Pixels are appended row by row, four bytes each. A width of 8 gives columns 0 to 3 the
        // left colour and 4 to 7 the right one; with an odd width the middle column would go to
        // the right.
        Image image{width, height, {}};
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const Color color = x < width / 2 ? left : right;
                image.pixels.insert(image.pixels.end(), {color.r, color.g, color.b, color.a});
            }
        }
        const std::string path = (folder / name).string();
        // An EXPECT, since gtest's ASSERT macros return without a value and so cannot stand in a
        // function that returns one.
        EXPECT_TRUE(image.savePng(path));
        return path;
    }
    std::string writeText(const std::string& name, const std::string& text) {
        const std::string path = (folder / name).string();
        // The stream is a temporary, so the file is closed at the end of this statement and can be
        // read as soon as the path is returned.
        std::ofstream(path) << text;
        return path;
    }
    // A sheet of two 8 x 8 frames side by side: "red.png", and "blue.png" stored turned.
    std::string writeSheet(const std::string& name) {
        // Writes the picture and the list under the same base name: "units" gives units.png and
        // units.plist, and the list names the picture. The path returned is that of the list. Both
        // frames are square and of one colour, so the turned one keeps its size of 8 x 8 and looks
        // the same either way up.
        Image image{16, 8, {}};
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 16; ++x) {
                image.pixels.insert(image.pixels.end(), {x < 8 ? std::uint8_t{255} : std::uint8_t{0}, 0,
                                                         x < 8 ? std::uint8_t{0} : std::uint8_t{255}, 255});
            }
        }
        EXPECT_TRUE(image.savePng((folder / (name + ".png")).string()));
        return writeText(name + ".plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>frames</key><dict>
    <key>red.png</key><dict>
      <key>frame</key><string>{{0,0},{8,8}}</string><key>offset</key><string>{0,0}</string>
      <key>rotated</key><false/><key>sourceSize</key><string>{8,8}</string></dict>
    <key>blue.png</key><dict>
      <key>frame</key><string>{{8,0},{8,8}}</string><key>offset</key><string>{0,0}</string>
      <key>rotated</key><true/><key>sourceSize</key><string>{8,8}</string></dict>
  </dict>
  <key>metadata</key><dict><key>format</key><integer>2</integer>
    <key>textureFileName</key><string>)" + name +
                                              R"(.png</string></dict>
</dict></plist>)");
    }

    // Draws the tree over opaque black and reads the result back. Pixels the scene leaves alone
    // are therefore black with full alpha, which is what the tests expect of places that were cut
    // away.
    Image render(Node& root) {
        Ref<RenderTarget> target = RenderTarget::create(kSide, kSide);
        renderer->beginFrame({kSide, kSide}, {kSide, kSide});
        renderer->beginTarget(*target, colors::kBlack);
        // The default state starts the tree without any parent transform, so the root's units are
        // the target's pixels.
        root.visit(*renderer, {});
        renderer->endTarget();
        renderer->endFrame();
        // Read after the target and the frame are ended, when the batches still waiting have been
        // drawn.
        return target->readPixels();
    }

    std::filesystem::path folder;
};

// x from the left and y from the bottom, as the scene has them.
Color at(const Image& image, int x, int y) {
    // The image keeps its top row first, so scene row 0 is image row 63 in a picture 64 high.
    return image.at(x, image.height - 1 - y);
}

// Compares channel by channel and allows a difference of 3, which takes up rounding in blending
// and tinting. The text says which sample point failed.
void expectNear(Color actual, Color expected, const char* where) {
    constexpr int kTolerance = 3;
    EXPECT_NEAR(actual.r, expected.r, kTolerance) << where;
    EXPECT_NEAR(actual.g, expected.g, kTolerance) << where;
    EXPECT_NEAR(actual.b, expected.b, kTolerance) << where;
    EXPECT_NEAR(actual.a, expected.a, kTolerance) << where;
}

TEST_F(Drawing, TintsGreysFlipsAndFadesASprite) {
    // The colours leave out alpha and are opaque by default. The two halves differ in each
    // channel, so a flip or a wrong tint shows in the samples.
    const std::string file = writePicture("halves.png", 8, 8, {200, 100, 50}, {0, 0, 255});
    Ref<Node> root = Node::create();
    // Each sprite is 8 x 8 at scale 2 and so covers 16 x 16 pixels from its position. For the one
    // at x = 16 the left half is columns 16 to 23 and the right half 24 to 31.
    const auto place = [&](float x, float y) {
        Ref<Sprite> sprite = Sprite::create(file);
        sprite->setScale(2);
        sprite->setPosition({x, y});
        root->addChild(sprite);
        return sprite;
    };
    place(0, 0);
    place(16, 0)->setColor({255, 128, 0});
    place(32, 0)->setGrey(true);
    place(48, 0)->setFlippedX(true);
    place(0, 16)->setOpacity(128);

    const Image image = render(*root);
    expectNear(at(image, 4, 8), {200, 100, 50, 255}, "as it is, left");
    expectNear(at(image, 12, 8), {0, 0, 255, 255}, "as it is, right");
    // A tint multiplies channel by channel: 200 * 255 / 255 = 200, 100 * 128 / 255 = 50 and 50 * 0
    // = 0.
    expectNear(at(image, 20, 8), {200, 50, 0, 255}, "tinted");
    // The weighted sum is 59.8 + 58.7 + 5.7 = 124.2, cut to 124.
    const auto grey = static_cast<std::uint8_t>(0.299 * 200 + 0.587 * 100 + 0.114 * 50);
    expectNear(at(image, 36, 8), {grey, grey, grey, 255}, "grey");
    expectNear(at(image, 52, 8), {0, 0, 255, 255}, "flipped, left");
    expectNear(at(image, 60, 8), {200, 100, 50, 255}, "flipped, right");
    // Opacity 128 is 128 / 255, about a half, so 200, 100, 50 over black becomes 100, 50, 25. The
    // target's alpha stays at 255.
    expectNear(at(image, 4, 24), {100, 50, 25, 255}, "half faded over black");
}

TEST_F(Drawing, ClipsHoldUnderRotationAndNest) {
    // A 20 x 20 clip turned 45 degrees round the centre makes a diamond of half-diagonal 14.1.
    Ref<Clipper> clip = Clipper::create();
    // With the anchor in the middle, the position is the centre of the clip and also the point it
    // turns round.
    clip->setContentSize({20, 20});
    clip->setAnchorPoint({0.5f, 0.5f});
    clip->setPosition({32, 32});
    clip->setRotation(45);
    Ref<Fill> fill = Fill::create(colors::kWhite, {100, 100});
    // In the clip's space the fill spans -40 to 60 both ways, far past the clip's 0 to 20, so the
    // edges seen in the picture are those of the clip.
    fill->setPosition({-40, -40});
    clip->addChild(fill);
    Ref<Node> root = Node::create();
    root->addChild(clip);

    Image image = render(*root);
    expectNear(at(image, 32, 32), colors::kWhite, "centre");
    expectNear(at(image, 44, 32), colors::kWhite, "right tip");
    expectNear(at(image, 32, 20), colors::kWhite, "bottom tip");
    // A point is inside the diamond when its distances from the centre in x and y add up to less
    // than 14.1. Here they are 9 + 9 = 18, so it is cut, though it lies inside the 22 to 42 of an
    // unturned square. The right tip has 12 + 0 and is inside; x = 48 has 16 and is not.
    expectNear(at(image, 41, 41), colors::kBlack, "corner of the unturned square");
    expectNear(at(image, 48, 32), colors::kBlack, "beyond the tip");

    // An upright 12 x 12 clip inside the turned one, round the same centre: it lies wholly inside the diamond,
    // so only it shows; and both clips come off the stack.
    Ref<Clipper> inner = Clipper::create();
    inner->setContentSize({12, 12});
    inner->setAnchorPoint({0.5f, 0.5f});
    // (10, 10) is the centre of the outer clip's 20 x 20 content, and the turn of -45 undoes the
    // parent's 45. The inner clip therefore stands upright over pixels 26 to 38.
    inner->setPosition({10, 10});
    inner->setRotation(-45);
    // The fill moves to the inner clip. It has to leave its old parent first, and the outer clip
    // then has the inner one as its single child.
    fill->removeFromParent();
    inner->addChild(fill);
    clip->addChild(inner);
    // Added after the clip and drawn in the bottom left corner, outside both shapes. It would
    // vanish if a clip were still in force.
    root->addChild(Fill::create(colors::kRed, {4, 4}));

    image = render(*root);
    expectNear(at(image, 1, 1), colors::kRed, "drawn after both clips ended");
    expectNear(at(image, 37, 37), colors::kWhite, "inside both");
    expectNear(at(image, 42, 32), colors::kBlack, "inside the diamond only");
    int white = 0;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) white += at(image, x, y) == colors::kWhite;
    }
    // Sampling points would miss a clip of slightly wrong size, so the white pixels are counted
    // too: 144, give or take one row of 12 for the edges.
    EXPECT_NEAR(white, 12 * 12, 12);
}

TEST_F(Drawing, TheBatchObserverSeesEveryDrawCallWithItsVerticesUntilItIsRemoved) {
    // A red square, then a white one inside a turned clip: the clip's two stencil passes are draw calls too.
    Ref<Clipper> clip = Clipper::create();
    clip->setContentSize({20, 20});
    clip->setPosition({32, 32});
    clip->setRotation(30);
    clip->addChild(Fill::create(colors::kWhite, {10, 10}));
    Ref<Node> root = Node::create();
    root->addChild(Fill::create(colors::kRed, {4, 4}));
    root->addChild(clip);

    // One entry for each batch. The observer is handed a span, which does not own its vertices, so
    // they are copied to be looked at after the frame.
    std::vector<std::vector<Vertex>> batches;
    renderer->setBatchObserver(
        [&batches](std::span<const Vertex> vertices) { batches.emplace_back(vertices.begin(), vertices.end()); });
    const Image image = render(*root);
    ASSERT_EQ(static_cast<int>(batches.size()), renderer->getDrawCalls());
    // In order: the red square, the pass that sets the turned clip, the white square and the pass
    // that takes the clip away. Hence index 2 for the white one below.
    ASSERT_EQ(batches.size(), 4u);
    ASSERT_EQ(batches[0].size(), 4u);
    EXPECT_EQ(batches[0][0].color, colors::kRed);
    // A quad's corners run bottom left, bottom right, top left, top right, so the last one of a 4
    // x 4 square at the origin is (4, 4).
    EXPECT_EQ(batches[0][3].position, Vec2(4, 4));
    EXPECT_EQ(batches[2].size(), 4u);
    EXPECT_EQ(batches[2][0].color, colors::kWhite);
    expectNear(at(image, 1, 1), colors::kRed, "drawn as observed");

    // An empty function takes the observer away. This has to happen before the vector it captures
    // by reference goes out of scope.
    renderer->setBatchObserver({});
    render(*root);
    EXPECT_EQ(batches.size(), 4u) << "no call once removed";
}

TEST_F(Drawing, MasksByTheStencilSpritesAlphaPlainOrInverted) {
    const std::string maskFile = writePicture("mask.png", 8, 8, colors::kWhite, colors::kClear);
    for (const bool inverted : {false, true}) {
        Ref<Clipper> clip = Clipper::create();
        Ref<Sprite> mask = Sprite::create(maskFile);
        // At scale 8 the mask covers the whole target: its opaque half is columns 0 to 31 and its
        // clear half 32 to 63. The samples at 10 and 50 lie well inside the two halves.
        mask->setScale(8);
        clip->stencil = mask;
        clip->inverted = inverted;
        clip->addChild(Fill::create(colors::kGreen, {kSide, kSide}));
        Ref<Node> root = Node::create();
        root->addChild(clip);
        const Image image = render(*root);
        expectNear(at(image, 10, 30), inverted ? colors::kBlack : colors::kGreen, "under the opaque half");
        expectNear(at(image, 50, 30), inverted ? colors::kGreen : colors::kBlack, "under the clear half");
    }
}

// What is drawn after a clip or mask ends is not cut by it, and what is drawn inside is cut as it should be, even
// where the two overlap nothing drawn in between.
TEST_F(Drawing, WhatFollowsAClipOrMaskIsNotCutByIt) {
    const std::string maskFile = writePicture("mask.png", 8, 8, colors::kWhite, colors::kClear);
    struct Case {
        const char* name;
        float rotation;  // of a clip of 20 x 20 round (24, 24)
        bool mask;       // else a clip
        int cutX;        // a column at y = 24 where the content inside is cut away
    };
    // The cut columns lie inside the fill but outside the clip. Upright, the clip spans 14 to 34
    // and the fill 10 to 38, so column 11 is cut. Turned, the clip reaches 14.1 from the centre
    // and the fill 19.8, and column 41 is 17 away. Under the mask, column 30 is in the clear half,
    // 24 to 34.
    for (const Case& c :
         {Case{"upright clip", 0, false, 11}, Case{"turned clip", 45, false, 41}, Case{"mask", 0, true, 30}}) {
        Ref<Clipper> clip = Clipper::create();
        Ref<Fill> inside;
        if (c.mask) {
            // The mask's opaque half lies over the left half of the fill.
            Ref<Sprite> mask = Sprite::create(maskFile);
            mask->setAnchorPoint({0, 0});
            // 8 x 8 at 2.5 is 20 x 20, the same size as the fill, so the two cover the same
            // square.
            mask->setScale(2.5f);
            mask->setPosition({14, 14});
            clip->stencil = mask;
            inside = Fill::create(colors::kGreen, {20, 20});
            inside->setPosition({14, 14});
        } else {
            clip->setContentSize({20, 20});
            clip->setAnchorPoint({0.5f, 0.5f});
            clip->setPosition({24, 24});
            clip->setRotation(c.rotation);
            inside = Fill::create(colors::kGreen, {28, 28});
            // In the clip's space the fill runs from -4 to 24, four units past each side of the
            // clip, and keeps the same centre.
            inside->setPosition({-4, -4});
        }
        clip->addChild(inside);
        Ref<Fill> after = Fill::create(colors::kGreen, {8, 8});
        // Same colour as the fill inside and well clear of the clip, so nothing but a leftover
        // clip or a batch joined across it could make this square disappear.
        after->setPosition({48, 0});
        Ref<Node> root = Node::create();
        root->addChild(clip);
        root->addChild(after);
        const Image image = render(*root);
        expectNear(at(image, 18, 24), colors::kGreen, (std::string(c.name) + ", inside").c_str());
        expectNear(at(image, c.cutX, 24), colors::kBlack, (std::string(c.name) + ", cut away").c_str());
        expectNear(at(image, 52, 4), colors::kGreen, (std::string(c.name) + ", drawn after it").c_str());
    }
}

TEST_F(Drawing, SpritesOfOneSheetDrawInOneCall) {
    const std::string sheet = writeSheet("units");
    ASSERT_TRUE(SpriteFrameCache::shared().addSpriteFramesWithFile(sheet));
    Ref<Node> root = Node::create();
    for (int i = 0; i < 16; ++i) {
        Ref<Sprite> sprite = Sprite::createWithSpriteFrameName(i % 2 ? "blue.png" : "red.png");
        ASSERT_TRUE(sprite);
        sprite->setAnchorPoint({0, 0});
        // Two rows of eight: sprite 9 goes to (8, 8). Neighbours touch without overlapping, and
        // red and blue take turns along a row.
        sprite->setPosition({i % 8 * 8, i / 8 * 8});
        root->addChild(sprite);
    }
    Ref<RenderTarget> target = RenderTarget::create(kSide, kSide);
    renderer->beginFrame({kSide, kSide}, {kSide, kSide});
    renderer->beginTarget(*target, colors::kBlack);
    root->visit(*renderer, {});
    // Batches wait until they are sent, so the flush is needed before the count is read while the
    // target is still open.
    renderer->flush();
    EXPECT_EQ(renderer->getDrawCalls(), 1);
    renderer->endTarget();
    renderer->endFrame();
    const Image image = target->readPixels();
    expectNear(at(image, 4, 4), colors::kRed, "first frame");
    expectNear(at(image, 12, 4), colors::kBlue, "second frame, stored turned");

    // A grey sprite changes the material: it draws in a batch of its own, and the sprites after it, which it does
    // not overlap, still join the first batch.
    static_cast<Sprite*>(root->getChildren()[3].get())->setGrey(true);
    // The second frame is drawn without a target of its own, since only its number of draw calls
    // is looked at, once the frame has ended.
    renderer->beginFrame({kSide, kSide}, {kSide, kSide});
    root->visit(*renderer, {});
    renderer->endFrame();
    EXPECT_EQ(renderer->getDrawCalls(), 2);
}

// Sprites of a sheet and plain rectangles, drawn in turn along one row: a quad joins an earlier batch of its
// material only where nothing drawn since overlaps it, so the picture is that of drawing them in order.
TEST_F(Drawing, QuadsOfAnotherMaterialInBetweenKeepTheOrderOfWhatOverlaps) {
    // The sprites take their material from the sheet's texture and the rectangles are plain, so
    // the two kinds cannot share a batch. That gives at least two draw calls in each case.
    ASSERT_TRUE(SpriteFrameCache::shared().addSpriteFramesWithFile(writeSheet("pieces")));
    struct Piece {
        float x;
        // Used for rectangles; a sprite is as wide as its frame, 8.
        float width;
        bool sprite;  // else a green rectangle
    };
    struct Case {
        const char* name;
        std::vector<Piece> pieces;
        int drawCalls;
        std::vector<std::pair<int, Color>> row;  // columns at y = 4 and their colours
    };
    const Color red = colors::kRed;
    const Color green = colors::kGreen;
    // In the third case the red quad at 8 to 16 overlaps the green one at 4 to 12 drawn before it,
    // so it may not go back to the first red batch, and so on down the row: four calls. In the
    // last case the red quad at 40 to 48 clears the green one, which ends at 36, and joins the
    // earlier red batch: two calls.
    const std::vector<Case> cases = {
        {"apart",
         {{0, 8, true}, {16, 8, false}, {32, 8, true}, {48, 8, false}},
         2,
         {{4, red}, {12, colors::kBlack}, {20, green}, {36, red}, {52, green}}},
        {"edges that only touch share no pixel",
         {{0, 8, true}, {8, 8, false}, {16, 8, true}, {24, 8, false}},
         2,
         {{7, red}, {8, green}, {15, green}, {16, red}, {23, red}, {24, green}}},
        {"each over the one before",
         {{0, 8, true}, {4, 8, false}, {8, 8, true}, {12, 8, false}},
         4,
         {{2, red}, {6, green}, {10, red}, {14, green}, {19, green}}},
        {"a wide rectangle over two sprites",
         {{0, 8, true}, {32, 8, true}, {4, 32, false}, {40, 8, true}},
         2,
         {{2, red}, {6, green}, {34, green}, {38, red}, {44, red}}},
    };
    for (const Case& c : cases) {
        Ref<Node> root = Node::create();
        for (const Piece& piece : c.pieces) {
            Ref<Node> node = piece.sprite ? Ref<Node>(Sprite::createWithSpriteFrameName("red.png"))
                                          : Ref<Node>(Fill::create(green, {piece.width, 8}));
            node->setAnchorPoint({0, 0});
            node->setPosition({piece.x, 0});
            root->addChild(node);
        }
        Ref<RenderTarget> target = RenderTarget::create(kSide, kSide);
        renderer->beginFrame({kSide, kSide}, {kSide, kSide});
        renderer->beginTarget(*target, colors::kBlack);
        root->visit(*renderer, {});
        renderer->flush();
        EXPECT_EQ(renderer->getDrawCalls(), c.drawCalls) << c.name;
        renderer->endTarget();
        renderer->endFrame();
        const Image image = target->readPixels();
        // Where pieces overlap, the later one has to win. In the third case column 6 lies in both
        // the first sprite and the rectangle over it, and must be green.
        for (const auto& [x, color] : c.row) {
            expectNear(at(image, x, 4), color, (std::string(c.name) + ", column " + std::to_string(x)).c_str());
        }
    }
}

// A program of the caller's own takes its uniforms when its batch is sent, so quads drawn with it after a change
// of a uniform start a batch of their own even where an earlier batch of it overlaps nothing since.
TEST_F(Drawing, AProgramsUniformsHoldForTheQuadsDrawnBeforeTheyChange) {
    Ref<Shader> shader = Shader::create("red", Shader::standardVertexSource(), R"(
precision mediump float;
uniform float u_red;
void main() {
    gl_FragColor = vec4(u_red, 0.0, 0.0, 1.0);
}
)");
    ASSERT_TRUE(shader);
    // No texture, just the program. The shader ignores texture coordinates and vertex colour, so
    // what shows is the value of u_red at the time the quad's batch is sent.
    const Material own{nullptr, shader.get()};
    const auto square = [](float x) { return Rect(x, 0, 8, 8); };
    Ref<RenderTarget> target = RenderTarget::create(kSide, kSide);
    renderer->beginFrame({kSide, kSide}, {kSide, kSide});
    renderer->beginTarget(*target, colors::kBlack);
    shader->setUniform("u_red", 1);
    Quad quad;
    const auto drawOwn = [&](float x) {
        const Rect rect = square(x);
        const Vec2 corners[4] = {
            rect.origin, {rect.maxX(), rect.minY()}, {rect.minX(), rect.maxY()}, {rect.maxX(), rect.maxY()}};
        // The same corner order as in the renderer's own rectangles: bottom left, bottom right,
        // top left, top right. Swapping two of them would twist the quad.
        for (int i = 0; i < 4; ++i) quad.corners[i] = {corners[i], {}, colors::kWhite};
        renderer->drawQuad(own, quad);
    };
    drawOwn(0);
    renderer->drawRect(square(16), {}, colors::kGreen);
    // The quad at 0 may still be waiting at this point. It has to be drawn with 1, so the quad at
    // 32, which overlaps nothing, must not join its batch.
    shader->setUniform("u_red", 0.5f);
    drawOwn(32);
    renderer->endTarget();
    renderer->endFrame();
    const Image image = target->readPixels();
    expectNear(at(image, 4, 4), colors::kRed, "drawn while the uniform was 1");
    expectNear(at(image, 20, 4), colors::kGreen, "between");
    // 0.5 * 255 is 127.5, so either way of rounding is within the tolerance.
    expectNear(at(image, 36, 4), Color{128, 0, 0, 255}, "drawn after it became 0.5");
}

TEST_F(Drawing, AFrameComesBackFromItsSheetAfterPurging) {
    const std::string sheet = writeSheet("home");
    SpriteFrameCache& frames = SpriteFrameCache::shared();
    ASSERT_TRUE(frames.addSpriteFramesWithFile(sheet));
    ASSERT_TRUE(frames.getSpriteFrameByName("red.png"));
    // The order matters: frames go before textures, so that no cached frame keeps the sheet's
    // picture in use when the unused textures are dropped.
    frames.removeSpriteFramesFromFile(sheet);
    EXPECT_FALSE(frames.isSpriteFramesWithFileLoaded(sheet));
    frames.removeUnusedSpriteFrames();
    TextureCache::shared().removeUnusedTextures();
    // Zero shows that the sheet's picture is really gone and that the sprite below cannot be
    // served from memory.
    EXPECT_EQ(TextureCache::shared().size(), 0u);

    // Nobody loads the sheet again here. The cache has to know from the first load which sheet
    // held "blue.png" and read it anew.
    Ref<Sprite> sprite = Sprite::createWithSpriteFrameName("blue.png");
    ASSERT_TRUE(sprite);
    EXPECT_TRUE(frames.isSpriteFramesWithFileLoaded(sheet));
    EXPECT_EQ(sprite->getContentSize(), Size(8, 8));
    Ref<Node> root = Node::create();
    sprite->setAnchorPoint({0, 0});
    root->addChild(sprite);
    expectNear(at(render(*root), 4, 4), colors::kBlue, "reloaded frame");
    // A name that was in no sheet has nowhere to come back from and gives null.
    EXPECT_FALSE(frames.getSpriteFrameByName("never.png"));
}

TEST_F(Drawing, BadPicturesAndSheetsGiveNullAndOneWarningNamingTheFile) {
    const std::string junk = writeText("junk.png", "this is no picture");
    const std::string brokenSheet = writeText("broken.plist", "<plist><dict><key>frames</key>");
    // A well-formed list whose picture does not exist. The warning is expected to name gone.png,
    // the file that is missing, and not the list.
    const std::string noTexture = writeText("lonely.plist", R"(<plist><dict><key>frames</key><dict/>
        <key>metadata</key><dict><key>textureFileName</key><string>gone.png</string></dict></dict></plist>)");
    const std::string missing = (folder / "missing.png").string();
    // The name the warning must contain, and the load to try, which returns true if it wrongly
    // succeeds.
    struct Case {
        std::string file;
        std::function<bool()> load;
    };
    const std::vector<Case> cases = {
        {missing, [&] { return Sprite::create(missing) != nullptr; }},
        {junk, [&] { return TextureCache::shared().addImage(junk) != nullptr; }},
        {brokenSheet, [&] { return SpriteFrameCache::shared().addSpriteFramesWithFile(brokenSheet); }},
        {"gone.png", [&] { return SpriteFrameCache::shared().addSpriteFramesWithFile(noTexture); }},
        {"nowhere.plist", [&] { return SpriteFrameCache::shared().addSpriteFramesWithFile("nowhere.plist"); }},
        {"nothing.png", [&] { return Sprite::createWithSpriteFrameName("nothing.png") != nullptr; }},
        {"smoke.plist", [&] { return ParticleEmitter::create("smoke.plist") != nullptr; }},
    };
    for (const Case& bad : cases) {
        // A new log for each case, made before the load, so the count of one warning covers this
        // case alone.
        const test::WarningLog log;
        EXPECT_FALSE(bad.load()) << bad.file;
        ASSERT_FALSE(log.lines.empty()) << bad.file;
        // Just the last part of the path is looked for, so a warning may give either the full path
        // or the bare name. The check before it stops the test when there is no first line to
        // read.
        EXPECT_NE(log.lines.front().find(std::filesystem::path(bad.file).filename().string()), std::string::npos)
            << log.lines.front();
        EXPECT_EQ(log.lines.size(), 1u) << bad.file;
    }
}

}  // namespace

namespace {

// Goes through the image in its own row order; for a count it makes no difference which way up y
// runs.
int countMatching(const Image& image, const std::function<bool(Color)>& test) {
    int count = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) count += test(image.at(x, y));
    }
    return count;
}

// One channel above 128 is enough, so pure red or green counts. White faded to 128 over black does
// not.
bool lit(Color color) {
    return color.r > 128 || color.g > 128 || color.b > 128;
}

TEST_F(Drawing, ProgressSpritesShowTheirPartRadiallyOrAsABar) {
    const std::string file = writePicture("ring.png", 8, 8, colors::kWhite, colors::kWhite);
    struct Case {
        ProgressSprite::Type type;
        float percent;
        bool reverse;
        // A point that must be drawn and one that must stay dark, in scene coordinates. A lit
        // point with x at or beyond the target's side means there is none to check, as for the
        // empty bar.
        Vec2 litPoint, darkPoint;
    };
    // Radial parts start at the top and run clockwise unless reversed. 60 percent is 216 degrees:
    // (40, 12) lies about 158 degrees round from the top and is drawn, while (12, 50) lies about
    // 312 degrees round and is not.
    const std::vector<Case> cases = {
        {ProgressSprite::Type::radial, 25, false, {48, 48}, {16, 48}},  // first quarter: top right
        {ProgressSprite::Type::radial, 25, true, {16, 48}, {48, 48}},   // anticlockwise: top left
        {ProgressSprite::Type::radial, 60, false, {40, 12}, {12, 50}},  // past half: bottom, not top left
        {ProgressSprite::Type::bar, 50, false, {10, 32}, {54, 32}},     // from the left
        {ProgressSprite::Type::bar, 50, true, {54, 32}, {10, 32}},      // from the right
        {ProgressSprite::Type::bar, 0, false, {70, 70}, {32, 32}},
    };
    for (const Case& test : cases) {
        Ref<ProgressSprite> progress = ProgressSprite::create(Sprite::create(file));
        progress->setType(test.type);
        if (test.type == ProgressSprite::Type::bar) {
            // The bar grows from the middle of the left edge, and the change rate lets it grow in
            // x while its height stays full. Reversed, it starts at the right edge.
            progress->setMidpoint({0, 0.5f});
            progress->setBarChangeRate({1, 0});
        }
        progress->setReverseDirection(test.reverse);
        progress->setPercentage(test.percent);
        progress->setScale(8);
        Ref<Node> root = Node::create();
        root->addChild(progress);
        const Image image = render(*root);
        const auto where = concat("type ", test.type, " at ", test.percent, test.reverse ? " reversed" : "");
        if (test.litPoint.x < kSide) {
            EXPECT_TRUE(lit(at(image, static_cast<int>(test.litPoint.x), static_cast<int>(test.litPoint.y)))) << where;
        }
        EXPECT_FALSE(lit(at(image, static_cast<int>(test.darkPoint.x), static_cast<int>(test.darkPoint.y)))) << where;
        if (test.type == ProgressSprite::Type::bar && test.percent > 0) {
            // At 50 percent this is 64 * 64 / 2 = 2048 pixels. The slack of 64 is one column, for
            // an edge that falls on either side of a pixel.
            EXPECT_NEAR(countMatching(image, lit), kSide * kSide * test.percent / 100, kSide) << where;
        }
    }
}

TEST_F(Drawing, NineSliceKeepsItsBordersAndStretchesTheMiddle) {
    // 6 x 6: a red border of 2 round a green middle.
    Image picture{6, 6, {}};
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 6; ++x) {
            const bool border = x < 2 || y < 2 || x >= 4 || y >= 4;
            picture.pixels.insert(picture.pixels.end(), {border ? std::uint8_t{255} : std::uint8_t{0},
                                                         border ? std::uint8_t{0} : std::uint8_t{255}, 0, 255});
        }
    }
    const std::string file = (folder / "panel.png").string();
    ASSERT_TRUE(picture.savePng(file));
    Ref<NineSliceSprite> panel = NineSliceSprite::create(file, {2, 2, 2, 2});
    ASSERT_TRUE(panel);
    // Drawn at (4, 4), the panel covers columns 4 to 44 and rows 4 to 34. Its right border is
    // columns 42 and 43; stretched along with the whole picture, it would be 2 * 40 / 6, about 13
    // pixels wide.
    panel->setContentSize({40, 30});
    panel->setPosition({4, 4});
    Ref<Node> root = Node::create();
    root->addChild(panel);
    const Image image = render(*root);
    expectNear(at(image, 5, 5), colors::kRed, "corner");
    expectNear(at(image, 24, 5), colors::kRed, "bottom edge");
    expectNear(at(image, 42, 20), colors::kRed, "right edge, two pixels wide as in the picture");
    expectNear(at(image, 24, 20), colors::kGreen, "middle");
    expectNear(at(image, 46, 20), colors::kBlack, "outside");
}

TEST_F(Drawing, ANineSliceWhoseBordersTakeTheWholePictureHasNoGapAlongItsMiddle) {
    // 16 high with borders of 8 above and below, as the thin bars are, drawn 18 high: a solid bar.
    Image picture{16, 16, {}};
    for (int i = 0; i < 16 * 16; ++i) picture.pixels.insert(picture.pixels.end(), {255, 0, 0, 255});
    const std::string file = (folder / "thin.png").string();
    ASSERT_TRUE(picture.savePng(file));
    // The borders of 8 + 8 use up all 16 rows, so the middle part has no rows of its own in the
    // picture. It still has to fill 18 - 16 = 2 rows on screen, at y 12 and 13.
    Ref<NineSliceSprite> bar = NineSliceSprite::create(file, {8, 8, 8, 8});
    bar->setContentSize({40, 18});
    bar->setAnchorPoint({0, 0});
    bar->setPosition({4, 4});
    Ref<Node> root = Node::create();
    root->addChild(bar);
    const Image image = render(*root);
    // The bar covers rows 4 to 21. The loop passes the two middle rows as well as the seams on
    // either side of them, where a gap would show the black background.
    for (int y = 5; y < 21; ++y) {
        SCOPED_TRACE(y);
        expectNear(at(image, 24, y), colors::kRed, "a row of the bar");
    }
}

// A bar cut in nine fills with its end caps kept: the filled part ends in the picture's border, as the full bar
// does, from either side; a part narrower than the two caps is their width cut to the part.
TEST_F(Drawing, ANineSliceBarKeepsItsEndCapsWhilePartlyFilled) {
    // 6 x 6: a red border of 2 round a green middle.
    Image picture{6, 6, {}};
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 6; ++x) {
            const bool border = x < 2 || y < 2 || x >= 4 || y >= 4;
            picture.pixels.insert(picture.pixels.end(), {border ? std::uint8_t{255} : std::uint8_t{0},
                                                         border ? std::uint8_t{0} : std::uint8_t{255}, 0, 255});
        }
    }
    const std::string file = (folder / "fill.png").string();
    ASSERT_TRUE(picture.savePng(file));
    // Draws a bar of 40 x 10 at (4, 4), on its own, filled to the given percentage. Each call
    // builds a new bar, so the results do not depend on an earlier percentage.
    const auto barAt = [&](float percent, LoadingBar::Direction direction) {
        Ref<LoadingBar> bar = LoadingBar::create(file);
        // The cap insets count once the bar is cut in nine; they match the 2-pixel border of the
        // picture.
        bar->setNineSliceEnabled(true);
        bar->setCapInsets({2, 2, 2, 2});
        bar->setContentSize({40, 10});
        bar->setAnchorPoint({0, 0});
        bar->setPosition({4, 4});
        bar->setDirection(direction);
        bar->setPercent(percent);
        Ref<Node> root = Node::create();
        root->addChild(bar);
        return render(*root);
    };
    // The bar covers rows 4 to 13 and its middle rows 6 to 11. In row 9 red can therefore come
    // from an end cap but not from the top or bottom border.
    constexpr int kMiddle = 9;  // a row through the green middle
    const Image left = barAt(50, LoadingBar::Direction::left);
    expectNear(at(left, 4, kMiddle), colors::kRed, "left cap");
    expectNear(at(left, 14, kMiddle), colors::kGreen, "middle");
    // Half of 40 is 20, so the filled part is columns 4 to 23 and its end cap is 22 and 23. Merely
    // cutting the full bar at half would leave green here.
    expectNear(at(left, 23, kMiddle), colors::kRed, "the filled part's own end cap");
    expectNear(at(left, 26, kMiddle), colors::kBlack, "empty part");

    const Image right = barAt(50, LoadingBar::Direction::right);
    expectNear(at(right, 21, kMiddle), colors::kBlack, "empty part");
    // Filled from the right, the part covers columns 24 to 43, and its cap on the open side is 24
    // and 25.
    expectNear(at(right, 24, kMiddle), colors::kRed, "the filled part's own end cap");
    expectNear(at(right, 34, kMiddle), colors::kGreen, "middle");
    expectNear(at(right, 43, kMiddle), colors::kRed, "right cap");

    // 5 percent of 40 is 2 pixels, less than the 4 that both caps need. Columns 4 and 5 show the
    // left cap at its own size and nothing follows them.
    const Image sliver = barAt(5, LoadingBar::Direction::left);
    expectNear(at(sliver, 5, kMiddle), colors::kRed, "the left cap, unsqueezed");
    expectNear(at(sliver, 7, kMiddle), colors::kBlack, "cut at the filled part");
}

TEST_F(Drawing, AParticleEffectFromAPropertyListEmitsAndEnds) {
    // The list below names this picture by its bare file name, so it is written beside it before
    // the emitter is made.
    writePicture("spark.png", 4, 4, colors::kWhite, colors::kWhite);
    const std::string plist = writeText("spark.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>maxParticles</key><real>20</real><key>duration</key><real>0.5</real>
  <key>particleLifespan</key><real>0.5</real><key>particleLifespanVariance</key><real>0</real>
  <key>emitterType</key><real>0</real><key>angle</key><real>90</real><key>angleVariance</key><real>10</real>
  <key>speed</key><real>40</real><key>gravityx</key><real>0</real><key>gravityy</key><real>-20</real>
  <key>startParticleSize</key><real>6</real><key>finishParticleSize</key><real>2</real>
  <key>startColorRed</key><real>1</real><key>startColorGreen</key><real>1</real>
  <key>startColorBlue</key><real>1</real><key>startColorAlpha</key><real>1</real>
  <key>finishColorAlpha</key><real>0</real>
  <key>blendFuncSource</key><integer>1</integer><key>blendFuncDestination</key><integer>771</integer>
  <key>textureFileName</key><string>spark.png</string>
</dict></plist>)");
    Ref<ParticleEmitter> emitter = ParticleEmitter::create(plist);
    ASSERT_TRUE(emitter);
    EXPECT_EQ(emitter->getSettings().maxParticles, 20);
    Ref<Node> root = Node::create();
    emitter->setPosition({32, 20});
    // Taken off its parent when it ends, which the second loop watches for. The test's own
    // reference keeps the emitter alive after that, so it can still be asked for its state.
    emitter->setAutoRemoveOnFinish(true);
    root->addChild(emitter);
    // Time is moved on by hand, 1/60 s a step, so the count does not depend on how fast the test
    // runs. No particle has reached its life of 0.5 s yet.
    for (int frame = 0; frame < 15; ++frame) emitter->update(1.f / 60);
    // 40 a second (20 over a life of 0.5 s) for a quarter of a second.
    EXPECT_EQ(emitter->getParticleCount(), 10u);
    EXPECT_GT(countMatching(render(*root), lit), 10);
    // Emission stops at 0.5 s and the last particle is gone about 0.5 s later. With the 15 steps
    // before, the loop can reach 1.25 s, and its limit keeps an effect that fails to end from
    // hanging the test.
    for (int frame = 0; frame < 60 && emitter->getParent(); ++frame) emitter->update(1.f / 60);
    EXPECT_FALSE(emitter->isActive());
    EXPECT_EQ(emitter->getParticleCount(), 0u);
    EXPECT_EQ(emitter->getParent(), nullptr) << "removed itself at the end";
}

// An effect may come with a hot update: a store too large to make, or births too many to count in a frame, are
// held within bounds rather than allocated or looped over.
TEST_F(Drawing, AParticleEffectKeepsItsStoreAndBirthsWithinBounds) {
    struct Case {
        const char* name;
        const char* fields;
        // The size of the store expected once the value in the list has been brought within
        // bounds.
        int maxParticles;
        // Particles alive after one update of 1/60 s.
        std::size_t afterAFrame;
    };
    // The last number follows from rate / 60, cut to a whole number and to the size of the store:
    // 10,000 / 60 gives 166, 90 / 60 gives 1, and 600 / 60 would give 10 but the store holds 1.
    // With no life given, it is taken as one second, so the first case has a rate of 10,000.
    const Case cases[] = {
        // 10,000 over a life of one second.
        {"two billion", "<key>maxParticles</key><real>2e9</real>", 10'000, 166},
        {"beyond any int", "<key>maxParticles</key><real>1e30</real><key>emissionRate</key><real>1e30</real>", 10'000,
         10'000},
        {"not a number", "<key>maxParticles</key><real>nan</real><key>emissionRate</key><real>90</real>", 100, 1},
        {"none", "<key>maxParticles</key><real>-7</real><key>emissionRate</key><real>600</real>", 1, 1},
        // Born and gone within the frame, at a rate that no longer divides by nothing.
        {"no life", "<key>maxParticles</key><real>50</real><key>particleLifespan</key><real>0</real>", 50, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same file is written over in each round, so the emitter has to read its list afresh
        // and not answer from an earlier one.
        const std::string plist =
            writeText("bounds.plist", concat(R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict>)",
                                             c.fields, "</dict></plist>"));
        Ref<ParticleEmitter> emitter = ParticleEmitter::create(plist);
        ASSERT_TRUE(emitter);
        EXPECT_EQ(emitter->getSettings().maxParticles, c.maxParticles);
        emitter->update(1.f / 60);
        EXPECT_EQ(emitter->getParticleCount(), c.afterAFrame);
    }
}

// The clipping node takes any node as its stencil: here a plain node holding a half-transparent picture, so the
// threshold decides whether its left half lets the content through.
TEST_F(Drawing, AClippingNodeShowsItsChildrenThroughAnyStencilByThresholdAndInversion) {
    // Alpha 128 is about 0.502, between the thresholds 0.3 and 0.6 used below; the right half has
    // alpha 0.
    const std::string maskFile = writePicture("half.png", 8, 8, {255, 255, 255, 128}, colors::kClear);
    struct Case {
        float threshold;
        bool inverted;
        bool leftShows;   // under the half-transparent half
        bool rightShows;  // under the clear half
    };
    // A part counts as inside when its alpha is above the threshold, so alpha 0 stays outside even
    // at threshold 0. At 0.6 neither half is inside: nothing shows, or everything once inverted.
    for (const Case& c : {Case{0, false, true, false}, Case{0.6f, false, false, false}, Case{0.6f, true, true, true},
                          Case{0, true, false, true}, Case{0.3f, false, true, false}}) {
        Ref<Node> stencil = Node::create();
        Ref<Sprite> picture = Sprite::create(maskFile);
        picture->setAnchorPoint({0, 0});
        picture->setScale(8);
        // The picture is a child of the stencil, so the mask has to come from drawing the whole
        // subtree and not just the stencil node.
        stencil->addChild(picture);
        Ref<ClippingNode> clip = ClippingNode::create(stencil);
        clip->setAlphaThreshold(c.threshold);
        clip->setInverted(c.inverted);
        clip->addChild(Fill::create(colors::kGreen, {kSide, kSide}));
        Ref<Node> root = Node::create();
        root->addChild(clip);
        const Image image = render(*root);
        const std::string where = "threshold " + std::to_string(c.threshold) + (c.inverted ? ", inverted" : "");
        expectNear(at(image, 10, 30), c.leftShows ? colors::kGreen : colors::kBlack, where.c_str());
        expectNear(at(image, 50, 30), c.rightShows ? colors::kGreen : colors::kBlack, where.c_str());
    }
}

TEST_F(Drawing, AClippingNodesStencilMovesWithItIsNeverDrawnAndWithoutOneNothingIsCut) {
    // A red picture as the stencil, 16 wide in the node's space; the node stands at x 32 and is faded out
    // entirely, which must not take the stencil's shape with it (the plain fill inside ignores the fade).
    const std::string red = writePicture("red.png", 2, 8, colors::kRed, colors::kRed);
    Ref<Sprite> shape = Sprite::create(red);
    shape->setAnchorPoint({0, 0});
    shape->setScale(8);
    Ref<ClippingNode> clip = ClippingNode::create(shape);
    clip->setPosition({32, 0});
    clip->setCascadeOpacityEnabled(true);
    clip->setOpacity(0);
    Ref<Fill> content = Fill::create(colors::kGreen, {kSide, kSide});
    // Undoes the node's own offset, so the content covers the whole target and columns 20 and 56
    // are dark because of the stencil alone.
    content->setPosition({-32, 0});
    clip->addChild(content);
    Ref<Node> root = Node::create();
    root->addChild(clip);
    Image image = render(*root);
    expectNear(at(image, 20, 30), colors::kBlack, "left of the stencil");
    expectNear(at(image, 40, 30), colors::kGreen, "under the stencil");
    expectNear(at(image, 56, 30), colors::kBlack, "right of the stencil");
    // The content is green and the background black, so any red in the row could only have come
    // from the stencil's own picture.
    for (int x = 0; x < kSide; ++x) EXPECT_EQ(at(image, x, 30).r, 0) << "the stencil drew at " << x;

    // Without a stencil the node acts as a plain parent, and columns 8 and 60, both cut before,
    // now show the content.
    clip->setStencil(nullptr);
    image = render(*root);
    expectNear(at(image, 8, 30), colors::kGreen, "no stencil: the content as it is");
    expectNear(at(image, 60, 30), colors::kGreen, "no stencil: the content as it is");
}

}  // namespace
