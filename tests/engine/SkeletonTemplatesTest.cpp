/*
 * Checks the sample's skeleton templates against a table of expected lengths and events, then
 * plays one of them step by step. The pictures are loaded to check their size, and a page picture
 * is written into a temporary folder. The atlas is then parsed from its text, and the skeletons
 * are read against that atlas. The warning log opens before all of this and has to be empty after
 * the last step.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "SkeletonFiles.h"
#include "engine/platform/FileUtils.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonJson.h"

using namespace engine;

namespace {

// Built from the path of this source file, so the templates are found from another working
// directory too, as long as the compiler was given an absolute path.
const std::filesystem::path kTemplates =
    std::filesystem::path(__FILE__).parent_path() / "../../sample/res/spine/templates";

// The templates the sample animations are made from: their lengths and events are what game flow waits on.
TEST(SkeletonTemplates, HaveTheirLengthsAndEvents) {
    ::test::Warnings warnings;
    ::test::TemporaryFolder folder;
    std::filesystem::create_directories(folder / "pictures");
    // Every picture is drawn at the size of the atlas page.
    for (const char* picture : {"glow", "ring", "curtain", "bolt"}) {
        const auto drawn = Image::load((kTemplates / "pictures" / (std::string(picture) + ".svg")).string());
        ASSERT_TRUE(drawn) << picture;
        EXPECT_EQ(drawn->width, 128) << picture;
        EXPECT_EQ(drawn->height, 128) << picture;
    }
    ::test::quarters(128).savePng(folder / "pictures/glow.png");
    const auto atlasText = FileUtils::shared().getStringFromFile((kTemplates / "shape.atlas").string());
    ASSERT_TRUE(atlasText);
    // The text comes from the templates, but the path passed with it lies in the temporary folder,
    // where the page picture was saved just before.
    const Ref<TextureAtlas> atlas = TextureAtlas::createFromText(*atlasText, folder / "shape.atlas");
    ASSERT_TRUE(atlas);

    const struct {
        const char* skeleton;
        const char* animation;
        float duration;
        const char* event;  // and when it fires
        float at;
    } cases[] = {
        {"pulse", "idle", 1.2f, "beat", 0.6f},   {"pulse", "burst", 0.8f, "peak", 0.5f},
        {"spin", "idle", 2.4f, "turn", 1.2f},    {"fade", "in", 0.4f, "shown", 0.4f},
        {"fade", "idle", 1, nullptr, 0},         {"fade", "out", 0.4f, "hidden", 0.4f},
        {"fade", "flash", 0.6f, "struck", 0.1f}, {"sweep", "in", 0.5f, "covered", 0.5f},
        {"sweep", "hold", 0.3f, nullptr, 0},     {"sweep", "out", 0.5f, "opened", 0.5f},
    };
    for (const auto& each : cases) {
        const Ref<SkeletonData> data =
            SkeletonJson::readFile((kTemplates / (std::string(each.skeleton) + ".json")).string(), atlas);
        ASSERT_TRUE(data) << each.skeleton;
        const Animation* animation = data->findAnimation(each.animation);
        ASSERT_NE(animation, nullptr) << each.skeleton << " " << each.animation;
        EXPECT_FLOAT_EQ(animation->duration, each.duration) << each.skeleton << " " << each.animation;
        // A null event means that the animation must fire nothing; `at` is then not looked at.
        if (!each.event) {
            EXPECT_TRUE(animation->events.empty());
            continue;
        }
        ASSERT_EQ(animation->events.size(), 1u) << each.skeleton << " " << each.animation;
        // The animation's event holds an index into the skeleton's own event list, so the name is
        // looked up there.
        EXPECT_EQ(data->events[animation->events[0].event].name, each.event);
        EXPECT_FLOAT_EQ(animation->events[0].time, each.at);
    }

    // The curtain sweeps in from the left, covers the screen when its event fires, and completes there.
    const Ref<SkeletonAnimation> curtain =
        SkeletonAnimation::createWithData(SkeletonJson::readFile((kTemplates / "sweep.json").string(), atlas));
    ASSERT_TRUE(curtain);
    std::vector<std::string> heard;
    curtain->setEventListener([&](TrackEntry&, const SkeletonEvent& event) { heard.push_back(event.name); });
    curtain->setCompleteListener([&](TrackEntry& entry, int) { heard.push_back(entry.getAnimationName() + " done"); });
    curtain->setAnimation(0, "in", false);
    // Half of the 0.5 seconds, with the curtain still on its way. The second step lands exactly on
    // the end, as 0.25 + 0.25 has no rounding error in a float.
    curtain->update(0.25f);
    EXPECT_LT(curtain->findBone("shape")->world.tx, 0);
    curtain->update(0.25f);
    EXPECT_EQ(heard, (std::vector<std::string>{"covered", "in done"}));
    EXPECT_EQ(curtain->getSkeletonBounds(), Rect(-320, -480, 640, 960));
    EXPECT_TRUE(warnings.take().empty());
}

}  // namespace
