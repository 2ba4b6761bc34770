#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "SceneFixture.h"
#include "SkeletonFiles.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonCache.h"

using namespace engine;

namespace {

constexpr float kFrame = 0.125f;

class SkeletonPlay : public SceneFixture {
protected:
    void TearDown() override {
        hero.reset();
        SkeletonCache::shared().clear();
        SkeletonCache::shared().removeAllAtlases();
        SceneFixture::TearDown();
    }

    Ref<SkeletonAnimation> load() {
        Ref<SkeletonAnimation> node = SkeletonAnimation::createWithFiles(files.skeleton(), files.atlas());
        EXPECT_TRUE(node);
        return node;
    }

    // Frames without drawing; `now` follows them.
    void step(float seconds) {
        for (float done = 0; done < seconds - 1e-4f; done += kFrame) {
            now += kFrame;
            director().stepFrame(kFrame, false);
        }
    }

    // The arm's world rotation, read from where the hand sits at the arm's end.
    static float armDegrees(const SkeletonAnimation& node) {
        const Bone* hand = node.findBone("hand");
        const Bone* arm = node.findBone("arm");
        const Vec2 along(hand->world.tx - arm->world.tx, hand->world.ty - arm->world.ty);
        const float degrees = toDegrees(along.angle());
        return degrees < 0 ? degrees + 360 : degrees;
    }
    float armDegrees() const { return armDegrees(*hero); }
    float armX() const { return hero->findBone("arm")->world.tx; }

    test::HeroFiles files;
    test::Warnings warnings;
    Ref<SkeletonAnimation> hero = load();
    float now = 0;
};

TEST_F(SkeletonPlay, PosesBonesAtChosenTimes) {
    // Setup pose: the arm points up from (10, 20), and the hand sits 50 along it.
    EXPECT_NEAR(hero->findBone("hand")->world.tx, 10, 1e-4);
    EXPECT_NEAR(hero->findBone("hand")->world.ty, 70, 1e-4);

    const struct {
        const char* animation;
        bool loop;
        float time;
        float degrees;
        float x;
    } cases[] = {
        {"swing", false, 0.25f, 112.5f, 10}, {"swing", false, 0.5f, 135, 10},
        {"swing", false, 1, 180, 10},        {"swing", false, 1.5f, 180, 10},  // held at its end
        {"swing", true, 1.25f, 112.5f, 10},                                    // into its second loop
        {"move", false, 1, 90, 60},          {"move", true, 2.5f, 90, 35},
    };
    for (const auto& each : cases) {
        hero = load();
        hero->setAnimation(0, each.animation, each.loop);
        step(each.time);
        EXPECT_NEAR(armDegrees(), each.degrees, 1e-3) << each.animation << " at " << each.time;
        EXPECT_NEAR(armX(), each.x, 1e-3) << each.animation << " at " << each.time;
        // The hand's bone is scaled by 2 along the arm: its x axis is twice as long in the world.
        const Transform& hand = hero->findBone("hand")->world;
        EXPECT_NEAR(std::hypot(hand.a, hand.b), 2, 1e-4);
    }

    // The slot's attachment is keyed at 1 s.
    hero = load();
    hero->setAnimation(0, "move", false);
    step(0.875f);
    EXPECT_EQ(hero->getSkeleton().findSlot("glow")->attachment, nullptr);
    step(kFrame);
    ASSERT_NE(hero->getSkeleton().findSlot("glow")->attachment, nullptr);
    EXPECT_EQ(hero->getSkeleton().findSlot("glow")->attachment->name, "spark");
    EXPECT_TRUE(warnings.take().empty());
}

TEST_F(SkeletonPlay, MixesFromOneAnimationIntoTheNext) {
    ASSERT_TRUE(hero->setMix("swing", "move", 0.5f));
    hero->setAnimation(0, "swing", false);
    step(1);
    ASSERT_NEAR(armDegrees(), 180, 1e-3);

    TrackEntry* move = hero->setAnimation(0, "move", false);
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(move->getMixDuration(), 0.5f);
    step(0.25f);
    // Half way: the swing's held 180 degrees towards the setup's 90; x from 10 towards the move's 22.5.
    EXPECT_NEAR(armDegrees(), 135, 1e-3);
    EXPECT_NEAR(armX(), 16.25f, 1e-3);
    step(0.25f);
    EXPECT_NEAR(armDegrees(), 90, 1e-3);
    EXPECT_NEAR(armX(), 35, 1e-3);

    // Without a mix of its own a pair takes the default one; with a mix of 0 the change is at once.
    hero->setDefaultMix(0.25f);
    EXPECT_EQ(hero->setAnimation(0, "swing", false)->getMixDuration(), 0.25f);
    ASSERT_TRUE(hero->setMix("swing", "move", 0));
    hero->setAnimation(0, "move", false);
    step(kFrame);
    EXPECT_NEAR(armX(), 10 + 100 * kFrame / 2, 1e-3);

    EXPECT_EQ(hero->setAnimation(0, "dance", false), nullptr);
    const auto lines = warnings.take();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("dance"), std::string::npos);
    EXPECT_NE(lines[0].find(files.skeleton()), std::string::npos);
}

