/*
 * Reads the hero atlas and skeleton from a temporary folder, compares the parsed tables with the
 * numbers in the source text, then feeds in damaged text and poses a skeleton under two skins. The
 * atlas is loaded first because the skeleton reader takes it to find the regions that attachments
 * draw. Parsed records refer to one another by index, so the expected numbers depend on the order
 * of entries in the JSON. Collected warnings are drained by take(), so a check counts only the
 * lines logged since the previous one.
 */
#include <gtest/gtest.h>

#include "SkeletonFiles.h"
#include "engine/base/Log.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonJson.h"
#include "engine/skeleton/TextureAtlas.h"

using namespace engine;

namespace {

// GoogleTest builds a new fixture object for each test, so files written by one test are not seen
// by another.
class SkeletonReader : public ::testing::Test {
protected:
    test::HeroFiles files;
    test::Warnings warnings;
};

TEST_F(SkeletonReader, ReadsPagesAndRegionsOfAnAtlas) {
    const Ref<TextureAtlas> atlas = TextureAtlas::createFromFile(files.atlas());
    ASSERT_TRUE(atlas);
    ASSERT_EQ(atlas->getPages().size(), 1u);
    EXPECT_EQ(atlas->getPages()[0]->size, Size(32, 16));
    // The atlas names its picture as a bare "hero.png"; the page holds that name joined to the
    // atlas's own folder.
    EXPECT_EQ(atlas->getPages()[0]->path, files.folder / "hero.png");

    const AtlasRegion* square = atlas->findRegion("square");
    ASSERT_NE(square, nullptr);
    EXPECT_FALSE(square->rotated);
    // Texture coordinates are fractions of the page: 16 / 32 across gives 0.5, and 16 / 16 down
    // gives 1.
    EXPECT_FLOAT_EQ(square->u2, 0.5f);
    EXPECT_FLOAT_EQ(square->v2, 1.f);

    // Stored a quarter turn round: 16 across and 8 down in the page; cut from 10 x 20.
    const AtlasRegion* turned = atlas->findRegion("turned");
    ASSERT_NE(turned, nullptr);
    EXPECT_TRUE(turned->rotated);
    // Width and height keep the file's order, 8 by 16; only the texture coordinates take account
    // of the turn.
    EXPECT_EQ(turned->width, 8);
    EXPECT_EQ(turned->height, 16);
    EXPECT_EQ(turned->originalWidth, 10);
    EXPECT_EQ(turned->offsetY, 2);
    // The region starts at x 16 and covers 16 across, so u runs from 16 / 32 to 32 / 32; it covers
    // 8 down, so v2 is 8 / 16.
    EXPECT_FLOAT_EQ(turned->u, 0.5f);
    EXPECT_FLOAT_EQ(turned->u2, 1.f);
    EXPECT_FLOAT_EQ(turned->v2, 0.5f);
    EXPECT_EQ(atlas->findRegion("nothing"), nullptr);
    // Looking up an unknown region just above returned null without logging, so a failed lookup is
    // not a warning.
    EXPECT_TRUE(warnings.take().empty());
}

TEST_F(SkeletonReader, ReadsBonesSlotsSkinsEventsAndKeys) {
    const Ref<TextureAtlas> atlas = TextureAtlas::createFromFile(files.atlas());
    const Ref<SkeletonData> data = SkeletonJson::readFile(files.skeleton(), atlas);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->width, 100);

    ASSERT_EQ(data->bones.size(), 3u);
    const BoneData& arm = data->bones[1];
    EXPECT_EQ(arm.name, "arm");
    // Parents are stored as indices into the bone list: root is 0 and arm is 1.
    EXPECT_EQ(arm.parent, 0);
    EXPECT_EQ(arm.length, 50);
    EXPECT_EQ(arm.x, 10);
    EXPECT_EQ(arm.y, 20);
    EXPECT_EQ(arm.rotation, 90);
    EXPECT_EQ(data->bones[2].parent, 1);
    EXPECT_EQ(data->bones[2].scaleX, 2);
    // The file gives the hand only scaleX, so scaleY falls back to 1.
    EXPECT_EQ(data->bones[2].scaleY, 1);

    ASSERT_EQ(data->slots.size(), 2u);
    // The colour text is RGBA in hex, so the trailing 80 is an alpha of 128.
    EXPECT_EQ(data->slots[0].color, (Color{255, 0, 0, 128}));
    EXPECT_EQ(data->slots[0].attachment, "square");
    EXPECT_EQ(data->slots[1].bone, 2);
    EXPECT_EQ(data->slots[1].blend, SlotBlend::additive);

