/*
 * Drives the director through its scene stack, its mapping from frame to design size, its frame
 * loop and a headless window with drawing and input. The fixture supplies the director, and its
 * scenes write into one shared journal, so the order of events between scenes can be compared.
 * Tests that change the frame size set it back at the end, because others count on a design of 640
 * by 960.
 */
#include "engine/scene/Director.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <SDL.h>

#include "PlatformTestSupport.h"
#include "SceneFixture.h"
#include "engine/base/Clock.h"
#include "engine/input/Keyboard.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/BitmapFontLabel.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

using namespace engine;
using ::testing::ElementsAre;

namespace {

// Both hooks use the journal unchecked, so it must be set before the scene is run or pushed.
struct LoggedScene : Scene {
    std::vector<std::string>* journal = nullptr;
    void onEnter() override { journal->push_back(getName() + " enter"); }
    void onExit() override { journal->push_back(getName() + " exit"); }
};

class DirectorTest : public SceneFixture {
protected:
    Ref<LoggedScene> scene(std::string name) {
        auto made = make<LoggedScene>();
        made->setName(std::move(name));
        made->journal = &journal;
        return made;
    }
    std::vector<std::string> journal;
};

// A covered scene exits but stays on the stack, and enters again when what covers it is popped.
// That is why root and second each enter twice in the journal.
TEST_F(DirectorTest, TheSceneStackEntersAndExitsInOrderAndCoveredScenesLiveOn) {
    const auto root = scene("root");
    director().runWithScene(root);
    const auto second = scene("second");
    director().pushScene(second);
    EXPECT_EQ(director().getSceneDepth(), 2u);
    EXPECT_EQ(director().getRunningScene(), second.get());
    EXPECT_FALSE(root->isRunning());

    // The block ends the test's own reference to the third scene, leaving the stack to keep it
    // alive. Once it is popped, the weak reference must be empty, which shows that the director
    // let go of it.
    WeakRef<Scene> popped;
    {
        auto third = scene("third");
        popped = third.get();
        director().pushScene(third);
    }
    director().popScene();
    // The scene below is known at once.
    EXPECT_EQ(director().getRunningScene(), second.get());
    EXPECT_FALSE(popped);

    // Replacing swaps the top scene, so the depth stays 2 and the push makes it 3. Popping to the
    // root then goes straight down: the journal has no second "replacement enter" between "top
    // exit" and "root enter".
    director().replaceScene(scene("replacement"));
    director().pushScene(scene("top"));
    director().popToRootScene();
    EXPECT_EQ(director().getRunningScene(), root.get());
    EXPECT_EQ(director().getSceneDepth(), 1u);
    EXPECT_THAT(journal, ElementsAre("root enter", "root exit", "second enter", "second exit", "third enter",
                                     "third exit", "second enter", "second exit", "replacement enter",
                                     "replacement exit", "top enter", "top exit", "root enter"));
    EXPECT_EQ(root->getContentSize(), director().getDesignSize());

    // Popping the last scene is allowed; it empties the stack and marks the director as ending.
    director().popScene();
    EXPECT_EQ(director().getSceneDepth(), 0u);
    EXPECT_TRUE(director().isEnding());
}

// The width stays 640 and the height is scaled by the frame's shape: 640 * 2340 / 1080 = 1386.67.
// The running scene is resized along with it.
TEST_F(DirectorTest, TheDesignKeepsItsWidthAndTheHeightFollowsTheFrame) {
    const Size before = director().getFrameSize();
    Scene* running = runScene();
    director().setFrameSize({1080, 2340});
    EXPECT_EQ(director().getDesignSize().width, 640);
    EXPECT_NEAR(director().getDesignSize().height, 1386.67, 0.01);
    EXPECT_EQ(director().getVisibleSize(), director().getDesignSize());
    EXPECT_EQ(running->getContentSize(), director().getDesignSize());
    director().setFrameSize(before);
    EXPECT_EQ(director().getDesignSize(), Size(640, 960));
}

TEST_F(DirectorTest, FramesHaveAPositiveDtAndNoneRunInTheBackground) {
    Scene* running = runScene();
    struct Watch : Node {
        std::vector<float> dts;
        void update(float dt) override { dts.push_back(dt); }
    };
    const auto watch = make<Watch>();
    running->addChild(watch);
    watch->scheduleUpdate();
    int backgrounds = 0;
    director().onEnterBackground = [&backgrounds] { ++backgrounds; };

    director().stepFrame(0, false);
    // A step of 0 seconds still updates the node once, with a dt above zero, so code that divides
    // by dt holds up.
    ASSERT_EQ(watch->dts.size(), 1u);
    EXPECT_GT(watch->dts[0], 0);

    // The loop paces frames by the clock (here the manual one, which the loop moves on).
    const auto framesBefore = director().getFrameCount();
    EXPECT_EQ(director().runLoop(3), 3u);
    EXPECT_EQ(director().getFrameCount(), framesBefore + 3);
    EXPECT_NEAR(watch->dts.back(), 1.0 / 60, 1e-4);

    // The step taken in the background reaches no node, and the hour that passes there is not
    // handed on: the next dt is again 1/60. The count of 5 is 1 step, 3 loop frames and 1 frame
    // after the return.
    director().enterBackground();
    EXPECT_EQ(backgrounds, 1);
    director().stepFrame(0.1f, false);
    clock::advance(3600);
    director().enterForeground();
    director().runLoop(1);
    ASSERT_EQ(watch->dts.size(), 5u);
    EXPECT_NEAR(watch->dts.back(), 1.0 / 60, 1e-4);
}

// A window of 64 by 96 shows a design of 640 by 960, so one pixel is 10 design units. Window rows
// run down while design y runs up, hence {32, 0} becomes (320, 960).
TEST_F(DirectorTest, AHeadlessWindowDrawsTheRunningSceneAndSavesAPicture) {
    ASSERT_TRUE(director().openWindow({.title = "test", .frameSize = {64, 96}, .headless = true}));
    EXPECT_EQ(director().getFrameSize(), Size(64, 96));
    EXPECT_EQ(director().windowToDesign({32, 0}), Vec2(320, 960));

    // A red square in the bottom-left quarter of the design space, seen through the window's scale.
    struct Square : Node {
        void draw(Renderer& renderer, const DrawState& state) override {
            renderer.drawRect({{0, 0}, getContentSize()}, state.toWorld, colors::kRed);
        }
    };
    Scene* scene = runScene();
    const auto square = make<Square>();
    // Covers 32 by 48 pixels at the left of rows 48 to 95. Pixel (10, 90) lies inside it, (10, 10)
    // above it and (50, 90) to its right.
    square->setContentSize({320, 480});
    scene->addChild(square);
    director().stepFrame(0.1f, true);
    const auto image = director().readFrame();
    ASSERT_TRUE(image.has_value());
    ASSERT_EQ(image->width, 64);
    ASSERT_EQ(image->height, 96);
    EXPECT_EQ(image->at(10, 90), colors::kRed);  // bottom left (rows from the top)
    EXPECT_NE(image->at(10, 10), colors::kRed);
    EXPECT_NE(image->at(50, 90), colors::kRed);

    const std::string path = ::testing::TempDir() + "/frame.png";
    ASSERT_TRUE(director().saveScreenshot(path));
    const auto saved = Image::load(path);
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->at(10, 90), colors::kRed);

