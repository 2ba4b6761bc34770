#include "account/state/LoginProxy.h"
#include "app/AppDelegate.h"
#include "core/TimerManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "app/AppHooks.h"
#include "app/PretreatmentManager.h"
#include "base/ResourceNames.h"
#include "core/ScreenFixture.h"
#include "core/data/SceneLocation.h"
#include "engine/platform/FileUtils.h"
#include "net/channel/ChannelManager.h"
#include "net/update/ConfigManager.h"
#include "progress/state/NewGuideProxy.h"

namespace {

TEST(LaunchRules, ContentIsScaledDownOnlyForAFrameNarrowerThanTheDesign) {
    struct Case {
        engine::Size frame;
        std::optional<float> scale;
    };
    for (const Case& each : {Case{{480, 800}, 0.75f}, Case{{320, 480}, 0.5f}, Case{{600, 1200}, 0.9375f},
                             Case{{600, 480}, 0.5f}, Case{{720, 1280}, std::nullopt}, Case{{640, 960}, std::nullopt},
                             Case{{640, 400}, std::nullopt}, Case{{0, 960}, std::nullopt}}) {
        SCOPED_TRACE(std::to_string(each.frame.width) + " x " + std::to_string(each.frame.height));
        const auto scale = AppDelegate::contentScaleFor(each.frame);
        ASSERT_EQ(scale.has_value(), each.scale.has_value());
        if (scale) EXPECT_FLOAT_EQ(*scale, *each.scale);
    }
}

TEST(LaunchRules, AChannelIdOpensTheLoadingScreenElseTheDeveloperLogin) {
    EXPECT_EQ(AppDelegate::firstScreenKey(0), "csd/LoginLayer.csb");
    for (const unsigned channelId : {1u, 4001u, 4294967295u}) {
        EXPECT_EQ(AppDelegate::firstScreenKey(channelId), "csd/Loading.csb") << channelId;
    }
}

// A data folder of its own, the search path emptied, and the channel id of the build afterwards.
class Launch : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        m_data = std::filesystem::temp_directory_path() / ("launch-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_data);
        auto& fileUtils = engine::FileUtils::shared();
        m_writable = fileUtils.getWritablePath();
        m_searchPaths = fileUtils.getSearchPaths();
        fileUtils.setWritablePath(m_data.string());
        fileUtils.setSearchPaths({});
    }
    void TearDown() override {
        ChannelManager::setChannelIdOverride(std::nullopt);
        auto& fileUtils = engine::FileUtils::shared();
        fileUtils.setSearchPaths(m_searchPaths);
        fileUtils.setWritablePath(m_writable);
        if (m_openedWindow) director().closeWindow();
        std::filesystem::remove_all(m_data);
        ScreenFixture::TearDown();
    }

    bool launch(AppDelegate& application) {
        m_openedWindow = !director().hasWindow();
        engine::WindowOptions window;
        window.headless = true;
        return application.applicationDidFinishLaunching(window);
    }

    std::filesystem::path m_data;

private:
    std::string m_writable;
    std::vector<std::string> m_searchPaths;
    bool m_openedWindow = false;
};

TEST_F(Launch, TheFirstScreenAndLocationFollowTheChannelId) {
    addScreen(std::string(Res::path_Loading));
    addScreen(std::string(Res::path_LoginLayer));
    plugHooks();
    struct Case {
        unsigned channelId;
        std::string_view shown;
        DataStruct::SceneLocation location;
    };
    for (const Case& each :
         {Case{0, Res::path_LoginLayer, DataStruct::SL_login}, Case{4001, Res::path_Loading, DataStruct::SL_loading},
          Case{7, Res::path_Loading, DataStruct::SL_loading}}) {
        SCOPED_TRACE(each.channelId);
        ChannelManager::setChannelIdOverride(each.channelId);
        AppDelegate application;
        ASSERT_TRUE(launch(application));
        const engine::Scene* scene = director().getRunningScene();
        ASSERT_NE(scene, nullptr);
        EXPECT_NE(scene->getChildByName(each.shown), nullptr);
        EXPECT_EQ(ui().getCurSceneLocal(), each.location);
        EXPECT_EQ(static_cast<int>(ui().getCurSceneLocal()), each.channelId == 0 ? 4 : 5);
        EXPECT_DOUBLE_EQ(director().getAnimationInterval(), 1.0 / 60);
        ui().reset();
    }
}

TEST_F(Launch, TheLoginStateHearsOfTheBackgroundAndTheReturn) {
    ChannelManager::setChannelIdOverride(4001);
    AppDelegate application;
    ASSERT_TRUE(launch(application));
    const auto timers = TimerManager::getInstance();
    EXPECT_EQ(timers->getTimerItem(LoginProxy::kBackgroundTimer), nullptr);
    director().enterBackground();
    EXPECT_TRUE(LoginProxy::getInstance()->m_inBackground);
    EXPECT_NE(timers->getTimerItem(LoginProxy::kBackgroundTimer), nullptr);
    director().enterForeground();
    EXPECT_FALSE(LoginProxy::getInstance()->m_inBackground);
}

TEST_F(Launch, ThePretreatmentResetEmptiesTheGuidesPendingTasks) {
    NewGuideProxy::getInstance()->addGuideTaskId(51001, false);
    ASSERT_FALSE(NewGuideProxy::getInstance()->getGuideTaskIds().empty());
    PretreatmentManager::getInstance()->clear();
    EXPECT_TRUE(NewGuideProxy::getInstance()->getGuideTaskIds().empty());
}

TEST_F(Launch, WithoutAFirstScreenTheSceneStartsEmpty) {
    ChannelManager::setChannelIdOverride(4001);
    AppDelegate application;
    ASSERT_TRUE(launch(application));
    ASSERT_NE(director().getRunningScene(), nullptr);
    EXPECT_EQ(director().getRunningScene()->getChildByName(Res::path_Loading), nullptr);
}

TEST_F(Launch, TheUpdateFolderIsSearchedAheadOfTheShippedResources) {
    AppDelegate application;
    ASSERT_TRUE(launch(application));
    auto& fileUtils = engine::FileUtils::shared();
    const auto paths = fileUtils.getSearchPaths();
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_EQ(paths[0], ConfigManager::getUpdatePath() + "/");
    EXPECT_TRUE(paths[1].ends_with("/res/")) << paths[1];

    // A file shipped in res/ is shadowed by one of the same name in the update folder; others are still found.
    constexpr const char* kShipped = "data/sound.pb";
    const std::string shipped = fileUtils.fullPathForFilename(kShipped);
    ASSERT_EQ(shipped, paths[1] + kShipped);
    std::filesystem::create_directories(ConfigManager::getUpdatePath() + "/data");
    std::ofstream(ConfigManager::getUpdatePath() + "/" + kShipped) << "updated";
    fileUtils.purgeCachedEntries();
    EXPECT_EQ(fileUtils.fullPathForFilename(kShipped), paths[0] + kShipped);
    EXPECT_EQ(fileUtils.fullPathForFilename("csd/styles.xml"), paths[1] + "csd/styles.xml");
}

}  // namespace
