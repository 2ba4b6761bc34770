// Skeletal animations by short name: the paths a name stands for, shared data and what clear frees, scales,
// flipping, and composite nodes laid out from their descriptions.
#include "core/skeleton/SkeletonManager.h"

#include <gtest/gtest.h>

#include "core/skeleton/SkeletonNode.h"
#include "core/util/SkeletonAnimation.h"
#include "engine/SkeletonFiles.h"
#include "engine/platform/FileUtils.h"
#include "engine/skeleton/SkeletonCache.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Panel.h"

namespace {

// Checks how short names become file paths, how loaded skeletons are shared and released, and how
// composite nodes are built from JSON descriptions. The path test needs no files; the others use a
// fixture that writes its own into a temporary folder and makes that folder the only search path.
// Their shared state is the one SkeletonCache, where both a skeleton's data and its atlas are
// found under the skeleton's path, such as spine/UIguang.json. The fixture's manager clears that
// cache, and data still used by a node outlives a clear.
TEST(SkeletonPaths, FollowTheNameAndTheAtlasName) {
    const struct {
        const char* name;
        const char* atlasName;
        const char* skeleton;
        const char* atlas;
    } cases[] = {
        {"UIguang", "", "spine/UIguang.json", "spine/UIguang.atlas"},
        {"fx/glow.json", "", "spine/fx/glow.json", "spine/fx/glow.atlas"},
        // The atlas is cut at the first point, even inside a folder name.
        {"v1.2/glow.json", "", "spine/v1.2/glow.json", "spine/v1.atlas"},
        {"glow", "shared", "spine/glow.json", "spine/shared.atlas"},
        {"glow", "sheets/shared.atlas", "spine/glow.json", "spine/sheets/shared.atlas"},
    };
    // An empty atlas name falls back to the skeleton's name: fx/glow.json gives
    // spine/fx/glow.atlas. An ending that is already there is not added twice, as
    // sheets/shared.atlas shows.
    for (const auto& c : cases) {
        const Utils::SkeletonPaths paths = Utils::getSkeletonPaths(c.name, c.atlasName);
        EXPECT_EQ(paths.skeleton, c.skeleton) << c.name;
        EXPECT_EQ(paths.atlas, c.atlas) << c.name << " / " << c.atlasName;
    }
}

class Skeletons : public testing::Test {
protected:
    void SetUp() override {
        // The search paths belong to the shared FileUtils and outlast the test, so they are kept
        // here for TearDown to put back.
        m_searchPaths = engine::FileUtils::shared().getSearchPaths();
        std::filesystem::create_directories(folder.path() + "spine");
        test::quarters(16).savePng(folder / "spine/hero.png");
        // Both names get the same contents, so only their paths can tell them apart in the cache.
        for (const char* name : {"UIguang", "other"}) {
            test::writeText(folder / ("spine/" + std::string(name) + ".atlas"), test::kHeroAtlas);
            test::writeText(folder / ("spine/" + std::string(name) + ".json"), test::kHeroSkeleton);
        }
        engine::FileUtils::shared().setSearchPaths({folder.path()});
    }
    void TearDown() override {
        // Nodes are locals of the test bodies and gone by now, so clear can free their data.
        // Entries left in the shared cache could otherwise answer for the next test's files, which
        // have the same names.
        manager.clear();
        manager.removeAllSkeletonAtlas();
        engine::FileUtils::shared().setSearchPaths(m_searchPaths);
    }
    engine::SkeletonCache& cache() { return engine::SkeletonCache::shared(); }
    // The second bone's x in the shared data shows the scale the file was read at: 10 at scale 1,
    // 20 at scale 2.
    float armX(engine::SkeletonAnimation& node) { return node.getSkeleton().getBones()[1].data->x; }