TEST_F(SkeletonPlay, ListenersFireAtTheRightTimeWithoutDrawing) {
    std::vector<std::string> heard;
    const auto note = [&](const std::string& what) { heard.push_back(what + "@" + std::to_string(now)); };
    hero->setStartListener([&](TrackEntry& entry) { note("start " + entry.getAnimationName()); });
    hero->setEndListener([&](TrackEntry& entry) { note("end " + entry.getAnimationName()); });
    hero->setCompleteListener([&](TrackEntry& entry, int loops) {
        note("complete " + entry.getAnimationName() + " " + std::to_string(loops));
    });
    hero->setEventListener([&](TrackEntry&, const SkeletonEvent& event) {
        note(event.name + " " + std::to_string(event.intValue) + " " + event.stringValue);
    });

    TrackEntry* swing = hero->setAnimation(0, "swing", true);
    swing->setCompleteListener([&](TrackEntry& entry, int loops) {
        note("own complete " + std::to_string(entry.getTrackIndex()) + " " + std::to_string(loops));
    });
    swing->setEventListener([&](TrackEntry&, const SkeletonEvent& event) {
        note("own " + event.name + " " + std::to_string(event.time) + " " + std::to_string(event.floatValue));
    });
    step(2);
    hero->addAnimation(0, "move", false, 0);

    const std::vector<std::string> looping = {
        "start swing@0.000000",      "own hit 0.500000 1.500000@0.500000", "hit 3 boom@0.500000",
        "own complete 0 1@1.000000", "complete swing 1@1.000000",          "own hit 0.500000 1.500000@1.500000",
        "hit 3 boom@1.500000",       "own complete 0 2@2.000000",          "complete swing 2@2.000000",
    };
    EXPECT_EQ(heard, looping);

    // The queued entry waits for the end of the loop in progress, then the move fires its event at 0 at once.
    heard.clear();
    step(1);
    const std::vector<std::string> queued = {
        "own hit 0.500000 1.500000@2.500000",
        "hit 3 boom@2.500000",
        "own complete 0 3@3.000000",
        "complete swing 3@3.000000",
        "end swing@3.000000",
        "start move@3.000000",
        "hit 3 go@3.000000",
    };
    EXPECT_EQ(heard, queued);

    // A non-looping entry completes once and then holds.
    heard.clear();
    step(3);
    EXPECT_EQ(heard, std::vector<std::string>{"complete move 1@5.000000"});
}

TEST_F(SkeletonPlay, TimeScaleDelayAndPause) {
    int completions = 0;
    hero->setCompleteListener([&](TrackEntry&, int) { ++completions; });
    hero->setTimeScale(2);
    hero->setAnimation(0, "swing", false);
    step(0.375f);
    EXPECT_EQ(completions, 0);
    step(kFrame);
    EXPECT_EQ(completions, 1);

    // On an empty track an added entry starts after its delay (in the state's scaled time).
    hero->setTimeScale(1);
    TrackEntry* move = hero->addAnimation(1, "move", false, 0.5f);
    step(0.5f);
    EXPECT_NEAR(armX(), 10, 1e-3);
    EXPECT_EQ(move->getDelay(), 0);
    step(1);
    EXPECT_NEAR(armX(), 60, 1e-3);

    // A paused node holds its time.
    hero->clearTrack(1);
    hero->setAnimation(0, "swing", false);
    hero->pause();
    step(2);
    EXPECT_EQ(completions, 1);
    hero->resume();
    step(1);
    EXPECT_EQ(completions, 2);
}