    // The window's mouse is a finger in design space, and Escape is the back key.
    auto listener = TouchListener::create();
    std::vector<Vec2> heard;
    listener->onBegan = [&heard](const Touch& touch) {
        heard.push_back(touch.location);
        return true;
    };
    listener->onEnded = [&heard](const Touch& touch) { heard.push_back(touch.location); };
    director().getTouchDispatcher().addListener(square, listener);
    int backs = 0;
    const Subscription back = director().getKeyboard().listenKeyReleased([&backs](Key) { ++backs; });
    // SDL_PushEvent copies the event into its queue, so one struct can be changed and pushed
    // again; y stays 90 for the release. The press at (5, 90) is heard at (5 * 10, (96 - 90) * 10)
    // = (50, 60), the release at x 6 as (60, 60).
    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = 5;
    event.button.y = 90;
    SDL_PushEvent(&event);
    event.type = SDL_MOUSEBUTTONUP;
    event.button.x = 6;
    SDL_PushEvent(&event);
    SDL_Event key{};
    key.type = SDL_KEYUP;
    key.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&key);
    // The queued events are delivered within this step, so nothing is heard before it.
    director().stepFrame(0.1f, false);
    EXPECT_THAT(heard, ElementsAre(Vec2(50, 60), Vec2(60, 60)));
    EXPECT_EQ(backs, 1);

    // Opening the window had set the frame to 64 by 96, and closing it is followed by an explicit
    // return to the size that the other tests expect.
    director().popScene();
    director().closeWindow();
    director().setFrameSize({640, 960});
    EXPECT_FALSE(director().hasWindow());
    EXPECT_FALSE(director().readFrame().has_value());
}

// A window opened after another was closed draws bitmap-font digits from pages of its own context: the first
// window's textures are gone with it.
TEST_F(DirectorTest, BitmapFontDigitsDrawInAWindowOpenedAfterAnotherClosed) {
    const test::TemporaryFolder fonts;
    const std::filesystem::path folder = fonts.path();
    // Every byte is 255, which makes the page opaque white and the expected pixel exact.
    Image page{8, 8, {}};
    page.pixels.assign(8 * 8 * 4, 255);
    ASSERT_TRUE(page.savePng((folder / "one.png").string()));
    // Character 49 is the digit "1", and its glyph fills the whole page. The unnamed stream closes
    // at the end of the statement, so the file is complete before the label reads it.
    std::ofstream((folder / "one.fnt").string())
        << "common lineHeight=8 base=8 scaleW=8 scaleH=8 pages=1\npage id=0 file=\"one.png\"\n"
           "char id=49 x=0 y=0 width=8 height=8 xoffset=0 yoffset=0 xadvance=8 page=0\n";
    // Draws the digit in the window that is open and tells whether it came out white; a font that
    // fails to load counts as false. At scale 40 the 8 unit glyph covers 320 design units, or 32
    // pixels, so pixel (4, 90) falls well inside it. The picture is read before the scene is
    // popped.
    const auto whiteDrawn = [&folder] {
        Scene* scene = runScene();
        Ref<BitmapFontLabel> label = BitmapFontLabel::create("1", (folder / "one.fnt").string());
        if (!label) return false;
        label->setAnchorPoint({0, 0});
        label->setPosition({0, 0});
        label->setScale(40);
        scene->addChild(label);
        director().stepFrame(0.1f, true);
        const auto image = director().readFrame();
        director().popScene();
        return image.has_value() && image->at(4, 90) == colors::kWhite;
    };
    // The second round is the real check: it asks for the same font file after the first window
    // has closed.
    for (int window = 0; window < 2; ++window) {
        SCOPED_TRACE(window);
        ASSERT_TRUE(director().openWindow({.title = "test", .frameSize = {64, 96}, .headless = true}));
        EXPECT_TRUE(whiteDrawn());
        director().closeWindow();
    }
    director().setFrameSize({640, 960});
    // Drops the loaded fonts, whose files go away with the temporary folder.
    BitmapFont::removeAll();
}

}  // namespace
