#include "engine/scene/Director.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneFixture.h"
#include "engine/base/Clock.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

using namespace engine;
using ::testing::ElementsAre;

namespace {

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

TEST_F(DirectorTest, TheSceneStackEntersAndExitsInOrderAndCoveredScenesLiveOn) {
    const auto root = scene("root");
    director().runWithScene(root);
    const auto second = scene("second");
    director().pushScene(second);
    EXPECT_EQ(director().getSceneDepth(), 2u);
    EXPECT_EQ(director().getRunningScene(), second.get());
    EXPECT_FALSE(root->isRunning());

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

    director().replaceScene(scene("replacement"));
    director().pushScene(scene("top"));
    director().popToRootScene();
    EXPECT_EQ(director().getRunningScene(), root.get());
    EXPECT_EQ(director().getSceneDepth(), 1u);
    EXPECT_THAT(journal, ElementsAre("root enter", "root exit", "second enter", "second exit", "third enter",
                                     "third exit", "second enter", "second exit", "replacement enter",
                                     "replacement exit", "top enter", "top exit", "root enter"));
    EXPECT_EQ(root->getContentSize(), director().getDesignSize());

    director().popScene();
    EXPECT_EQ(director().getSceneDepth(), 0u);
    EXPECT_TRUE(director().isEnding());
}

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
    ASSERT_EQ(watch->dts.size(), 1u);
    EXPECT_GT(watch->dts[0], 0);

    // The loop paces frames by the clock (here the manual one, which the loop moves on).
    const auto framesBefore = director().getFrameCount();
    EXPECT_EQ(director().runLoop(3), 3u);
    EXPECT_EQ(director().getFrameCount(), framesBefore + 3);
    EXPECT_NEAR(watch->dts.back(), 1.0 / 60, 1e-4);

    director().enterBackground();
    EXPECT_EQ(backgrounds, 1);
    director().stepFrame(0.1f, false);
    clock::advance(3600);
    director().enterForeground();
    director().runLoop(1);
    ASSERT_EQ(watch->dts.size(), 5u);
    EXPECT_NEAR(watch->dts.back(), 1.0 / 60, 1e-4);
}

TEST_F(DirectorTest, AHeadlessWindowSavesAPicture) {
    ASSERT_TRUE(director().openWindow({.title = "test", .frameSize = {64, 96}, .headless = true}));
    EXPECT_EQ(director().getFrameSize(), Size(64, 96));
    EXPECT_EQ(director().windowToDesign({32, 0}), Vec2(320, 960));
    const auto pixels = director().readFrame();
    ASSERT_TRUE(pixels.has_value());
    EXPECT_EQ(pixels->width, 64);
    EXPECT_EQ(pixels->rgba.size(), 64u * 96u * 4u);
    const std::string path = ::testing::TempDir() + "/frame.png";
    EXPECT_TRUE(director().saveScreenshot(path));
    director().closeWindow();
    director().setFrameSize({640, 960});
    EXPECT_FALSE(director().hasWindow());
}

}  // namespace
