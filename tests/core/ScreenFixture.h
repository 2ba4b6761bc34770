// A clean screen world for each test: no scenes, an empty screen table, no hooks, a fresh UI manager, layouts
// from a private folder, and the warnings logged meanwhile.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "config/Localization.h"
#include "core/BaseLayer.h"
#include "core/EventManager.h"
#include "core/UIFactory.h"
#include "core/UIManager.h"
#include "core/hooks/UiHooks.h"
#include "engine/SceneFixture.h"
#include "engine/base/Log.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/render/ResourcePath.h"
#include "support/GameReset.h"

// A screen that asks for the widgets it is told to need, and counts the live screens.
class TestScreen : public BaseLayer {
public:
    explicit TestScreen(std::string key, std::vector<std::string> required = {})
        : BaseLayer(std::move(key)), m_required(std::move(required)) {
        ++live;
    }
    ~TestScreen() override { --live; }

    bool init() override {
        if (!BaseLayer::init()) return false;
        for (const std::string& name : m_required) widget(name);
        return true;
    }
    void handleEvent(BaseMessage& message) override {
        ++heard;
        if (onMessage) onMessage(message);
    }
    void closeLayerByLapTouch() override { ++outsideCloses; }

    static inline int live = 0;
    int heard = 0;
    int outsideCloses = 0;
    std::function<void(BaseMessage&)> onMessage;

private:
    std::vector<std::string> m_required;
};

// Layout files of one test in a folder of their own; other resources (fonts) are found where they stand.
class ScreenFiles {
public:
    ScreenFiles()
        : m_folder(std::filesystem::temp_directory_path() / ("screen-test-" + std::to_string(::getpid()))),
          m_log(engine::observeLog([this](engine::LogLevel level, const std::string& line) {
              if (level == engine::LogLevel::warning) warnings.push_back(line);
          })) {
        std::filesystem::create_directories(m_folder / "csd");
        engine::setResourceResolver([folder = m_folder](std::string_view name) {
            for (const auto& path : {folder / name, std::filesystem::path(name)}) {
                if (std::filesystem::exists(path)) return path.string();
            }
            return std::string();
        });
        engine::LayoutLoader::shared().purge();
    }
    ~ScreenFiles() {
        engine::LayoutLoader::shared().purge();
        engine::setResourceResolver(nullptr);
        std::filesystem::remove_all(m_folder);
    }
    ScreenFiles(const ScreenFiles&) = delete;
    ScreenFiles& operator=(const ScreenFiles&) = delete;

    void write(const std::string& name, const std::string& text) const {
        std::ofstream(m_folder / name, std::ios::binary) << text;
    }

    std::vector<std::string> warnings;

private:
    std::filesystem::path m_folder;
    engine::Subscription m_log;
};

class ScreenFixture : public SceneFixture {
protected:
    // A screen of the standard shape: root, top and bottom bars, a list panel and its back image between them, a
    // confirm button captioned by a text key, a help button.
    static constexpr auto kStandardLayout = R"(<layout size="640,960">
  <panel name="panel_root" size="100%,100%">
    <panel name="panel_top" size="640,100" pos="0,860"/>
    <panel name="panel_middle" size="560,360" pos="40,300">
      <button name="btn_confirm" caption="ok.common" size="200,64" pos="280,60"/>
      <text name="word_title" text="title.common" pos="280,300"/>
    </panel>
    <panel name="panel_list" size="600,500" pos="20,100"/>
    <image name="img_listback" size="600,500" pos="20,100"/>
    <panel name="panel_bottom" size="640,120" pos="0,0"/>
    <button name="btn_helpshift" tag="25" size="64,64" pos="600,900"/>
  </panel>
</layout>)";

    void SetUp() override {
        SceneFixture::SetUp();
        resetGame();
        resetWorld();
        files.write("csd/styles.xml", "<styles/>");
        files.write("csd/Standard.xml", kStandardLayout);
    }
    void TearDown() override {
        resetWorld();
        SceneFixture::TearDown();
    }

    // Registers a TestScreen under the key, loading the layout "csd/Standard.csb" unless another is given.
    static void addScreen(const std::string& key, std::vector<std::string> required = {},
                          std::string layout = "csd/Standard.csb") {
        UIFactory::getInstance()->registerLayer(
            key, [layout, required] { return engine::Ref<BaseLayer>(engine::make<TestScreen>(layout, required)); });
    }

    static UIManager& ui() { return *UIManager::getInstance(); }

    // The warnings logged so far, one a line, for failure messages.
    std::string warningLines() const {
        std::string lines;
        for (const std::string& line : files.warnings) lines += line + "\n";
        return lines;
    }

    ScreenFiles files;

private:
    static void resetWorld() {
        UIManager::getInstance()->reset();
        UIFactory::getInstance()->clear();
        UiHooks::getInstance()->clear();
        EventManager::getInstance()->clear();
        Localization::getInstance()->clear();
    }
};
