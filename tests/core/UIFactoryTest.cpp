/*
 * Checks how the factory turns a layout key into a screen. A test registers a maker under a key,
 * asks for that key and looks at the layer it gets back. The count of live test screens shows
 * whether a refused screen was released, and the recorded warnings show which outcomes are logged
 * and which stay silent.
 */
#include "core/UIFactory.h"

#include <gtest/gtest.h>

#include "core/ScreenFixture.h"

namespace {

class UIFactoryTest : public ScreenFixture {};

TEST_F(UIFactoryTest, AKeyGivesItsInitialisedScreenHoldingTheChain) {
    addScreen("csd/CastleLayer.csb");
    const auto chain = Param::createParam(7);
    const auto layer = UIFactory::getInstance()->createLayer("csd/CastleLayer.csb", chain);
    ASSERT_TRUE(layer);
    EXPECT_NE(layer->getRootNode(), nullptr);
    EXPECT_EQ(layer->getParam(), chain.get());
    EXPECT_EQ(UIFactory::getInstance()->createLayer("csd/CastleLayer.csb")->getParam(), nullptr);
}

TEST_F(UIFactoryTest, KeysWithoutAScreenGiveNull) {
    addScreen("csd/CastleLayer.csb");
    // Wrong case, no extension, a name never added and an empty key: a key has to match exactly,
    // and a miss is not logged.
    for (const char* key : {"csd/castlelayer.csb", "csd/CastleLayer", "csd/TalentLayer_Basics.csb", ""}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(UIFactory::getInstance()->createLayer(key));
    }
    EXPECT_EQ(TestScreen::live, 0);
    EXPECT_TRUE(files.warnings.empty()) << warningLines();
}

TEST_F(UIFactoryTest, AScreenWhoseInitFailsIsReleasedAndLogged) {
    struct Refuses : TestScreen {
        Refuses() : TestScreen("csd/Standard.csb") {}
        // The base init still runs, so the screen is refused after its setup, not before it.
        bool init() override { return TestScreen::init() && false; }
    };
    UIFactory::getInstance()->registerLayer("csd/Refuses.csb",
                                            [] { return engine::Ref<BaseLayer>(engine::make<Refuses>()); });
    EXPECT_FALSE(UIFactory::getInstance()->createLayer("csd/Refuses.csb"));
    EXPECT_EQ(TestScreen::live, 0);
    ASSERT_EQ(files.warnings.size(), 1u) << warningLines();
    EXPECT_NE(files.warnings[0].find("csd/Refuses.csb"), std::string::npos);
}

TEST_F(UIFactoryTest, TheFirstScreenOfAKeyWins) {
    addScreen("csd/RelicInspireLayer.csb");
    // This maker returns an empty Ref, so a non-null layer below can only come from the first
    // maker.
    UIFactory::getInstance()->registerLayer("csd/RelicInspireLayer.csb", [] { return engine::Ref<BaseLayer>(); });
    EXPECT_EQ(files.warnings.size(), 1u);
    EXPECT_TRUE(UIFactory::getInstance()->createLayer("csd/RelicInspireLayer.csb"));

    // A replacement takes the key over without a word.
    UIFactory::getInstance()->replaceLayer("csd/RelicInspireLayer.csb", [] { return engine::Ref<BaseLayer>(); });
    EXPECT_EQ(files.warnings.size(), 1u);
    EXPECT_FALSE(UIFactory::getInstance()->createLayer("csd/RelicInspireLayer.csb"));
}

}  // namespace