    // The attachment named "spark" draws the region "turned"; its corners sit where the cut part sat.
    const RegionAttachment* spark = data->getDefaultSkin()->find(1, "spark");
    ASSERT_NE(spark, nullptr);
    EXPECT_EQ(spark->region, atlas->findRegion("turned"));
    // The 10 x 20 original is centred on the bone, so its lower left is (-5, -10). The offset (1,
    // 2) moves the kept part to (-4, -8), and its 8 x 16 size puts the opposite corner at (4, 8).
    EXPECT_EQ(spark->corners[0], Vec2(-4, -8));
    EXPECT_EQ(spark->corners[3], Vec2(4, 8));
    // For a turned region the lower left corner takes (u2, v2) and the upper right takes (u, v);
    // an upright one would start at (u, v2).
    EXPECT_EQ(spark->uvs[0], Vec2(1, 0.5f));
    EXPECT_EQ(spark->uvs[3], Vec2(0.5f, 0));
    // Attachments are kept per slot: "spark" belongs to slot 1, so asking slot 0 for it finds
    // nothing.
    EXPECT_EQ(data->getDefaultSkin()->find(0, "spark"), nullptr);

    const Animation* swing = data->findAnimation("swing");
    ASSERT_NE(swing, nullptr);
    EXPECT_EQ(swing->duration, 1);
    ASSERT_EQ(swing->bones.size(), 1u);
    ASSERT_EQ(swing->bones[0].rotate.size(), 2u);
    EXPECT_EQ(swing->bones[0].rotate[1].time, 1);
    EXPECT_EQ(swing->bones[0].rotate[1].values[0], 90);
    ASSERT_EQ(swing->events.size(), 1u);
    const EventKey& hit = swing->events[0];
    EXPECT_EQ(hit.time, 0.5f);
    EXPECT_EQ(data->events[hit.event].name, "hit");
    // This key has only a time and a name, so its payload is copied from the definition of "hit".
    EXPECT_EQ(hit.intValue, 3);
    EXPECT_EQ(hit.floatValue, 1.5f);
    EXPECT_EQ(hit.stringValue, "boom");
    // A key's own payload stands over the event's.
    EXPECT_EQ(data->findAnimation("move")->events[0].stringValue, "go");
    // The duration is the time of the latest key: the translation ends at 2, after the attachment
    // key at 1.
    EXPECT_EQ(data->findAnimation("move")->duration, 2);
    EXPECT_TRUE(warnings.take().empty());
}

TEST_F(SkeletonReader, ScaleMultipliesLengthsAndPositions) {
    const Ref<TextureAtlas> atlas = TextureAtlas::createFromFile(files.atlas());
    const Ref<SkeletonData> data = SkeletonJson::readFile(files.skeleton(), atlas, 0.5f);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->bones[1].x, 5);
    EXPECT_EQ(data->bones[1].length, 25);
    // Angles are not lengths, so the scale of 0.5 leaves the rotation at 90.
    EXPECT_EQ(data->bones[1].rotation, 90);
    EXPECT_EQ(data->getDefaultSkin()->find(0, "square")->width, 16);
    // Translation keys are scaled too: the x of 100 becomes 50.
    EXPECT_EQ(data->findAnimation("move")->bones[0].translate[1].values[0], 50);
}

