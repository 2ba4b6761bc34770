// A running scene under the UI manager, the built resources and the English texts, for the tests of the generic
// popups: taps go through the real touch path, time goes by frames of the manual clock, and a warning that a test
// did not expect fails it.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "config/Localization.h"
#include "config/LocalizationManager.h"
#include "core/BaseLayer.h"
#include "core/UIFactory.h"
#include "core/UIManager.h"
#include "core/popup/AlertLayer.h"
#include "core/popup/CommonPopupBoxLayer.h"
#include "core/popup/PropmtLayer.h"
#include "core/popup/TipsPopupLayer.h"
#include "core/popup/VersionNoticeLayer.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"
#include "support/GameReset.h"

class PopupFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60;

    static std::filesystem::path buildFolder() { return std::filesystem::read_symlink("/proc/self/exe").parent_path(); }

    void SetUp() override {
        engine::clock::setManual(0);
        clearDirector();
        resetGame();
        engine::FileUtils::shared().setSearchPaths({(buildFolder() / "res").string()});
        // The click sounds read their switches from the settings, which live in a data folder of the test's own.
        std::filesystem::create_directories(m_data);
        engine::FileUtils::shared().setWritablePath(m_data.string());
        engine::FileUtils::shared().purgeCachedEntries();
        engine::LayoutLoader::shared().purge();
        Localization::Texts texts;
        LocalizationManager::readLanguageFile("localization/en.pb", texts);
        ASSERT_FALSE(texts.empty());
        Localization::getInstance()->replaceLocalizations(std::move(texts));

        auto factory = UIFactory::getInstance();
        factory->clear();
        factory->registerLayer<AlertLayer>();
        factory->registerLayer<CommonPopupBoxLayer>();
        factory->registerLayer<PropmtLayer>();
        factory->registerLayer<TipsPopupLayer>();
        factory->registerLayer<VersionNoticeLayer>();
        UIManager::getInstance()->reset();
        const auto ui = UIManager::getInstance();
        ui->startGame(engine::Scene::create());
    }

    void TearDown() override {
        UIManager::getInstance()->reset();
        clearDirector();
        engine::clock::useSystem();
        std::error_code ignored;
        std::filesystem::remove_all(m_data, ignored);
        EXPECT_TRUE(warnings.empty()) << warnings.front();
    }

    static engine::Director& director() { return engine::Director::get(); }
    static engine::Scene* scene() { return UIManager::getInstance()->getCurrentScene(); }
    static std::vector<BaseLayer*> popups() { return UIManager::getInstance()->getPopups(); }

    // Lets the time go by in frames.
    static void advance(float seconds) {
        for (; seconds > kFrame / 2; seconds -= kFrame) {
            engine::clock::advance(kFrame);
            director().stepFrame(kFrame, false);
        }
    }

    static engine::Vec2 centreOf(const engine::Node& node) {
        const engine::Size size = node.getContentSize();
        return node.convertToWorldSpace({size.width * 0.5f, size.height * 0.5f});
    }

    // A finger down and up on the middle of the widget.
    static void tap(const engine::Node& node) {
        const engine::Vec2 at = centreOf(node);
        auto& touches = director().getTouchDispatcher();
        touches.touchBegan(1, at);
        touches.touchEnded(1, at);
    }

    template <typename T = engine::Widget>
    static T& find(const engine::Node& layer, std::string_view name) {
        auto* found = dynamic_cast<T*>(layer.findDescendant(name));
        if (!found) {
            ADD_FAILURE() << "no " << name;
            static engine::Ref<T> none = engine::make<T>();
            return *none;
        }
        return *found;
    }

    // The open popups that are layers of type T.
    template <typename T>
    static std::vector<T*> popupsOf() {
        std::vector<T*> found;
        for (BaseLayer* layer : popups()) {
            if (auto* typed = dynamic_cast<T*>(layer)) found.push_back(typed);
        }
        return found;
    }

    std::vector<std::string> warnings;

private:
    static void clearDirector() {
        auto& touches = director().getTouchDispatcher();
        touches.cancelAllTouches();
        touches.removeAllListeners();
        while (director().getSceneDepth() > 0) director().popScene();
    }

    std::filesystem::path m_data =
        std::filesystem::temp_directory_path() / ("popup-test-" + std::to_string(::getpid()));
    engine::Subscription m_log = engine::observeLog([this](engine::LogLevel level, const std::string& line) {
        if (level == engine::LogLevel::warning) warnings.push_back(line);
    });
};