TEST_F(SkeletonPlay, AListenerMayRemoveItsNodeAndRunOn) {
    Scene* scene = runScene();
    scene->addChild(hero);
    SkeletonAnimation* node = hero;
    const WeakRef<SkeletonAnimation> watch = hero;
    hero.reset();

    std::string after;
    int nodeWide = 0;
    node->setAnimation(0, "swing", false)->setCompleteListener([&](TrackEntry& entry, int) {
        node->removeFromParent();
        // The node, its state and the entry are still whole inside the call.
        node->setAnimation(0, "move", true);
        after = entry.getAnimationName() + " then " + node->getCurrent()->getAnimationName();
    });
    node->setCompleteListener([&](TrackEntry&, int) { ++nodeWide; });
    step(1);
    EXPECT_EQ(after, "swing then move");
    EXPECT_EQ(nodeWide, 1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    // It died with the frame.
    EXPECT_FALSE(watch);
    step(1);
}

TEST_F(SkeletonPlay, AListenerMayReplaceItself) {
    // Two lightnings that take turns: each completion hands the listener on.
    std::vector<std::string> heard;
    hero->setCompleteListener([&, tag = std::string("first, long enough to live on the heap")](TrackEntry&, int) {
        hero->setCompleteListener([&, tag = std::string("second")](TrackEntry&, int) { heard.push_back(tag); });
        hero->setAnimation(0, "swing", false);
        heard.push_back(tag);  // the replaced listener's own copy is still whole
    });
    hero->setAnimation(0, "swing", false);
    step(1);
    EXPECT_EQ(heard, std::vector<std::string>{"first, long enough to live on the heap"});
    step(1);
    EXPECT_EQ(heard.back(), "second");
    EXPECT_EQ(heard.size(), 2u);

    // The same for an entry's own listener.
    int calls = 0;
    TrackEntry* entry = hero->setAnimation(0, "swing", true);
    entry->setCompleteListener(
        [&, text = std::string("long enough to live on the heap, not in the object")](TrackEntry& self, int) {
            self.setCompleteListener(nullptr);
            calls += static_cast<int>(text.size() > 0);
        });
    step(3);
    EXPECT_EQ(calls, 1);
}

TEST_F(SkeletonPlay, SharedDataIsCountedAndFreedWhenUnused) {
    SkeletonCache& cache = SkeletonCache::shared();
    Ref<SkeletonAnimation> one = cache.createAnimation(files.skeleton(), files.atlas());
    Ref<SkeletonAnimation> two = cache.createAnimation(files.skeleton(), files.atlas(), 0.5f);
    ASSERT_TRUE(one && two);
    SkeletonData* data = &one->getSkeletonData();
    EXPECT_EQ(&two->getSkeletonData(), data);
    EXPECT_EQ(data->getUseCount(), 2);
    // The first creation's scale stays; the atlas is kept under the skeleton's path.
    EXPECT_EQ(data->bones[1].x, 10);
    EXPECT_NE(cache.findAtlas(files.skeleton()), nullptr);
    EXPECT_EQ(cache.findAtlas(files.atlas()), nullptr);
    // A node of its own does not count.
    EXPECT_EQ(hero->getSkeletonData().getUseCount(), 0);

    const WeakRef<SkeletonData> watch = data;
    one.reset();
    EXPECT_EQ(data->getUseCount(), 1);
    cache.clear();
    EXPECT_EQ(cache.findData(files.skeleton()), data);
    EXPECT_NE(cache.findAtlas(files.skeleton()), nullptr);
    two->setAnimation(0, "swing", false);
    step(0.5f);
    EXPECT_NEAR(armDegrees(*two), 135, 1e-3);

    two.reset();
    EXPECT_EQ(data->getUseCount(), 0);
    EXPECT_TRUE(watch);
    cache.clear();
    EXPECT_FALSE(watch);
    EXPECT_EQ(cache.findData(files.skeleton()), nullptr);
    EXPECT_EQ(cache.findAtlas(files.skeleton()), nullptr);

    // A file that cannot be read is not cached, and nothing is counted.
    EXPECT_FALSE(cache.createAnimation(files.folder / "none.json", files.atlas()));
    EXPECT_EQ(cache.getDataCount(), 0u);
    EXPECT_EQ(warnings.take().size(), 1u);
}

TEST_F(SkeletonPlay, ALoopPlayedFrameByFrameForLongCompletesOnceALoop) {
    // At some loop ends the position divided by the length rounds down to the loop just finished; each loop must
    // still be left, and counted, once.
    int completes = 0;
    int lastLoops = 0;
    hero->setCompleteListener([&](TrackEntry&, int loops) {
        ++completes;
        EXPECT_EQ(loops, lastLoops + 1);
        lastLoops = loops;
    });
    hero->setAnimation(0, "swing", true);
    constexpr float kJourneyFrame = 1.0f / 60;
    constexpr int kFrames = 60 * 300;
    for (int frame = 0; frame < kFrames; ++frame) director().stepFrame(kJourneyFrame, false);
    // "swing" lasts one second: 300 loops, give or take the rounding of the last frame.
    EXPECT_GE(completes, 299);
    EXPECT_LE(completes, 301);
}

}  // namespace