// Each damaged file gives null and exactly one warning, which names the file.
TEST_F(SkeletonReader, DamagedFilesGiveNullAndOneWarningNamingTheFile) {
    // This atlas is intact, so a failure in the first table comes from the skeleton text alone.
    const Ref<TextureAtlas> atlas = TextureAtlas::createFromFile(files.atlas());
    const std::string skeleton = files.folder / "bad.json";
    const struct {
        const char* what;
        std::string text;
    } skeletons[] = {
        {"cut short", std::string(test::kHeroSkeleton).substr(0, 200)},
        {"not an object", "[1, 2]"},
        {"nested without end", std::string(300'000, '[')},
        {"nested deep", std::string(300'000, '[') + std::string(300'000, ']')},
        {"unknown parent", R"({"bones": [{"name": "root"}, {"name": "a", "parent": "nobody"}]})"},
        {"control characters in a name", R"({"bones": [{"name": "root"}, {"name": "\u001b[2J", "parent": "x"}]})"},
        {"slot on no bone", R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "nobody"}]})"},
        {"region not in the atlas",
         R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root"}],
             "skins": {"default": {"s": {"a": {"width": 4, "height": 4}}}}})"},
        {"unknown event", R"({"animations": {"a": {"events": [{"time": 0, "name": "nothing"}]}}})"},
        {"number as text", R"({"bones": [{"name": "root", "x": "ten"}]})"},
        {"bad colour", R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root", "color": "red"}]})"},
    };
    for (const auto& [what, text] : skeletons) {
        test::writeText(skeleton, text);
        EXPECT_FALSE(SkeletonJson::readFile(skeleton, atlas)) << what;
        const auto lines = warnings.take();
        // The assertion must come before lines[0] is read, since an empty list has no first line.
        ASSERT_EQ(lines.size(), 1u) << what;
        EXPECT_NE(lines[0].find(skeleton), std::string::npos) << what << ": " << lines[0];
        // Escaping the line again changes nothing, so control characters taken from the damaged
        // text must already be escaped in it.
        EXPECT_EQ(escapeForLog(lines[0]), lines[0]) << what;
    }

    const std::string atlasFile = files.folder / "bad.atlas";
    const struct {
        const char* what;
        std::string text;
    } atlases[] = {
        {"garbage", "\x89PNG\r\n\x1a\n\x01\x02\x03"},
        {"no size", "hero.png\nsquare\n  xy: 0, 0\n  size: 4, 4\n"},
        {"bad number", "hero.png\nsize: 32,16\nsquare\n  xy: 0, zero\n  size: 4, 4\n"},
        {"control characters in a bad line", "hero.png\nsize: 32,16\nsquare\n  xy: 0, \x1b]0;x\x07\n  size: 4, 4\n"},
        {"region without place", "hero.png\nsize: 32,16\nsquare\n  rotate: false\n"},
        {"missing picture", "gone.png\nsize: 32,16\nsquare\n  xy: 0, 0\n  size: 4, 4\n"},
        {"empty", ""},
    };
    for (const auto& [what, text] : atlases) {
        test::writeText(atlasFile, text);
        EXPECT_FALSE(TextureAtlas::createFromFile(atlasFile)) << what;
        const auto lines = warnings.take();
        ASSERT_EQ(lines.size(), 1u) << what;
        EXPECT_NE(lines[0].find(atlasFile), std::string::npos) << what << ": " << lines[0];
        EXPECT_EQ(escapeForLog(lines[0]), lines[0]) << what;
    }

    const std::string missing = files.folder / "missing.json";
    EXPECT_FALSE(SkeletonJson::readFile(missing, atlas));
    EXPECT_FALSE(TextureAtlas::createFromFile(files.folder / "missing.atlas"));
    const auto lines = warnings.take();
    // Warnings come in call order, so the first line belongs to the skeleton.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find(missing), std::string::npos);
}

TEST_F(SkeletonReader, TheSetupPoseShowsTheAttachmentsOfTheSkinInUse) {
    // The hero with a second skin that draws the body larger.
    std::string json = test::kHeroSkeleton;
    const std::string skins = "\"skins\": {";
    // The new skin goes in ahead of "default", hence its trailing comma; the default skin must be
    // found even when it is not listed first.
    json.replace(json.find(skins), skins.size(),
                 skins + "\n    \"gold\": {\"body\": {\"square\": {\"width\": 64, \"height\": 64}}},");
    const Ref<TextureAtlas> atlas = TextureAtlas::createFromFile(files.atlas());
    const Ref<SkeletonData> data = SkeletonJson::readText(json, "gold.json", atlas);
    ASSERT_TRUE(data);
    const RegionAttachment* plain = data->getDefaultSkin()->find(0, "square");
    const RegionAttachment* gold = data->findSkin("gold")->find(0, "square");
    // Both skins call the attachment "square", so only the addresses tell them apart in the checks
    // below.
    ASSERT_TRUE(plain && gold && plain != gold);

    Skeleton skeleton(*data);
    EXPECT_EQ(skeleton.getSlots()[0].attachment, plain);
    ASSERT_TRUE(skeleton.setSkin("gold"));
    // Changing the skin swaps the attachment at once, without a call to setToSetupPose.
    EXPECT_EQ(skeleton.getSlots()[0].attachment, gold);
    skeleton.setAttachment("body", "");
    skeleton.setToSetupPose();
    // The reset looks up the slot's setup name, "square", in the current skin, so it yields the
    // gold one and not the default's.
    EXPECT_EQ(skeleton.getSlots()[0].attachment, gold);
    EXPECT_EQ(skeleton.getSlots()[1].attachment, nullptr);
    // An unknown skin leaves the one in use.
    EXPECT_FALSE(skeleton.setSkin("silver"));
    // Posing again after the refused change shows that the skin itself was kept, not merely the
    // attachment already on the slot.
    skeleton.setToSetupPose();
    EXPECT_EQ(skeleton.getSlots()[0].attachment, gold);
}

}  // namespace