    test::TemporaryFolder folder;
    SkeletonManager manager;

private:
    std::vector<std::string> m_searchPaths;
};

TEST_F(Skeletons, NodesOfOneFileShareItsDataUntilTheLastIsGone) {
    auto first = Utils::createSkeletonAnimation("UIguang");
    auto second = Utils::createSkeletonAnimation("UIguang", {}, 2);  // the first creation's scale stays
    ASSERT_TRUE(first && second);
    EXPECT_EQ(&first->getSkeletonData(), &second->getSkeletonData());
    EXPECT_EQ(first->getSkeletonData().getUseCount(), 2);
    EXPECT_FLOAT_EQ(armX(*second), 10);

    first = nullptr;
    // One node still uses the data, so this clear must keep both the data and the atlas; the next
    // one, after the last node is gone, drops both.
    manager.clear();
    EXPECT_NE(cache().findData("spine/UIguang.json"), nullptr);
    EXPECT_NE(cache().findAtlas("spine/UIguang.json"), nullptr);
    second = nullptr;
    manager.clear();
    EXPECT_EQ(cache().findData("spine/UIguang.json"), nullptr);
    EXPECT_EQ(cache().findAtlas("spine/UIguang.json"), nullptr);

    // Read afresh after the clear, at the new scale.
    auto again = Utils::createSkeletonAnimation("UIguang", {}, 2);
    ASSERT_TRUE(again);
    EXPECT_FLOAT_EQ(armX(*again), 20);
}

// Both skeletons name spine/UIguang.atlas, but the cache files an atlas under the skeleton's path,
// so the two lookups give different atlases.
TEST_F(Skeletons, TwoSkeletonsOfOneAtlasFileEachGetTheirOwnCopy) {
    auto one = Utils::createSkeletonAnimation("UIguang", "UIguang");
    auto two = Utils::createSkeletonAnimation("other", "UIguang");
    ASSERT_TRUE(one && two);
    EXPECT_NE(cache().findAtlas("spine/UIguang.json"), cache().findAtlas("spine/other.json"));
}

TEST_F(Skeletons, NothingIsBuiltOrCachedWithoutAName) {
    EXPECT_FALSE(Utils::createSkeletonAnimation(""));
    EXPECT_FALSE(Utils::createSkeletonAnimation("missing"));
    // A failed load leaves no entry behind.
    EXPECT_EQ(cache().findData("spine/missing.json"), nullptr);
    // The origin form reads the files for itself: nothing enters the cache.
    auto own = Utils::createOriginSkeletonAnimation("UIguang");
    ASSERT_TRUE(own);
    EXPECT_EQ(cache().getDataCount(), 0u);
}

TEST_F(Skeletons, ExtraAtlasesAreChainedOnceAndUnchainedWithTheAtlases) {
    test::writeText(folder / "spine/ships.atlas",
                    "\nships.png\nsize: 16,16\nformat: RGBA8888\nfilter: Linear,Linear\n"
                    "repeat: none\nship\n  rotate: false\n  xy: 0, 0\n  size: 16, 16\n"
                    "  orig: 16, 16\n  offset: 0, 0\n  index: -1\n");
    test::quarters(16).savePng(folder / "spine/ships.png");
    engine::TextureAtlas* atlas = manager.createSkeletonAtlas("spine/UIguang.atlas", "spine/UIguang.json");
    ASSERT_NE(atlas, nullptr);
    // The list names one good file twice and one that does not exist; just one atlas ends up
    // chained, and its region is then found through the main atlas.
    manager.addExtraAtlas(atlas, "spine/ships.atlas,spine/none.atlas,spine/ships.atlas");
    EXPECT_EQ(atlas->getChained().size(), 1u);
    EXPECT_NE(atlas->findRegion("ship"), nullptr);
    // Duplicates are also caught across calls, not just within one list.
    manager.addExtraAtlas(atlas, "spine/ships.atlas");
    EXPECT_EQ(atlas->getChained().size(), 1u);

    // This reference keeps the atlas alive once the cache lets go of it, so that its emptied chain
    // can still be read.
    const engine::Ref<engine::TextureAtlas> kept(atlas);
    manager.removeAllSkeletonAtlas();
    EXPECT_TRUE(kept->getChained().empty());
    EXPECT_EQ(cache().getAtlasCount(), 0u);
}

TEST_F(Skeletons, FlippingTurnsTheNodeOnlyOnce) {
    const struct {
        float scale;
        bool flip;
        float expected;
    } cases[] = {{1, true, -1}, {-1, true, -1}, {-1, false, 1}, {2, false, 2}};
    // The flag sets the sign of the scale instead of reversing it: -1 flipped again stays -1, and
    // -1 with the flag off returns to 1. The size is kept, as 2 stays 2.
    for (const auto& c : cases) {
        auto node = engine::Node::create();
        node->setScaleX(c.scale);
        SkeletonManager::flippedXAnimation(node, c.flip);
        EXPECT_FLOAT_EQ(node->getScaleX(), c.expected) << c.scale << (c.flip ? " flip" : " back");
    }
}

TEST_F(Skeletons, CompositeNodesAreLaidOutFromTheirDescriptions) {
    test::writeText(folder / "spine/fleet.json", R"([
        {"type": "stage", "stageWidth": 200, "stageHeight": 100},
        {"type": "img", "png": "spine/hero.png", "x": 10, "y": 20, "scaleX": 2, "scaleY": 2, "rotation": 0,
         "orderZ": 3},
        {"type": "spine", "json": "UIguang", "animationName": "swing", "isLoop": 1, "x": 5, "y": 5, "orderZ": 1},
        {"type": "sound"}
    ])");
    test::writeText(folder / "spine/ship.json", R"([{"type": "img", "png": "spine/hero.png"}])");
    test::writeText(folder / "spine/broken.json", "[{\"type\": ");
    // Deeper than any stack: the open one does not parse, the closed one holds no element.
    test::writeText(folder / "spine/deep.json", std::string(300'000, '['));
    test::writeText(folder / "spine/deepclosed.json", std::string(300'000, '[') + std::string(300'000, ']'));

    auto fleet = SkeletonNode::create("fleet");
    ASSERT_TRUE(fleet);
    // Four entries make three children, since the "sound" entry adds no node.
    ASSERT_EQ(fleet->getChildrenCount(), 3u);
    auto* stage = dynamic_cast<engine::Panel*>(fleet->getChildByName("stage"));
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->getContentSize(), engine::Size(200, 100));
    engine::SkeletonAnimation* animation = nullptr;
    engine::ImageView* image = nullptr;
    // Children are picked out by class, so the test does not depend on their order.
    for (const auto& child : fleet->getChildren()) {
        if (auto* found = dynamic_cast<engine::SkeletonAnimation*>(child.get())) animation = found;
        if (auto* found = dynamic_cast<engine::ImageView*>(child.get())) image = found;
    }
    ASSERT_TRUE(animation && image);
    EXPECT_EQ(image->getLocalZOrder(), 3);
    EXPECT_EQ(image->getPosition(), engine::Vec2(10, 20));
    EXPECT_FLOAT_EQ(image->getScaleX(), 2);
    ASSERT_NE(animation->getCurrent(0), nullptr);
    EXPECT_EQ(animation->getCurrent(0)->getAnimationName(), "swing");
    EXPECT_FALSE(animation->getCurrent(0)->isLoop());  // only the literal true loops

    auto wake = SkeletonNode::create();
    // In this mode each "img" entry of the fleet becomes a nested node built from ship.json,
    // placed where the image would have stood, at (10, 20).
    wake->replaceNode("spine/fleet.json", "ship", SkeletonNode::RT_replace_images);
    int nested = 0;
    for (const auto& child : wake->getChildren()) {
        if (auto* ship = dynamic_cast<SkeletonNode*>(child.get())) {
            ++nested;
            EXPECT_EQ(ship->getPosition(), engine::Vec2(10, 20));
            EXPECT_EQ(ship->getChildrenCount(), 1u);
        }
        // This looks at direct children only; the image that ship.json describes is a child of the
        // nested node.
        EXPECT_EQ(dynamic_cast<engine::ImageView*>(child.get()), nullptr);
    }
    EXPECT_EQ(nested, 1);

    // A description that does not parse gives a null result, whereas one that parses but holds no
    // element gives a node without children.
    EXPECT_FALSE(SkeletonNode::create("broken"));
    EXPECT_FALSE(SkeletonNode::create("deep"));
    const auto closed = SkeletonNode::create("deepclosed");
    ASSERT_TRUE(closed);
    EXPECT_EQ(closed->getChildrenCount(), 0u);
    auto nothing = SkeletonNode::create();
    // Here the node exists before the file is read, so a broken description leaves it empty.
    nothing->replaceNode("spine/broken.json", "ship", SkeletonNode::RT_replace_images);
    EXPECT_EQ(nothing->getChildrenCount(), 0u);
}

}  // namespace
